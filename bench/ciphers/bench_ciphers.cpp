// Block cipher throughput on the same 64 KiB in ECB, in one process, one
// thread.
//
// Our Rijndael has no AES-NI path, so AES (our Rijndael with 128-bit
// blocks) is set against OpenSSL's best software path: the process runs
// with OpenSSL's AES-NI (and carry-less multiply) masked through
// OPENSSL_ia32cap, set here and the program started again when the
// environment does not already name a mask. Two OpenSSL sides run: EVP
// (which then takes its vector-permute AES where the processor has SSSE3)
// and the table-based AES_encrypt / AES_decrypt; the faster is the peer.
// Blowfish is set against OpenSSL's BF-ECB through EVP and BF_ecb_encrypt
// (legacy provider), the faster again. Our Rijndael with 256-bit blocks has
// no peer: its figure stands alone.
//
// Before timing, every OpenSSL side must give the bytes ours gives and
// decryption must give the plaintext back. The sides of a case run in turn,
// kRounds times; the medians of their CPU times (steady on a busy machine,
// unlike wall time) and the ratios are printed at the end.

// AES_encrypt and BF_ecb_encrypt are the low-level paths compared with.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "ZCrypt/Blowfish.h"
#include "ZCrypt/Rijndael.h"

#include "AlternatingRounds.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <openssl/aes.h>
#include <openssl/blowfish.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kBytes = 64 * 1024;
constexpr int kRounds = 5;
// Bit 57 (AES-NI) and bit 33 (PCLMULQDQ) of OpenSSL's first capability word.
const char* const kSoftwareMask = "~0x200000200000000";

