/*
 * Finds the channel that carries linear timecode, turns its samples into a list of LTCData and
 * saves or reloads that list. The constructor probes short windows channel by channel; calibrate
 * measures threshold and bit length, and probeWindow accepts or rejects the result. decode then
 * relies on those two values as it reads the input from the start. Samples pass through
 * squareSample, the lengths between level changes go to runEnded, and the bits it recognises go to
 * pushBit, which cuts them into 80-bit words. The lookups by position or by time work on the
 * finished list.
 */
#include "QZMultiMedia/_QuorvAudio/Common/LTCDecoder.h"

#include "QZMultiMedia/Logging.h"
#include "QZMultiMedia/_QuorvAudio/Common/FileInput.h"
#include "QZMultiMedia/_QuorvAudio/Common/ProductionParameters.h"
#include "QZMultiMedia/_QuorvAudio/Common/StreamWords.h"
#include "ZTools/FileNames.h"
#include "ZTools/FileReading.h"
#include "ZTools/FileWriting.h"
#include "ZTools/FrameCount.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QZMultiMedia {

namespace {

const int kWordBits = 80;
// Bits 64 to 79 of every word, in transmission order.
const char kSyncWord[] = "0011111111111101";
const int kSyncBits = 16;
static_assert(sizeof(kSyncWord) - 1 == kSyncBits, "the sync word is 16 bits");
// Frames read per block, fewer when many channels would make the block
// larger than kBlockSamples.
const int kBlockFrames = 8192;
const int kBlockSamples = 65536;
// Samples of calibration windows held at once.
const qint64 kProbeBudget = qint64(1) << 22;
// Windows probed for timecode: the start of the file, then spread over it.
const int kProbeWindows = 8;

// Reads a number sent lowest bit first, so the character at `first` weighs 1. The four characters
// 0110 give 2 + 4 = 6. The caller must make sure that first + count stays within the string.
int field(const QString& bits, int first, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        if (bits.at(first + i) == QLatin1Char('1'))
            value |= 1 << i;
    }
    return value;
}

} // namespace

// --- One frame --------------------------------------------------------------

LTCData::LTCData(qint64 audioFrame, const QString& bits, float fps)
    : m_audioFrame(audioFrame)
{
    // Leaving here keeps m_valid false and the time fields at 0. The decoder builds m_noFrame this
    // way, from position -1 and an empty word.
    if (bits.size() != kWordBits || audioFrame <= 0)
        return;
    m_valid = true;
    // Each time value is sent as decimal digits, units and tens apart, with user bits between
    // them. Units of 7 and tens of 1 give frame 17.
    m_frames = qint8(field(bits, 0, 4) + 10 * field(bits, 8, 2));
    m_seconds = qint8(field(bits, 16, 4) + 10 * field(bits, 24, 3));
    m_minutes = qint8(field(bits, 32, 4) + 10 * field(bits, 40, 3));
    m_hours = qint8(field(bits, 48, 4) + 10 * field(bits, 56, 2));
    // Two 4-bit groups form one user byte, the group sent first being the lower half: 5 and then
    // 10 give 5 + 160 = 165.
    m_u1 = quint8(field(bits, 4, 4) | field(bits, 12, 4) << 4);
    m_u2 = quint8(field(bits, 20, 4) | field(bits, 28, 4) << 4);
    m_u3 = quint8(field(bits, 36, 4) | field(bits, 44, 4) << 4);
    m_u4 = quint8(field(bits, 52, 4) | field(bits, 60, 4) << 4);
    // Bit 10 counts as the drop-frame flag only if the rate is not exactly 24 or 25, where no
    // frame numbers are dropped.
    m_dropFrame = bits.at(10) == QLatin1Char('1') && fps != 24.0f && fps != 25.0f;
}

// Takes the fields as given, without the checks of the other constructor, so load can rebuild an
// entry that was stored as not valid.
LTCData::LTCData(bool valid, qint64 audioFrame, int hours, int minutes, int seconds, int frames, bool dropFrame,
                 quint8 u1, quint8 u2, quint8 u3, quint8 u4)
    : m_valid(valid)
    , m_audioFrame(audioFrame)
    , m_hours(qint8(hours))
    , m_minutes(qint8(minutes))
    , m_seconds(qint8(seconds))
    , m_frames(qint8(frames))
    , m_dropFrame(dropFrame)
    , m_u1(u1)
    , m_u2(u2)
    , m_u3(u3)
    , m_u4(u4)
{
}

