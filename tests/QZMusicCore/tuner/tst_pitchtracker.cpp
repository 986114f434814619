#include "QZMusicCore/tuner/PitchTracker.h"

#include "TestEnvironment.h"

#include <QTest>

#include <cmath>

using QZMusic::PitchTracker;

// What the tuner shows of readings that come and go.
class TestPitchTracker : public QObject
{
    Q_OBJECT

    static constexpr double A2 = 110.0;
    // C#3, a major third up: no period of A2's.
    static double cSharp3() { return A2 * std::pow(2.0, 4 / 12.0); }

    // A window read at `hz` (0 for none), at a steady level.
    static PitchTracker::Window window(double hz, bool decisive = false)
    {
        PitchTracker::Window w;
        w.frequency = hz;
        w.level = 1.0;
        w.decisive = decisive;
        return w;
    }
    // A window before a pluck's note: a weak one, or one repeating too
    // little even for that (its period its note's own on its face, or not),
    // or a reading (read with its lows set aside, or not).
    static constexpr int Weak = 0, Faint = 1, FaintOwn = 2, Reading = 3, ReadingAboveLows = 4;
    // A reading an octave under a held note: decisive and clear of its
    // own octave below, decisive where no window could be, decisive only,
    // or clear of it but not decisive.
    static constexpr int BelowSettled = 0, BelowOutOfReach = 1, BelowPlain = 2, BelowWeak = 3;
    // A reading read in full, above the window's lows, or under the lowest
    // note the display names.
    static constexpr int Full = 0, AboveLows = 1, UnderDisplay = 2;
    // The window after a note one reading showed alone: a reading of
    // another note, or a weak window at another period or at the note's.
    static constexpr int Elsewhere = 0, WeakElsewhere = 1, WeakAtIt = 2;

    // A window too little periodic for a reading, its period at `hz`.
    static PitchTracker::Window weak(double hz, bool settled = false)
    {
        PitchTracker::Window w = window(0);
        w.sustain = hz;
        w.settled = settled;
        return w;
    }

    // What the tracker shows after `w` came as many times again as the
    // windows it bridges without a reading, and more.
    static PitchTracker::Shown pastTheBridge(PitchTracker& tracker, const PitchTracker::Window& w)
    {
        for (int i = 0; i < PitchTracker::Bridge + 2; ++i)
            tracker.follow(w);
        return tracker.follow(w);
    }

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

