// The audio-file layer side by side with references in one run. Every case
// times ours and the reference alternately (the order swapping each round),
// keeps the median of each and prints the ratio ours / reference (below 1:
// we are faster).
//
//   write:   WaveOutput (16 and 24 bit, with peak gathering) against
//            libsndfile's sf_writef_float, 10 s of stereo 48 kHz in blocks
//            of 4096 frames, to files in the temporary folder
//   convert: float to 16/24-bit words and 16/24/32-bit words (both byte
//            orders) to float, in memory, against libsndfile converting
//            the same words: sf_write_float / sf_read_float on a headerless
//            file held in memory (virtual I/O), so no disk is involved
//   read:    opening a file and reading it all as floats (WAV 16, 24 and
//            32 bit, AIFF 16 and 32 bit; 256, 4096 and 65536 frames per
//            call) against libsndfile's sf_readf_float, 10 s of stereo
//            48 kHz written by libsndfile
//   peaks:   the peak overview of 60 s of stereo 16-bit WAV against one
//            pass of sf_readf_float with a min/max loop per 256 frames;
//            printed per hour of audio
//   ltc:     finding and decoding 60 s of 25 fps timecode (music on the
//            other channel, stereo 16-bit WAV) against libltc's decoder fed
//            by sf_readf_float; printed as times real time

#include "QZMultiMedia/_QuorvAudio/Common/AudioFileReaders.h"
#include "QZMultiMedia/_QuorvAudio/Common/GeneralFileInput.h"
#include "QZMultiMedia/_QuorvAudio/Common/LTCDecoder.h"
#include "QZMultiMedia/_QuorvAudio/Common/SampleConversion.h"
#include "QZMultiMedia/_QuorvAudio/Output/WaveOutput.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ltc.h>
#include <map>
#include <sndfile.h>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const int kRate = 48000;
const int kChannels = 2;
const int kFrames = kRate * 10;
const int kBlock = 4096;

std::vector<float> signal(int frames, int channels)
{
    std::vector<float> samples(size_t(frames) * size_t(channels));
    unsigned noise = 12345;
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            noise = noise * 1664525u + 1013904223u;
            const float hiss = float(int(noise >> 16) - 32768) / 327680.0f;
            samples[size_t(f * channels + c)] = 0.7f * float(std::sin(0.031 * (c + 1) * f)) + hiss;
        }
    }
    return samples;
}

const std::vector<float>& input()
{
    static const std::vector<float> samples = signal(kFrames, kChannels);
    return samples;
}

QString folder()
{
    static QTemporaryDir dir;
    return dir.path();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Result
{
    double ours = 0, reference = 0;
    std::string unit;
    // Seconds of audio per run, to print per hour and times real time.
    double audioSeconds = 0;
};
std::map<std::string, Result>& results()
{
    static std::map<std::string, Result> all;
    return all;
}

double seconds(const std::function<void()>& run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Alternates the two, the order swapping every round.
void sideBySide(benchmark::State& state, const std::string& name, const std::function<void()>& ours,
                const std::function<void()>& reference)
{
    std::vector<double> mine, theirs;
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst) {
            mine.push_back(seconds(ours));
            theirs.push_back(seconds(reference));
        } else {
            theirs.push_back(seconds(reference));
            mine.push_back(seconds(ours));
        }
        oursFirst = !oursFirst;
    }
    Result& result = results()[name];
    result.ours = median(mine);
    result.reference = median(theirs);
    state.counters["ours_ms"] = result.ours * 1e3;
    state.counters["reference_ms"] = result.reference * 1e3;
    state.counters["ratio"] = result.reference > 0 ? result.ours / result.reference : 0;
}

void writeOurs(const QString& path, int bits)
{
    const QByteArray name = QFile::encodeName(path);
    QZMultiMedia::WaveOutput out(name.constData(), QZMultiMedia::Settings(kRate, kChannels, 0, short(bits)));
    const float* data = input().data();
    for (int f = 0; f < kFrames; f += kBlock) {
        const int n = std::min(kBlock, kFrames - f);
        out.write(data + size_t(f) * kChannels, n * kChannels);
    }
    out.close();
}

