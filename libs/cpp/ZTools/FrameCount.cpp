/*
 * Converts between frame counts, timecodes, packed 32-bit timecode words and sample counts. A
 * FrameCount holds a count and its rate; timecodeFromFrameCount() and frameCountFromTimecode() do
 * the arithmetic, and the timecode constructors, the text functions and smpteTimecode() go through
 * them. The rates 29.97f and 23.98f select drop-frame numbering, which skips two frame numbers at
 * the start of each minute not divisible by ten. m_smpteWord caches the packed form and counts
 * only while m_smpteWordValid is set, so the setters clear that flag. The free functions at the
 * end keep no state and truncate instead of rounding.
 */
#include "ZTools/FrameCount.h"

#include "ZTools/Logging.h"

#include <QDateTime>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ZTools {

namespace {

// A macro and not a function, so that __FILE__ and __LINE__ name the place that found the problem.
#define BC_UNEXPECTED() qCDebug(lcZTools).noquote() << "unexpected ERROR in " << __FILE__ << ":" << __LINE__

// Drop-frame constants: frames per second, frames in minute 0 of ten,
// frames per ten minutes, frames per other minute.
struct DropFrame
{
    int n;
    int a;
    int b;
    int c;
};

// The fields must agree as b = a + 9 * c: 1800 + 9 * 1798 = 17982 and 1440 + 9 * 1438 = 14382. A
// dropping minute has two frames fewer than a full one.
const DropFrame kDrop30 = {30, 1800, 17982, 1798};
const DropFrame kDrop24 = {24, 1440, 14382, 1438};

// Film value per video frame (rows) and pulldown phase 1 to 4 (columns):
// film frame = value / 2, parity = the remainder.
const int kPulldown[30][4] = {
    {0, 0, -1, -1},   {2, 1, 0, 0},     {3, 2, 2, 2},     {4, 4, 4, 4},     {6, 6, 6, 5},     {8, 8, 7, 6},
    {10, 9, 8, 8},    {11, 10, 10, 10}, {12, 12, 12, 12}, {14, 14, 14, 13}, {16, 16, 15, 14}, {18, 17, 16, 16},
    {19, 18, 18, 18}, {20, 20, 20, 20}, {22, 22, 22, 21}, {24, 24, 23, 22}, {26, 25, 24, 24}, {27, 26, 26, 26},
    {28, 28, 28, 28}, {30, 30, 30, 29}, {32, 32, 31, 30}, {34, 33, 32, 32}, {35, 34, 34, 34}, {36, 36, 36, 36},
    {38, 38, 38, 37}, {40, 40, 39, 38}, {42, 41, 40, 40}, {43, 42, 42, 42}, {44, 44, 44, 44}, {46, 46, 46, 45},
};

int bits(quint32 word, int shift, int mask)
{
    return int((word >> shift) & quint32(mask));
}

// Bit 6 of the word is the drop-frame flag and overrides the rate given: 29.97 without it counts
// as 30, and 23.98 as 24. A rate that is none of the five known here becomes 30.
float normalisedWordRate(float fps, quint32 word)
{
    const bool dropFlag = (word & 0x40u) != 0;
    if (fps == 23.98f)
        return dropFlag ? fps : 24.0f;
    if (fps == 29.97f)
        return dropFlag ? fps : 30.0f;
    if (fps == 24.0f || fps == 25.0f || fps == 30.0f)
        return fps;
    return 30.0f;
}

// A long double result truncated toward zero, or Unknown when it does not
// fit a 64-bit count.
qint64 truncated(long double value)
{
    // Written as a negated range test so that NaN, which fails every comparison, gives Unknown
    // too. Converting such a value to qint64 would be undefined.
    if (!(value > -9223372036854775808.0L && value < 9223372036854775808.0L))
        return FrameCount::Unknown;
    return qint64(value);
}

} // namespace

FrameCount::FrameCount() = default;

FrameCount::FrameCount(qint64 count, float fps)
    : m_count(count)
    , m_fps(fps)
{
}