    // A string plucked again fast: each window that holds the new pluck
    // mixes two and has no reading; the note stays through all four.
    void aPluckAgainKeepsTheNote()
    {
        PitchTracker tracker = showingA2();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(tracker.follow(0, 1.0).frequency, A2);
        QCOMPARE(tracker.follow(A2, 1.0).frequency, A2);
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

    // A reading the detector is sure of alone shows its note at once; any
    // other waits for a second to agree, and a held note gives way to
    // another only as before, shown until then.
    void aDecisiveReadingShowsAtOnce_data()
    {
        QTest::addColumn<bool>("holding");
        QTest::addColumn<bool>("decisive");
        QTest::addColumn<double>("shown");
        QTest::newRow("decisive") << false << true << A2;
        QTest::newRow("not decisive") << false << false << 0.0;
        QTest::newRow("decisive over another note") << true << true << cSharp3();
    }
    void aDecisiveReadingShowsAtOnce()
    {
        QFETCH(bool, holding);
        QFETCH(bool, decisive);
        QFETCH(double, shown);
        PitchTracker tracker;
        const double cSharp3 = TestPitchTracker::cSharp3();
        if (holding) {
            tracker.follow(cSharp3, 1.0);
            QCOMPARE(tracker.follow(cSharp3, 1.0).frequency, cSharp3);
        }
        QCOMPARE(tracker.follow(A2, 1.0, decisive).frequency, shown);
        QCOMPARE(tracker.follow(A2, 1.0).frequency, A2);
    }
    // Near the half-way mark a note needs a reading more: three in a row,
    // or two the detector is sure of alone.
    void nearTheMarkOneReadingMore_data()
    {
        QTest::addColumn<bool>("decisive");
        QTest::addColumn<bool>("still");
        QTest::addColumn<int>("readings");
        QTest::newRow("decisive and still") << true << true << 1;
        QTest::newRow("decisive") << true << false << 2;
        QTest::newRow("not decisive") << false << false << 3;
    }
    void nearTheMarkOneReadingMore()
    {
        QFETCH(bool, decisive);
        QFETCH(bool, still);
        QFETCH(int, readings);
        // A2 45 cents sharp.
        const double sharp = A2 * std::pow(2.0, 45 / 1200.0);
        PitchTracker::Window read = window(sharp, decisive);
        read.still = still;
        PitchTracker tracker;
        for (int i = 1; i < readings; ++i)
            QCOMPARE(tracker.follow(read).frequency, 0.0);
        const PitchTracker::Shown shown = tracker.follow(read);
        QCOMPARE(shown.frequency, sharp);
        QCOMPARE(shown.semitone, -24);
    }

    // A note shown at once near the mark is the first reading's guess: the
    // next reading past the mark names the neighbour (a pluck's first
    // instants sharp of a string tuned near the mark); once a second
    // reading has kept it, a note wavering about the mark keeps its name.
    void nearTheMarkTheNextReadingDecides_data()
    {
        QTest::addColumn<int>("between"); // readings at 45 cents sharp before
        QTest::addColumn<int>("semitone");
        QTest::newRow("the next reading") << 0 << -23;
        QTest::newRow("after one more") << 1 << -24;
    }
    void nearTheMarkTheNextReadingDecides()
    {
        QFETCH(int, between);
        QFETCH(int, semitone);
        const double sharp = A2 * std::pow(2.0, 45 / 1200.0);
        // 55 cents sharp: A#2 45 cents flat.
        const double past = A2 * std::pow(2.0, 55 / 1200.0);
        PitchTracker::Window first = window(sharp, true);
        first.still = true;
        PitchTracker tracker;
        QCOMPARE(tracker.follow(first).semitone, -24);
        for (int i = 0; i < between; ++i)
            QCOMPARE(tracker.follow(sharp, 1.0).semitone, -24);
        const PitchTracker::Shown shown = tracker.follow(past, 1.0);
        QCOMPARE(shown.frequency, past);
        QCOMPARE(shown.semitone, semitone);
    }

    // Once a note's readings settle past the mark, where they lie on
    // average over a vibrato's swing, the note shown is their nearest (the
    // attack's glide kept the name across the mark). A vibrato swinging
    // across the mark about a centre short of it keeps the note, and so
    // does a string fallen near the hum under it.
    void settledPastTheMarkShowsTheNearestNote_data()
    {
        QTest::addColumn<QVector<double>>("cents"); // the readings after, from A2
        QTest::addColumn<double>("hum");            // the hum's level; the string's is 1
        QTest::addColumn<int>("semitone");
        const QVector<double> settled(8, 55.0);
        QTest::newRow("settled past the mark") << settled << 0.0 << -23;
        QTest::newRow("a vibrato about 45 cents")
            << QVector<double>{30, 38, 52, 59, 52, 38, 30, 38, 52, 59, 52, 38} << 0.0 << -24;
        QTest::newRow("near the hum") << settled << 0.5 << -24;
    }
    void settledPastTheMarkShowsTheNearestNote()
    {
        QFETCH(QVector<double>, cents);
        QFETCH(double, hum);
        QFETCH(int, semitone);
        PitchTracker tracker;
        PitchTracker::Window first = window(A2 * std::pow(2.0, 45 / 1200.0), true);
        first.still = true;
        QCOMPARE(tracker.follow(first).semitone, -24);
        // A second reading keeps it near the mark (see above).
        QCOMPARE(tracker.follow(A2 * std::pow(2.0, 45 / 1200.0), 1.0).semitone, -24);
        PitchTracker::Shown shown;
        for (int i = 0; i < cents.size(); ++i) {
            PitchTracker::Window w = window(A2 * std::pow(2.0, cents[i] / 1200.0));
            w.hum = hum;
            shown = tracker.follow(w);
            // Seven readings past the mark do not yet settle it.
            if (i + 2 < cents.size())
                QCOMPARE(shown.semitone, -24);
        }
        QCOMPARE(shown.semitone, semitone);
    }

    // Where no note is held, readings gliding towards the mark (a pluck's
    // sharp attack settling), or lying within a few cents of it, show no
    // note until they stay: the note shown is where they settle.
    void nearTheMarkWaitsForTheGlide_data()
    {
        QTest::addColumn<QVector<double>>("cents"); // from A2, decisive
        QTest::addColumn<bool>("still");
        QTest::addColumn<int>("first"); // the reading that shows a note
        QTest::addColumn<int>("semitone");
        QTest::newRow("gliding in from past the mark")
            << QVector<double>{57, 55, 52, 50.5, 49, 47, 46} << false << 4 << -24;
        QTest::newRow("two cents short of it") << QVector<double>{48, 48, 48} << true << 2 << -24;
        QTest::newRow("two cents past it") << QVector<double>{52, 52, 52} << true << 2 << -23;
    }
    void nearTheMarkWaitsForTheGlide()
    {
        QFETCH(QVector<double>, cents);
        QFETCH(bool, still);
        QFETCH(int, first);
        QFETCH(int, semitone);
        PitchTracker tracker;
        for (int i = 0; i < cents.size(); ++i) {
            PitchTracker::Window w = window(A2 * std::pow(2.0, cents[i] / 1200.0), true);
            w.still = still;
            const PitchTracker::Shown shown = tracker.follow(w);
            if (i < first)
                QCOMPARE(shown.frequency, 0.0);
            else
                QCOMPARE(shown.semitone, semitone);
        }
    }

    // Mains hum with its harmonics repeats at 50 or 60 Hz as a string there
    // would: such readings start no note. Nor does a held string fading
    // into the hum move towards it (its readings lie between the two).
    void humStartsNoNote_data()
    {
        QTest::addColumn<double>("mains");
        QTest::newRow("60 Hz") << 60.0;
        QTest::newRow("50 Hz") << 50.0;
    }
    void humStartsNoNote()
    {
        QFETCH(double, mains);
        PitchTracker tracker;
        for (int i = 0; i < 2 * PitchTracker::SteadyReadings; ++i)
            QCOMPARE(tracker.follow(mains * 1.002, 1.0).frequency, 0.0);
        PitchTracker::Window weakHum = weak(mains, true);
        for (int i = 0; i < 2 * PitchTracker::SteadyReadings; ++i)
            QCOMPARE(tracker.follow(weakHum).frequency, 0.0);
    }
    void aStringFadingIntoHumKeepsItsNote()
    {
        const double a1 = A2 / 2;
        PitchTracker tracker;
        tracker.follow(a1, 1.0);
        QCOMPARE(tracker.follow(a1, 1.0).semitone, -36);
        // Between A1 and 60 Hz, past A#1's mark and on to its centre, long
        // after A1 is forgotten.
        for (int i = 0; i < 3 * PitchTracker::Forget; ++i) {
            const double hz = i < 3 ? 57.0 + 0.5 * i : 58.3;
            const PitchTracker::Shown shown = tracker.follow(hz, 0.4);
            QVERIFY(shown.frequency == 0.0 || shown.semitone == -36);
        }
        // Struck there, it is a note of its own.
        tracker.follow(58.3, 1.0);
        QCOMPARE(tracker.follow(58.3, 1.0).semitone, -35);
    }

    // A string glides to its neighbour while it sounds on (one being
    // tuned, read surely); one fading away over a few hops, each short of
    // a release, reads as such a glide towards the hum under it, and shows
    // nothing. A reading as far off but unsure (a window mixing two
    // plucks) moves no note.
    void aGlideFollowsOnlyASoundingString_data()
    {
        QTest::addColumn<double>("fall"); // the level's factor per hop
        QTest::addColumn<bool>("decisive");
        QTest::addColumn<double>("shown");
        QTest::addColumn<int>("semitone");
        QTest::newRow("sounding on") << 0.9 << true << 62.46 << -34;
        QTest::newRow("fading away") << 0.6 << true << 0.0 << 0;
        QTest::newRow("sounding on, unsure") << 0.9 << false << 63.84 << -33;
    }
    void aGlideFollowsOnlyASoundingString()
    {
        QFETCH(double, fall);
        QFETCH(bool, decisive);
        QFETCH(double, shown);
        QFETCH(int, semitone);
        const double c2 = A2 * std::pow(2.0, -9 / 12.0);
        PitchTracker tracker;
        tracker.follow(c2, 1.0);
        QCOMPARE(tracker.follow(c2, 1.0).semitone, -33);
        double level = 1.0;
        for (double hz : {65.2, 63.84}) {
            level *= fall;
            QCOMPARE(tracker.follow(hz, level, decisive).semitone, -33);
        }
        // B1, 20 cents sharp: 38 cents under the last reading.
        const PitchTracker::Shown last = tracker.follow(62.46, level * fall, decisive);
        QCOMPARE(last.frequency, shown);
        if (shown > 0)
            QCOMPARE(last.semitone, semitone);
    }

    // A window that repeats too little for a reading, at the held note's
    // period, keeps the note past the few windows bridged without one; at
    // another pitch, or once the sound has fallen away, it does not. One
    // read fully where the detector could not tell which note it is
    // (tentative) keeps it after a fall too: the string is still read.
    void aWeakWindowAtTheNoteSustainsIt_data()
    {
        QTest::addColumn<double>("cents"); // the weak period's, from A2
        QTest::addColumn<bool>("fallen");
        QTest::addColumn<bool>("tentative");
        QTest::addColumn<double>("shown");
        QTest::newRow("at the note") << 10.0 << false << false << A2;
        QTest::newRow("a third away") << 400.0 << false << false << 0.0;
        QTest::newRow("after a fall") << 10.0 << true << false << 0.0;
        QTest::newRow("read, unsure, after a fall") << 10.0 << true << true << A2;
        QTest::newRow("read, unsure, a third away after a fall") << 400.0 << true << true << 0.0;
    }
    void aWeakWindowAtTheNoteSustainsIt()
    {
        QFETCH(double, cents);
        QFETCH(bool, fallen);
        QFETCH(bool, tentative);
        QFETCH(double, shown);
        PitchTracker tracker = showingA2();
        const double level = fallen ? 0.1 : 1.0;
        PitchTracker::Window w = weak(A2 * std::pow(2.0, cents / 1200));
        w.level = level;
        w.tentative = tentative;
        QCOMPARE(pastTheBridge(tracker, w).frequency, shown);
    }

    // Where no note is held, a window too little periodic for a reading
    // is the first of the two that start a note, if its period is clear of
    // the octave below and the next reading agrees with it; one not yet
    // clear of it, if that reading's period is plainly its note's own, or
    // is clear of the octave below with no sign of it (a string whose 2nd
    // partial leads, its octave below plainly not there); not where that
    // octave is merely not shown yet (a string whose odd partials are weak).
    void aSettledWeakWindowStartsANote_data()
    {
        QTest::addColumn<bool>("settled");
        QTest::addColumn<double>("cents"); // the weak period's, from A2
        QTest::addColumn<bool>("own");     // the reading's period
        QTest::addColumn<bool>("readingSettled");
        QTest::addColumn<bool>("octaveAbsent");
        QTest::addColumn<double>("shown");
        QTest::newRow("settled, at the note") << true << 10.0 << false << false << false << A2;
        QTest::newRow("settled, an octave above") << true << 1200.0 << true << false << false << 0.0;
        QTest::newRow("not settled") << false << 10.0 << false << false << false << 0.0;
        QTest::newRow("not settled, the reading its own") << false << 10.0 << true << false << false << A2;
        QTest::newRow("not settled, a fifth above") << false << 702.0 << true << false << false << 0.0;
        QTest::newRow("not settled, the reading's octave below plainly absent")
            << false << 10.0 << false << true << true << A2;
        QTest::newRow("not settled, the reading's octave below not shown yet")
            << false << 10.0 << false << true << false << 0.0;
    }
    void aSettledWeakWindowStartsANote()
    {
        QFETCH(bool, settled);
        QFETCH(double, cents);
        QFETCH(bool, own);
        QFETCH(bool, readingSettled);
        QFETCH(bool, octaveAbsent);
        QFETCH(double, shown);
        PitchTracker::Window read = window(A2);
        read.own = own;
        read.settled = readingSettled;
        read.octaveAbsent = octaveAbsent;
        PitchTracker tracker;
        QCOMPARE(tracker.follow(weak(A2 * std::pow(2.0, cents / 1200), settled)).frequency, 0.0);
        QCOMPARE(tracker.follow(read).frequency, shown);
    }

    // A reading whose octave below has shown is no second reading of its
    // note where none is held: a string whose odd partials are weak reads
    // its 2nd partial over its first windows. A held note keeps it.
    void aReadingOverItsOctaveBelowStartsNoNote_data()
    {
        QTest::addColumn<bool>("holding");
        QTest::addColumn<bool>("below"); // the second reading's
        QTest::addColumn<double>("shown");
        QTest::newRow("the octave below shows") << false << true << 0.0;
        QTest::newRow("it does not") << false << false << 2 * A2;
        QTest::newRow("held") << true << true << 2 * A2;
    }
    void aReadingOverItsOctaveBelowStartsNoNote()
    {
        QFETCH(bool, holding);
        QFETCH(bool, below);
        QFETCH(double, shown);
        PitchTracker tracker;
        if (holding) {
            tracker.follow(2 * A2, 1.0);
            tracker.follow(2 * A2, 1.0);
        }
        PitchTracker::Window second = window(2 * A2);
        second.octaveBelow = below;
        tracker.follow(2 * A2, 1.0);
        QCOMPARE(tracker.follow(second).frequency, shown);
    }

    // A window without a reading that still repeats surely at the held
    // note's period keeps the note past the windows bridged without one:
    // one the detector set aside as two higher sounds at once (a string
    // whose fundamental, 5th and 7th partials died first), or one whose
    // lows, the next pluck's thump, spoil its period; or one that cannot
    // tell whether its note is the held one or an octave from it (`undecided`:
    // the lower of two periods an octave apart). Not at another period,
    // not after the sound fell away, and it starts no note.
    void aWindowRepeatingAtTheHeldNoteKeepsIt_data()
    {
        QTest::addColumn<bool>("holding");
        QTest::addColumn<double>("common");
        QTest::addColumn<bool>("repeatsExpected");
        QTest::addColumn<double>("undecided");
        QTest::addColumn<double>("level");
        QTest::addColumn<double>("shown");
        QTest::newRow("common, at the held note") << true << A2 << false << 0.0 << 1.0 << A2;
        QTest::newRow("common, at another period") << true << cSharp3() << false << 0.0 << 1.0 << 0.0;
        QTest::newRow("common, after a fall") << true << A2 << false << 0.0 << 0.1 << 0.0;
        QTest::newRow("common, none held") << false << A2 << false << 0.0 << 1.0 << 0.0;
        QTest::newRow("above the lows") << true << 0.0 << true << 0.0 << 1.0 << A2;
        QTest::newRow("above the lows, after a fall") << true << 0.0 << true << 0.0 << 0.1 << 0.0;
        QTest::newRow("above the lows, none held") << false << 0.0 << true << 0.0 << 1.0 << 0.0;
        QTest::newRow("undecided, the held note the higher") << true << 0.0 << false << A2 / 2 << 1.0 << A2;
        QTest::newRow("undecided, the held note the lower") << true << 0.0 << false << A2 << 1.0 << A2;
        QTest::newRow("undecided, at other periods") << true << 0.0 << false << cSharp3() << 1.0 << 0.0;
        QTest::newRow("undecided, after a fall") << true << 0.0 << false << A2 / 2 << 0.1 << 0.0;
        QTest::newRow("undecided, none held") << false << 0.0 << false << A2 / 2 << 1.0 << 0.0;
    }
    void aWindowRepeatingAtTheHeldNoteKeepsIt()
    {
        QFETCH(bool, holding);
        QFETCH(double, common);
        QFETCH(bool, repeatsExpected);
        QFETCH(double, undecided);
        QFETCH(double, level);
        QFETCH(double, shown);
        PitchTracker tracker = holding ? showingA2() : PitchTracker();
        QCOMPARE(tracker.expectedFrequency(), holding ? A2 : 0.0);
        PitchTracker::Window w = window(0);
        w.level = level;
        w.common = common;
        w.repeatsExpected = repeatsExpected;
        w.undecidedLow = undecided;
        w.undecidedHigh = 2 * undecided;
        QCOMPARE(pastTheBridge(tracker, w).frequency, shown);
    }

    // Readings of other notes that do not settle (the thump under each
    // pluck of a string plucked again fast, read in its place) keep the
    // held note past the windows bridged where their windows still repeat
    // at its period above the lows, as readings of it do; not after the
    // sound fell away. A note that is there settles all the same.
    void aReadingRepeatingAtTheHeldNoteKeepsIt_data()
    {
        QTest::addColumn<bool>("repeats");
        QTest::addColumn<double>("level");
        QTest::addColumn<bool>("settling"); // the same other note each time
        QTest::addColumn<double>("shown");
        QTest::newRow("repeating") << true << 1.0 << false << A2;
        QTest::newRow("not repeating") << false << 1.0 << false << 0.0;
        QTest::newRow("after a fall") << true << 0.1 << false << 0.0;
        QTest::newRow("a note that is there") << true << 1.0 << true << cSharp3();
    }
    void aReadingRepeatingAtTheHeldNoteKeepsIt()
    {
        QFETCH(bool, repeats);
        QFETCH(double, level);
        QFETCH(bool, settling);
        QFETCH(double, shown);
        PitchTracker tracker = showingA2();
        // Two notes that neither agree with each other nor stand in a ratio
        // to A2 a string's sound has.
        const double others[] = {cSharp3(), A2 * std::pow(2.0, 10 / 12.0)};
        PitchTracker::Shown last;
        for (int i = 0; i < PitchTracker::Bridge + 3; ++i) {
            PitchTracker::Window w = window(settling ? others[0] : others[i % 2]);
            w.level = level;
            w.repeatsExpected = repeats;
            last = tracker.follow(w);
        }
        QCOMPARE(last.frequency, shown);
    }

    // A first reading outlasts one window that cannot be read (a thump,
    // the next pluck in it): a reading after it that agrees starts the
    // note, though that window was weak at a period not clear of the
    // octave below (it takes no reading's place). Not two such windows,
    // nor a weak window in place of the first reading.
    void aReadingOutlastsOneUnreadWindow_data()
    {
        QTest::addColumn<bool>("weakFirst");
        QTest::addColumn<int>("unread");
        QTest::addColumn<bool>("weakBetween"); // not clear of the octave below
        QTest::addColumn<double>("shown");
        const double second = A2 * std::pow(2.0, 10.0 / 1200);
        QTest::newRow("one window between") << false << 1 << false << second;
        QTest::newRow("one weak window between") << false << 1 << true << second;
        QTest::newRow("two windows between") << false << 2 << false << 0.0;
        QTest::newRow("a weak window first") << true << 1 << false << 0.0;
    }
    void aReadingOutlastsOneUnreadWindow()
    {
        QFETCH(bool, weakFirst);
        QFETCH(int, unread);
        QFETCH(bool, weakBetween);
        QFETCH(double, shown);
        PitchTracker tracker;
        const PitchTracker::Shown first = weakFirst ? tracker.follow(weak(A2, true)) : tracker.follow(A2, 1.0);
        QCOMPARE(first.frequency, 0.0);
        const double between = A2 * std::pow(2.0, -12.0 / 1200);
        for (int i = 0; i < unread; ++i)
            QCOMPARE(tracker.follow(weak(weakBetween ? between : 0.0)).frequency, 0.0);
        QCOMPARE(tracker.follow(A2 * std::pow(2.0, 10.0 / 1200), 1.0).frequency, shown);
    }

    // Two readings settle on a note where they lie close, or where a
    // string's vibrato puts them either side of its centre, both near it.
    void vibratoSettlesAboutTheCentre_data()
    {
        QTest::addColumn<double>("first"); // cents off A2
        QTest::addColumn<double>("second");
        QTest::addColumn<bool>("shown");
        QTest::newRow("close") << 5.0 << 20.0 << true;
        QTest::newRow("either side of the centre") << 20.0 << -20.0 << true;
        QTest::newRow("one far from the centre") << 20.0 << -35.0 << false;
    }
    void vibratoSettlesAboutTheCentre()
    {
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(bool, shown);
        PitchTracker tracker;
        QCOMPARE(tracker.follow(A2 * std::pow(2.0, first / 1200), 1.0).frequency, 0.0);
        const double hz = A2 * std::pow(2.0, second / 1200);
        QCOMPARE(tracker.follow(hz, 1.0).frequency, shown ? hz : 0.0);
    }

    // A bow's first readings wobble about the note: one reading off its
    // centre between two that agree is passed over, where all three name
    // the same note. Not one naming another note, nor two, nor one with a
    // window without a reading beside it.
    void aReadingOutlastsOneStrayReading_data()
    {
        QTest::addColumn<QList<double>>("cents"); // off A2; NAN: no reading
        QTest::addColumn<bool>("shown");
        QTest::newRow("a stray of the note") << QList<double>{5, -37, 2} << true;
        QTest::newRow("a stray of another note") << QList<double>{5, 55, 2} << false;
        QTest::newRow("two strays") << QList<double>{5, -37, 35, 2} << false;
        QTest::newRow("a stray and an unread window") << QList<double>{5, -37, NAN, 2} << false;
    }
    void aReadingOutlastsOneStrayReading()
    {
        QFETCH(QList<double>, cents);
        QFETCH(bool, shown);
        PitchTracker tracker;
        for (int i = 0; i + 1 < cents.size(); ++i) {
            const double hz = std::isnan(cents[i]) ? 0.0 : A2 * std::pow(2.0, cents[i] / 1200);
            QCOMPARE(tracker.follow(hz, 1.0).frequency, 0.0);
        }
        const double last = A2 * std::pow(2.0, cents.last() / 1200);
        QCOMPARE(tracker.follow(last, 1.0).frequency, shown ? last : 0.0);
    }

    // A reading clear of the octave below waits for the next window to be
    // asked whether it still repeats at its period above the lows: one
    // that does starts the note (the thump under each pluck of a string
    // plucked again fast leaves one window in a few a reading of its own).
    // Not after a reading not yet clear of the octave below (a pluck's
    // strong 2nd partial), nor one near the half-way mark, nor a window
    // that does not repeat there.
    void aWindowRepeatingAtAReadingStartsItsNote_data()
    {
        QTest::addColumn<bool>("settled"); // the reading's
        QTest::addColumn<double>("cents"); // from the note
        QTest::addColumn<bool>("repeats");
        QTest::addColumn<double>("shown");
        QTest::newRow("repeating") << true << 10.0 << true << A2;
        QTest::newRow("the reading not settled") << false << 10.0 << true << 0.0;
        QTest::newRow("near the mark") << true << 45.0 << true << 0.0;
        QTest::newRow("not repeating") << true << 10.0 << false << 0.0;
    }
    void aWindowRepeatingAtAReadingStartsItsNote()
    {
        QFETCH(bool, settled);
        QFETCH(double, cents);
        QFETCH(bool, repeats);
        QFETCH(double, shown);
        PitchTracker tracker;
        PitchTracker::Window reading = window(A2 * std::pow(2.0, cents / 1200));
        reading.settled = settled;
        QCOMPARE(tracker.follow(reading).frequency, 0.0);
        QCOMPARE(tracker.expectedFrequency(), settled ? reading.frequency : 0.0);
        PitchTracker::Window next = window(0);
        next.repeatsExpected = repeats;
        const PitchTracker::Shown out = tracker.follow(next);
        QCOMPARE(out.frequency > 0 ? A2 : 0.0, shown);
    }

    // Two weak windows in a row just after a clear attack, the first clear
    // of the octave below and the second too or its note's own period on
    // its face, agreeing, start a note: a pluck still forming. The first
    // may repeat fainter than a weak window where its period is its
    // note's own on its face (a pluck's very first window), or be read (not
    // above the lows alone). A swell
    // without the attack, a second look above the lows, a window whose
    // octave below has shown or that is neither, or one too far off the
    // first waits for more.
    void twoWeakWindowsAfterAnAttackStartANote_data()
    {
        QTest::addColumn<bool>("attack");
        QTest::addColumn<double>("cents");   // the second window's, from the first
        QTest::addColumn<bool>("tentative"); // the second window's
        QTest::addColumn<bool>("settled");   // the second window's
        QTest::addColumn<bool>("own");       // the second window's
        QTest::addColumn<bool>("below");     // the second window's octave below shown
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("shows");
        QTest::newRow("plucked") << true << 8.0 << false << true << false << false << Weak << true;
        QTest::newRow("swelling") << false << 8.0 << false << true << false << false << Weak << false;
        QTest::newRow("second look") << true << 8.0 << true << true << false << false << Weak << false;
        QTest::newRow("not settled") << true << 8.0 << false << false << false << false << Weak << false;
        QTest::newRow("not settled, its own period") << true << 8.0 << false << false << true << false << Weak << true;
        QTest::newRow("its own period, octave below shown")
            << true << 8.0 << false << false << true << true << Weak << false;
        QTest::newRow("a little apart") << true << 20.0 << false << false << true << false << Weak << true;
        QTest::newRow("too far apart") << true << 30.0 << false << true << true << false << Weak << false;
        QTest::newRow("first faint, its own period")
            << true << 8.0 << false << true << false << false << FaintOwn << true;
        QTest::newRow("first faint") << true << 8.0 << false << true << false << false << Faint << false;
        QTest::newRow("first a reading") << true << 8.0 << false << true << false << false << Reading << true;
        QTest::newRow("first a reading above the lows")
            << true << 8.0 << false << true << false << false << ReadingAboveLows << false;
    }
    void twoWeakWindowsAfterAnAttackStartANote()
    {
        QFETCH(bool, attack);
        QFETCH(double, cents);
        QFETCH(bool, tentative);
        QFETCH(bool, settled);
        QFETCH(bool, own);
        QFETCH(bool, below);
        QFETCH(int, first);
        QFETCH(bool, shows);
        const double e1 = 41.2034 * std::pow(2.0, -10.0 / 1200);
        const double second = e1 * std::pow(2.0, cents / 1200);
        PitchTracker tracker;
        // Silence, then the attack; or a level rising by a fifth a hop.
        const QVector<double> before = attack ? QVector<double>{0.001, 0.001} : QVector<double>{0.4, 0.5, 0.6, 0.7};
        for (double level : before)
            QCOMPARE(tracker.follow(0, level).frequency, 0.0);
        PitchTracker::Window next = weak(second, settled);
        next.tentative = tentative;
        next.own = own;
        next.octaveBelow = below;
        PitchTracker::Window opening = weak(e1, true);
        if (first == Faint || first == FaintOwn) {
            opening.sustain = 0;
            opening.faint = e1;
            opening.own = first == FaintOwn;
        } else if (first != Weak) {
            // Not its note's own on its face: alone, it waits for another.
            opening.frequency = e1;
            opening.tentative = first == ReadingAboveLows;
        }
        QCOMPARE(tracker.follow(opening).frequency, 0.0);
        QCOMPARE(tracker.follow(next).frequency, shows ? second : 0.0);
    }

    // Just after a clear attack, a first reading clear of the octave below,
    // its note's own period on its face and near the note's centre, shows
    // at once: a string plucked alone. Off the centre, after a thump at
    // another period, not yet clear of the octave below, or without the
    // attack it waits for a second reading.
    void aFirstReadingAfterAnAttackCanStandAlone_data()
    {
        QTest::addColumn<bool>("attack");
        QTest::addColumn<double>("cents"); // from E1
        QTest::addColumn<bool>("settled");
        QTest::addColumn<bool>("own");
        QTest::addColumn<double>("thump"); // a weak window before it, 0 for none
        QTest::addColumn<bool>("shows");
        QTest::newRow("plucked alone") << true << 10.0 << true << true << 0.0 << true;
        QTest::newRow("off the centre") << true << 30.0 << true << true << 0.0 << false;
        QTest::newRow("after a thump") << true << 10.0 << true << true << 31.7 << false;
        QTest::newRow("octave below not clear yet") << true << 10.0 << false << true << 0.0 << false;
        QTest::newRow("not its own period") << true << 10.0 << true << false << 0.0 << false;
        QTest::newRow("no attack") << false << 10.0 << true << true << 0.0 << false;
        // B1, beside 60 Hz mains hum.
        QTest::newRow("beside mains hum") << true << 710.0 << true << true << 0.0 << false;
    }
    void aFirstReadingAfterAnAttackCanStandAlone()
    {
        QFETCH(bool, attack);
        QFETCH(double, cents);
        QFETCH(bool, settled);
        QFETCH(bool, own);
        QFETCH(double, thump);
        QFETCH(bool, shows);
        const double hz = 41.2034 * std::pow(2.0, cents / 1200);
        PitchTracker tracker;
        const QVector<double> before = attack ? QVector<double>{0.001, 0.001} : QVector<double>{0.4, 0.5, 0.6, 0.7};
        for (double level : before)
            QCOMPARE(tracker.follow(0, level).frequency, 0.0);
        if (thump > 0)
            QCOMPARE(tracker.follow(weak(thump, true)).frequency, 0.0);
        PitchTracker::Window read = window(hz);
        read.settled = settled;
        read.own = own;
        QCOMPARE(tracker.follow(read).frequency, shows ? hz : 0.0);
        QCOMPARE(tracker.follow(read).frequency, hz);
    }

    // A note one reading showed alone goes where the next reading names
    // another note (a knock, an attack read off its note), or the next
    // window, too little periodic for a reading, repeats at another period,
    // unless that reading was decisive or a second named the note first.
    void aNoteOneReadingShowedAloneGoesOnAnother_data()
    {
        QTest::addColumn<bool>("decisive");
        QTest::addColumn<bool>("readAgain");
        QTest::addColumn<int>("next");
        QTest::addColumn<bool>("kept");
        QTest::newRow("alone") << false << false << Elsewhere << false;
        QTest::newRow("decisive") << true << false << Elsewhere << true;
        QTest::newRow("read again") << false << true << Elsewhere << true;
        QTest::newRow("alone, a weak window elsewhere") << false << false << WeakElsewhere << false;
        QTest::newRow("alone, a weak window at it") << false << false << WeakAtIt << true;
    }
    void aNoteOneReadingShowedAloneGoesOnAnother()
    {
        QFETCH(bool, decisive);
        QFETCH(bool, readAgain);
        QFETCH(int, next);
        QFETCH(bool, kept);
        const double e1 = 41.2034;
        PitchTracker tracker;
        tracker.follow(0, 0.001);
        tracker.follow(0, 0.001);
        PitchTracker::Window first = window(e1, decisive);
        first.settled = true;
        first.own = true;
        QCOMPARE(tracker.follow(first).frequency, e1);
        if (readAgain)
            QCOMPARE(tracker.follow(e1, 1.0).frequency, e1);
        const double elsewhere = e1 * std::pow(2.0, 110 / 1200.0);
        const PitchTracker::Window after = next == Elsewhere       ? window(elsewhere)
                                           : next == WeakElsewhere ? weak(elsewhere, true)
                                                                   : weak(e1, true);
        QCOMPARE(tracker.follow(after).frequency, kept ? e1 : 0.0);
    }

    // A note readings showed, none decisive, goes where the next reading
    // names another note plainly (clear of the octave below, its own period
    // on its face): a knock's pitch wanders from window to window, a
    // string reads its note on. One read again, or shown by a decisive
    // reading, shows on through it, as through a reading not so plain.
    void aNoteReadingsShowedGoesOnAnotherPlainly_data()
    {
        QTest::addColumn<bool>("decisive");
        QTest::addColumn<bool>("readAgain");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<bool>("kept");
        QTest::newRow("another note, plainly") << false << false << true << false;
        QTest::newRow("another note, not plainly") << false << false << false << true;
        QTest::newRow("shown by a decisive reading") << true << false << true << true;
        QTest::newRow("read again") << false << true << true << true;
    }
    void aNoteReadingsShowedGoesOnAnotherPlainly()
    {
        QFETCH(bool, decisive);
        QFETCH(bool, readAgain);
        QFETCH(bool, plain);
        QFETCH(bool, kept);
        PitchTracker tracker;
        tracker.follow(window(A2, decisive));
        QCOMPARE(tracker.follow(A2, 1.0).frequency, A2);
        if (readAgain)
            QCOMPARE(tracker.follow(A2, 1.0).frequency, A2);
        PitchTracker::Window next = window(cSharp3());
        next.settled = plain;
        next.own = plain;
        QCOMPARE(tracker.follow(next).frequency, kept ? A2 : 0.0);
    }

    // Where no note is held, a reading under the lowest note the display
    // names is weighed as a weak window: two in a row after a reading on
    // the display start nothing (a knock wandering under a low string),
    // SteadyReadings close together do (a string tuned far flat).
    void aReadingUnderTheDisplayStartsANoteOnlySteady_data()
    {
        QTest::addColumn<int>("readings");
        QTest::addColumn<bool>("shows");
        QTest::newRow("two") << 2 << false;
        QTest::newRow("steady") << PitchTracker::SteadyReadings << true;
    }
    void aReadingUnderTheDisplayStartsANoteOnlySteady()
    {
        QFETCH(int, readings);
        QFETCH(bool, shows);
        PitchTracker tracker;
        PitchTracker::Window onIt = window(A2);
        onIt.settled = true;
        QCOMPARE(tracker.follow(onIt).frequency, 0.0);
        const double under = A2 / 2 * std::pow(2.0, 5 / 1200.0);
        PitchTracker::Window w = window(under);
        w.settled = true;
        w.own = true;
        w.tentative = true;
        w.underDisplay = true;
        PitchTracker::Shown last;
        for (int i = 0; i < readings; ++i)
            last = tracker.follow(w);
        QCOMPARE(last.frequency, shows ? under : 0.0);
    }

    // Just after an attack, a reading near its note's centre settles it
    // after a window clear of the octave below that it glided on from,
    // less than a semitone and across the centre: a pluck gliding into
    // tune. So does a reading above the lows, that window vouching for its
    // octave. Not without the attack, after a window not clear of the
    // octave below, from a semitone away or more, short of the centre (a
    // bow's scoop passing the note on its way) nor off it.
    void aPluckGlidingIntoTuneSettles_data()
    {
        QTest::addColumn<bool>("attack");
        QTest::addColumn<double>("from"); // cents off E2, the weak window before
        QTest::addColumn<bool>("fromSettled");
        QTest::addColumn<double>("to"); // cents off E2, the reading
        QTest::addColumn<bool>("aboveLows");
        QTest::addColumn<bool>("shows");
        QTest::newRow("gliding into tune") << true << -50.0 << true << 5.0 << false << true;
        QTest::newRow("read above the lows") << true << -70.0 << true << 14.0 << true << true;
        QTest::newRow("from above") << true << 60.0 << true << -10.0 << false << true;
        QTest::newRow("short of the centre") << true << -50.0 << true << -20.0 << false << false;
        QTest::newRow("no attack") << false << -50.0 << true << 5.0 << false << false;
        QTest::newRow("from a window not clear of the octave below") << true << -50.0 << false << 5.0 << false << false;
        QTest::newRow("from a semitone away") << true << -105.0 << true << 0.0 << false << false;
        QTest::newRow("off the centre") << true << -70.0 << true << -30.0 << false << false;
    }
    void aPluckGlidingIntoTuneSettles()
    {
        QFETCH(bool, attack);
        QFETCH(double, from);
        QFETCH(bool, fromSettled);
        QFETCH(double, to);
        QFETCH(bool, aboveLows);
        QFETCH(bool, shows);
        const double e2 = 82.4069;
        PitchTracker tracker;
        const QVector<double> levels = attack ? QVector<double>{0.001, 0.001} : QVector<double>{0.4, 0.5, 0.6, 0.7};
        for (double level : levels)
            QCOMPARE(tracker.follow(0, level).frequency, 0.0);
        PitchTracker::Window first = weak(e2 * std::pow(2.0, from / 1200), fromSettled);
        first.own = true;
        QCOMPARE(tracker.follow(first).frequency, 0.0);
        const double hz = e2 * std::pow(2.0, to / 1200);
        PitchTracker::Window read = window(hz);
        read.settled = !aboveLows;
        read.own = !aboveLows;
        read.tentative = aboveLows;
        QCOMPARE(tracker.follow(read).frequency, shows ? hz : 0.0);
    }

    // Where no window could ever be clear of the octave below, a first
    // reading after an attack stands alone all the same once the window
    // before it repeated at its period, however faintly: a pluck's first
    // instants. After nothing, after another period (a bow's scoop) or
    // beside mains hum it waits for a second reading.
    void aFirstReadingOutOfTheOctavesReach_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("before"); // the faint window's period, 0 for none
        QTest::addColumn<bool>("shows");
        const double g2 = 97.9989;
        const double b1 = 61.7354;
        QTest::newRow("after its faint first window") << g2 << g2 * std::pow(2.0, 10 / 1200.0) << true;
        QTest::newRow("after nothing") << g2 << 0.0 << false;
        QTest::newRow("after another period") << g2 << g2 * std::pow(2.0, 120 / 1200.0) << false;
        QTest::newRow("beside mains hum") << b1 << b1 << false;
    }
    void aFirstReadingOutOfTheOctavesReach()
    {
        QFETCH(double, hz);
        QFETCH(double, before);
        QFETCH(bool, shows);
        PitchTracker tracker;
        for (double level : {0.001, 0.001})
            QCOMPARE(tracker.follow(0, level).frequency, 0.0);
        PitchTracker::Window faint = window(0);
        faint.faint = before;
        QCOMPARE(tracker.follow(faint).frequency, 0.0);
        PitchTracker::Window read = window(hz);
        read.octaveOutOfReach = true;
        read.own = true;
        QCOMPARE(tracker.follow(read).frequency, shows ? hz : 0.0);
    }

