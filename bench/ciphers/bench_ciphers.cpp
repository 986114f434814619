// Block cipher throughput on the same 64 KiB: our Rijndael (AES-256 both
// ways, and the 256-bit block of the text cipher) against OpenSSL's
// AES-256-ECB, our Blowfish against OpenSSL's BF-ECB (legacy provider; AES
// when that is missing).
//
// Ours uses no hardware AES, so OpenSSL must not either: its capability
// mask is read when libcrypto loads, before main, so the program restarts
// itself with OPENSSL_ia32cap set (AES-NI and carry-less multiply off)
// unless the caller set it. Each case runs ours and OpenSSL's in turn,
// kRounds times; the medians of CPU time (steady on a busy machine, unlike
// wall time) and their ratio are printed at the end.

#include "ZCrypt/Blowfish.h"
#include "ZCrypt/Rijndael.h"

#include "AlternatingRounds.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kBytes = 64 * 1024;
constexpr int kRounds = 5;
constexpr const char* kSoftwareAes = "~0x200000200000000";

const unsigned char kKey[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

std::vector<unsigned char> input()
{
    std::vector<unsigned char> data(kBytes);
    for (int i = 0; i < kBytes; ++i)
        data[size_t(i)] = (unsigned char)(i * 31 + 7);
    return data;
}

void rijndael(benchmark::State& state, int blockBits, bool encrypt)
{
    ZCrypt::Rijndael cipher;
    cipher.setSizes(256, blockBits);
    if (encrypt)
        cipher.setEncryptionKey(reinterpret_cast<const char*>(kKey));
    else
        cipher.setDecryptionKey(reinterpret_cast<const char*>(kKey));
    const std::vector<unsigned char> in = input();
    std::vector<unsigned char> out(kBytes);
    const int block = cipher.blockBytes();
    for (auto _ : state) {
        for (int i = 0; i + block <= kBytes; i += block)
            if (encrypt)
                cipher.encryptBlock(in.data() + i, out.data() + i);
            else
                cipher.decryptBlock(in.data() + i, out.data() + i);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

// Bytes in, bytes out, big-endian halves: what OpenSSL's Blowfish does too.
void blowfish(benchmark::State& state)
{
    ZCrypt::Blowfish cipher;
    cipher.setKey(kKey, 16);
    const std::vector<unsigned char> in = input();
    std::vector<unsigned char> out(kBytes);
    auto load
        = [](const unsigned char* p) { return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]; };
    auto store = [](unsigned char* p, quint32 w) {
        p[0] = (unsigned char)(w >> 24);
        p[1] = (unsigned char)(w >> 16);
        p[2] = (unsigned char)(w >> 8);
        p[3] = (unsigned char)w;
    };
    for (auto _ : state) {
        for (int i = 0; i + 8 <= kBytes; i += 8) {
            quint32 left = load(in.data() + i), right = load(in.data() + i + 4);
            cipher.encryptBlock(left, right);
            store(out.data() + i, left);
            store(out.data() + i + 4, right);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void openssl(benchmark::State& state, const EVP_CIPHER* type, int keyBytes, bool encrypt)
{
    if (!type) {
        state.SkipWithError("OpenSSL offers no such cipher here");
        return;
    }
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(context, type, nullptr, nullptr, nullptr, encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_key_length(context, keyBytes);
    EVP_CipherInit_ex(context, nullptr, nullptr, kKey, nullptr, encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(context, 0);
    const std::vector<unsigned char> in = input();
    std::vector<unsigned char> out(kBytes + 32);
    for (auto _ : state) {
        int written = 0;
        EVP_CipherUpdate(context, out.data(), &written, in.data(), kBytes);
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(context);
    state.SetBytesProcessed(state.iterations() * kBytes);
}

struct Case
{
    const char* title;
    const char* name;
    std::function<void(benchmark::State&)> ours;
    std::string theirsTitle;
    std::function<void(benchmark::State&)> theirs;
};

double megabytesPerSecond(double nanoseconds)
{
    return nanoseconds > 0 ? kBytes / nanoseconds * 1e3 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const char* mask = std::getenv("OPENSSL_ia32cap");
    if (!mask) {
        setenv("OPENSSL_ia32cap", kSoftwareAes, 1);
        execv("/proc/self/exe", argv);
        std::fprintf(stderr, "Cannot restart with OPENSSL_ia32cap set: %s\n", std::strerror(errno));
        return 1;
    }
    const bool software = std::strcmp(mask, kSoftwareAes) == 0;

    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER* standard = OSSL_PROVIDER_load(nullptr, "default");
    EVP_CIPHER* aes = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
    EVP_CIPHER* bf = legacy ? EVP_CIPHER_fetch(nullptr, "BF-ECB", nullptr) : nullptr;

    std::vector<Case> cases;
    cases.push_back({"Rijndael 256-bit key, 128-bit block, encrypt", "Aes256Encrypt",
                     [](benchmark::State& s) { rijndael(s, 128, true); }, "AES-256-ECB encrypt",
                     [aes](benchmark::State& s) { openssl(s, aes, 32, true); }});
    cases.push_back({"Rijndael 256-bit key, 128-bit block, decrypt", "Aes256Decrypt",
                     [](benchmark::State& s) { rijndael(s, 128, false); }, "AES-256-ECB decrypt",
                     [aes](benchmark::State& s) { openssl(s, aes, 32, false); }});
    cases.push_back({"Rijndael 256-bit key, 256-bit block, encrypt", "Rijndael256Block",
                     [](benchmark::State& s) { rijndael(s, 256, true); }, "AES-256-ECB encrypt",
                     [aes](benchmark::State& s) { openssl(s, aes, 32, true); }});
    if (bf)
        cases.push_back({"Blowfish 128-bit key, encrypt", "Blowfish", blowfish, "BF-ECB encrypt",
                         [bf](benchmark::State& s) { openssl(s, bf, 16, true); }});
    else
        cases.push_back({"Blowfish 128-bit key, encrypt", "Blowfish", blowfish,
                         "AES-256-ECB encrypt (no BF-ECB: legacy provider missing)",
                         [aes](benchmark::State& s) { openssl(s, aes, 32, true); }});

    // Ours and OpenSSL's in turn, round after round.
    std::vector<std::pair<std::string, BcBench::Body>> sides;
    for (const Case& c : cases) {
        sides.emplace_back("Ours" + std::string(c.name), c.ours);
        sides.emplace_back("OpenSsl" + std::string(c.name), c.theirs);
    }
    BcBench::registerRounds(kRounds, sides);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BcBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nMode: OPENSSL_ia32cap=%s (%s); ours uses no hardware AES.\n", mask,
                software ? "OpenSSL's AES-NI and carry-less multiply off" : "as set by the caller");
    std::printf("Median CPU time for 64 KiB over %d alternating rounds (ratio > 1: ours is slower):\n", kRounds);
    double fastestAes = 0;
    for (const Case& c : cases) {
        const double ours = reporter.median("Ours" + std::string(c.name));
        const double theirs = reporter.median("OpenSsl" + std::string(c.name));
        if (ours <= 0 || theirs <= 0)
            continue;
        if (c.theirsTitle.rfind("AES", 0) == 0)
            fastestAes = std::max(fastestAes, megabytesPerSecond(theirs));
        std::printf("  %-46s %8.1f MB/s | OpenSSL %-24s %8.1f MB/s | ratio %6.2fx\n", c.title, megabytesPerSecond(ours),
                    c.theirsTitle.c_str(), megabytesPerSecond(theirs), ours / theirs);
    }
    // Software AES stays well below 1 GB/s; AES-NI runs at several.
    if (fastestAes > 1000)
        std::printf("OpenSSL's AES ran at %.0f MB/s, which only hardware AES reaches: the ratios are not "
                    "software against software.\n",
                    fastestAes);
    else if (fastestAes > 0)
        std::printf("OpenSSL's AES ran at %.0f MB/s at most: software speed, as intended.\n", fastestAes);

    benchmark::Shutdown();
    EVP_CIPHER_free(bf);
    EVP_CIPHER_free(aes);
    if (standard)
        OSSL_PROVIDER_unload(standard);
    if (legacy)
        OSSL_PROVIDER_unload(legacy);
    return 0;
}