FrameCount::FrameCount(int hours, int minutes, int seconds, int frames, float fps, bool pulldown, int pulldownPhase,
                       int* parity)
    : m_fps(fps)
{
    m_count = frameCountFromTimecode(hours, minutes, seconds, frames, pulldown, pulldownPhase, parity);
}

FrameCount::FrameCount(quint32 word, float fps, bool pulldown, int pulldownPhase, int* parity)
    : m_fps(normalisedWordRate(fps, word))
    , m_smpteWord(word)
    , m_smpteWordValid(true)
{
    // Each field has its units digit in four bits and its tens digit just above; the masks leave
    // out the bits beyond. 0x01020304 reads as 01:02:03:04, which at 25 fps is 90000 + 3000 + 75 +
    // 4 = 93079.
    const int frames = bits(word, 0, 0xF) + 10 * bits(word, 4, 0x3);
    const int seconds = bits(word, 8, 0xF) + 10 * bits(word, 12, 0x7);
    const int minutes = bits(word, 16, 0xF) + 10 * bits(word, 20, 0x7);
    const int hours = bits(word, 24, 0xF) + 10 * bits(word, 28, 0x3);
    m_count = frameCountFromTimecode(hours, minutes, seconds, frames, pulldown, pulldownPhase, parity);
}

FrameCount::FrameCount(float fps, quint32 word, bool pulldown, int pulldownPhase, int* parity)
    : FrameCount(word, fps, pulldown, pulldownPhase, parity)
{
}

FrameCount::FrameCount(const FrameCount& other)
    : m_count(other.m_valid ? other.m_count : Unknown)
    , m_valid(other.m_valid)
    , m_fps(other.m_fps)
    , m_smpteWord(other.m_smpteWordValid ? other.m_smpteWord : 0)
    , m_smpteWordValid(other.m_smpteWordValid)
{
}

FrameCount& FrameCount::operator=(const FrameCount& other)
{
    if (this == &other)
        return *this;
    m_fps = other.m_fps;
    m_valid = other.m_valid;
    m_count = other.m_valid ? other.m_count : 0;
    // The word belongs to the count: take the other's along with it.
    m_smpteWord = other.m_smpteWordValid ? other.m_smpteWord : 0;
    m_smpteWordValid = other.m_smpteWordValid;
    return *this;
}

bool FrameCount::operator==(const FrameCount& other) const
{
    // The rate is part of equality, whereas > and < compare the counts alone.
    return m_count == other.m_count && m_fps == other.m_fps && m_valid == other.m_valid;
}

bool FrameCount::operator>(const FrameCount& other) const
{
    // With an invalid operand both > and < answer false, so two false answers do not prove equal
    // counts.
    if (!m_valid || !other.m_valid) {
        BC_UNEXPECTED();
        return false;
    }
    return m_count > other.m_count;
}

bool FrameCount::operator<(const FrameCount& other) const
{
    if (!m_valid || !other.m_valid) {
        BC_UNEXPECTED();
        return false;
    }
    return m_count < other.m_count;
}

qint64 FrameCount::frameCount() const
{
    if (!m_valid) {
        BC_UNEXPECTED();
        return -1;
    }
    return m_count;
}

void FrameCount::setFrameCount(qint64 count)
{
    m_count = count;
    m_valid = true;
    // smpteTimecode() would otherwise go on returning the word of the previous count.
    m_smpteWordValid = false;
}

void FrameCount::reset()
{
    m_count = Unknown;
    m_fps = 30.0f;
    m_valid = false;
    m_smpteWordValid = false;
}

// Not const, because a negative stored rate is made positive for good. The 0.5 rounds counts of
// zero or more to the nearest frame: 8 frames at 25 fps are 9.6 at 30, and 10.1 truncates to 10.
qint64 FrameCount::frameCountAtRate(float fps)
{
    if (!m_valid) {
        BC_UNEXPECTED();
        return Unknown;
    }
    fps = std::fabs(fps);
    if (m_fps < 0)
        m_fps = -m_fps;
    if (m_fps == 0)
        return Unknown;
    return truncated(static_cast<long double>(fps) / m_fps * m_count + 0.5L);
}

