// The audio-file layer beside libsndfile (and libltc), in one process, one
// thread. Every case times ours and the peer alternately (the order swapping
// each round), keeps the median CPU time of each and prints the ratio ours / peer
// (below 1: ours is faster), but only after checking that both produced
// the same audio.
//
//   write:   WaveOutput against sf_writef_float, 10 s of stereo 48 kHz in
//            blocks of 4096 frames, at 8, 16, 24 and 32 bits. Both save
//            alike: into a temporary beside the file, synced, renamed over
//            the old file, the folder synced (ours through the safe file
//            writer, libsndfile's by the benchmark around sf_open_fd). Both
//            write into /dev/shm (tmpfs), where the syncs cost next to
//            nothing and no disk is timed. Ours also gathers the peak
//            envelope and appends its "levl" chunk; libsndfile has no such
//            work. Checked:
//            both files read back by libsndfile, ours word for word our
//            conversion of the input, libsndfile's within 1.5 steps of it.
//            Also printed: how much more heap the writer holds after an
//            hour of 16-bit stereo (the peak envelope, kept until close).
//   convert: the sample conversion alone, in memory, as each library does
//            it on a read or a write: the bytes copied through a staging
//            buffer of 8192 samples and converted, against sf_read_float /
//            sf_write_float on a headerless file held in memory (virtual
//            I/O, whose callbacks copy the same way). Checked: the floats
//            read are the same, the words written within one step.
//   read:    opening a file and reading it all as floats (WAV 16, 24 and
//            32 bit, AIFF 16 and 32 bit; 256, 4096 and 65536 frames per
//            call) against sf_open and sf_readf_float. Checked: the same
//            floats from both.
//   peaks:   opening 60 s of stereo 16-bit WAV and scanning its peak
//            overview (minimum and maximum of every channel per 256 frames)
//            against sf_open, sf_readf_float and the same min/max loop.
//            Checked: the same pairs. Printed per hour of audio.
//   ltc:     finding and decoding 60 s of 25 fps timecode (music on the
//            other channel, stereo 16-bit WAV) against libltc's decoder fed
//            by sf_readf_float. Checked: ours finds every frame libltc
//            finds, with the same timecodes. Printed as times real time.

#include "QZMultiMedia/_QuorvAudio/Common/AudioFileReaders.h"
#include "QZMultiMedia/_QuorvAudio/Common/GeneralFileInput.h"
#include "QZMultiMedia/_QuorvAudio/Common/LTCDecoder.h"
#include "QZMultiMedia/_QuorvAudio/Common/SampleConversion.h"
#include "QZMultiMedia/_QuorvAudio/Output/WaveOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <ltc.h>
#include <malloc.h>
#include <map>
#include <sndfile.h>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

const int kRate = 48000;
const int kChannels = 2;
const int kFrames = kRate * 10;
const int kBlock = 4096;
const int kStaging = 8192;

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

// On tmpfs when there is one: no disk in the timings, and a sync costs
// nothing there.
QString folder()
{
    static QTemporaryDir dir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/bench-audiofiles-XXXXXX")
                                                       : QDir::tempPath() + "/bench-audiofiles-XXXXXX");
    return dir.path();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

enum class Unit { Milliseconds, PerHour, TimesRealTime };

struct Result
{
    double ours = 0, reference = 0;
    Unit unit = Unit::Milliseconds;
    std::string check; // what was compared, or why no ratio is printed
    bool agree = false;
    // Seconds of audio per run, to print per hour and times real time.
    double audioSeconds = 0;
};
std::map<std::string, Result>& results()
{
    static std::map<std::string, Result> all;
    return all;
}