LTCData::~LTCData() = default;

// The int result leaves room for -1 beside the byte values 0 to 255.
int LTCData::userByte(int index) const
{
    switch (index) {
    case 0: return m_u1;
    case 1: return m_u2;
    case 2: return m_u3;
    case 3: return m_u4;
    default: return -1;
    }
}

QString LTCData::timecodeText(float, bool userBits) const
{
    if (!m_valid)
        return QString();
    if (userBits)
        return ZTools::FrameCount::formatTimecode(m_u1, m_u2, m_u3, m_u4, m_dropFrame);
    return ZTools::FrameCount::formatTimecode(m_hours, m_minutes, m_seconds, m_frames, m_dropFrame);
}

// User bytes are printed as signed numbers: 200 appears as -56, although userByte returns 200.
void LTCData::dump() const
{
    qCDebug(lcMedia).noquote() << QStringLiteral(
                                      "LTC: AudioFrame=%1; hour=%2; min=%3; sec=%4; frame=%5; u1=%6; u2=%7; u3=%8; "
                                      "u4=%9; drop=%10; valid=%11")
                                      .arg(m_audioFrame)
                                      .arg(int(m_hours))
                                      .arg(int(m_minutes))
                                      .arg(int(m_seconds))
                                      .arg(int(m_frames))
                                      .arg(int(qint8(m_u1)))
                                      .arg(int(qint8(m_u2)))
                                      .arg(int(qint8(m_u3)))
                                      .arg(int(qint8(m_u4)))
                                      .arg(m_dropFrame ? "true" : "false")
                                      .arg(m_valid ? "true" : "false");
}

// --- The decoder ------------------------------------------------------------