void FrameCount::setFrameRate(float fps)
{
    // The conversion reads the old m_fps, so the new rate may be stored only after it.
    m_count = frameCountAtRate(fps);
    m_valid = true;
    m_fps = fps;
    m_smpteWordValid = false;
}

void FrameCount::printInfo() const
{
    if (m_valid)
        qCDebug(lcZTools).noquote() << "frame = " << m_count;
}

bool FrameCount::isDropFrameRate(float fps)
{
    // The comparison is exact: 30000 / 1001 as a float is not 29.97f and counts as non-drop, so
    // callers must pass these very values.
    return fps == 29.97f || fps == 23.98f;
}

void FrameCount::timecodeFromFrameCount(int& hours, int& minutes, int& seconds, int& frames, bool keepFullDay,
                                        int frameOffset, bool pulldown, int pulldownPhase) const
{
    if (!m_valid) {
        BC_UNEXPECTED();
        hours = minutes = seconds = frames = 0;
        return;
    }
    if (m_fps == 0) {
        hours = minutes = seconds = frames = 0;
        return;
    }

    const DropFrame* drop = nullptr;
    int n = 0;
    // With pulldown the timecode is first worked out in film frames, so 29.97 takes the 24-frame
    // constants and 30 counts as 24; the last step turns the film frame into a video frame.
    if (m_fps == 29.97f && !pulldown) {
        drop = &kDrop30;
    } else if (m_fps == 29.97f || m_fps == 23.98f) {
        drop = &kDrop24;
    } else {
        n = int(m_fps);
        if (pulldown && (n == 24 || n == 30))
            n = 24;
    }
    if (drop)
        n = drop->n;

    // A drop-frame day has 144 blocks of ten minutes: 144 * 17982 = 2589408 frames at 29.97.
    const qint64 day = drop ? qint64(144) * drop->b : qint64(n) * 86400;
    // Reached with a rate below 1, where there is no day to divide by. Only frames is set; the
    // callers in this file start the other fields at 0.
    if (day <= 0) {
        frames = int(m_count);
        return;
    }

    // One modulo instead of adding or taking whole days one at a time.
    qint64 f = m_count % day;
    // The remainder keeps the sign of the count, so a negative one is moved up into the day: -1
    // becomes its last frame.
    if (f < 0)
        f += day;
    // A positive whole number of days then reads 24:00:00:00 instead of 00:00:00:00.
    if (keepFullDay && f == 0 && m_count > 0)
        f = day;

    if (drop) {
        // m is the number of minute starts passed; each adds two skipped numbers, except every
        // tenth. At 29.97, f = 1800 gives m = 1 and f = 1802, which is 00:01:00;02, while f =
        // 17982 gives m = 10 and f = 18000, which is 00:10:00;00.
        const qint64 q = f / drop->b;
        const qint64 r = f % drop->b;
        const qint64 m = r < drop->a ? 10 * q : 10 * q + 1 + (r - drop->a) / drop->c;
        f += 2 * (m - m / 10);
    }

    const qint64 totalSeconds = f / n;
    frames = int(f % n);
    const qint64 totalMinutes = totalSeconds / 60;
    seconds = int(totalSeconds % 60);
    hours = int(totalMinutes / 60);
    minutes = int(totalMinutes % 60);

    if (!pulldown)
        return;
    // With any other phase the fields keep the film timecode worked out above.
    if (pulldownPhase < 1 || pulldownPhase > 4) {
        qCDebug(lcZTools).noquote() << "FrameCount::timecodeFromFrameCount wrong pulldown phase value: "
                                    << pulldownPhase;
        return;
    }
    // Spreads 24 film frames over 30 video frames: in phase 1 film frames 0 to 4 become 0, 1, 3, 4
    // and 5. In phase 4 film frame 23 gives (115 + 5) / 4 = 30, which is frame 0 of the next
    // second.
    const int video = (5 * frames + pulldownPhase + 1) / 4;
    const int nf = frameOffset + video;
    int carry = 0;
    // The carry covers one second at most, so frameOffset must keep nf between -30 and 59.
    // Crossing midnight wraps the hours.
    if (nf > 29) {
        frames = nf - 30;
        carry = 1;
    } else if (nf < 0) {
        frames = nf + 30;
        carry = -1;
    } else {
        frames = nf;
    }
    if (carry > 0) {
        if (++seconds == 60) {
            seconds = 0;
            if (++minutes == 60) {
                minutes = 0;
                if (++hours == 24)
                    hours = 0;
            }
        }
    } else if (carry < 0) {
        if (--seconds == -1) {
            seconds = 59;
            if (--minutes == -1) {
                minutes = 59;
                if (--hours == -1)
                    hours = 23;
            }
        }
    }
}

