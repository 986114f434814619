// Block cipher throughput in ECB on buffers of 16 KiB and 16 MiB, in one
// process, one thread, the same key and data on every side.
//
// AES (our Rijndael with 128-bit blocks) runs twice: through the processor's
// AES instructions, set against OpenSSL's EVP (which takes AES-NI too), and
// through our tables with the instructions switched off, set against
// OpenSSL's table-based AES_encrypt / AES_decrypt (which never takes them).
// Blowfish is set against OpenSSL's BF-ECB through EVP and BF_ecb_encrypt
// (legacy provider), the faster of the two. Our Rijndael with 256-bit blocks
// has no peer: its figure stands alone.
//
// Before timing, every side of a case must give the bytes our first side
// gives, and decryption must give the plaintext back. The sides of a case
// run in turn, kRounds times; the medians of their CPU times (steadier on a
// busy machine than wall time) and the ratios are printed at the end.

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
#include <vector>

namespace {

constexpr int kSizes[] = {16 * 1024, 16 * 1024 * 1024};
constexpr int kRounds = 5;
constexpr double kMinSeconds = 0.2;

const unsigned char kKey[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

using Bytes = std::vector<unsigned char>;

Bytes input(int size)
{
    Bytes data(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        data[size_t(i)] = (unsigned char)(i * 31 + 7 + (i >> 12));
    return data;
}

std::string sizeText(int bytes)
{
    return bytes >= 1024 * 1024 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes >> 10) + " KiB";
}

// One pass of a side over the whole buffer (a whole number of blocks), for
// the timing and the check.
using Pass = std::function<void(const Bytes& in, Bytes& out)>;

// Our Rijndael over the buffer in one call; `hardware` false forces the
// tables for the pass (the switch is process-wide, so each pass sets it).
Pass rijndael(int keyBits, int blockBits, bool encrypt, bool hardware = true)
{
    auto cipher = std::make_shared<ZCrypt::Rijndael>();
    cipher->setSizes(keyBits, blockBits);
    if (encrypt)
        cipher->setEncryptionKey(reinterpret_cast<const char*>(kKey));
    else
        cipher->setDecryptionKey(reinterpret_cast<const char*>(kKey));
    return [cipher, encrypt, hardware](const Bytes& in, Bytes& out) {
        ZCrypt::Rijndael::setHardwareAesAllowed(hardware);
        const qsizetype blocks = qsizetype(in.size()) / cipher->blockBytes();
        if (encrypt)
            cipher->encryptBlocks(in.data(), out.data(), blocks);
        else
            cipher->decryptBlocks(in.data(), out.data(), blocks);
        ZCrypt::Rijndael::setHardwareAesAllowed(true);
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
        for (size_t i = 0; i + 16 <= in.size(); i += 16)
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
        EVP_CipherUpdate(context.get(), out.data(), &written, in.data(), int(in.size()));
    };
}

Pass blowfishLowLevel(bool encrypt)
{
    auto key = std::make_shared<BF_KEY>();
    BF_set_key(key.get(), 16, kKey);
    return [key, encrypt](const Bytes& in, Bytes& out) {
        for (size_t i = 0; i + 8 <= in.size(); i += 8)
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
        for (size_t i = 0; i + 8 <= in.size(); i += 8) {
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

BcBench::Body timed(const Pass& pass, const std::shared_ptr<const Bytes>& in)
{
    return [pass, in](benchmark::State& state) {
        Bytes out(in->size());
        for (auto _ : state) {
            pass(*in, out);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        state.SetBytesProcessed(state.iterations() * int64_t(in->size()));
    };
}

struct Side
{
    std::string label; // what it did, by which path
    Pass pass;
};

// A row of the table: ours (one or more paths) against the peer's paths.
struct Case
{
    std::string title;
    std::string name;
    std::shared_ptr<const Bytes> in;       // the plaintext, or for decryption its ciphertext
    std::shared_ptr<const Bytes> expected; // the plaintext for decryption, else null
    std::vector<Side> ours;
    std::vector<Side> theirs; // the faster is the peer
};

Bytes run(const Pass& pass, const Bytes& in)
{
    Bytes out(in.size());
    pass(in, out);
    return out;
}

double megabytesPerSecond(double nanoseconds, size_t bytes)
{
    return nanoseconds > 0 ? double(bytes) / nanoseconds * 1e3 : 0;
}

std::string sideName(const Case& c, bool ours, size_t i)
{
    return c.name + (ours ? "/ours" : "/theirs") + std::to_string(i);
}

} // namespace

int main(int argc, char** argv)
{
    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER* standard = OSSL_PROVIDER_load(nullptr, "default");
    EVP_CIPHER* bf = legacy ? EVP_CIPHER_fetch(nullptr, "BF-ECB", nullptr) : nullptr;
    const bool hardware = ZCrypt::Rijndael::hardwareAesAvailable();

    std::vector<Case> cases;
    std::vector<EVP_CIPHER*> fetched;
    for (int bytes : kSizes) {
        const auto plain = std::make_shared<const Bytes>(input(bytes));
        const std::string size = ", " + sizeText(bytes);
        const std::string sizeName = "/" + std::to_string(bytes >> 10) + "k";
        for (int keyBits : {128, 192, 256}) {
            const std::string aes = "AES-" + std::to_string(keyBits);
            EVP_CIPHER* type = EVP_CIPHER_fetch(nullptr, (aes + "-ECB").c_str(), nullptr);
            fetched.push_back(type);
            const auto cipherText = std::make_shared<const Bytes>(run(rijndael(keyBits, 128, true, false), *plain));
            for (bool encrypt : {true, false}) {
                const std::string way = encrypt ? "encrypt" : "decrypt";
                const auto in = encrypt ? plain : cipherText;
                const auto expected = encrypt ? nullptr : plain;
                if (hardware) {
                    Case c{aes + " " + way + size,
                           "AesNi" + std::to_string(keyBits) + way + sizeName,
                           in,
                           expected,
                           {{"ours, AES-NI", rijndael(keyBits, 128, encrypt, true)}},
                           {}};
                    if (Pass path = evp(type, keyBits / 8, encrypt))
                        c.theirs.push_back({"EVP " + aes + "-ECB, AES-NI", path});
                    cases.push_back(c);
                }
                cases.push_back({aes + " " + way + size,
                                 "AesTables" + std::to_string(keyBits) + way + sizeName,
                                 in,
                                 expected,
                                 {{"ours, tables", rijndael(keyBits, 128, encrypt, false)}},
                                 {{"AES_" + way + ", tables", aesTables(keyBits, encrypt)}}});
            }
        }
        if (bf) {
            const auto cipherText = std::make_shared<const Bytes>(run(blowfish(true), *plain));
            for (bool encrypt : {true, false})
                cases.push_back(
                    {std::string("Blowfish-128 ") + (encrypt ? "encrypt" : "decrypt") + size,
                     std::string("Blowfish") + (encrypt ? "encrypt" : "decrypt") + sizeName,
                     encrypt ? plain : cipherText,
                     encrypt ? nullptr : plain,
                     {{"ours, tables", blowfish(encrypt)}},
                     {{"EVP BF-ECB", evp(bf, 16, encrypt)}, {"BF_ecb_encrypt", blowfishLowLevel(encrypt)}}});
        }
        // No peer has 256-bit blocks: ours alone, checked by its round trip.
        const auto wideCipherText = std::make_shared<const Bytes>(run(rijndael(256, 256, true), *plain));
        cases.push_back({"Rijndael-256/256 encrypt" + size,
                         "Rijndael256encrypt" + sizeName,
                         plain,
                         nullptr,
                         {{"ours, tables", rijndael(256, 256, true)}},
                         {}});
        cases.push_back({"Rijndael-256/256 decrypt" + size,
                         "Rijndael256decrypt" + sizeName,
                         wideCipherText,
                         plain,
                         {{"ours, tables", rijndael(256, 256, false)}},
                         {}});
    }
    if (!bf)
        std::printf("OpenSSL's legacy provider is missing: Blowfish is left out.\n");

    // Every side of a case must give the same bytes before its time means
    // anything; decryption must give the plaintext back.
    bool agree = true;
    for (const Case& c : cases) {
        const Bytes first = run(c.ours[0].pass, *c.in);
        std::vector<const Side*> sides;
        for (const Side& s : c.ours)
            sides.push_back(&s);
        for (const Side& s : c.theirs)
            sides.push_back(&s);
        for (const Side* s : sides)
            if (run(s->pass, *c.in) != first) {
                std::fprintf(stderr, "%s: %s and %s differ\n", c.title.c_str(), c.ours[0].label.c_str(),
                             s->label.c_str());
                agree = false;
            }
        if (c.expected && first != *c.expected) {
            std::fprintf(stderr, "%s: does not give the plaintext back\n", c.title.c_str());
            agree = false;
        }
    }
    if (!agree)
        return 1;

    std::vector<std::pair<std::string, BcBench::Body>> sides;
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.ours.size(); ++i)
            sides.emplace_back(sideName(c, true, i), timed(c.ours[i].pass, c.in));
        for (size_t i = 0; i < c.theirs.size(); ++i)
            sides.emplace_back(sideName(c, false, i), timed(c.theirs[i].pass, c.in));
    }
    BcBench::registerRounds(kRounds, sides, kMinSeconds);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BcBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nThis processor %s AES instructions.", hardware ? "has" : "lacks");
    if (const char* mask = std::getenv("OPENSSL_ia32cap"))
        std::printf(" OpenSSL runs with OPENSSL_ia32cap=%s as given: its EVP may not take AES-NI.", mask);
    std::printf("\nOutputs checked before timing: every side of a row gives the same bytes, decryption gives the\n"
                "plaintext. ratio = our median CPU time / that of the faster peer path named: the same bytes by the\n"
                "same kind of path, ECB, one thread, %d alternating rounds (> 1: ours is slower).\n",
                kRounds);
    std::printf("  %-33s %-14s %9s | %-26s %9s %7s\n", "", "ours", "MB/s", "fastest peer path", "MB/s", "ratio");
    for (const Case& c : cases) {
        const size_t bytes = c.in->size();
        for (size_t i = 0; i < c.ours.size(); ++i) {
            const double ours = reporter.median(sideName(c, true, i));
            if (ours <= 0)
                continue;
            double best = 0;
            size_t bestSide = 0;
            for (size_t j = 0; j < c.theirs.size(); ++j) {
                const double theirs = reporter.median(sideName(c, false, j));
                if (theirs > 0 && (best <= 0 || theirs < best)) {
                    best = theirs;
                    bestSide = j;
                }
            }
            std::printf("  %-33s %-14s %9.1f | ", c.title.c_str(), c.ours[i].label.c_str(),
                        megabytesPerSecond(ours, bytes));
            if (best <= 0)
                std::printf("%-26s %9s %7s\n", "(no peer)", "-", "-");
            else
                std::printf("%-26s %9.1f %7.2f\n", c.theirs[bestSide].label.c_str(), megabytesPerSecond(best, bytes),
                            ours / best);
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