void writeSndfile(const QString& path, int bits)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = kRate;
    info.channels = kChannels;
    info.format = SF_FORMAT_WAV | (bits == 24 ? SF_FORMAT_PCM_24 : SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    const float* data = input().data();
    for (int f = 0; f < kFrames; f += kBlock) {
        const int n = std::min(kBlock, kFrames - f);
        sf_writef_float(file, data + size_t(f) * kChannels, n);
    }
    sf_close(file);
}

void BM_Write(benchmark::State& state)
{
    const int bits = int(state.range(0));
    const QString ours = folder() + "/ours.wav", theirs = folder() + "/sndfile.wav";
    sideBySide(
        state, "write " + std::to_string(bits) + " bit", [&] { writeOurs(ours, bits); },
        [&] { writeSndfile(theirs, bits); });
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * kFrames * kChannels * (bits / 8));
}
BENCHMARK(BM_Write)->Arg(16)->Arg(24)->Iterations(30)->Unit(benchmark::kMillisecond);

// A headerless file in memory for libsndfile's virtual I/O.
struct MemoryFile
{
    std::vector<unsigned char> bytes;
    sf_count_t position = 0;

    static sf_count_t length(void* self) { return sf_count_t(static_cast<MemoryFile*>(self)->bytes.size()); }
    static sf_count_t seek(sf_count_t offset, int whence, void* self)
    {
        MemoryFile* file = static_cast<MemoryFile*>(self);
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file->position : length(self);
        file->position = std::max<sf_count_t>(0, base + offset);
        return file->position;
    }
    static sf_count_t read(void* into, sf_count_t count, void* self)
    {
        MemoryFile* file = static_cast<MemoryFile*>(self);
        const sf_count_t n = std::max<sf_count_t>(0, std::min(count, length(self) - file->position));
        std::memcpy(into, file->bytes.data() + file->position, size_t(n));
        file->position += n;
        return n;
    }
    static sf_count_t write(const void* from, sf_count_t count, void* self)
    {
        MemoryFile* file = static_cast<MemoryFile*>(self);
        if (file->position + count > length(self))
            file->bytes.resize(size_t(file->position + count));
        std::memcpy(file->bytes.data() + file->position, from, size_t(count));
        file->position += count;
        return count;
    }
    static sf_count_t tell(void* self) { return static_cast<MemoryFile*>(self)->position; }
};

SF_VIRTUAL_IO memoryIo
    = {&MemoryFile::length, &MemoryFile::seek, &MemoryFile::read, &MemoryFile::write, &MemoryFile::tell};

struct ConvertCase
{
    const char* name;
    bool toWords; // float -> words (writing) or words -> float (reading)
    int width;
    bool littleEndian;
};

const ConvertCase kConvertCases[] = {
    {"float -> 16 bit", true, 2, true},      {"float -> 24 bit", true, 3, true},
    {"16 bit LE -> float", false, 2, true},  {"16 bit BE -> float", false, 2, false},
    {"24 bit LE -> float", false, 3, true},  {"32 bit LE -> float", false, 4, true},
    {"32 bit BE -> float", false, 4, false},
};