// CPU time of this thread, the kernel's share for its reads and writes
// included: steadier than wall time on a busy machine.
double cpuSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double seconds(const std::function<void()>& run)
{
    const double start = cpuSeconds();
    run();
    return cpuSeconds() - start;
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

void noteCheck(const std::string& name, bool agree, const std::string& check)
{
    Result& result = results()[name];
    result.agree = agree;
    result.check = check;
}

// ---- writing

int sndfileSubtype(int bits)
{
    return bits == 8    ? SF_FORMAT_PCM_U8
           : bits == 24 ? SF_FORMAT_PCM_24
           : bits == 32 ? SF_FORMAT_PCM_32
                        : SF_FORMAT_PCM_16;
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

// libsndfile saved the way ours is: into a temporary beside the file,
// synced, renamed over the old file and the folder synced, so both sides
// do the same work to keep the old file safe.
void writeSndfile(const QString& path, int bits)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray temporary = QFile::encodeName(QFileInfo(path).absolutePath() + "/.sndfile-saving");
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return; // the check after the timing finds no file
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = kRate;
    info.channels = kChannels;
    info.format = SF_FORMAT_WAV | sndfileSubtype(bits);
    SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
    const float* data = input().data();
    for (int f = 0; f < kFrames; f += kBlock) {
        const int n = std::min(kBlock, kFrames - f);
        sf_writef_float(file, data + size_t(f) * kChannels, n);
    }
    sf_close(file);
    ::fsync(fd);
    ::close(fd);
    ::rename(temporary.constData(), name.constData());
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    ::fsync(folder);
    ::close(folder);
}

// The file's samples as 32-bit words (libsndfile puts narrower words in the
// top bits), read by libsndfile; empty when it cannot read the file.
std::vector<int> wordsOf(const QString& path, SF_INFO* info)
{
    std::memset(info, 0, sizeof *info);
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, info);
    if (!file)
        return {};
    std::vector<int> words(size_t(info->frames) * size_t(info->channels));
    const sf_count_t got = sf_readf_int(file, words.data(), info->frames);
    sf_close(file);
    words.resize(size_t(got) * size_t(info->channels));
    return words;
}

// Our conversion of the input at `bits`, as 32-bit words like wordsOf's.
std::vector<int> ourWords(int bits)
{
    const std::vector<float>& in = input();
    std::vector<int> values(in.size());
    const int count = int(in.size());
    if (bits == 8) {
        QZMultiMedia::floatToUnsigned8(in.data(), values.data(), count);
        for (int& v : values)
            v = (v - 128) << 24;
    } else if (bits == 16) {
        QZMultiMedia::floatToSigned16(in.data(), values.data(), count);
        for (int& v : values)
            v = int(unsigned(v) << 16);
    } else if (bits == 24) {
        QZMultiMedia::floatToSigned24(in.data(), values.data(), count);
        for (int& v : values)
            v = int(unsigned(v) << 8);
    } else {
        QZMultiMedia::floatToSigned32(in.data(), values.data(), count);
    }
    return values;
}

// Ours must hold exactly our conversion of the input; libsndfile's the
// input within a step and a half (it scales by 2^(bits-1) - 1, a step at
// full scale, and rounds), or float's own precision at 32 bits.
void checkWrites(const std::string& name, const QString& ours, const QString& theirs, int bits)
{
    SF_INFO oursInfo, theirsInfo;
    const std::vector<int> mine = wordsOf(ours, &oursInfo), reference = wordsOf(theirs, &theirsInfo);
    const std::vector<float>& in = input();
    const double step = std::ldexp(1.0, 1 - bits);
    double farthest = reference.size() == in.size() ? 0.0 : 1.0;
    for (size_t i = 0; i < in.size() && i < reference.size(); ++i)
        farthest = std::max(farthest, std::fabs(std::ldexp(double(reference[i]), -31) - double(in[i])));
    const bool exact = mine == ourWords(bits);
    char text[200];
    std::snprintf(text, sizeof text,
                  "read back by libsndfile: ours %s our conversion, libsndfile's %.2f step(s) from the input",
                  exact ? "word for word" : "DIFFERS FROM", farthest / step);
    noteCheck(name,
              exact && oursInfo.channels == kChannels && oursInfo.samplerate == kRate
                  && farthest <= 1.5 * step + std::ldexp(1.0, -24),
              text);
}