qint64 FrameCount::frameCountFromTimecode(int hours, int minutes, int seconds, int frames, bool pulldown,
                                          int pulldownPhase, int* parity) const
{
    if (m_fps == 0)
        return Unknown;
    const float rate = std::fabs(m_fps);
    const bool drop = isDropFrameRate(rate);

    if (pulldown) {
        if (frames < 0 || frames > 29 || pulldownPhase < 1 || pulldownPhase > 4) {
            BC_UNEXPECTED();
            return Unknown;
        }
        // Frame 2 in phase 1 reads 3, so film frame 1 with parity 1; frame 3 reads 4, so film
        // frame 2 with parity 0. The count returned is in film frames, 24 a second, whatever m_fps
        // is.
        const int value = kPulldown[frames][pulldownPhase - 1];
        const int film = value / 2;
        if (parity)
            *parity = value - 2 * film;
        return film + 24 * qint64(seconds) + 1440 * qint64(minutes) + 86400 * qint64(hours);
    }

    // n has 64 bits so that the products below cannot overflow an int. The fields are not
    // range-checked on this path.
    const qint64 n = rate == 29.97f ? 30 : rate == 23.98f ? 24 : qint64(rate);
    qint64 count = frames + n * seconds + 60 * n * minutes + 3600 * n * hours;
    if (drop) {
        // Takes off the numbers that were skipped: 00:01:00;02 at 29.97 is 1802 by plain counting,
        // less 2 for one dropping minute, so 1800.
        const qint64 totalMinutes = 60 * qint64(hours) + minutes;
        count -= 2 * (totalMinutes - totalMinutes / 10);
    }
    return count;
}

qint64 FrameCount::frameCountFromText(const QString& text, bool pulldown, int pulldownPhase) const
{
    if (text.length() != 11)
        return Unknown;
    // Fields are read by position, so the separators may be anything, and a field without digits
    // counts as 0. At 25 fps "01:00:00:00" gives 90000.
    auto field = [&text](int at) { return std::atoi(text.mid(at, 2).toLocal8Bit().constData()); };
    return frameCountFromTimecode(field(0), field(3), field(6), field(9), pulldown, pulldownPhase, nullptr);
}

QString FrameCount::formatTimecode(int hours, int minutes, int seconds, int frames, bool dropFrame)
{
    const char separator = dropFrame ? ';' : ':';
    char text[64];
    std::snprintf(text, sizeof text, "%02d%c%02d%c%02d%c%02d", hours, separator, minutes, separator, seconds, separator,
                  frames);
    return QString::fromLatin1(text);
}

QString FrameCount::timecodeText(int hours, int minutes, int seconds, int frames, bool dropFrame) const
{
    return formatTimecode(hours, minutes, seconds, frames, dropFrame);
}

QString FrameCount::timecodeText(bool keepFullDay, bool pulldown, int pulldownPhase) const
{
    if (m_fps == 0)
        return QString();
    int hours = 0, minutes = 0, seconds = 0, frames = 0;
    timecodeFromFrameCount(hours, minutes, seconds, frames, keepFullDay, 0, pulldown, pulldownPhase);
    return formatTimecode(hours, minutes, seconds, frames, isDropFrameRate(m_fps));
}