void BM_Convert(benchmark::State& state)
{
    const ConvertCase& which = kConvertCases[state.range(0)];
    const int count = 1 << 16;
    const int rounds = 16;
    const std::vector<float> floats = signal(count, 1);
    std::vector<int> values(static_cast<size_t>(count));
    std::vector<float> back(static_cast<size_t>(count));

    // The words both sides read: ours packed from the signal.
    MemoryFile memory;
    memory.bytes.resize(size_t(count) * size_t(which.width));
    std::vector<unsigned char>& bytes = memory.bytes;
    const int bits = 8 * which.width;
    QZMultiMedia::floatToSigned32(floats.data(), values.data(), count);
    for (int& v : values)
        v >>= 32 - bits;
    if (which.width == 2)
        QZMultiMedia::packBytes16(values.data(), bytes.data(), count * 2, which.littleEndian);
    else if (which.width == 3)
        QZMultiMedia::packBytes24(values.data(), bytes.data(), count * 3);
    else
        QZMultiMedia::packBytes32(values.data(), bytes.data(), count * 4, which.littleEndian);

    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_RAW | (which.littleEndian ? SF_ENDIAN_LITTLE : SF_ENDIAN_BIG)
                  | (which.width == 2   ? SF_FORMAT_PCM_16
                     : which.width == 3 ? SF_FORMAT_PCM_24
                                        : SF_FORMAT_PCM_32);
    SNDFILE* file = sf_open_virtual(&memoryIo, which.toWords ? SFM_WRITE : SFM_READ, &info, &memory);
    if (!file) {
        state.SkipWithError(sf_strerror(nullptr));
        return;
    }
    std::function<void()> ours, theirs;
    if (which.toWords) {
        ours = [&] {
            for (int r = 0; r < rounds; ++r) {
                if (which.width == 2) {
                    QZMultiMedia::floatToSigned16(floats.data(), values.data(), count);
                    QZMultiMedia::packBytes16(values.data(), bytes.data(), count * 2, true);
                } else {
                    QZMultiMedia::floatToSigned24(floats.data(), values.data(), count);
                    QZMultiMedia::packBytes24(values.data(), bytes.data(), count * 3);
                }
                benchmark::ClobberMemory();
            }
        };
        theirs = [&] {
            for (int r = 0; r < rounds; ++r) {
                sf_seek(file, 0, SEEK_SET);
                sf_write_float(file, floats.data(), count);
                benchmark::ClobberMemory();
            }
        };
    } else {
        ours = [&] {
            for (int r = 0; r < rounds; ++r) {
                if (which.width == 2)
                    QZMultiMedia::bytes16ToFloat(bytes.data(), back.data(), count, which.littleEndian);
                else if (which.width == 3)
                    QZMultiMedia::bytes24ToFloat(bytes.data(), back.data(), count, which.littleEndian);
                else
                    QZMultiMedia::bytes32ToFloat(bytes.data(), back.data(), count, which.littleEndian);
                benchmark::ClobberMemory();
            }
        };
        theirs = [&] {
            for (int r = 0; r < rounds; ++r) {
                sf_seek(file, 0, SEEK_SET);
                if (sf_read_float(file, back.data(), count) != count)
                    state.SkipWithError("libsndfile read short");
                benchmark::ClobberMemory();
            }
        };
    }
    sideBySide(state, std::string("convert ") + which.name, ours, theirs);
    results()[std::string("convert ") + which.name].unit = "vs libsndfile";
    sf_close(file);
    benchmark::DoNotOptimize(back.data());
}
BENCHMARK(BM_Convert)->DenseRange(0, int(sizeof kConvertCases / sizeof kConvertCases[0]) - 1)->Iterations(200);

struct FileKind
{
    const char* name;
    bool aiff;
    int bits;
};
const FileKind kKinds[] = {{"WAV 16 bit", false, 16},
                           {"WAV 24 bit", false, 24},
                           {"AIFF 16 bit", true, 16},
                           {"WAV 32 bit", false, 32},
                           {"AIFF 32 bit", true, 32}};

// A file of kKinds[kind] written by libsndfile from `samples`, made once.
QString sndfileFile(const std::string& name, int kind, const std::vector<float>& samples, int channels)
{
    static std::map<std::string, QString> made;
    auto found = made.find(name);
    if (found != made.end())
        return found->second;
    const FileKind& what = kKinds[kind];
    const QString path = folder() + "/" + QString::fromStdString(name) + (what.aiff ? ".aiff" : ".wav");
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = kRate;
    info.channels = channels;
    info.format = (what.aiff ? SF_FORMAT_AIFF : SF_FORMAT_WAV)
                  | (what.bits == 24   ? SF_FORMAT_PCM_24
                     : what.bits == 32 ? SF_FORMAT_PCM_32
                                       : SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    sf_writef_float(file, samples.data(), sf_count_t(samples.size() / size_t(channels)));
    sf_close(file);
    made[name] = path;
    return path;
}

// Reads the whole file as floats; gives the frames read.
long readOurs(const QString& path, std::vector<float>& block, int framesPerCall)
{
    QZMultiMedia::GeneralFileInput in;
    if (!in.openFile(QFile::encodeName(path).constData(), true))
        return -1;
    const int channels = in.settings()->channels();
    long total = 0;
    for (;;) {
        const int got = in.readFrames(block.data(), framesPerCall, channels);
        if (got <= 0)
            break;
        total += got;
    }
    benchmark::DoNotOptimize(block.data());
    return total;
}

long readSndfile(const QString& path, std::vector<float>& block, int framesPerCall)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return -1;
    long total = 0;
    for (;;) {
        const sf_count_t got = sf_readf_float(file, block.data(), framesPerCall);
        if (got <= 0)
            break;
        total += long(got);
    }
    sf_close(file);
    benchmark::DoNotOptimize(block.data());
    return total;
}