void BM_Write(benchmark::State& state)
{
    const int bits = int(state.range(0));
    const QString ours = folder() + "/ours.wav", theirs = folder() + "/sndfile.wav";
    const std::string name = "write " + std::to_string(bits) + " bit";
    sideBySide(
        state, name, [&] { writeOurs(ours, bits); }, [&] { writeSndfile(theirs, bits); });
    checkWrites(name, ours, theirs, bits);
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * kFrames * kChannels * (bits / 8));
}
BENCHMARK(BM_Write)->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Iterations(60)->Unit(benchmark::kMillisecond);

// ---- conversion in memory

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
    {"float -> 16 bit LE", true, 2, true},   {"float -> 24 bit LE", true, 3, true},
    {"float -> 32 bit LE", true, 4, true},   {"16 bit LE -> float", false, 2, true},
    {"16 bit BE -> float", false, 2, false}, {"24 bit LE -> float", false, 3, true},
    {"32 bit LE -> float", false, 4, true},  {"32 bit BE -> float", false, 4, false},
};

// Ours: what WaveOutput does with a block, into memory.
void oursToWords(const ConvertCase& which, const float* floats, int count, std::vector<int>& values,
                 std::vector<unsigned char>& staging, unsigned char* file)
{
    for (int done = 0; done < count; done += kStaging) {
        const int n = std::min(kStaging, count - done);
        const float* in = floats + done;
        if (which.width == 2) {
            QZMultiMedia::floatToShort16(in, reinterpret_cast<short*>(staging.data()), n);
        } else if (which.width == 3) {
            QZMultiMedia::floatToSigned24(in, values.data(), n);
            QZMultiMedia::packBytes24(values.data(), staging.data(), n * 3);
        } else {
            QZMultiMedia::floatToSigned32(in, reinterpret_cast<int*>(staging.data()), n);
        }
        std::memcpy(file + size_t(done) * size_t(which.width), staging.data(), size_t(n) * size_t(which.width));
    }
}

// Ours: what FileInput::read does with a block, from memory.
void oursToFloats(const ConvertCase& which, const unsigned char* file, int count, std::vector<unsigned char>& staging,
                  float* out)
{
    for (int done = 0; done < count; done += kStaging) {
        const int n = std::min(kStaging, count - done);
        std::memcpy(staging.data(), file + size_t(done) * size_t(which.width), size_t(n) * size_t(which.width));
        if (which.width == 2)
            QZMultiMedia::bytes16ToFloat(staging.data(), out + done, n, which.littleEndian);
        else if (which.width == 3)
            QZMultiMedia::bytes24ToFloat(staging.data(), out + done, n, which.littleEndian);
        else
            QZMultiMedia::bytes32ToFloat(staging.data(), out + done, n, which.littleEndian);
    }
}

int wordAt(const std::vector<unsigned char>& bytes, int i, int width, bool littleEndian)
{
    unsigned v = 0;
    for (int k = 0; k < width; ++k)
        v |= unsigned(bytes[size_t(i * width + k)]) << (8 * (littleEndian ? k : width - 1 - k));
    return int(v << (32 - 8 * width)) >> (32 - 8 * width);
}