    // Where no window could ever be clear of the octave below (a double
    // bass's D2), two weak windows after an attack, each with its note's
    // own period on its face near the note's centre and close together,
    // start the note. Off the centre (a glide passing the note below),
    // apart, not their note's own, with the octave below shown, without
    // the attack or beside mains hum they wait for more.
    void twoOwnWindowsOutOfTheOctavesReach_data()
    {
        QTest::addColumn<double>("note");
        QTest::addColumn<double>("first");  // cents from the note
        QTest::addColumn<double>("second"); // cents from the note
        QTest::addColumn<bool>("faint");    // the first repeats fainter still
        QTest::addColumn<bool>("own");      // the second's
        QTest::addColumn<bool>("below");    // the second's octave below shown
        QTest::addColumn<bool>("attack");
        QTest::addColumn<bool>("shows");
        const double d2 = 73.4162;
        const double b1 = 61.7354;
        QTest::newRow("near the centre") << d2 << -15.0 << -1.0 << false << true << false << true << true;
        QTest::newRow("the first faint") << d2 << -15.0 << -1.0 << true << true << false << true << true;
        QTest::newRow("the first off the centre") << d2 << -45.0 << -22.0 << false << true << false << true << false;
        QTest::newRow("apart") << d2 << -20.0 << 15.0 << false << true << false << true << false;
        QTest::newRow("not its own") << d2 << -15.0 << -1.0 << false << false << false << true << false;
        QTest::newRow("octave below shown") << d2 << -15.0 << -1.0 << false << true << true << true << false;
        QTest::newRow("no attack") << d2 << -15.0 << -1.0 << false << true << false << false << false;
        QTest::newRow("beside mains hum") << b1 << -5.0 << 0.0 << false << true << false << true << false;
    }
    void twoOwnWindowsOutOfTheOctavesReach()
    {
        QFETCH(double, note);
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(bool, faint);
        QFETCH(bool, own);
        QFETCH(bool, below);
        QFETCH(bool, attack);
        QFETCH(bool, shows);
        PitchTracker tracker;
        const QVector<double> before = attack ? QVector<double>{0.001, 0.001} : QVector<double>{0.4, 0.5, 0.6, 0.7};
        for (double level : before)
            QCOMPARE(tracker.follow(0, level).frequency, 0.0);
        PitchTracker::Window opening = weak(note * std::pow(2.0, first / 1200));
        if (faint)
            std::swap(opening.sustain, opening.faint);
        opening.octaveOutOfReach = true;
        opening.own = true;
        if (!attack)
            opening.level = 0.8;
        QCOMPARE(tracker.follow(opening).frequency, 0.0);
        PitchTracker::Window next = weak(note * std::pow(2.0, second / 1200));
        next.octaveOutOfReach = true;
        next.own = own;
        next.octaveBelow = below;
        if (!attack)
            next.level = 0.9;
        QCOMPARE(tracker.follow(next).frequency, shows ? next.sustain : 0.0);
    }