void BM_Read(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const int framesPerCall = int(state.range(1));
    const QString path = sndfileFile("read" + std::to_string(kind), kind, input(), kChannels);
    std::vector<float> block(size_t(framesPerCall) * kChannels);
    if (readOurs(path, block, framesPerCall) != kFrames || readSndfile(path, block, framesPerCall) != kFrames) {
        state.SkipWithError("the file does not read back whole");
        return;
    }
    char name[64];
    std::snprintf(name, sizeof name, "read %s, %5d frames", kKinds[kind].name, framesPerCall);
    sideBySide(
        state, name, [&] { readOurs(path, block, framesPerCall); }, [&] { readSndfile(path, block, framesPerCall); });
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * kFrames * kChannels * (kKinds[kind].bits / 8));
}
BENCHMARK(BM_Read)->ArgsProduct({{0, 1, 2, 3, 4}, {256, 4096, 65536}})->Iterations(30)->Unit(benchmark::kMillisecond);

const int kLongFrames = kRate * 60;

const std::vector<float>& longInput()
{
    static const std::vector<float> samples = signal(kLongFrames, kChannels);
    return samples;
}

// One pass: every 256 frames the minimum and maximum of each channel.
size_t peaksSndfile(const QString& path, std::vector<float>& peaks)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    const int block = 256, channels = info.channels;
    std::vector<float> samples(size_t(64) * block * size_t(channels));
    peaks.clear();
    for (;;) {
        const sf_count_t got = sf_readf_float(file, samples.data(), 64 * block);
        if (got <= 0)
            break;
        for (sf_count_t start = 0; start < got; start += block) {
            const sf_count_t end = std::min<sf_count_t>(start + block, got);
            for (int c = 0; c < channels; ++c) {
                float low = 0, high = 0;
                for (sf_count_t f = start; f < end; ++f) {
                    const float v = samples[size_t(f) * size_t(channels) + size_t(c)];
                    low = std::min(low, v);
                    high = std::max(high, v);
                }
                peaks.push_back(high);
                peaks.push_back(low);
            }
        }
    }
    sf_close(file);
    return peaks.size();
}

void BM_Peaks(benchmark::State& state)
{
    const QString path = sndfileFile("peaks", 0, longInput(), kChannels);
    // The first overview also writes the cache file, kept out of the
    // user's cache folder; the timed runs scan.
    QZMultiMedia::FileInput::setTempDirectory(folder());
    QZMultiMedia::WaveInput in;
    if (!in.openFile(QFile::encodeName(path).constData(), true)) {
        state.SkipWithError("cannot open the file");
        return;
    }
    in.buildPeaks();
    std::vector<float> reference;
    sideBySide(
        state, "peaks per hour of audio", [&] { in.computePeaks(); }, [&] { peaksSndfile(path, reference); });
    Result& result = results()["peaks per hour of audio"];
    result.audioSeconds = kLongFrames / double(kRate);
    result.unit = "ms per hour";
}
BENCHMARK(BM_Peaks)->Iterations(20)->Unit(benchmark::kMillisecond);

