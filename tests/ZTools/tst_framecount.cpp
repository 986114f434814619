/*
 * Checks conversions between frame counts, timecode text, packed timecode words and audio sample
 * counts against fixed expected values. The table of text cases runs row by row through one helper
 * that builds a FrameCount and formats it. Drop-frame arithmetic is also compared with a small
 * counter that steps one frame at a time and shares no code with FrameCount. Each test builds its
 * own objects, so none depends on another having run first.
 */
#include "ZTools/FrameCount.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

using ZTools::FrameCount;

namespace {

QString text(qint64 count, float fps, bool keepFullDay = false)
{
    // The same call serves every rate, so the separator in the result follows from the rate: the
    // 29.97 and 23.98 rows expect ';', the 25 and 30 rows ':'.
    return FrameCount(count, fps).timecodeText(keepFullDay, false, 1);
}

// An SMPTE drop-frame counter written from the rule itself: frame numbers
// 0 and 1 are skipped at the start of every minute but each tenth.
struct DropFrameClock
{
    int h = 0, m = 0, s = 0, f = 0;
    void tick()
    {
        if (++f < 30)
            return;
        f = 0;
        if (++s < 60)
            return;
        s = 0;
        if (++m == 60) {
            m = 0;
            ++h;
        }
        // Reached only when a minute has just begun, and after m has wrapped, so a new hour counts
        // as minute 0 and keeps numbers 0 and 1. One tick after 00;00;59;29 gives 00;01;00;02, but
        // one after 00;09;59;29 gives 00;10;00;00.
        if (m % 10 != 0)
            f = 2;
    }
};

} // namespace