    // Weak windows that come back to one note, RecurringWindows of the last
    // RecentWindows, start it: a low string plucked again and again, each
    // window holding the end of one pluck and the start of the next, no
    // two in a row steady enough to start it. One at another note among
    // them (a voice moving on) or not clear of the octave below starts none.
    void weakWindowsComingBackToANoteStartIt_data()
    {
        QTest::addColumn<double>("between"); // cents from E1 of the third window
        QTest::addColumn<bool>("settled");
        QTest::addColumn<bool>("shows");
        QTest::newRow("plucked again and again") << -6.0 << true << true;
        QTest::newRow("another note among them") << 100.0 << true << false;
        QTest::newRow("not clear of the octave below") << -6.0 << false << false;
    }
    void weakWindowsComingBackToANoteStartIt()
    {
        QFETCH(double, between);
        QFETCH(bool, settled);
        QFETCH(bool, shows);
        const double e1 = 41.2034;
        auto at = [e1](double cents) { return e1 * std::pow(2.0, cents / 1200); };
        // Two weak windows each pluck, 30 cents apart, then two without a
        // period; RecurringWindows of them fall within RecentWindows.
        const QVector<double> periods{at(-14), at(16), 0, 0, at(between), at(9)};
        PitchTracker tracker;
        for (int i = 0; i < periods.size(); ++i) {
            const double hz = periods.at(i);
            const PitchTracker::Shown shown = tracker.follow(hz > 0 ? weak(hz, settled) : window(0));
            QCOMPARE(shown.frequency, shows && i == periods.size() - 1 ? hz : 0.0);
        }
    }