// 60 s of stereo: music left, 25 fps LTC from libltc right.
const std::vector<float>& ltcInput()
{
    static std::vector<float> samples = [] {
        std::vector<float> stereo = signal(kLongFrames, kChannels);
        SMPTETimecode time;
        std::memset(&time, 0, sizeof time);
        std::strcpy(time.timezone, "+0000");
        time.hours = 10;
        LTCEncoder* encoder = ltc_encoder_create(kRate, 25, LTC_TV_625_50, 0);
        ltc_encoder_set_timecode(encoder, &time);
        size_t frame = 0;
        while (frame < size_t(kLongFrames)) {
            ltc_encoder_encode_frame(encoder);
            ltcsnd_sample_t* ltc = nullptr;
            const int count = ltc_encoder_get_bufferptr(encoder, &ltc, 1);
            for (int k = 0; k < count && frame < size_t(kLongFrames); ++k, ++frame) {
                stereo[2 * frame] *= 0.5f;
                stereo[2 * frame + 1] = (float(ltc[k]) - 128.0f) / 127.0f * 0.5f;
            }
            ltc_encoder_inc_timecode(encoder);
        }
        ltc_encoder_free(encoder);
        return stereo;
    }();
    return samples;
}

// Frames decoded, -1 when the timecode channel is not the right one.
int ltcOurs(const QString& path)
{
    QZMultiMedia::WaveInput in;
    if (!in.openFile(QFile::encodeName(path).constData(), true))
        return -1;
    const QZMultiMedia::LTCDecoder decoder(&in);
    return decoder.ltcChannel() == 1 ? decoder.frameList().size() : -1;
}

int ltcLibltc(const QString& path)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    LTCDecoder* decoder = ltc_decoder_create(kRate / 25, 32);
    std::vector<float> block(size_t(4096) * size_t(info.channels));
    std::vector<float> channel(4096);
    ltc_off_t position = 0;
    int frames = 0;
    for (;;) {
        const sf_count_t got = sf_readf_float(file, block.data(), 4096);
        if (got <= 0)
            break;
        for (sf_count_t f = 0; f < got; ++f)
            channel[size_t(f)] = block[size_t(f) * size_t(info.channels) + 1];
        ltc_decoder_write_float(decoder, channel.data(), size_t(got), position);
        position += got;
        LTCFrameExt frame;
        while (ltc_decoder_read(decoder, &frame))
            ++frames;
    }
    ltc_decoder_free(decoder);
    sf_close(file);
    return frames;
}

void BM_Ltc(benchmark::State& state)
{
    const QString path = sndfileFile("ltc", 0, ltcInput(), kChannels);
    // Every frame libltc finds is found by ours as well (its tests check
    // the timecodes and user bits).
    const int ours = ltcOurs(path), theirs = ltcLibltc(path);
    if (theirs < 1400 || ours < theirs) {
        state.SkipWithError(
            ("ours found " + std::to_string(ours) + " frames, libltc " + std::to_string(theirs)).c_str());
        return;
    }
    state.counters["frames_ours"] = ours;
    state.counters["frames_libltc"] = theirs;
    sideBySide(
        state, "ltc 60 s at 25 fps", [&] { ltcOurs(path); }, [&] { ltcLibltc(path); });
    Result& result = results()["ltc 60 s at 25 fps"];
    result.audioSeconds = kLongFrames / double(kRate);
    result.unit = "times real time";
}
BENCHMARK(BM_Ltc)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nMedian time, ours / reference (below 1: ours is faster):\n");
    for (const auto& [name, result] : results()) {
        if (result.reference > 0 && result.unit == "ms per hour")
            std::printf("  %-26s %7.1f ms / %7.1f ms per hour of audio = %.2f\n", name.c_str(),
                        result.ours * 1e3 * 3600 / result.audioSeconds,
                        result.reference * 1e3 * 3600 / result.audioSeconds, result.ours / result.reference);
        else if (result.reference > 0 && result.unit == "times real time")
            std::printf("  %-26s %7.0fx / %7.0fx real time = %.2f\n", name.c_str(), result.audioSeconds / result.ours,
                        result.audioSeconds / result.reference, result.ours / result.reference);
        else if (result.reference > 0)
            std::printf("  %-26s %7.3f ms / %7.3f ms = %.2f%s\n", name.c_str(), result.ours * 1e3,
                        result.reference * 1e3, result.ours / result.reference,
                        result.unit.empty() ? "" : ("  (" + result.unit + ")").c_str());
    }
    benchmark::Shutdown();
    return 0;
}
