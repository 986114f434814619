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
};

BC_TEST_CORE_MAIN(TestPitchTracker)
#include "tst_pitchtracker.moc"
