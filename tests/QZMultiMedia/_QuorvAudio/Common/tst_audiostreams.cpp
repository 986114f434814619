/*
 * Checks how audio settings and buffers copy, resize and shift, how float samples map to 32-bit
 * integers and back, and how words are read from and written to a stdio stream. Two helpers serve
 * the float buffer tests: one fills a buffer so that each sample tells its own position, the other
 * turns a buffer into a vector that can be compared as a whole. The test functions share no state,
 * and only the shifting test runs from a table of rows.
 */
#include "QZMultiMedia/_QuorvAudio/Common/AudioIO.h"
#include "QZMultiMedia/_QuorvAudio/Common/Buffers.h"
#include "QZMultiMedia/_QuorvAudio/Common/StreamWords.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <vector>

using namespace QZMultiMedia;
using ZTools::Handle;

namespace {

// A buffer of `frames` frames whose samples count 1, 2, 3 ...
Handle<AudioFloatBuffer> counting(int frames, int channels)
{
    Handle<AudioFloatBuffer> buffer(new AudioFloatBuffer(frames, channels));
    for (int i = 0; i < buffer->size(); ++i)
        buffer->data()[i] = float(i + 1);
    return buffer;
}

std::vector<float> samples(const Handle<AudioFloatBuffer>& buffer)
{
    return std::vector<float>(buffer->data(), buffer->data() + buffer->size());
}

} // namespace

// QTest stores table values as QVariant, so the vector has to be a declared metatype before
// addColumn and QFETCH can handle it. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<float>)