LTCDecoder::LTCDecoder(FileInput* input)
    : m_input(input)
    , m_noFrame(-1, QString(), 30.0f)
{
    // A file rate below 1 counts as unknown and gives way to the production's current rate.
    const float fileRate = input->frameRate();
    m_fps = fileRate >= 1.0f ? fileRate : ProductionParameters::currentFps();
    const int wholeRate = std::max(1, int(m_fps));
    const int sampleRate = input->sampleRate();
    // A window spans about ten timecode frames, enough for several sync words: 48000 / 25 * 10 =
    // 19200 samples. The division is done in whole numbers. An unknown sample rate gives 0, which
    // skips the probing below.
    m_windowLength = sampleRate > 0 ? sampleRate / wholeRate * 10 : 0;

    const int channelCount = input->settings()->channels();
    const qint64 frames = channelCount > 0 ? input->fileInfo()->samples() / channelCount : 0;
    // A file no longer than one window is not probed, so it keeps channel -1 and an empty frame
    // list.
    if (channelCount >= 1 && m_windowLength > 0 && frames > m_windowLength) {
        // The windows of as many channels as the budget holds are filled
        // from one pass of small blocks, so no buffer grows with what a
        // header claims.
        const int group = int(std::max<qint64>(1, kProbeBudget / m_windowLength));
        // Up to 8 channels a block holds the full 8192 frames; with 16 it holds 65536 / 16 = 4096.
        // The lower limit of 1 covers channel counts above 65536.
        const int blockFrames = std::max(1, std::min(kBlockFrames, kBlockSamples / channelCount));
        std::vector<float> block(size_t(blockFrames) * size_t(channelCount));
        std::vector<float> windows;
        // Timecode may start after some silence: the first window, then
        // windows spread over the file, until one channel answers.
        for (int w = 0; w < kProbeWindows && m_ltcChannel < 0; ++w) {
            // The last window ends exactly at the end of the file. With 1000000 frames and a
            // window of 19200, window 1 starts at 980800 / 7 = 140114 and window 7 at 980800.
            const qint64 start = w == 0 ? 0 : (frames - m_windowLength) * w / (kProbeWindows - 1);
            // Happens when the file is fewer than 7 frames longer than a window; further windows
            // would nearly repeat the first.
            if (w > 0 && start == 0)
                break;
            bool complete = true;
            // Channels are tried from the last one down, so the highest-numbered of several
            // timecode channels wins. At 19200 samples a window the budget holds 4194304 / 19200 =
            // 218 channels, and up to that many need a single pass per window.
            for (int last = channelCount - 1; last >= 0 && m_ltcChannel < 0 && complete; last -= group) {
                const int first = std::max(0, last - group + 1);
                windows.resize(size_t(last - first + 1) * size_t(m_windowLength));
                // Needed for each group: the group before has read on through the file, and
                // calibrate moves the input back to frame 0.
                input->seekFrame(start, channelCount);
                for (int done = 0; done < m_windowLength && complete;) {
                    const int want = std::min(blockFrames, m_windowLength - done);
                    // A short read means the file holds less than its header says. The partly
                    // filled windows are not probed, and the search ends.
                    if (input->read(block.data(), want * channelCount) != want * channelCount) {
                        complete = false;
                        break;
                    }
                    for (int c = first; c <= last; ++c) {
                        // Each channel of the group has its own stretch of m_windowLength samples
                        // in `windows`. The inner loop picks its samples from the interleaved
                        // block: with 2 channels, sample 3 of channel 1 is block[7].
                        float* window = windows.data() + size_t(c - first) * size_t(m_windowLength) + size_t(done);
                        for (int i = 0; i < want; ++i)
                            window[i] = block[size_t(i) * size_t(channelCount) + size_t(c)];
                    }
                    done += want;
                }
                for (int c = last; complete && c >= first; --c) {
                    // The search must stop at the first hit, because m_threshold and
                    // m_samplesPerBit now describe this channel and decode depends on them.
                    // Another probe would overwrite both.
                    if (probeWindow(windows.data() + size_t(c - first) * size_t(m_windowLength))) {
                        m_ltcChannel = c;
                        break;
                    }
                }
            }
            if (!complete)
                break;
        }
    }
    m_level = 0.0f;
    if (m_ltcChannel >= 0) {
        // Calibrate again on the channel found, then frame it whole.
        const int channel = m_ltcChannel;
        decode(channel);
    }
    // Probing and decoding have moved the caller's input, so it is handed back at its first frame.
    input->seekFrame(0, std::max(channelCount, 1));
}

LTCDecoder::~LTCDecoder() = default;

// One seventh of the loudest sample: a peak of 0.7 gives 0.1. A silent window gives 0, and then no
// sample lies inside the band.
float LTCDecoder::computeThreshold(const float* window) const
{
    if (m_windowLength <= 0)
        return 0.0f;
    float peak = 0.0f;
    for (int i = 0; i < m_windowLength; ++i)
        peak = std::max(peak, std::fabs(window[i]));
    return peak / 7.0f;
}

float LTCDecoder::squareSample(float x)
{
    if (x > -m_threshold && x < m_threshold)
        return m_level;
    if (x > 0) {
        m_level = 1.0f;
        return 1.0f;
    }
    if (x < 0) {
        m_level = -1.0f;
        return -1.0f;
    }
    // A zero sample gets here when the threshold is 0 as well.
    return x;
}

void LTCDecoder::squareSamples(float* block, int count)
{
    for (int i = 0; i < count; ++i)
        block[i] = squareSample(block[i]);
}