void BM_Convert(benchmark::State& state)
{
    const ConvertCase& which = kConvertCases[state.range(0)];
    const int count = 1 << 16;
    const std::vector<float> floats = signal(count, 1);
    std::vector<int> values(static_cast<size_t>(kStaging));
    std::vector<unsigned char> staging(size_t(kStaging) * 4);
    std::vector<float> back(static_cast<size_t>(count)), theirsBack(static_cast<size_t>(count));
    std::vector<unsigned char> oursFile(size_t(count) * size_t(which.width));

    // The words both sides read: ours packed from the signal.
    MemoryFile memory;
    memory.bytes.resize(size_t(count) * size_t(which.width));
    const int bits = 8 * which.width;
    {
        std::vector<int> all(static_cast<size_t>(count));
        QZMultiMedia::floatToSigned32(floats.data(), all.data(), count);
        for (int& v : all)
            v >>= 32 - bits;
        if (which.width == 2)
            QZMultiMedia::packBytes16(all.data(), memory.bytes.data(), count * 2, which.littleEndian);
        else if (which.width == 3)
            QZMultiMedia::packBytes24(all.data(), memory.bytes.data(), count * 3);
        else
            QZMultiMedia::packBytes32(all.data(), memory.bytes.data(), count * 4, which.littleEndian);
    }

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
    const std::string name = std::string("convert ") + which.name;
    std::function<void()> ours, theirs;
    if (which.toWords) {
        ours = [&] {
            oursToWords(which, floats.data(), count, values, staging, oursFile.data());
            benchmark::ClobberMemory();
        };
        theirs = [&] {
            sf_seek(file, 0, SEEK_SET);
            sf_write_float(file, floats.data(), count);
            benchmark::ClobberMemory();
        };
    } else {
        ours = [&] {
            oursToFloats(which, memory.bytes.data(), count, staging, back.data());
            benchmark::ClobberMemory();
        };
        theirs = [&] {
            sf_seek(file, 0, SEEK_SET);
            sf_read_float(file, theirsBack.data(), count);
            benchmark::ClobberMemory();
        };
    }
    sideBySide(state, name, ours, theirs);
    sf_write_sync(file);
    if (which.toWords) {
        int farthest = 0;
        for (int i = 0; i < count; ++i)
            farthest = std::max(farthest, std::abs(wordAt(oursFile, i, which.width, true)
                                                   - wordAt(memory.bytes, i, which.width, true)));
        noteCheck(name, farthest <= 1,
                  "words written " + std::to_string(farthest) + " step(s) apart (ours truncates, libsndfile rounds)");
    } else {
        float farthest = 0;
        for (int i = 0; i < count; ++i)
            farthest = std::max(farthest, std::fabs(back[size_t(i)] - theirsBack[size_t(i)]));
        noteCheck(name, farthest == 0.0f, farthest == 0.0f ? "the same floats" : "the floats DIFFER");
    }
    sf_close(file);
}
BENCHMARK(BM_Convert)->DenseRange(0, int(sizeof kConvertCases / sizeof kConvertCases[0]) - 1)->Iterations(200);

// ---- reading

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
    info.format = (what.aiff ? SF_FORMAT_AIFF : SF_FORMAT_WAV) | sndfileSubtype(what.bits);
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    sf_writef_float(file, samples.data(), sf_count_t(samples.size() / size_t(channels)));
    sf_close(file);
    made[name] = path;
    return path;
}

// Reads the whole file as floats into `all` (when given); gives the frames
// read.
long readOurs(const QString& path, std::vector<float>& block, int framesPerCall, std::vector<float>* all = nullptr)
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
        if (all)
            all->insert(all->end(), block.begin(), block.begin() + got * channels);
        total += got;
    }
    benchmark::DoNotOptimize(block.data());
    return total;
}

long readSndfile(const QString& path, std::vector<float>& block, int framesPerCall, std::vector<float>* all = nullptr)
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
        if (all)
            all->insert(all->end(), block.begin(), block.begin() + got * info.channels);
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
    char name[64];
    std::snprintf(name, sizeof name, "read %s, %5d frames", kKinds[kind].name, framesPerCall);
    std::vector<float> mine, theirs;
    const long oursFrames = readOurs(path, block, framesPerCall, &mine);
    const long theirFrames = readSndfile(path, block, framesPerCall, &theirs);
    sideBySide(
        state, name, [&] { readOurs(path, block, framesPerCall); }, [&] { readSndfile(path, block, framesPerCall); });
    // libsndfile gives the largest 32-bit word as 1.0, ours keeps it just
    // under: a difference of 2^-24 at most there.
    float farthest = mine.size() == theirs.size() ? 0.0f : 1.0f;
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
        farthest = std::max(farthest, std::fabs(mine[i] - theirs[i]));
    char check[160];
    std::snprintf(check, sizeof check, "%ld and %ld frames, largest difference %g", oursFrames, theirFrames,
                  double(farthest));
    noteCheck(name, oursFrames == kFrames && theirFrames == kFrames && farthest <= 0x1p-24f, check);
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * kFrames * kChannels * (kKinds[kind].bits / 8));
}
BENCHMARK(BM_Read)->ArgsProduct({{0, 1, 2, 3, 4}, {256, 4096, 65536}})->Iterations(30)->Unit(benchmark::kMillisecond);

