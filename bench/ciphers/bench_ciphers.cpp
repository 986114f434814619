// Block cipher throughput on the same 64 KiB, in one process.
//
// AES (our Rijndael with 128-bit blocks) at each key size, both ways,
// against OpenSSL's software AES, the low-level AES_encrypt and
// AES_decrypt (32-bit tables, never AES-NI), and against OpenSSL's default
// EVP path (AES-NI where the processor has it) for the gap to hardware AES.
// Run with OPENSSL_ia32cap=~0x200000200000000 in the environment, EVP
// leaves AES-NI out too and that side is labelled so. Before timing, the
// three must give the same bytes. Also our Rijndael with
// 256-bit blocks (no peer has that size: set beside AES-256) and our
// Blowfish against OpenSSL's BF-ECB (legacy provider).
//
// The sides of a case run in turn, kRounds times; the medians of their CPU
// times (steady on a busy machine, unlike wall time) and the ratios are
// printed at the end.

// AES_encrypt is the table-based software AES this compares with.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "ZCrypt/Blowfish.h"
#include "ZCrypt/Rijndael.h"

#include "AlternatingRounds.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <openssl/aes.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <string>
#include <vector>

namespace {

constexpr int kBytes = 64 * 1024;
constexpr int kRounds = 5;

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

Pass opensslSoftware(int keyBits, bool encrypt)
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
Pass opensslEvp(EVP_CIPHER* type, int keyBytes, bool encrypt)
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

// Bytes in, bytes out, big-endian halves: what OpenSSL's Blowfish does too.
Pass blowfish()
{
    auto cipher = std::make_shared<ZCrypt::Blowfish>();
    cipher->setKey(kKey, 16);
    return [cipher](const Bytes& in, Bytes& out) {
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
            cipher->encryptBlock(left, right);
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
    std::vector<Side> sides; // ours first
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

} // namespace

int main(int argc, char** argv)
{
    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER* standard = OSSL_PROVIDER_load(nullptr, "default");
    EVP_CIPHER* bf = legacy ? EVP_CIPHER_fetch(nullptr, "BF-ECB", nullptr) : nullptr;

    // OpenSSL reads the variable once, as it loads; it decides what EVP uses.
    const char* mask = std::getenv("OPENSSL_ia32cap");
    const std::string evpLabel = mask ? "EVP (ia32cap " + std::string(mask) + ")" : "EVP (default)";

    const Bytes plain = input();
    std::vector<Case> cases;
    std::vector<EVP_CIPHER*> fetched;
    for (int keyBits : {128, 192, 256}) {
        EVP_CIPHER* aes = EVP_CIPHER_fetch(nullptr, ("AES-" + std::to_string(keyBits) + "-ECB").c_str(), nullptr);
        fetched.push_back(aes);
        const std::string aesName = "AES-" + std::to_string(keyBits);
        const Bytes cipherText = run(opensslSoftware(keyBits, true), plain);
        for (bool encrypt : {true, false}) {
            const char* way = encrypt ? "encrypt" : "decrypt";
            Case c{aesName + " " + way,
                   "Aes" + std::to_string(keyBits) + (encrypt ? "Encrypt" : "Decrypt"),
                   encrypt ? plain : cipherText,
                   {{"ours", rijndael(keyBits, 128, encrypt)},
                    {"AES_" + std::string(way), opensslSoftware(keyBits, encrypt)}}};
            if (Pass evp = opensslEvp(aes, keyBits / 8, encrypt))
                c.sides.push_back({evpLabel, evp});
            cases.push_back(c);
        }
    }
    cases.push_back({"Rijndael 256-bit key and block, encrypt",
                     "Rijndael256Block",
                     plain,
                     {{"ours", rijndael(256, 256, true)}, {"AES_encrypt 256", opensslSoftware(256, true)}}});
    if (bf)
        cases.push_back({"Blowfish 128-bit key, encrypt",
                         "Blowfish",
                         plain,
                         {{"ours", blowfish()}, {"BF-ECB", opensslEvp(bf, 16, true)}}});

    // The AES sides must agree byte for byte before their times mean anything.
    bool agree = true;
    for (const Case& c : cases) {
        if (c.name.rfind("Aes", 0) != 0)
            continue;
        const Bytes ours = run(c.sides[0].pass, c.in);
        for (size_t i = 1; i < c.sides.size(); ++i)
            if (run(c.sides[i].pass, c.in) != ours) {
                std::fprintf(stderr, "%s: ours and OpenSSL's %s differ\n", c.title.c_str(), c.sides[i].label.c_str());
                agree = false;
            }
        const bool decrypting = c.name.find("Decrypt") != std::string::npos;
        if (decrypting && ours != plain) {
            std::fprintf(stderr, "%s: does not give the plaintext back\n", c.title.c_str());
            agree = false;
        }
    }
    if (!agree)
        return 1;
    std::printf("AES outputs: ours, AES_encrypt/AES_decrypt and EVP agree at every key size.\n");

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

    std::printf("\nMedian CPU time for 64 KiB over %d alternating rounds; ratio = our time / theirs (> 1: ours is "
                "slower).\n",
                kRounds);
    std::printf("  %-40s %9s | %-34s %9s %7s\n", "", "ours MB/s", "OpenSSL", "MB/s", "ratio");
    for (const Case& c : cases) {
        const double ours = reporter.median(c.name + "/0");
        if (ours <= 0)
            continue;
        for (size_t i = 1; i < c.sides.size(); ++i) {
            const double theirs = reporter.median(c.name + "/" + std::to_string(i));
            if (theirs <= 0)
                continue;
            if (i == 1)
                std::printf("  %-40s %9.1f | ", c.title.c_str(), megabytesPerSecond(ours));
            else
                std::printf("  %-40s %9s | ", "", "");
            std::printf("%-34s %9.1f %7.2f\n", c.sides[i].label.c_str(), megabytesPerSecond(theirs), ours / theirs);
        }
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