    // A string dying away rings at its note until struck again: decisive
    // readings at its 2nd or 3rd partial (its fundamental fading under
    // them) show its note while it is held and no note once it is
    // forgotten. After a new attack, or as loud as the note was (a bow on
    // the octave), they are a new note.
    void aDyingStringStartsNoHigherNote_data()
    {
        QTest::addColumn<int>("silentWindows"); // between the note and the readings
        QTest::addColumn<double>("level");      // the readings', the note's at 1
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("weak"); // windows too little periodic for a reading
        QTest::addColumn<bool>("sure"); // a window was sure of the note
        QTest::addColumn<double>("shown");
        QTest::newRow("held, octave") << 0 << 0.4 << 2.0 << false << true << A2;
        QTest::newRow("held, twelfth") << 0 << 0.4 << 3.0 << false << true << A2;
        QTest::newRow("held, octave in vibrato") << 0 << 0.4 << 2 * std::pow(2.0, -40 / 1200.0) << false << true << A2;
        QTest::newRow("forgotten") << PitchTracker::Forget + 1 << 0.4 << 2.0 << false << true << 0.0;
        QTest::newRow("forgotten, weak windows") << PitchTracker::Forget + 1 << 0.4 << 2.0 << true << true << 0.0;
        QTest::newRow("as loud") << 0 << 1.0 << 2.0 << false << true << 2 * A2;
        QTest::newRow("struck again") << 0 << 4.0 << 2.0 << false << true << 2 * A2;
        // A note no window was sure of may have been read an octave low
        // from its attack: sure readings above it put it right.
        QTest::newRow("held, never sure") << 0 << 0.4 << 2.0 << false << false << 2 * A2;
        QTest::newRow("forgotten, never sure") << PitchTracker::Forget + 1 << 0.4 << 2.0 << false << false << 0.0;
    }
    void aDyingStringStartsNoHigherNote()
    {
        QFETCH(int, silentWindows);
        QFETCH(double, level);
        QFETCH(double, ratio);
        QFETCH(bool, weak);
        QFETCH(bool, sure);
        QFETCH(double, shown);
        PitchTracker tracker;
        tracker.follow(A2, 1.0, sure);
        QCOMPARE(tracker.follow(A2, 1.0, sure).frequency, A2);
        // Dying away over a few hops, too slowly for the end of the note.
        for (double fading = 0.9; fading > level && level < 1; fading *= 0.9)
            tracker.follow(A2, fading, sure);
        for (int i = 0; i < silentWindows; ++i)
            tracker.follow(0, level);
        PitchTracker::Shown last;
        for (int i = 0; i < PitchTracker::Related + 1; ++i)
            last = weak ? tracker.follow(0, level, false, ratio * A2) : tracker.follow(ratio * A2, level, true);
        QCOMPARE(last.frequency, shown);
    }