class TestAudioStreams : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAndSettings()
    {
        AudioIO io;
        QCOMPARE(io.settings()->sampleRate(), 48000);
        QCOMPARE(io.settings()->channels(), short(2));
        QCOMPARE(io.settings()->format(), short(1));
        QCOMPARE(io.settings()->bits(), short(16));
        QCOMPARE(io.name(), "AudioIO");

        const Settings a(44100, 2, 16, 16);
        Settings b = a;
        QVERIFY(a == b);
        b.setFormat(32);
        QVERIFY(a != b);
        QCOMPARE(io.setSettings(a)->sampleRate(), 44100);
        QCOMPARE(Settings::formatText(2048), "Signed 24 Normal");
        QCOMPARE(Settings::formatText(3), "Unknown");

        RawBuffer raw(4);
        raw.setSettings(a);
        const RawBuffer copy(raw);
        QCOMPARE(copy.size(), 4);
        // Copy construction takes over the size but not the settings: raw was set to 44100, yet
        // the copy reports the default 48000.
        QCOMPARE(const_cast<RawBuffer&>(copy).settings()->sampleRate(), 48000);
        RawBuffer target(2);
        target.setSettings(Settings(8000, 1, 8, 8));
        std::memcpy(raw.data(), "wxyz", 4);
        // Assignment replaces the content, so the target grows from 2 to 4 bytes, but the target
        // keeps its own 8000 setting.
        target = raw;
        QCOMPARE(QByteArray(target.data(), target.size()), QByteArray("wxyz"));
        QCOMPARE(target.settings()->sampleRate(), 8000);
    }

    void floatBufferShape()
    {
        const AudioFloatBuffer empty(0, 2);
        QCOMPARE(empty.size(), 0);
        QVERIFY(!empty.data());

        Handle<AudioFloatBuffer> buffer = counting(4, 2);
        buffer->resize(4);
        QCOMPARE(samples(buffer), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
        // Sizes count frames, not samples: going from 4 to 6 frames of 2 channels adds 4 samples,
        // which must be zero. Going back to 4 frames drops them again and leaves the first 8
        // samples untouched.
        buffer->resize(6);
        QCOMPARE(samples(buffer), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}));
        buffer->resize(4);
        QCOMPARE(samples(buffer), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));

        Handle<AudioFloatBuffer> one = counting(1, 2);
        one->reverse();
        QCOMPARE(samples(one), (std::vector<float>{1, 2}));
        // Whole frames change places while the channel order inside a frame stays, so the last
        // frame leads as 7, 8 and not as 8, 7.
        buffer->reverse();
        QCOMPARE(samples(buffer), (std::vector<float>{7, 8, 5, 6, 3, 4, 1, 2}));
    }

    void shifting_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<std::vector<float>>("expected");
        // A positive n moves samples towards the start: 1, 2, 3 shifted by 1 loses the 1 and gets
        // a zero at the end. A negative n works the other way.
        QTest::newRow("earlier") << 1 << std::vector<float>{2, 3, 0};
        QTest::newRow("later") << -1 << std::vector<float>{0, 1, 2};
        QTest::newRow("none") << 0 << std::vector<float>{1, 2, 3};
        QTest::newRow("all of it") << 3 << std::vector<float>{0, 0, 0};
        QTest::newRow("more than all") << -5 << std::vector<float>{0, 0, 0};
    }

    void shifting()
    {
        QFETCH(int, n);
        QFETCH(std::vector<float>, expected);
        Handle<AudioFloatBuffer> buffer = counting(3, 1);
        buffer->shift(n);
        QCOMPARE(samples(buffer), expected);
    }

    void channelMapping()
    {
        const float in[4] = {0.5f, 1.5f, -1.0f, 0.25f};
        int out[4] = {};
        // 0.5 * 32767 = 16383.5 becomes 16384 and lands in the upper 16 bits. 1.5 is held at
        // 32767, and -1.0 gives -32767, not -32768.
        AudioFloatBuffer::toInt32(in, out, 2, 2, 2);
        QCOMPARE(out[0], 16384 * 65536);
        QCOMPARE(out[1], 32767 * 65536);
        QCOMPARE(out[2], -32767 * 65536);

        const int mono[2] = {16384 * 65536, -16384 * 65536};
        // In this direction full scale is 2^31, so 16384 * 65536 = 2^30 comes out as exactly 0.5.
        // The added second channel is silent, not a copy of the first.
        Handle<AudioFloatBuffer> up = AudioFloatBuffer::fromInt32(mono, 2, 1, 2);
        QCOMPARE(samples(up), (std::vector<float>{0.5f, 0.0f, -0.5f, 0.0f}));
        const int stereo[4] = {16384 * 65536, 1, -16384 * 65536, 2};
        // Reducing to one channel keeps the first and drops the second; averaging the two would
        // have given 0.25 instead of 0.5.
        Handle<AudioFloatBuffer> down = AudioFloatBuffer::fromInt32(stereo, 2, 2, 1);
        QCOMPARE(samples(down), (std::vector<float>{0.5f, -0.5f}));

        Handle<AudioFloatBuffer> target(new AudioFloatBuffer(3, 3));
        std::fill(target->data(), target->data() + target->size(), 9.0f);
        // Frame 1 of the source, holding 3 and 4, goes to frame 1 of the target. The third channel
        // has no source and is zeroed, while frames 0 and 2 keep their 9s.
        target->copyFrames(counting(2, 2), 1, 1, 1);
        QCOMPARE(samples(target), (std::vector<float>{9, 9, 9, 3, 4, 0, 9, 9, 9}));
    }

    void streamWords()
    {
        QTemporaryFile file;
        QVERIFY(file.open());
        std::FILE* f = std::fopen(QFile::encodeName(file.fileName()).constData(), "w+b");
        QVERIFY(f);
        QCOMPARE(writeWord16(0x1234, f, false), 1);
        QCOMPARE(writeWord16(0x1234, f, true), 1);
        QCOMPARE(writeWord32(0x11223344, f, false), 1);
        QCOMPARE(writeWord32(0x11223344, f, true), 1);
        // Just the low byte of 0x1AB is stored, which is why 0xAB is read back below.
        QCOMPARE(writeByte(0x1AB, f), 1);
        // C requires a repositioning call between writing and reading on the same update stream.
        std::rewind(f);
        // Written without the swap flag but read with it, so the two bytes come back exchanged.
        // The reads after it use the same flag as the matching writes and return the original
        // values.
        QCOMPARE(readWord16(f, true), quint16(0x3412));
        QCOMPARE(readWord16(f, true), quint16(0x1234));
        QCOMPARE(readWord32(f, false), quint32(0x11223344));
        QCOMPARE(readWord32(f, true), quint32(0x11223344));
        QCOMPARE(readByte(f), 0xABu);
        QCOMPARE(readWord32(f, false), quint32(0)); // nothing left
        std::fclose(f);
        QCOMPARE(swapWord16(0x1234), quint16(0x3412));
        QCOMPARE(swapWord32(0x11223344), quint32(0x44332211));
    }
};

BC_TEST_CORE_MAIN(TestAudioStreams)
#include "tst_audiostreams.moc"
