// Block cipher throughput: our Rijndael (AES-256 sizes and the 256-bit
// block of the text cipher) and Blowfish against OpenSSL's AES-256-ECB on
// the same 64 KiB. OpenSSL runs with its hardware AES instructions switched
// off (OPENSSL_ia32cap, set before OpenSSL starts), since ours uses none.
// Runs alternate ours and OpenSSL's; medians of 5 repetitions and their
// ratio are printed at the end.

#include "ZCrypt/Blowfish.h"
#include "ZCrypt/Rijndael.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <openssl/evp.h>
#include <string>
#include <vector>

namespace {

constexpr int kBytes = 64 * 1024;

std::vector<unsigned char> input()
{
    std::vector<unsigned char> data(kBytes);
    for (int i = 0; i < kBytes; ++i)
        data[size_t(i)] = (unsigned char)(i * 31 + 7);
    return data;
}

const unsigned char kKey[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

void rijndael(benchmark::State& state, int blockBits)
{
    ZCrypt::Rijndael cipher;
    cipher.setSizes(256, blockBits);
    cipher.setEncryptionKey(reinterpret_cast<const char*>(kKey));
    const std::vector<unsigned char> in = input();
    std::vector<unsigned char> out(kBytes);
    const int block = cipher.blockBytes();
    for (auto _ : state) {
        for (int i = 0; i + block <= kBytes; i += block)
            cipher.encryptBlock(in.data() + i, out.data() + i);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void BM_OursAes256(benchmark::State& state)
{
    rijndael(state, 128);
}

void BM_OursRijndael256Block(benchmark::State& state)
{
    rijndael(state, 256);
}

void BM_OursBlowfish(benchmark::State& state)
{
    ZCrypt::Blowfish cipher;
    cipher.setKey(kKey, 16);
    std::vector<quint32> words(kBytes / 4);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = quint32(i * 2654435761u);
    for (auto _ : state) {
        for (size_t i = 0; i + 1 < words.size(); i += 2)
            cipher.encryptBlock(words[i], words[i + 1]);
        benchmark::DoNotOptimize(words.data());
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void BM_OpenSslAes256Ecb(benchmark::State& state)
{
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(context, EVP_aes_256_ecb(), nullptr, kKey, nullptr);
    EVP_CIPHER_CTX_set_padding(context, 0);
    const std::vector<unsigned char> in = input();
    std::vector<unsigned char> out(kBytes + 32);
    for (auto _ : state) {
        int written = 0;
        EVP_EncryptUpdate(context, out.data(), &written, in.data(), kBytes);
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(context);
    state.SetBytesProcessed(state.iterations() * kBytes);
}

// Ours and OpenSSL's in turn.
BENCHMARK(BM_OursAes256)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenSslAes256Ecb)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OursRijndael256Block)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenSslAes256Ecb)->Name("BM_OpenSslAes256Ecb_again")->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OursBlowfish)->Repetitions(5)->ReportAggregatesOnly(true);

class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv)
{
    // No AES-NI or other hardware AES for OpenSSL: ours has none either.
    if (!std::getenv("OPENSSL_ia32cap"))
        setenv("OPENSSL_ia32cap", "~0x200000200000000", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double openssl
        = (reporter.medians["BM_OpenSslAes256Ecb"] + reporter.medians["BM_OpenSslAes256Ecb_again"]) / 2;
    std::printf("\nMedian time for 64 KiB over OpenSSL's AES-256-ECB without hardware AES (lower is better):\n");
    const char* names[][2] = {{"BM_OursAes256", "Rijndael 256-bit key, 128-bit block"},
                              {"BM_OursRijndael256Block", "Rijndael 256-bit key, 256-bit block"},
                              {"BM_OursBlowfish", "Blowfish 128-bit key"}};
    for (const auto& name : names)
        if (openssl > 0 && reporter.medians.count(name[0]))
            std::printf("  %-38s %6.1fx\n", name[1], reporter.medians[name[0]] / openssl);
    benchmark::Shutdown();
    return 0;
}