// Takes the shortest distance between two edges as half a bit and doubles it. The window is
// squared in place, and probeWindow goes on to use it in that form. m_lastLevel must be 0 on
// entry, or the first level would be compared with that of another window.
void LTCDecoder::calibrate(float* window)
{
    m_threshold = computeThreshold(window);
    squareSamples(window, m_windowLength);
    int distance = 100;
    bool skip = true;
    int previous = -1;
    bool any = false;
    for (int i = 0; i < m_windowLength; ++i) {
        const int v = int(window[i]);
        if (v == 0)
            continue;
        // The first level only sets the reference. It is no edge, since nobody knows when that
        // level began.
        if (int(m_lastLevel) == 0) {
            m_lastLevel = window[i];
            continue;
        }
        if (v == int(m_lastLevel))
            continue;
        m_lastLevel = window[i];
        any = true;
        // An edge cannot fall on index 0, because the first non-zero sample is used up as the
        // reference; -1 therefore means no edge so far.
        if (previous > 0) {
            if (i - previous >= distance) {
                previous = i;
            } else if (skip) {
                // The first short distance is passed over and `previous` stays put, so the next
                // one is measured from the same edge. Edges at 10, 34, 46, 58 and 82 skip 24, then
                // give 36 and 12; the last 24 is not shorter, and the bit length becomes 2 * 12 =
                // 24.
                skip = false;
            } else {
                distance = i - previous;
                previous = i;
            }
        } else {
            previous = i;
        }
    }
    m_samplesPerBit = 2 * distance;
    if (!any && m_windowLength <= 0)
        m_samplesPerBit = 200;
    m_input->seekFrame(0, std::max<int>(m_input->settings()->channels(), 1));
    // The next window or decoding pass must not inherit the level this window ended on.
    m_level = 0.0f;
}

bool LTCDecoder::probeWindow(float* window)
{
    m_lastLevel = 0.0f;
    calibrate(window);
    // Half a bit would be a single sample, too short to tell from a full one. The 0 makes decode
    // refuse to run.
    if (m_samplesPerBit < 4) {
        m_bits.clear();
        m_samplesPerBit = 0;
        return false;
    }
    // A bit length of 24 to 30 frames per second, with room for varispeed.
    const int rate = m_input->sampleRate();
    // At 48000 samples a second the limits are 25 * 1.25 = 31.25 and 20 * 0.75 = 15 samples;
    // timecode at 25 frames has 24.
    const double longest = rate / (80.0 * 24.0) * 1.25;
    const double shortest = rate / (80.0 * 30.0) * 0.75;
    const bool plausible = m_samplesPerBit >= shortest && m_samplesPerBit <= longest;

    // Decode the squared window (calibrate squared it in place) without
    // keeping frames, and look for two sync words one word apart.
    resetStream();
    // With this off, pushBit only appends to m_bits, so a probe adds nothing to m_frames.
    m_collect = false;
    m_bits.clear();
    QString seen;
    float last = 0.0f;
    qint64 runStart = -1;
    for (int i = 0; i < m_windowLength; ++i) {
        const float v = window[i];
        if (v == 0.0f || v == last)
            continue;
        if (last != 0.0f && runStart >= 0) {
            // runEnded adds one bit, adds none or clears m_bits. Only growth is copied to `seen`,
            // which collects the bits of the whole window while m_bits is cut back to one word.
            const int before = m_bits.size();
            runEnded(i, i - runStart);
            if (m_bits.size() > before)
                seen += m_bits.right(m_bits.size() - before);
            if (m_bits.size() > kWordBits)
                m_bits.remove(0, m_bits.size() - kWordBits);
        }
        last = v;
        runStart = i;
    }
    m_collect = true;
    m_bits.clear();
    resetStream();
    // The next sync word after the first must lie exactly 80 bits on: one at 30 needs the other at
    // 110. A match in between fails the window.
    const int first = seen.indexOf(QLatin1String(kSyncWord));
    const bool answer
        = plausible && first >= 0 && seen.indexOf(QLatin1String(kSyncWord), first + 1) == first + kWordBits;
    // A plausible bit length is kept even if no sync words were found; an implausible one becomes
    // 0, which decode takes as not calibrated.
    if (!answer)
        m_samplesPerBit = plausible ? m_samplesPerBit : 0;
    return answer;
}

// Returns the tracked bit length to the calibrated one, since runEnded lets it drift with the
// speed of the signal.
void LTCDecoder::resetStream()
{
    m_bitLength = m_samplesPerBit;
    m_cellStart = -1;
    m_halfPending = false;
    m_bitStarts.clear();
}