    // A note started by readings none of which was sure on its own (a
    // pluck's 2nd partial over its first instants) yields at once to a
    // decisive reading an octave below; one a decisive reading showed
    // does not, unless that reading's octave below had shown (or two
    // readings' since had) and no reading since was clear of it, and the
    // reading below is clear of its own octave below (or no window could
    // be). Two such readings below in a row take it over, decisive or not.
    void aDecisiveOctaveBelowTakesOverAnUnsureNote_data()
    {
        QTest::addColumn<bool>("heldSure");
        QTest::addColumn<bool>("overOctave");
        QTest::addColumn<int>("overSince"); // readings of it over its octave after
        QTest::addColumn<bool>("clearSince");
        QTest::addColumn<int>("below");
        QTest::addColumn<int>("belowReadings"); // in a row
        QTest::addColumn<double>("shown");
        QTest::newRow("held unsure") << false << false << 0 << false << BelowPlain << 1 << A2;
        QTest::newRow("held sure") << true << false << 0 << false << BelowSettled << 1 << 2 * A2;
        QTest::newRow("sure over its octave, settled below") << true << true << 0 << false << BelowSettled << 1 << A2;
        QTest::newRow("sure over its octave, out of reach below")
            << true << true << 0 << false << BelowOutOfReach << 1 << A2;
        QTest::newRow("sure over its octave, unsettled below")
            << true << true << 0 << false << BelowPlain << 1 << 2 * A2;
        QTest::newRow("sure over its octave, below not decisive")
            << true << true << 0 << false << BelowWeak << 1 << 2 * A2;
        QTest::newRow("sure over its octave, then clear of it")
            << true << true << 0 << true << BelowSettled << 1 << 2 * A2;
        QTest::newRow("sure over its octave, twice below, not decisive")
            << true << true << 0 << false << BelowWeak << 2 << A2;
        QTest::newRow("sure over its octave, twice below, unsettled")
            << true << true << 0 << false << BelowPlain << 2 << 2 * A2;
        QTest::newRow("sure, then twice over its octave") << true << false << 2 << false << BelowSettled << 1 << A2;
        QTest::newRow("sure, then once over its octave") << true << false << 1 << false << BelowSettled << 1 << 2 * A2;
        QTest::newRow("sure, twice over its octave, then clear of it")
            << true << false << 2 << true << BelowSettled << 1 << 2 * A2;
    }
    void aDecisiveOctaveBelowTakesOverAnUnsureNote()
    {
        QFETCH(bool, heldSure);
        QFETCH(bool, overOctave);
        QFETCH(int, overSince);
        QFETCH(bool, clearSince);
        QFETCH(int, below);
        QFETCH(int, belowReadings);
        QFETCH(double, shown);
        PitchTracker tracker;
        tracker.follow(2 * A2, 1.0);
        PitchTracker::Window first = window(2 * A2, heldSure);
        first.octaveBelow = overOctave;
        QCOMPARE(tracker.follow(first).frequency, 2 * A2);
        for (int i = 0; i < overSince; ++i) {
            PitchTracker::Window over = window(2 * A2, true);
            over.octaveBelow = true;
            QCOMPARE(tracker.follow(over).frequency, 2 * A2);
        }
        if (clearSince) {
            PitchTracker::Window clear = window(2 * A2);
            clear.settled = true;
            QCOMPARE(tracker.follow(clear).frequency, 2 * A2);
        }
        PitchTracker::Window next = window(A2, below != BelowWeak);
        next.settled = below == BelowSettled || below == BelowWeak;
        next.octaveOutOfReach = below == BelowOutOfReach;
        for (int i = 1; i < belowReadings; ++i)
            QCOMPARE(tracker.follow(next).frequency, 2 * A2);
        QCOMPARE(tracker.follow(next).frequency, shown);
    }

