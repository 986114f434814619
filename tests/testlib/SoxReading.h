#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <mutex>
#include <sox.h>
#include <vector>

namespace BcTest {

// A sound file as sox reads it, in process through libsox, the library
// the sox and soxi programs are made of: starting either program costs
// tens of milliseconds of loading every format plugin, many times the
// cost of decoding a note. Tests that read hundreds of sounds link
// PkgConfig::SOX.
struct SoxSound
{
    QString error;
    // The lines soxi prints for the channels, rate, precision and encoding.
    QByteArray info;
    // Mono doubles at the rate asked for, exactly as
    // `sox <file> -t raw -e signed -b 16 -c 1 -r <rate> -` writes them.
    std::vector<double> samples;
};

namespace SoxReadingDetail {

// libsox loads its plugins and codecs through libltdl, which keeps one
// list for the process: opening and closing are one thread at a time,
// reading an open file is not.
inline std::mutex& opening()
{
    static std::mutex mutex;
    return mutex;
}

inline bool initialised()
{
    static const bool ok = [] {
        std::lock_guard<std::mutex> lock(opening());
        return sox_init() == SOX_SUCCESS;
    }();
    return ok;
}

// The sox program itself, for a file that needs a remix or resampling.
inline QString decodeBySox(const QString& path, int rate, std::vector<double>* samples)
{
    QProcess sox;
    sox.start("sox", {path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-r", QString::number(rate), "-"});
    if (!sox.waitForFinished(30000) || sox.exitStatus() != QProcess::NormalExit || sox.exitCode() != 0)
        return "sox cannot decode " + path + ": " + QString::fromLocal8Bit(sox.readAllStandardError());
    const QByteArray raw = sox.readAllStandardOutput();
    samples->resize(size_t(raw.size() / 2));
    const auto* data = reinterpret_cast<const uchar*>(raw.constData());
    for (size_t i = 0; i < samples->size(); ++i)
        (*samples)[i] = qint16(data[2 * i] | data[2 * i + 1] << 8) / 32768.0;
    return QString();
}

} // namespace SoxReadingDetail

// Reads `path` as sox would decode it to 16-bit mono at `rate`.
inline SoxSound readBySox(const QString& path, int rate)
{
    SoxSound sound;
    if (!SoxReadingDetail::initialised()) {
        sound.error = "libsox does not start";
        return sound;
    }
    sox_format_t* in = nullptr;
    {
        std::lock_guard<std::mutex> lock(SoxReadingDetail::opening());
        in = sox_open_read(QFile::encodeName(path).constData(), nullptr, nullptr, nullptr);
    }
    if (!in) {
        sound.error = "sox cannot open " + path;
        return sound;
    }
    // As soxi prints them.
    sound.info = QByteArray("Channels       : ") + QByteArray::number(in->signal.channels)
                 + "\nSample Rate    : " + QByteArray::number(in->signal.rate, 'g', 6)
                 + "\nPrecision      : " + QByteArray::number(in->signal.precision) + "-bit\nSample Encoding: "
                 + (in->encoding.bits_per_sample ? QByteArray::number(in->encoding.bits_per_sample) + "-bit " : "")
                 + sox_get_encodings_info()[in->encoding.encoding].desc + "\n";
    const bool asItIs = in->signal.channels == 1 && in->signal.rate == rate && in->signal.precision <= 16;
    if (asItIs) {
        // Nothing between reader and writer: the writer's rounding only.
        // Room for what the header promises, and a little more (an MP3's
        // length is an estimate): growing by doubling touches fresh pages
        // again and again, which costs more than decoding.
        // A broken header's length is not trusted beyond ten minutes.
        const size_t promised = size_t(std::min<sox_uint64_t>(in->signal.length, sox_uint64_t(rate) * 600));
        sound.samples.reserve(promised + promised / 8 + 4096);
        std::vector<sox_sample_t> block(16384);
        size_t clips = 0;
        SOX_SAMPLE_LOCALS;
        for (size_t got; (got = sox_read(in, block.data(), block.size())) > 0;) {
            for (size_t i = 0; i < got; ++i)
                sound.samples.push_back(SOX_SAMPLE_TO_SIGNED_16BIT(block[i], clips) / 32768.0);
        }
        if (in->sox_errno)
            sound.error = "sox cannot decode " + path + ": " + QString::fromLocal8Bit(in->sox_errstr);
    }
    {
        std::lock_guard<std::mutex> lock(SoxReadingDetail::opening());
        sox_close(in);
    }
    if (!asItIs)
        sound.error = SoxReadingDetail::decodeBySox(path, rate, &sound.samples);
    return sound;
}

} // namespace BcTest