quint32 FrameCount::smpteTimecode()
{
    // A word given to the constructor comes back bit for bit, including bits that belong to no
    // digit.
    if (m_smpteWordValid)
        return m_smpteWord;
    if (!m_valid) {
        qCDebug(lcZTools).noquote() << "FrameCount::smpteTimecode() wille framecount is unkonwn";
        return 0;
    }
    int hours = 0, minutes = 0, seconds = 0, frames = 0;
    timecodeFromFrameCount(hours, minutes, seconds, frames, false, 0, false, 1);
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%02d", hours, minutes, seconds, frames);
    // Digits from the last (frame units) to the first (hour tens).
    const int digitAt[8] = {10, 9, 7, 6, 4, 3, 1, 0};
    quint32 word = 0;
    // The character '0' is 48, a multiple of 16, so % 16 yields the digit's value. 01:02:03:04
    // becomes 0x01020304, the layout the word constructor reads.
    for (int i = 0; i < 8; ++i)
        word |= quint32(static_cast<unsigned char>(text[digitAt[i]]) % 16) << (4 * i);
    m_smpteWord = word;
    m_smpteWordValid = true;
    return word;
}

// Unit 2 means frames at fps and unit 3 samples at unitRate; with any other unit the value passes
// through unchanged. 50 frames at 25 fps become 96000 samples at 48000.
qint64 toSamples(qint64 value, int unit, float fps, int unitRate, int sampleRate)
{
    if (unit == 2)
        return fps == 0 ? 0 : truncated(static_cast<long double>(value) * sampleRate / fps);
    if (unit == 3) {
        // Equal rates return the exact value and also avoid a division when both are 0.
        if (unitRate == sampleRate)
            return value;
        return unitRate == 0 ? 0 : truncated(static_cast<long double>(value) * sampleRate / unitRate);
    }
    return value;
}

qint64 fromSamples(qint64 value, int unit, float fps, int unitRate, int sampleRate)
{
    // Truncation means a frame counts only once it is complete: at 25 fps and 48000, 1919 samples
    // give 0 and 1920 give 1.
    if (unit == 2)
        return sampleRate == 0 ? 0 : truncated(static_cast<long double>(value) * fps / sampleRate);
    if (unit == 3) {
        if (unitRate == sampleRate)
            return value;
        return sampleRate == 0 ? 0 : truncated(static_cast<long double>(value) * unitRate / sampleRate);
    }
    return value;
}

qint64 resampledSamplesToFrames(qint64 samples, float fps, int samplesRate, int streamRate)
{
    // s keeps its fraction, so truncation happens once, at the end. 88200 samples at 44100 are
    // 96000 at a stream rate of 48000, which is 50 frames at 25 fps.
    long double s = 0;
    if (samplesRate == streamRate)
        s = samples;
    else if (samplesRate != 0)
        s = static_cast<long double>(samples) * streamRate / samplesRate;
    if (streamRate == 0)
        return 0;
    return truncated(s * fps / streamRate);
}

qint64 framesToResampledSamples(qint64 frames, float fps, int targetRate, int streamRate)
{
    // The same path backwards: 50 frames at 25 fps are 96000 samples at 48000, then 88200 at a
    // target rate of 44100.
    const long double s = fps == 0 ? 0 : static_cast<long double>(frames) * streamRate / fps;
    if (streamRate == 0)
        return 0;
    if (targetRate == streamRate)
        return truncated(s);
    return truncated(s * targetRate / streamRate);
}

qint64 samplesToFrames(qint64 samples, float fps, unsigned rate)
{
    if (rate == 0 || fps == 0)
        return 0;
    return truncated(static_cast<long double>(samples) * fps / rate);
}

qint64 framesToSamples(qint64 frames, float fps, unsigned rate)
{
    // Only fps divides here; a rate of 0 simply gives 0 samples.
    if (fps == 0)
        return 0;
    return truncated(static_cast<long double>(frames) / fps * rate);
}

QString currentTimestampText()
{
    // The clock is read once, so date and time belong to the same moment even at midnight. The
    // time is local.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d:%02d:%02d:%03d", date.year(), date.month(), date.day(),
                  time.hour(), time.minute(), time.second(), time.msec());
    return QString::fromLatin1(text);
}

} // namespace ZTools