    // A note a reading not clear of the octave below showed, and none
    // since was clear of it, yields to two decisive readings in a row an
    // octave above that are, with their own period on their face (a knock,
    // or an attack, read an octave low). One is not enough, nor are readings
    // not so plain, nor where the note's octave is vouched for.
    void aPlainOctaveAboveTakesOverANoteReadUnsettled_data()
    {
        QTest::addColumn<bool>("shownSettled");
        QTest::addColumn<bool>("settledSince");
        QTest::addColumn<int>("readings"); // above, in a row
        QTest::addColumn<bool>("own");
        QTest::addColumn<double>("shown");
        QTest::newRow("two above") << false << false << 2 << true << 2 * A2;
        QTest::newRow("one above") << false << false << 1 << true << A2;
        QTest::newRow("two above, not their own on their face") << false << false << 2 << false << A2;
        QTest::newRow("shown clear of its octave below") << true << false << 2 << true << A2;
        QTest::newRow("read clear of it since") << false << true << 2 << true << A2;
    }
    void aPlainOctaveAboveTakesOverANoteReadUnsettled()
    {
        QFETCH(bool, shownSettled);
        QFETCH(bool, settledSince);
        QFETCH(int, readings);
        QFETCH(bool, own);
        QFETCH(double, shown);
        PitchTracker tracker;
        PitchTracker::Window first = window(A2, true);
        first.settled = shownSettled;
        QCOMPARE(tracker.follow(first).frequency, A2);
        if (settledSince) {
            PitchTracker::Window clear = window(A2, true);
            clear.settled = true;
            QCOMPARE(tracker.follow(clear).frequency, A2);
        }
        PitchTracker::Window above = window(2 * A2, true);
        above.settled = true;
        above.own = own;
        PitchTracker::Shown last;
        for (int i = 0; i < readings; ++i)
            last = tracker.follow(above);
        QCOMPARE(last.frequency, shown);
    }

    // Nor can a note a reading not clear of the octave below showed tell
    // its octave from the one below, where that reading was read in full
    // and no window since was sure of the note or clear of its octave
    // below: two readings in a row an octave below, clear of their own
    // octave below, take it over (a string with strong even partials, its
    // attack read at its 2nd partial). Not one, nor readings not clear of
    // their octave below, nor where the note's lows were set aside (a
    // knock there) or a window since was sure of it.
    void twoClearReadingsBelowTakeOverANoteReadUnsettled_data()
    {
        QTest::addColumn<bool>("shownSure");
        QTest::addColumn<int>("shownBy"); // Full or AboveLows
        QTest::addColumn<bool>("shownSettled");
        QTest::addColumn<bool>("sureSince");
        QTest::addColumn<int>("readings"); // below, in a row
        QTest::addColumn<bool>("belowSettled");
        QTest::addColumn<double>("shown");
        QTest::newRow("twice below") << true << Full << false << false << 2 << true << A2;
        QTest::newRow("twice below, shown unsure") << false << Full << false << false << 2 << true << A2;
        QTest::newRow("once below") << true << Full << false << false << 1 << true << 2 * A2;
        QTest::newRow("twice below, not clear of their octave below")
            << true << Full << false << false << 2 << false << 2 * A2;
        QTest::newRow("shown clear of its octave below") << true << Full << true << false << 2 << true << 2 * A2;
        QTest::newRow("shown above its lows") << false << AboveLows << false << false << 2 << true << 2 * A2;
        QTest::newRow("sure of it since") << true << Full << false << true << 2 << true << 2 * A2;
    }
    void twoClearReadingsBelowTakeOverANoteReadUnsettled()
    {
        QFETCH(bool, shownSure);
        QFETCH(int, shownBy);
        QFETCH(bool, shownSettled);
        QFETCH(bool, sureSince);
        QFETCH(int, readings);
        QFETCH(bool, belowSettled);
        QFETCH(double, shown);
        PitchTracker tracker;
        PitchTracker::Window first = window(2 * A2, shownSure);
        first.settled = shownSettled;
        first.tentative = shownBy == AboveLows;
        // A decisive reading shows its note alone; others need a second.
        if (!shownSure)
            tracker.follow(first);
        QCOMPARE(tracker.follow(first).frequency, 2 * A2);
        if (sureSince)
            QCOMPARE(tracker.follow(window(2 * A2, true)).frequency, 2 * A2);
        PitchTracker::Window below = window(A2);
        below.settled = belowSettled;
        PitchTracker::Shown last;
        for (int i = 0; i < readings; ++i)
            last = tracker.follow(below);
        QCOMPARE(last.frequency, shown);
    }

    // A note one decisive reading took over at another of the held
    // note's periods is not sure yet: the next decisive reading of the
    // note it took over takes it back. Read again, it is sure. No note no
    // window was sure of yields at once to a decisive reading an octave
    // above whose own octave below has shown either: it repeats at the
    // held note's period.
    void aNoteOneReadingTookOverIsNotSure_data()
    {
        QTest::addColumn<bool>("tookOver");
        QTest::addColumn<bool>("readAgain");
        QTest::addColumn<bool>("aboveOverOctave");
        QTest::addColumn<double>("shown");
        QTest::newRow("taken back") << true << false << false << 2 * A2;
        QTest::newRow("read again") << true << true << false << A2;
        QTest::newRow("above over its octave below") << true << false << true << A2;
        QTest::newRow("shown unsure, above") << false << false << false << 2 * A2;
        QTest::newRow("shown unsure, above over its octave below") << false << false << true << A2;
    }
    void aNoteOneReadingTookOverIsNotSure()
    {
        QFETCH(bool, tookOver);
        QFETCH(bool, readAgain);
        QFETCH(bool, aboveOverOctave);
        QFETCH(double, shown);
        PitchTracker tracker;
        if (tookOver) {
            tracker.follow(2 * A2, 1.0);
            QCOMPARE(tracker.follow(2 * A2, 1.0).frequency, 2 * A2);
            QCOMPARE(tracker.follow(A2, 1.0, true).frequency, A2);
        } else {
            tracker.follow(A2, 1.0);
            QCOMPARE(tracker.follow(A2, 1.0).frequency, A2);
        }
        if (readAgain)
            QCOMPARE(tracker.follow(A2, 1.0, true).frequency, A2);
        PitchTracker::Window above = window(2 * A2, true);
        above.octaveBelow = aboveOverOctave;
        QCOMPARE(tracker.follow(above).frequency, shown);
    }

    // A fall ends a note unless the string is read surely again with its
    // level back to half its loudest (a dip, as a string plucked again
    // softly makes): then windows without a reading bridge as before.
    // A thump held for a note falls away over the string it was struck
    // on: another note after the fall waits for the next attack, unless
    // SteadyReadings in a row read it plainly (decisive, or clear of the
    // octave below with its own period on its face; near its centre,
    // close together).
    void aStringSoundingOnAfterAFallShowsItsNote_data()
    {
        QTest::addColumn<bool>("settled");
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("decisive");
        QTest::addColumn<double>("cents"); // from the note's centre
        QTest::addColumn<bool>("shows");
        QTest::newRow("plainly") << true << true << false << 5.0 << true;
        QTest::newRow("decisive") << false << false << true << 5.0 << true;
        QTest::newRow("not clear of the octave below") << false << true << false << 5.0 << false;
        QTest::newRow("not its own period") << true << false << false << 5.0 << false;
        QTest::newRow("off the centre") << true << true << true << 35.0 << false;
    }
    void aStringSoundingOnAfterAFallShowsItsNote()
    {
        QFETCH(bool, settled);
        QFETCH(bool, own);
        QFETCH(bool, decisive);
        QFETCH(double, cents);
        QFETCH(bool, shows);
        const double c1 = 32.7032;
        const double e1 = 41.2034 * std::pow(2.0, cents / 1200);
        PitchTracker tracker;
        tracker.follow(0, 0.001);
        tracker.follow(c1, 1.0);
        QCOMPARE(tracker.follow(c1, 1.0).frequency, c1);
        // The thump falls away at once; the string under it reads on.
        PitchTracker::Window string = window(e1, decisive);
        string.level = 0.3;
        string.settled = settled;
        string.own = own;
        for (int i = 1; i < PitchTracker::SteadyReadings; ++i)
            QVERIFY(tracker.follow(string).frequency != e1);
        QCOMPARE(tracker.follow(string).frequency, shows ? e1 : 0.0);
    }

    void aSureReadingAfterADipKeepsTheNote_data()
    {
        QTest::addColumn<double>("fall");   // the level fallen to
        QTest::addColumn<double>("back");   // and back to, short of an attack
        QTest::addColumn<bool>("decisive"); // the reading there
        QTest::addColumn<double>("shown");  // at the second window without one
        QTest::newRow("a dip") << 0.45 << 0.7 << true << A2;
        QTest::newRow("a dip, read unsure") << 0.45 << 0.7 << false << 0.0;
        QTest::newRow("not back to half") << 0.2 << 0.38 << true << 0.0;
    }
    void aSureReadingAfterADipKeepsTheNote()
    {
        QFETCH(double, fall);
        QFETCH(double, back);
        QFETCH(bool, decisive);
        QFETCH(double, shown);
        PitchTracker tracker = showingA2();
        QCOMPARE(tracker.follow(A2, fall).frequency, A2);
        QCOMPARE(tracker.follow(A2, back, decisive).frequency, A2);
        tracker.follow(0, back);
        QCOMPARE(tracker.follow(0, back).frequency, shown);
    }