const unsigned char kKey[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

using Bytes = std::vector<unsigned char>;

Bytes input()
{
    Bytes data(kBytes);
    for (int i = 0; i < kBytes; ++i)
        data[size_t(i)] = (unsigned char)(i * 31 + 7);
    return data;
}

// One pass of each side over the whole buffer, for the timing and the check.
using Pass = std::function<void(const Bytes& in, Bytes& out)>;

Pass rijndael(int keyBits, int blockBits, bool encrypt)
{
    auto cipher = std::make_shared<ZCrypt::Rijndael>();
    cipher->setSizes(keyBits, blockBits);
    if (encrypt)
        cipher->setEncryptionKey(reinterpret_cast<const char*>(kKey));
    else
        cipher->setDecryptionKey(reinterpret_cast<const char*>(kKey));
    return [cipher, encrypt](const Bytes& in, Bytes& out) {
        const int block = cipher->blockBytes();
        for (int i = 0; i + block <= kBytes; i += block)
            if (encrypt)
                cipher->encryptBlock(in.data() + i, out.data() + i);
            else
                cipher->decryptBlock(in.data() + i, out.data() + i);
    };
}

Pass aesTables(int keyBits, bool encrypt)
{
    auto key = std::make_shared<AES_KEY>();
    if (encrypt)
        AES_set_encrypt_key(kKey, keyBits, key.get());
    else
        AES_set_decrypt_key(kKey, keyBits, key.get());
    return [key, encrypt](const Bytes& in, Bytes& out) {
        for (int i = 0; i + 16 <= kBytes; i += 16)
            if (encrypt)
                AES_encrypt(in.data() + i, out.data() + i, key.get());
            else
                AES_decrypt(in.data() + i, out.data() + i, key.get());
    };
}

// ECB without padding through EVP, the path OpenSSL's users take.
Pass evp(EVP_CIPHER* type, int keyBytes, bool encrypt)
{
    if (!type)
        return nullptr;
    std::shared_ptr<EVP_CIPHER_CTX> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    EVP_CipherInit_ex(context.get(), type, nullptr, nullptr, nullptr, encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_key_length(context.get(), keyBytes);
    EVP_CipherInit_ex(context.get(), nullptr, nullptr, kKey, nullptr, encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    return [context](const Bytes& in, Bytes& out) {
        int written = 0;
        EVP_CipherUpdate(context.get(), out.data(), &written, in.data(), kBytes);
    };
}

Pass blowfishLowLevel(bool encrypt)
{
    auto key = std::make_shared<BF_KEY>();
    BF_set_key(key.get(), 16, kKey);
    return [key, encrypt](const Bytes& in, Bytes& out) {
        for (int i = 0; i + 8 <= kBytes; i += 8)
            BF_ecb_encrypt(in.data() + i, out.data() + i, key.get(), encrypt ? BF_ENCRYPT : BF_DECRYPT);
    };
}

// Bytes in, bytes out, big-endian halves: what OpenSSL's Blowfish does too.
Pass blowfish(bool encrypt)
{
    auto cipher = std::make_shared<ZCrypt::Blowfish>();
    cipher->setKey(kKey, 16);
    return [cipher, encrypt](const Bytes& in, Bytes& out) {
        auto load = [](const unsigned char* p) {
            return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
        };
        auto store = [](unsigned char* p, quint32 w) {
            p[0] = (unsigned char)(w >> 24);
            p[1] = (unsigned char)(w >> 16);
            p[2] = (unsigned char)(w >> 8);
            p[3] = (unsigned char)w;
        };
        for (int i = 0; i + 8 <= kBytes; i += 8) {
            quint32 left = load(in.data() + i), right = load(in.data() + i + 4);
            if (encrypt)
                cipher->encryptBlock(left, right);
            else
                cipher->decryptBlock(left, right);
            store(out.data() + i, left);
            store(out.data() + i + 4, right);
        }
    };
}

BcBench::Body timed(const Pass& pass, const Bytes& in)
{
    return [pass, in](benchmark::State& state) {
        Bytes out(kBytes + 32);
        for (auto _ : state) {
            pass(in, out);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        state.SetBytesProcessed(state.iterations() * kBytes);
    };
}

struct Side
{
    std::string label;
    Pass pass;
};

struct Case
{
    std::string title;
    std::string name;
    Bytes in;                // the plaintext, or for decryption its ciphertext
    Bytes expected;          // the plaintext for decryption, else empty
    std::vector<Side> sides; // ours first, then the peer's paths
};

Bytes run(const Pass& pass, const Bytes& in)
{
    Bytes out(kBytes + 32);
    pass(in, out);
    out.resize(kBytes);
    return out;
}

double megabytesPerSecond(double nanoseconds)
{
    return nanoseconds > 0 ? kBytes / nanoseconds * 1e3 : 0;
}

// OpenSSL reads its capability mask once, as the library loads: the mask
// must be in the environment before the process starts.
void restartWithSoftwareAes(char** argv)
{
    if (std::getenv("OPENSSL_ia32cap"))
        return;
    setenv("OPENSSL_ia32cap", kSoftwareMask, 1);
    execv("/proc/self/exe", argv);
    std::perror("bench_ciphers: restarting with AES-NI masked");
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    restartWithSoftwareAes(argv);
    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER* standard = OSSL_PROVIDER_load(nullptr, "default");
    EVP_CIPHER* bf = legacy ? EVP_CIPHER_fetch(nullptr, "BF-ECB", nullptr) : nullptr;

    const Bytes plain = input();
    std::vector<Case> cases;
    std::vector<EVP_CIPHER*> fetched;
    for (int keyBits : {128, 192, 256}) {
        EVP_CIPHER* aes = EVP_CIPHER_fetch(nullptr, ("AES-" + std::to_string(keyBits) + "-ECB").c_str(), nullptr);
        fetched.push_back(aes);
        const Bytes cipherText = run(rijndael(keyBits, 128, true), plain);
        for (bool encrypt : {true, false}) {
            const std::string way = encrypt ? "encrypt" : "decrypt";
            Case c{
                "AES-" + std::to_string(keyBits) + " " + way,
                "Aes" + std::to_string(keyBits) + (encrypt ? "Encrypt" : "Decrypt"),
                encrypt ? plain : cipherText,
                encrypt ? Bytes() : plain,
                {{"ours", rijndael(keyBits, 128, encrypt)}, {"AES_" + way + " (tables)", aesTables(keyBits, encrypt)}}};
            if (Pass path = evp(aes, keyBits / 8, encrypt))
                c.sides.push_back({"EVP AES-" + std::to_string(keyBits) + "-ECB", path});
            cases.push_back(c);
        }
    }
    if (bf) {
        const Bytes cipherText = run(blowfish(true), plain);
        for (bool encrypt : {true, false})
            cases.push_back({std::string("Blowfish 128-bit key, ") + (encrypt ? "encrypt" : "decrypt"),
                             encrypt ? "BlowfishEncrypt" : "BlowfishDecrypt",
                             encrypt ? plain : cipherText,
                             encrypt ? Bytes() : plain,
                             {{"ours", blowfish(encrypt)},
                              {"EVP BF-ECB", evp(bf, 16, encrypt)},
                              {"BF_ecb_encrypt", blowfishLowLevel(encrypt)}}});
    } else {
        std::printf("OpenSSL's legacy provider is missing: Blowfish is left out.\n");
    }
    // No peer has 256-bit blocks: ours alone, checked by its round trip.
    const Bytes wideCipherText = run(rijndael(256, 256, true), plain);
    cases.push_back({"Rijndael 256-bit key and block, encrypt",
                     "Rijndael256Encrypt",
                     plain,
                     Bytes(),
                     {{"ours", rijndael(256, 256, true)}}});
    cases.push_back({"Rijndael 256-bit key and block, decrypt",
                     "Rijndael256Decrypt",
                     wideCipherText,
                     plain,
                     {{"ours", rijndael(256, 256, false)}}});

    // Every side of a case must give the same bytes before its time means
    // anything; decryption must give the plaintext back.
    bool agree = true;
    for (const Case& c : cases) {
        const Bytes ours = run(c.sides[0].pass, c.in);
        for (size_t i = 1; i < c.sides.size(); ++i)
            if (run(c.sides[i].pass, c.in) != ours) {
                std::fprintf(stderr, "%s: ours and OpenSSL's %s differ\n", c.title.c_str(), c.sides[i].label.c_str());
                agree = false;
            }
        if (!c.expected.empty() && ours != c.expected) {
            std::fprintf(stderr, "%s: does not give the plaintext back\n", c.title.c_str());
            agree = false;
        }
    }
    if (!agree)
        return 1;

    std::vector<std::pair<std::string, BcBench::Body>> sides;
    for (const Case& c : cases)
        for (size_t i = 0; i < c.sides.size(); ++i)
            sides.emplace_back(c.name + "/" + std::to_string(i), timed(c.sides[i].pass, c.in));
    BcBench::registerRounds(kRounds, sides);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BcBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const char* mask = std::getenv("OPENSSL_ia32cap");
    if (std::strcmp(mask, kSoftwareMask) == 0)
        std::printf("\nOpenSSL runs with OPENSSL_ia32cap=%s: our Rijndael has no AES-NI path, so neither side uses "
                    "it.\n",
                    mask);
    else
        std::printf(
            "\nOpenSSL runs with OPENSSL_ia32cap=%s as given (%s masks AES-NI): OpenSSL may use hardware AES.\n", mask,
            kSoftwareMask);
    std::printf("Outputs checked before timing: every OpenSSL path gives our bytes, decryption gives the plaintext.\n");
    std::printf("ratio = our median CPU time / that of the faster OpenSSL path named, same 64 KiB, same key, ECB, one\n"
                "thread, %d alternating rounds (> 1: ours is slower). No peer has 256-bit blocks: no ratio there.\n",
                kRounds);
    std::printf("  %-40s %9s | %-26s %9s %7s\n", "", "ours MB/s", "fastest OpenSSL path", "MB/s", "ratio");
    for (const Case& c : cases) {
        const double ours = reporter.median(c.name + "/0");
        if (ours <= 0)
            continue;
        double best = 0;
        size_t bestSide = 0;
        for (size_t i = 1; i < c.sides.size(); ++i) {
            const double theirs = reporter.median(c.name + "/" + std::to_string(i));
            if (theirs > 0 && (best <= 0 || theirs < best)) {
                best = theirs;
                bestSide = i;
            }
        }
        std::printf("  %-40s %9.1f | ", c.title.c_str(), megabytesPerSecond(ours));
        if (bestSide == 0)
            std::printf("%-26s %9s %7s\n", "(no peer)", "-", "-");
        else
            std::printf("%-26s %9.1f %7.2f\n", c.sides[bestSide].label.c_str(), megabytesPerSecond(best), ours / best);
    }

    benchmark::Shutdown();
    for (EVP_CIPHER* aes : fetched)
        EVP_CIPHER_free(aes);
    EVP_CIPHER_free(bf);
    if (standard)
        OSSL_PROVIDER_unload(standard);
    if (legacy)
        OSSL_PROVIDER_unload(legacy);
    return 0;
}