// ---- peaks

const int kLongFrames = kRate * 60;

const std::vector<float>& longInput()
{
    static const std::vector<float> samples = signal(kLongFrames, kChannels);
    return samples;
}

// Opens the file and scans it: every 256 frames the maximum and minimum
// of each channel, both starting at 0, channel after channel.
std::vector<float> peaksSndfile(const QString& path)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    const int block = 256, channels = info.channels;
    std::vector<float> samples(size_t(64) * block * size_t(channels));
    std::vector<std::vector<float>> peaks(static_cast<size_t>(channels));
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
                peaks[size_t(c)].push_back(high);
                peaks[size_t(c)].push_back(low);
            }
        }
    }
    sf_close(file);
    std::vector<float> all;
    for (const std::vector<float>& channel : peaks)
        all.insert(all.end(), channel.begin(), channel.end());
    return all;
}

// Opens the file and scans it for its overview, as a file without a stored
// or cached envelope gets one.
std::vector<float> peaksOurs(const QString& path)
{
    QZMultiMedia::WaveInput in;
    if (!in.openFile(QFile::encodeName(path).constData(), true))
        return {};
    in.computePeaks();
    std::vector<float> all;
    const ZTools::Handle<QZMultiMedia::PeakVector> peaks = in.peakVector();
    for (int c = 0; c < peaks->channels(); ++c)
        for (const auto& pair : peaks->channel(c)) {
            all.push_back(pair.first);
            all.push_back(pair.second);
        }
    return all;
}

void BM_Peaks(benchmark::State& state)
{
    const QString path = sndfileFile("peaks", 0, longInput(), kChannels);
    QZMultiMedia::FileInput::setTempDirectory(folder());
    const std::string name = "peaks, 60 s stereo 16 bit";
    const std::vector<float> mine = peaksOurs(path), theirs = peaksSndfile(path);
    sideBySide(
        state, name, [&] { benchmark::DoNotOptimize(peaksOurs(path)); },
        [&] { benchmark::DoNotOptimize(peaksSndfile(path)); });
    Result& result = results()[name];
    result.audioSeconds = kLongFrames / double(kRate);
    result.unit = Unit::PerHour;
    noteCheck(name, !mine.empty() && mine == theirs,
              std::to_string(mine.size() / 2) + " and " + std::to_string(theirs.size() / 2) + " pairs, "
                  + (mine == theirs ? "the same" : "DIFFERENT"));
}
BENCHMARK(BM_Peaks)->Iterations(20)->Unit(benchmark::kMillisecond);

// ---- linear timecode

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

// hh:mm:ss:ff of every frame decoded; empty when the timecode channel is
// not the right one.
std::vector<std::string> ltcOurs(const QString& path)
{
    QZMultiMedia::WaveInput in;
    if (!in.openFile(QFile::encodeName(path).constData(), true))
        return {};
    const QZMultiMedia::LTCDecoder decoder(&in);
    std::vector<std::string> frames;
    if (decoder.ltcChannel() != 1)
        return frames;
    for (const QZMultiMedia::LTCData& frame : decoder.frameList()) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d:%02d", frame.hours(), frame.minutes(), frame.seconds(),
                      frame.frames());
        frames.push_back(text);
    }
    return frames;
}

std::vector<std::string> ltcLibltc(const QString& path)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    LTCDecoder* decoder = ltc_decoder_create(kRate / 25, 32);
    std::vector<float> block(size_t(4096) * size_t(info.channels));
    std::vector<float> channel(4096);
    ltc_off_t position = 0;
    std::vector<std::string> frames;
    for (;;) {
        const sf_count_t got = sf_readf_float(file, block.data(), 4096);
        if (got <= 0)
            break;
        for (sf_count_t f = 0; f < got; ++f)
            channel[size_t(f)] = block[size_t(f) * size_t(info.channels) + 1];
        ltc_decoder_write_float(decoder, channel.data(), size_t(got), position);
        position += got;
        LTCFrameExt frame;
        while (ltc_decoder_read(decoder, &frame)) {
            SMPTETimecode time;
            ltc_frame_to_time(&time, &frame.ltc, 0);
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d:%02d:%02d", time.hours, time.mins, time.secs, time.frame);
            frames.push_back(text);
        }
    }
    ltc_decoder_free(decoder);
    sf_close(file);
    return frames;
}