// A run of the squared signal ended at `position` after `run` samples:
// a full bit is a 0, two half bits a 1, anything else breaks the stream.
void LTCDecoder::runEnded(qint64 position, qint64 run)
{
    const double bit = m_bitLength;
    // A quarter of a bit either way makes the two ranges meet without a gap. With a bit of 24
    // samples, runs of 18 to 30 are full and runs from 6 to below 18 are half; 18 itself counts as
    // full because that test comes first.
    const double tolerance = bit / 4.0;
    if (std::fabs(run - bit) <= tolerance) {
        if (m_halfPending)
            m_halfPending = false; // a lone half bit: the stream was out of step
        pushBit('0', position - run, position);
        // Follow slow speed changes of the tape or the player.
        m_bitLength = 0.9 * m_bitLength + 0.1 * double(run);
    } else if (std::fabs(run - bit / 2.0) <= tolerance) {
        if (m_halfPending) {
            m_halfPending = false;
            pushBit('1', m_cellStart, position);
            const double cell = double(position - m_cellStart);
            // The whole cell is averaged in, not its halves, which may be uneven. Halves of 12 and
            // 13 samples move a tracked length of 24 to 21.6 + 2.5 = 24.1.
            m_bitLength = 0.9 * m_bitLength + 0.1 * cell;
        } else {
            // One half alone decides nothing yet. Its start is kept, because it becomes the start
            // of the bit if a second half follows.
            m_halfPending = true;
            m_cellStart = position - run;
        }
    } else {
        // Silence, a dropout or noise: what was collected cannot be framed.
        breakStream();
    }
}

// Drops the collected bits so that no word is put together from both sides of a gap. The tracked
// bit length stays, and decoding resumes at the latest speed.
void LTCDecoder::breakStream()
{
    m_halfPending = false;
    m_bits.clear();
    m_bitStarts.clear();
}

void LTCDecoder::pushBit(char bit, qint64 start, qint64 end)
{
    m_bits.append(QLatin1Char(bit));
    if (!m_collect)
        return;
    m_bitStarts.push_back(start);
    const int count = m_bits.size();
    if (count >= kWordBits && m_bits.endsWith(QLatin1String(kSyncWord))) {
        // Looks up where the 80th bit from the end began. If decoding starts inside a word, its 50
        // remaining bits wait here; after the next word there are 130, and index 130 - 80 = 50 is
        // that word's first bit.
        const qint64 wordStart = m_bitStarts[m_bitStarts.size() - kWordBits];
        const double span = double(end - wordStart);
        const double expected = kWordBits * m_bitLength;
        // The word must also last as long as 80 tracked bits, within 15 percent: at 24 samples a
        // bit, 1920 give or take 288.
        if (std::fabs(span - expected) <= 0.15 * expected) {
            const LTCData data(end, m_bits.right(kWordBits), m_fps);
            // Keeps the appended frames in rising order, which getLTC needs for its search.
            // Decoding the same audio again therefore adds no duplicates.
            if (m_frames.isEmpty() || m_frames.last().audioFrame() < end)
                m_frames.append(data);
        }
        // Done for a rejected word too, so the next word is built from fresh bits alone.
        m_bits.clear();
        m_bitStarts.clear();
        return;
    }
    // Without a sync word the bits would pile up. At 161 both lists are cut to the latest 80, all
    // that a word can still need.
    if (count > 2 * kWordBits) {
        m_bits.remove(0, count - kWordBits);
        m_bitStarts.erase(m_bitStarts.begin(), m_bitStarts.end() - kWordBits);
    }
}