class TestFrameCount : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test checks the type of each value against its column at run time, hence the qint64 casts
    // and the f suffixes.
    void splitsCounts_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<float>("fps");
        QTest::addColumn<bool>("keepFullDay");
        QTest::addColumn<QString>("expected");
        QTest::newRow("25 fps") << qint64(91526) << 25.0f << false << "01:01:01:01";
        // Minute 0 uses up counts 0 to 1799, so count 1800 opens minute 1, whose first number is
        // 2.
        QTest::newRow("29.97 first dropped minute") << qint64(1800) << 29.97f << false << "00;01;00;02";
        // Ten minutes have 10 * 1800 numbers, less 2 in nine of them: 18000 - 18 = 17982.
        QTest::newRow("29.97 ten minutes") << qint64(17982) << 29.97f << false << "00;10;00;00";
        QTest::newRow("29.97 last of minute 0") << qint64(1799) << 29.97f << false << "00;00;59;29";
        // 23.98 skips the same two numbers on a base of 24, and 60 * 24 = 1440.
        QTest::newRow("23.98 first dropped minute") << qint64(1440) << 23.98f << false << "00;01;00;02";
        // 86400 seconds at 30 frames make 2592000, exactly one day. The flag decides whether that
        // reads as the end of this day or the start of the next.
        QTest::newRow("one day kept") << qint64(2592000) << 30.0f << true << "24:00:00:00";
        QTest::newRow("one day wrapped") << qint64(2592000) << 30.0f << false << "00:00:00:00";
        QTest::newRow("-1 wraps to the day's end") << qint64(-1) << 30.0f << false << "23:59:59:29";
        // A billion days plus one frame does not fit in 32 bits, so the reduction to a single day
        // has to work on the full 64-bit count.
        QTest::newRow("huge count stays in the day")
            << qint64(1) + 2592000LL * 1000000000LL << 30.0f << false << "00:00:00:01";
    }

    void splitsCounts()
    {
        QFETCH(qint64, count);
        QFETCH(float, fps);
        QFETCH(bool, keepFullDay);
        QFETCH(QString, expected);
        QCOMPARE(text(count, fps, keepFullDay), expected);
    }

    void countsTimecodes()
    {
        const FrameCount drop(0, 29.97f);
        QCOMPARE(drop.frameCountFromTimecode(0, 1, 0, 2), qint64(1800));
        QCOMPARE(drop.frameCountFromTimecode(0, 10, 0, 0), qint64(17982));
        // Without a rate there is no timecode in either direction: the text is empty and the count
        // is Unknown.
        const FrameCount noRate(0, 0.0f);
        QCOMPARE(noRate.timecodeText(), QString());
        QCOMPARE(noRate.frameCountFromTimecode(1, 0, 0, 0), FrameCount::Unknown);

        const FrameCount pal(0, 25.0f);
        QCOMPARE(pal.frameCountFromText("01:00:00:00"), qint64(90000));
        // The hour needs both digits; a shorter text is refused, not guessed at.
        QCOMPARE(pal.frameCountFromText("1:00:00:00"), FrameCount::Unknown);
        // Drop-frame texts use ';' and read back.
        QCOMPARE(drop.frameCountFromText("00;01;00;02"), qint64(1800));
        // The count lies 1234 frames into minute 10, and 1234 = 41 * 30 + 4, so the text in
        // between is 00;10;41;04.
        QCOMPARE(drop.frameCountFromText(text(17982 + 1234, 29.97f)), qint64(17982 + 1234));
    }

    // Every frame of ten minutes at 29.97 against the counter above, both ways.
    void dropFrameMatchesAnIndependentCounter()
    {
        DropFrameClock clock;
        const FrameCount at(0, 29.97f);
        // The clock is compared before it ticks, so it stands at count in each pass. The bound is
        // inclusive to reach 00;10;00;00, the minute start that skips nothing.
        for (qint64 count = 0; count <= 17982; ++count) {
            int h, m, s, f;
            FrameCount(count, 29.97f).timecodeFromFrameCount(h, m, s, f);
            if (h != clock.h || m != clock.m || s != clock.s || f != clock.f)
                QFAIL(qPrintable(QString("count %1: %2 instead of %3")
                                     .arg(count)
                                     .arg(FrameCount::formatTimecode(h, m, s, f, true))
                                     .arg(FrameCount::formatTimecode(clock.h, clock.m, clock.s, clock.f, true))));
            QCOMPARE(at.frameCountFromTimecode(clock.h, clock.m, clock.s, clock.f), count);
            clock.tick();
        }
    }

    void bcdWord()
    {
        // Hour tens 1, hour units 2: 12:00:00:00.
        FrameCount fromWord(quint32(0x12000000), 25.0f, false, 1);
        // 12 hours * 3600 seconds * 25 frames.
        QCOMPARE(fromWord.frameCount(), qint64(1080000));
        QCOMPARE(fromWord.timecodeText(), QString("12:00:00:00"));
        QCOMPARE(fromWord.smpteTimecode(), quint32(0x12000000));

        // The last frame of a day at 24 fps fills every field of the word: two decimal digits per
        // byte, with hours in the top byte and frames in the lowest.
        FrameCount film(qint64(86400) * 24 - 1, 24.0f);
        QCOMPARE(film.smpteTimecode(), quint32(0x23595923));

        // Rates other than the five known ones become 30; 29.97 without the
        // drop flag is 30 as well.
        QCOMPARE(FrameCount(quint32(0), 50.0f, false, 1).frameRate(), 30.0f);
        QCOMPARE(FrameCount(quint32(0), 29.97f, false, 1).frameRate(), 30.0f);
        // Here the rate comes first and the second argument carries the drop flag, 0x40, which is
        // what keeps 29.97 from becoming 30.
        QCOMPARE(FrameCount(29.97f, quint32(0x40), false, 1).frameRate(), 29.97f);
    }

    // The word follows the count: after assignment, setFrameCount and a rate
    // change it is the word of the new count.
    void bcdWordStaysInStepWithTheCount()
    {
        FrameCount a(25 * 3600, 25.0f);
        // The word is read before the count changes, so a word still held from the old count would
        // show up in the next comparison.
        QCOMPARE(a.smpteTimecode(), quint32(0x01000000));
        a.setFrameCount(25 * 60);
        QCOMPARE(a.smpteTimecode(), quint32(0x00010000));

        FrameCount b(25 * 2, 25.0f);
        QCOMPARE(b.smpteTimecode(), quint32(0x00000200));
        b = a;
        QCOMPARE(b.smpteTimecode(), quint32(0x00010000));
        FrameCount c(7, 25.0f);
        // Called only for its effect: c has produced a word once before a temporary is assigned
        // over it.
        c.smpteTimecode();
        c = FrameCount(25 * 3, 25.0f);
        QCOMPARE(c.smpteTimecode(), quint32(0x00000300));

        FrameCount d(31, 30.0f);
        QCOMPARE(d.smpteTimecode(), quint32(0x00000101));
        // A new rate keeps the time and rescales the count: 31 frames at 30 fps become 62 at 60
        // fps, so 1 second and 1 frame turns into 1 second and 2 frames.
        d.setFrameRate(60.0f);
        QCOMPARE(d.frameCount(), qint64(62));
        QCOMPARE(d.smpteTimecode(), quint32(0x00000102));
    }

    void copiesAndComparisons()
    {
        FrameCount unknown;
        unknown.reset();
        const FrameCount copy(unknown);
        QVERIFY(!copy.isValid());
        QCOMPARE(FrameCount(5, 25.0f), FrameCount(5, 25.0f));
        // Equality takes in the rate as well as the count.
        QVERIFY(FrameCount(5, 25.0f) != FrameCount(5, 30.0f));
        QVERIFY(FrameCount(4, 25.0f) < FrameCount(5, 25.0f));
        // An unknown count has no order: it is neither below nor above a valid one, although its
        // count reads as -1.
        QVERIFY(!(copy < FrameCount(5, 25.0f)));
        QVERIFY(!(copy > FrameCount(5, 25.0f)));
        QCOMPARE(copy.frameCount(), qint64(-1));
    }

    void pulldown()
    {
        // Four film frames spread over five video frames; in this phase number 2 is the one passed
        // over.
        const int expected[] = {0, 1, 3, 4};
        for (int film = 0; film < 4; ++film) {
            int h, m, s, f;
            FrameCount(film, 24.0f).timecodeFromFrameCount(h, m, s, f, false, 0, true, 1);
            QCOMPARE(f, expected[film]);
        }
        int h, m, s, f;
        // The phase can push a frame over the second: film frame 23 lands on video frame 30, which
        // is frame 0 of second 1.
        FrameCount(23, 24.0f).timecodeFromFrameCount(h, m, s, f, false, 0, true, 4);
        QCOMPARE(s, 1);
        QCOMPARE(f, 0);
        // Phase 5 is outside the cycle and leaves the film frame number as it was.
        FrameCount(23, 24.0f).timecodeFromFrameCount(h, m, s, f, false, 0, true, 5);
        QCOMPARE(f, 23);

        // Starts at a value neither call below yields, so a parity that was never written would be
        // noticed.
        int parity = 7;
        const FrameCount film(0, 24.0f);
        QCOMPARE(film.frameCountFromTimecode(0, 0, 1, 0, true, 3, &parity), qint64(24));
        QCOMPARE(parity, -1);
        QCOMPARE(film.frameCountFromTimecode(0, 0, 0, 29, true, 4, &parity), qint64(22));
        QCOMPARE(parity, 1);
        // Frames outside the table are refused, not read past it.
        QCOMPARE(film.frameCountFromTimecode(0, 0, 0, 30, true, 1), FrameCount::Unknown);
        QCOMPARE(film.frameCountFromTimecode(0, 0, 0, 1, true, 0), FrameCount::Unknown);
    }

    void otherRates()
    {
        FrameCount a(30, 30.0f);
        QCOMPARE(a.frameCountAtRate(25.0f), qint64(25));
        FrameCount b(31, 30.0f);
        // 31 * 25 / 30 is 25.83, which comes out as 26; cutting off the fraction would give 25.
        QCOMPARE(b.frameCountAtRate(25.0f), qint64(26));
        FrameCount zero(10, 0.0f);
        QCOMPARE(zero.frameCountAtRate(25.0f), FrameCount::Unknown);

        QCOMPARE(ZTools::toSamples(10, 2, 25.0f, 0, 48000), qint64(19200));
        QCOMPARE(ZTools::fromSamples(19200, 2, 25.0f, 0, 48000), qint64(10));
        // Unit 3 converts between sample rates and drops the fraction: 100 * 48000 / 44100 = 108.8
        // gives 108.
        QCOMPARE(ZTools::toSamples(100, 3, 0.0f, 44100, 48000), qint64(108));
        // A missing rate gives 0 here, while an overflowing product further down gives Unknown.
        QCOMPARE(ZTools::toSamples(100, 2, 0.0f, 0, 48000), qint64(0));
        QCOMPARE(ZTools::fromSamples(100, 3, 0.0f, 44100, 0), qint64(0));
        // A unit that is not recognised passes the count through unchanged.
        QCOMPARE(ZTools::toSamples(7, 9, 25.0f, 0, 48000), qint64(7));
        QCOMPARE(ZTools::samplesToFrames(48000, 25.0f, 48000), qint64(25));
        QCOMPARE(ZTools::framesToSamples(25, 25.0f, 48000), qint64(48000));
        QCOMPARE(ZTools::samplesToFrames(48000, 25.0f, 0), qint64(0));
        // 44100 samples at 44100 Hz last one second, hence 25 frames whatever the second sample
        // rate is.
        QCOMPARE(ZTools::resampledSamplesToFrames(44100, 25.0f, 44100, 48000), qint64(25));
        QCOMPARE(ZTools::framesToResampledSamples(25, 25.0f, 44100, 48000), qint64(44100));
        QCOMPARE(ZTools::toSamples(std::numeric_limits<qint64>::max(), 2, 1.0f, 0, 48000), FrameCount::Unknown);
    }

    void timestampText()
    {
        const QString stamp = ZTools::currentTimestampText();
        // 10 characters of date, an underscore and 12 of time with milliseconds.
        QCOMPARE(stamp.size(), 23);
        QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d_\\d\\d:\\d\\d:\\d\\d:\\d{3}$").match(stamp).hasMatch(),
                 qPrintable(stamp));
    }
};

BC_TEST_CORE_MAIN(TestFrameCount)
#include "tst_framecount.moc"
