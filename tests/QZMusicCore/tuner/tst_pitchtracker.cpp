#include "QZMusicCore/tuner/PitchTracker.h"

#include "TestEnvironment.h"

#include <QTest>

using QZMusic::PitchTracker;

// What the tuner shows of readings that come and go.
class TestPitchTracker : public QObject
{
    Q_OBJECT

    static constexpr double A2 = 110.0;

    // A tracker showing A2, read at a steady level.
    static PitchTracker showingA2()
    {
        PitchTracker tracker;
        tracker.follow(A2, 1.0);
        tracker.follow(A2, 1.0);
        return tracker;
    }

private slots:
    // While the string sounds on, a few windows without a reading keep
    // its note; then it is forgotten.
    void bridgesAFewWindowsWithoutAReading()
    {
        PitchTracker tracker = showingA2();
        for (int i = 0; i < PitchTracker::Bridge; ++i)
            QCOMPARE(tracker.follow(0, 1.0).frequency, A2);
        QCOMPARE(tracker.follow(0, 1.0).frequency, 0.0);
    }

    // Where the level falls at once the string may be muted or struck
    // again: the window that mixes its end with the next attack keeps the
    // note, a second one without a strike does not.
    void keepsTheNoteOneWindowAfterAFall()
    {
        PitchTracker tracker = showingA2();
        QCOMPARE(tracker.follow(0, 0.3).frequency, A2);
        QCOMPARE(tracker.follow(0, 0.3).frequency, 0.0);

        // Struck again: the level rises as an attack does.
        PitchTracker again = showingA2();
        QCOMPARE(again.follow(0, 0.3).frequency, A2);
        QCOMPARE(again.follow(0, 0.9).frequency, A2);
        QCOMPARE(again.follow(A2, 1.0).frequency, A2);
    }

    // A pluck's first window may find the period too weakly to show: it
    // starts the note, so one clear reading after it shows the note, but
    // only from a window that could tell the note from the octave below.
    // Weak periods alone never show.
    void startsANoteFromAWeakPeriod_data()
    {
        QTest::addColumn<bool>("octaveJudged");
        QTest::addColumn<double>("shownAtOnce");
        QTest::newRow("judged window") << true << A2;
        QTest::newRow("window that cannot tell the octave") << false << 0.0;
    }
    void startsANoteFromAWeakPeriod()
    {
        QFETCH(bool, octaveJudged);
        QFETCH(double, shownAtOnce);
        PitchTracker tracker;
        QCOMPARE(tracker.follow(0, 1.0, {A2, true}).frequency, 0.0);
        QCOMPARE(tracker.follow(A2, 1.0, {0, octaveJudged}).frequency, shownAtOnce);
        QCOMPARE(tracker.follow(A2, 1.0, {0, octaveJudged}).frequency, A2);

        PitchTracker weakOnly;
        for (int i = 0; i < 4; ++i)
            QCOMPARE(weakOnly.follow(0, 1.0, {A2, true}).frequency, 0.0);
        // Another note than the weak period starts as any note does.
        PitchTracker other;
        other.follow(0, 1.0, {A2, true});
        QCOMPARE(other.follow(2 * A2, 1.0).frequency, 0.0);
        QCOMPARE(other.follow(2 * A2, 1.0).frequency, 2 * A2);
    }
};

BC_TEST_CORE_MAIN(TestPitchTracker)
#include "tst_pitchtracker.moc"