void LTCDecoder::decode(const int& channel)
{
    if (m_samplesPerBit == 0) {
        qCWarning(lcMedia).noquote() << "The LTC decoder is not calibrated";
        return;
    }
    const int channelCount = m_input->settings()->channels();
    // Also turns away an input with no channels, which would make the block size below divide by
    // zero.
    if (channel < 0 || channel >= channelCount)
        return;
    resetStream();
    m_input->seekFrame(0, channelCount);
    const int blockFrames = std::max(1, std::min(kBlockFrames, kBlockSamples / channelCount));
    std::vector<float> block(size_t(blockFrames) * size_t(channelCount));
    // A bit's worth of samples inside the threshold band never occurs in a
    // live signal: it is a dropout. Its start closes the last bit of the
    // word before it (silence has no edge of its own), and the first edge
    // after it opens the first bit of the next word, as at the start.
    const int quietLimit = std::max(2, m_samplesPerBit);
    // Position of the block's first frame in the whole input. It lives outside the loop with
    // runStart, quietStart and last, so a run that crosses a block border is measured in full.
    qint64 frame = 0;
    qint64 runStart = -1;
    qint64 quietStart = -1;
    float last = 0.0f;
    m_level = 0.0f;
    for (;;) {
        const int got = m_input->readFrames(block.data(), blockFrames, channelCount);
        if (got <= 0)
            break;
        const float* x = block.data() + channel;
        for (int i = 0; i < got; ++i) {
            const float sample = x[size_t(i) * size_t(channelCount)];
            const qint64 position = frame + i;
            if (sample > -m_threshold && sample < m_threshold) {
                if (quietStart < 0)
                    quietStart = position;
                // The equality lets this fire once per silence. With a limit of 24 and silence
                // from frame 1000 it fires at 1023, but the run is closed at 1000. runEnded must
                // come before breakStream, since the bit it adds may complete a word.
                if (position - quietStart + 1 == quietLimit && last != 0.0f) {
                    if (runStart >= 0)
                        runEnded(quietStart, quietStart - runStart);
                    breakStream();
                    last = 0.0f;
                    runStart = -1;
                    m_level = 0.0f;
                }
            } else {
                quietStart = -1;
            }
            const float v = squareSample(sample);
            if (v == 0.0f || v == last)
                continue;
            // The first level after the start or a dropout has no run before it and only opens
            // one.
            if (last != 0.0f && runStart >= 0)
                runEnded(position, position - runStart);
            last = v;
            runStart = position;
        }
        frame += got;
        if (got < blockFrames)
            break;
    }
    m_lastLevel = last;
}

// With word ends at 1920, 3840 and 5760, position 4000 gives the estimate (4000 - 1920) / 1920 = 1
// and returns the word ending at 5760. A position equal to the last end returns the last word. The
// reference points into the frame list, so it must not be kept across decode, load or save.
const LTCData& LTCDecoder::getLTC(const int& position)
{
    const int n = m_frames.size();
    if (n == 0)
        return m_noFrame;
    const qint64 p = position;
    if (p < m_frames.first().audioFrame() || p > m_frames.last().audioFrame()) {
        qCWarning(lcMedia).noquote() << "LTCDecoder::getLTC() : Error LTC for this frame does not exists";
        return m_noFrame;
    }
    if (n == 1)
        return m_frames.first();
    // Start at the estimate for evenly spaced frames, then walk to k.
    const qint64 spacing = std::max<qint64>(1, m_frames.at(1).audioFrame() - m_frames.at(0).audioFrame());
    int k = int(std::min<qint64>((p - m_frames.first().audioFrame()) / spacing, n - 1));
    while (k > 0 && m_frames.at(k).audioFrame() > p)
        --k;
    while (k + 1 < n && m_frames.at(k + 1).audioFrame() <= p)
        ++k;
    return k == n - 1 ? m_frames.at(n - 1) : m_frames.at(k + 1);
}

// Searches from the front, so of several frames with the same time the first in the list wins. The
// result is the end of its word, or -1 if none matches.
qint64 LTCDecoder::findAudioFrame(int hours, int minutes, int seconds, int frames) const
{
    for (const LTCData& data : m_frames) {
        if (data.hours() == hours && data.minutes() == minutes && data.seconds() == seconds && data.frames() == frames)
            return qint64(qint32(data.audioFrame()));
    }
    return -1;
}

// Frame numbers start at 0, so the highest number plus one is the rate: 0 to 24 gives 25. Sixty
// entries cover more than a second at up to 30 frames; a shorter list gives only the highest
// number it contains plus one.
float LTCDecoder::frameRate()
{
    if (m_frames.isEmpty())
        return 0.0f;
    // The cache holds the highest frame number, not the rate, and 0 means not yet worked out.
    if (int(m_frameRateCache) != 0)
        return m_frameRateCache + 1.0f;
    int largest = 0;
    const int n = std::min(60, m_frames.size());
    for (int i = 0; i < n; ++i)
        largest = std::max(largest, m_frames.at(i).frames());
    m_frameRateCache = float(largest);
    return m_frameRateCache + 1.0f;
}