void BM_Ltc(benchmark::State& state)
{
    const QString path = sndfileFile("ltc", 0, ltcInput(), kChannels);
    const std::vector<std::string> ours = ltcOurs(path), theirs = ltcLibltc(path);
    // Every frame libltc finds, ours finds too, with the same timecode.
    size_t found = 0;
    for (size_t i = 0; i < ours.size() && found < theirs.size(); ++i)
        if (ours[i] == theirs[found])
            ++found;
    const std::string name = "ltc 60 s at 25 fps";
    sideBySide(
        state, name, [&] { benchmark::DoNotOptimize(ltcOurs(path)); },
        [&] { benchmark::DoNotOptimize(ltcLibltc(path)); });
    Result& result = results()[name];
    result.audioSeconds = kLongFrames / double(kRate);
    result.unit = Unit::TimesRealTime;
    noteCheck(name, theirs.size() >= 1400 && found == theirs.size(),
              "ours " + std::to_string(ours.size()) + " frames, libltc " + std::to_string(theirs.size()) + ", "
                  + std::to_string(found) + " of libltc's found in order with the same timecode");
}
BENCHMARK(BM_Ltc)->Iterations(10)->Unit(benchmark::kMillisecond);

// Bytes the allocator has handed out and not had back.
double heapInUseMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double g_hourMiB = -1;

// How much more memory the writer holds after an hour of 16-bit stereo
// has gone to /dev/null, before close: the envelope it keeps.
void BM_HourOfWritingMemory(benchmark::State& state)
{
    const std::vector<float>& block = input();
    for (auto _ : state) {
        QZMultiMedia::WaveOutput out("/dev/null", QZMultiMedia::Settings(kRate, kChannels, 0, 16));
        out.write(block.data(), kBlock * kChannels);
        const double before = heapInUseMiB();
        for (int second = 0; second < 3600; second += kFrames / kRate)
            out.write(block.data(), int(block.size()));
        g_hourMiB = heapInUseMiB() - before;
        state.counters["envelope_values"] = double(out.peakLevels().size());
        out.close();
    }
}
BENCHMARK(BM_HourOfWritingMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nFiles in %s. ratio = our median CPU time / the peer's for the same work, alternating, one thread\n"
                "(below 1: ours is faster); printed only where the outputs were checked alike. The peer is\n"
                "libsndfile, and libltc for the timecode. Writes: both sides save alike (a temporary beside\n"
                "the file, synced, renamed over the old one, the folder synced), on tmpfs where a sync costs\n"
                "next to nothing.\n",
                qPrintable(folder()));
    for (const auto& [name, result] : results()) {
        if (result.reference <= 0)
            continue;
        char figures[96];
        if (result.unit == Unit::PerHour)
            std::snprintf(figures, sizeof figures, "%7.1f / %7.1f ms per hour of audio",
                          result.ours * 3600e3 / result.audioSeconds, result.reference * 3600e3 / result.audioSeconds);
        else if (result.unit == Unit::TimesRealTime)
            std::snprintf(figures, sizeof figures, "%7.0fx / %7.0fx real time", result.audioSeconds / result.ours,
                          result.audioSeconds / result.reference);
        else
            std::snprintf(figures, sizeof figures, "%7.3f / %7.3f ms", result.ours * 1e3, result.reference * 1e3);
        if (result.agree)
            std::printf("  %-30s %s = %.2f  (%s)\n", name.c_str(), figures, result.ours / result.reference,
                        result.check.c_str());
        else
            std::printf("  %-30s %s, no ratio: %s\n", name.c_str(), figures, result.check.c_str());
    }
    if (g_hourMiB >= 0)
        std::printf("Writing an hour of 16-bit stereo at 48 kHz, the writer holds %.1f MiB more heap until close (the\n"
                    "peak envelope; an absolute figure).\n",
                    g_hourMiB);
    benchmark::Shutdown();
    return 0;
}