    // After a fall, the held note shows on where its string reads at a
    // multiple of its period (two partials beating); at any other pitch
    // nothing shows until an attack.
    void aFallenStringAtAMultipleOfItsPeriodShowsItsNote_data()
    {
        QTest::addColumn<double>("reading");
        QTest::addColumn<double>("shown");
        QTest::newRow("an octave below") << A2 / 2 << A2;
        QTest::newRow("a twelfth below") << A2 / 3 << A2;
        QTest::newRow("a fifth below") << A2 / 1.5 << 0.0;
        QTest::newRow("an octave above") << A2 * 2 << 0.0;
    }
    void aFallenStringAtAMultipleOfItsPeriodShowsItsNote()
    {
        QFETCH(double, reading);
        QFETCH(double, shown);
        PitchTracker tracker = showingA2();
        QCOMPARE(tracker.follow(A2, 0.3).frequency, A2);
        const PitchTracker::Shown last = tracker.follow(reading, 0.3);
        QCOMPARE(last.frequency, shown);
        if (shown > 0)
            QCOMPARE(last.semitone, -24);
    }

    // Windows too little periodic for a reading start a note where their
    // period holds still over SteadyReadings of them; a gliding voice, or
    // hum, starts none.
    void steadyWeakWindowsStartANote_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("centsPerWindow");
        QTest::addColumn<double>("shown"); // at the last window
        const double c2 = 65.4064;
        QTest::newRow("steady") << c2 << 2.0 << c2 * std::pow(2.0, 6.0 / 1200);
        QTest::newRow("gliding") << c2 << 15.0 << 0.0;
        QTest::newRow("mains hum") << 60.0 << 0.0 << 0.0;
    }
    void steadyWeakWindowsStartANote()
    {
        QFETCH(double, from);
        QFETCH(double, centsPerWindow);
        QFETCH(double, shown);
        PitchTracker tracker;
        for (int i = 0; i < PitchTracker::SteadyReadings - 1; ++i)
            QCOMPARE(tracker.follow(0, 1.0, false, from * std::pow(2.0, i * centsPerWindow / 1200)).frequency, 0.0);
        const double last = from * std::pow(2.0, (PitchTracker::SteadyReadings - 1) * centsPerWindow / 1200);
        QCOMPARE(tracker.follow(0, 1.0, false, last).frequency, shown);
    }

    // A note only weak windows named yields at once to a reading of
    // another note clear of the octave below with its own period on its
    // face, read above the lows or not (a pluck's attack gliding up from
    // under its neighbour); one a reading named since, or a reading less
    // plain, keeps it for now.
    void aNoteOnlyWeakWindowsNamedYieldsToAReading_data()
    {
        QTest::addColumn<bool>("readSince");
        QTest::addColumn<bool>("own");
        QTest::addColumn<int>("tentative");
        QTest::addColumn<double>("shown");
        QTest::newRow("plain reading") << false << true << Full << cSharp3();
        QTest::newRow("plain reading above the lows") << false << true << AboveLows << cSharp3();
        QTest::newRow("plain reading under the display") << false << true << UnderDisplay << A2;
        QTest::newRow("not its own") << false << false << Full << A2;
        QTest::newRow("not its own, above the lows") << false << false << AboveLows << A2;
        QTest::newRow("held note read since") << true << true << Full << A2;
        QTest::newRow("held note read since, above the lows") << true << true << AboveLows << A2;
    }
    void aNoteOnlyWeakWindowsNamedYieldsToAReading()
    {
        QFETCH(bool, readSince);
        QFETCH(bool, own);
        QFETCH(int, tentative);
        QFETCH(double, shown);
        PitchTracker tracker;
        for (int i = 0; i < PitchTracker::SteadyReadings; ++i)
            tracker.follow(weak(A2, true));
        QCOMPARE(tracker.follow(weak(A2, true)).frequency, A2);
        if (readSince)
            QCOMPARE(tracker.follow(A2, 1.0).frequency, A2);
        PitchTracker::Window reading = window(cSharp3());
        reading.settled = true;
        reading.own = own;
        reading.tentative = tentative != Full;
        reading.underDisplay = tentative == UnderDisplay;
        QCOMPARE(tracker.follow(reading).frequency, shown);
    }

    // A reading taken from only part of the sound starts a note as any
    // other does, and keeps the note it agrees with; another note it
    // reads leaves the held one shown where a reading has named it since
    // it was shown. Where none has (a knock shown at the attack by
    // readings or weak windows), two in a row of another note, none of the
    // held note's periods, end it (windows without a reading between them
    // aside), and go on to start theirs.
    void aTentativeReadingTakesNoHeldNoteAway_data()
    {
        QTest::addColumn<bool>("holding");
        QTest::addColumn<bool>("byWeakWindows");
        QTest::addColumn<bool>("readSince");
        QTest::addColumn<bool>("gap");
        QTest::addColumn<double>("reading");
        QTest::addColumn<double>("shown");
        const double d3 = 146.832;
        QTest::newRow("starts a note") << false << false << false << false << d3 << d3;
        QTest::newRow("keeps the held note") << true << false << false << false << A2 << A2;
        QTest::newRow("another over a note read since") << true << false << true << false << d3 << A2;
        QTest::newRow("another over a note none read since") << true << false << false << false << d3 << d3;
        QTest::newRow("another over a note weak windows showed") << true << true << false << false << d3 << d3;
        QTest::newRow("another, a window without a reading between") << true << false << false << true << d3 << d3;
        QTest::newRow("an octave above a note none read since") << true << false << false << false << 2 * A2 << A2;
    }
    void aTentativeReadingTakesNoHeldNoteAway()
    {
        QFETCH(bool, holding);
        QFETCH(bool, byWeakWindows);
        QFETCH(bool, readSince);
        QFETCH(bool, gap);
        QFETCH(double, reading);
        QFETCH(double, shown);
        PitchTracker tracker = holding && !byWeakWindows ? showingA2() : PitchTracker();
        if (byWeakWindows) {
            for (int i = 0; i < PitchTracker::SteadyReadings; ++i)
                tracker.follow(weak(A2, true));
            QCOMPARE(tracker.follow(weak(A2, true)).frequency, A2);
        }
        if (readSince)
            QCOMPARE(tracker.follow(A2, 1.0).frequency, A2);
        PitchTracker::Window tentative = window(reading);
        tentative.tentative = true;
        PitchTracker::Shown last = tracker.follow(tentative);
        if (gap)
            QCOMPARE(tracker.follow(window(0)).frequency, holding ? A2 : 0.0);
        for (int i = 0; i < 2; ++i)
            last = tracker.follow(tentative);
        QCOMPARE(last.frequency, shown);
    }

    // A string faded far over mains hum reads between its note and the
    // hum: no other note there while the sound only falls; a new attack
    // there is a note of its own.
    void aStringFadedIntoHumShowsNoOtherNote_data()
    {
        QTest::addColumn<bool>("attack");
        QTest::addColumn<int>("semitone"); // the last shown, from A4
        QTest::newRow("faded") << false << -33;
        QTest::newRow("struck anew") << true << -34;
    }
    void aStringFadedIntoHumShowsNoOtherNote()
    {
        QFETCH(bool, attack);
        QFETCH(int, semitone);
        const double c2 = 65.4064;
        PitchTracker tracker;
        tracker.follow(c2, 1.0);
        tracker.follow(c2, 1.0);
        for (double level = 0.8; level > 0.06; level *= 0.7)
            tracker.follow(c2, level);
        PitchTracker::Shown last;
        double level = 0.05;
        for (double hz : {63.98, 62.22, 61.74, 61.74, 61.74}) {
            level = attack && hz == 61.74 && level < 0.1 ? 3 * level : level;
            const PitchTracker::Shown shown = tracker.follow(hz, level);
            if (shown.frequency > 0)
                last = shown;
        }
        QCOMPARE(last.semitone, semitone);
    }

    // A string faded far may read an octave up where its weak odd
    // partials fade first: it keeps its note. Its remnant and something
    // else may repeat together at a period of neither: nothing shows.
    // Struck anew, either is a note of its own.
    void aFadedStringStartsNoOtherNote_data()
    {
        QTest::addColumn<double>("reading");
        QTest::addColumn<bool>("attack");
        QTest::addColumn<double>("shown"); // the last reading's, 0: none
        QTest::newRow("an octave up") << 880.0 << false << 440.0;
        QTest::newRow("an octave up, struck anew") << 880.0 << true << 880.0;
        QTest::newRow("a common period") << 88.0 << false << 0.0;
        QTest::newRow("a common period, struck anew") << 88.0 << true << 88.0;
    }
    void aFadedStringStartsNoOtherNote()
    {
        QFETCH(double, reading);
        QFETCH(bool, attack);
        QFETCH(double, shown);
        PitchTracker tracker;
        double level = 1.0;
        for (; level > 0.06; level *= 0.7)
            tracker.follow(440, level);
        if (attack)
            level *= 3;
        PitchTracker::Shown last;
        for (int i = 0; i < 2 * PitchTracker::Related; ++i)
            last = tracker.follow(reading, level *= 0.98);
        QCOMPARE(last.frequency, shown);
    }
};

BC_TEST_CORE_MAIN(TestPitchTracker)
#include "tst_pitchtracker.moc"