bool LTCDecoder::save(const char* path, QString* error)
{
    if (m_frames.isEmpty())
        return false;
    auto write = [this](std::FILE* file) {
        bool ok = std::fwrite("LTCC", 1, 4, file) == 4 && writeWord32(quint32(m_frames.size()), file, false) == 1;
        for (const LTCData& data : m_frames) {
            // An entry takes 1 + 4 + 4 + 1 + 4 = 14 bytes, the size load reads. Order and widths
            // must change in both places together. After one failed write `ok` stops the rest.
            ok = ok && writeByte(data.isValid() ? 1 : 0, file) == 1
                 && writeWord32(quint32(data.audioFrame() & 0xFFFFFFFF), file, false) == 1
                 && writeByte(unsigned(data.hours()), file) == 1 && writeByte(unsigned(data.minutes()), file) == 1
                 && writeByte(unsigned(data.seconds()), file) == 1 && writeByte(unsigned(data.frames()), file) == 1
                 && writeByte(data.dropFrame() ? 1 : 0, file) == 1;
            for (int u = 0; u < 4; ++u)
                ok = ok && writeByte(unsigned(data.userByte(u)), file) == 1;
        }
        return ok;
    };
    QString reason;
    if (!ZTools::writeFileThroughStream(ZTools::fileNameFromBytes(path), write, &reason)) {
        qCWarning(lcMedia).noquote() << "LTCDecoder::save:" << reason;
        if (error)
            *error = reason;
        return false;
    }
    // A pipe or a device gives nothing back: the list is what went out.
    if (!QFileInfo(ZTools::fileNameFromBytes(path)).isFile())
        return true;
    // Replaces the list in memory with what the file holds, so references into the old list end
    // here.
    return load(path);
}

// Builds the new list aside and swaps it in at the end; a file that cannot be opened or has the
// wrong mark leaves the current frames untouched.
bool LTCDecoder::load(const char* path)
{
    QString error;
    std::FILE* file = ZTools::openStreamForReading(ZTools::fileNameFromBytes(path), MaxFileSize, &error);
    if (!file) {
        qCWarning(lcMedia).noquote() << "LTCDecoder::load:" << error;
        return false;
    }
    char magic[4] = {};
    if (std::fread(magic, 1, 4, file) != 4 || std::memcmp(magic, "LTCC", 4) != 0) {
        qCWarning(lcMedia).noquote() << "LTCDecoder::load error: not ltc file";
        std::fclose(file);
        return false;
    }
    // The count only limits the loop and reserves no memory, so a huge one costs nothing in a
    // short file. A negative one reads no entries.
    const qint32 count = qint32(readWord32(file, false));
    QList<LTCData> frames;
    for (qint32 i = 0; i < count; ++i) {
        unsigned char entry[14];
        // Entries past the end of a short file are not invented.
        if (std::fread(entry, 1, 14, file) != 14)
            break;
        // The position is stored lowest byte first: 128, 187, 0, 0 give 128 + 187 * 256 = 48000.
        const qint32 audio
            = qint32(quint32(entry[1]) | quint32(entry[2]) << 8 | quint32(entry[3]) << 16 | quint32(entry[4]) << 24);
        frames.append(LTCData(entry[0] != 0, audio, entry[5], entry[6], entry[7], entry[8], entry[9] != 0, entry[10],
                              entry[11], entry[12], entry[13]));
    }
    std::fclose(file);
    m_frames = frames;
    // The cached number belongs to the old list and must be worked out again.
    m_frameRateCache = 0.0f;
    return true;
}

void LTCDecoder::dump() const
{
    qCDebug(lcMedia).noquote() << "----- LTC Decoder Begin ------";
    qCDebug(lcMedia).noquote() << "Calibrated Samples Per Bit =" << m_samplesPerBit;
    qCDebug(lcMedia).noquote() << "----- LTC Decoder End ------";
}

} // namespace QZMultiMedia
