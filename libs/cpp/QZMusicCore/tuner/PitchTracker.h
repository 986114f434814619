#pragma once

#include <array>

namespace QZMusic {

// What a tuner shows of its detector's readings, one analysis after the
// other. A single reading is not trusted: the first instants of a plucked
// string, a bow's scoop, a body resonance under a string or a note dying
// away can each look like another note for a window or two.
//
// - A note is shown once two readings in a row settle on it (closer than
//   SettleCents, or both within the detector's CentredCents of its centre,
//   as a string's vibrato puts them; one window without a reading may lie
//   between the first two, or one reading off the note's centre that
//   still names it) within StartCents of its centre, or EdgeReadings in a
//   row settle nearer the half-way mark to a neighbour (where an attack
//   may pass for a moment), and then for every reading within HoldCents of
//   it, a little past that mark, so a note wavering about it keeps its
//   name; but once its readings lie past the mark on average over the last
//   eight (a vibrato's swing), the note shown is their nearest (an attack's
//   glide carried the name across). Readings within AttackGlideCents of the
//   mark, or moving on towards it, start no note until they stay: a pluck
//   glides a few cents as it rings in.
//   Readings within MainsHum::ToneCents of 50 or 60 Hz start no note at all
//   (hum with its harmonics repeats there as a string would). A fading
//   string's reading off its note, beside the mains frequency and between
//   the two, is that string mixed with the hum; and once the sound is
//   within OverHumRatio of the hum under it, the held note moves no more
//   (see below).
//   Where no note is held, one decisive reading within StartCents of a
//   note's centre shows it at once (the detector found that window sure
//   of its pitch on its own), and two settle it nearer the mark; one
//   whose pitch also held still through its window shows its nearest
//   note there too, and the next reading carries it across the mark if
//   it lies beyond. So does a first reading in the windows that still
//   hold a clear attack, away from mains hum, clear of the octave below
//   (or, where no window could ever be, at the period the window before
//   repeated at, however faintly), its note's own period on its face,
//   within the detector's CentredCents of the centre and with no other
//   period waiting before it (a thump, a bow's scoop): a string plucked
//   alone; where the next reading names another note, or the next window
//   too little periodic for a reading repeats at another period, that one
//   was no string plucked alone (a knock, an attack read off its note) and
//   nothing shows, unless it was decisive. In those windows a reading
//   near its note's centre also settles it after a window clear of the
//   octave below, less than a semitone away, that it glided on from
//   across the centre (a pluck gliding into tune, where a bow's scoop
//   passes a note on its way; a reading above the lows too, its octave
//   vouched for by that window).
//   A reading whose octave below has shown is no second reading of its
//   note where none is held (a string whose odd partials are weak reads
//   its 2nd partial over its first windows).
//   Nor does a note that readings showed, none decisive, show on where the
//   next reading names another note plainly, clear of the octave below with
//   its own period on its face: a string reads its note on, where a knock's
//   pitch wanders from window to window; two readings in a row of another
//   note, even tentative ones, end it, and one weak windows showed (windows
//   without a reading between them aside): the string's first readings come
//   above its lows. And where no note is held, a reading under the lowest
//   note the display names is weighed as a weak window (below): a knock
//   under a low string comes and goes, a string tuned far flat holds still.
// - A string being tuned glides: a decisive reading beyond that reach but
//   close to the last one shown moves the note along.
// - A jump to another note needs it to settle anew (but one reading, clear
//   of the octave below with its own period on its face, even one read above
//   the lows (not under the display), takes over a note only weak windows
//   named: a pluck's attack gliding up from under its neighbour); a jump by
//   an octave, a twelfth or a fifth (the other periods a string's sound has)
//   needs Related readings in a row unless a new attack came first, or one
//   decisive reading where none of the held note was, or an octave below
//   where the reading that showed the held note, or two readings of it
//   since, had its octave below show and none since was clear of it (the
//   decisive reading, or two in a row, clear of its own octave below, or
//   where no window could be: a string whose odd partials are weak reads its
//   2nd partial first); never one an octave above whose own octave below has
//   shown (it repeats at the held note's period), but two decisive ones in a
//   row there, clear of their own octave below with their own period on
//   their face, where the reading that showed the held note was not clear of
//   its octave below and none since was (a knock, or an attack, read an
//   octave low); and two in a row an octave below, clear of their own octave
//   below, where that reading was not clear of its octave below nor taken
//   above its lows, none since was clear of it, and no window but that one
//   was sure of the note (a string whose even partials are strong, its
//   attack read at its 2nd partial). A note one reading took over so is not
//   sure until read again (a body's knock can repeat at twice a low
//   string's period). Until it settles the held note shows on, as through a
//   window without a reading.
// - A window too little periodic for a reading whose period stays within
//   SettleCents of the held note's keeps it as a reading does (a string
//   plucked again fast, each window holding the end of one pluck and the
//   start of the next); it moves no note. Where none is held, one whose
//   period is clear of the octave below counts as the first of the two
//   readings that start a note (so does one not yet clear of it, where no
//   reading waits and the reading after it has its note's own period on
//   its face, or is clear of the octave below with that octave plainly
//   absent), and SteadyReadings in a row whose periods stay within
//   SteadyCents start one themselves (two, within SettleCents, where the
//   windows still hold an attack, the first is clear of the octave below
//   and the second is too or has its note's own period on its face; the
//   first may repeat too faintly even to count as a weak window, where its
//   period is also its note's own on its face: a pluck's very first
//   window; or be a reading so clear, read by the main look; where no
//   window could ever be clear of the octave below, two with their note's
//   own period on their face, near its centre and away from mains hum,
//   start it too). So do weak windows that come back to one note,
//   RecurringWindows of the last RecentWindows and none at another: a low
//   string plucked again and again, too fast for any window to hold one
//   pluck alone (a voice does not come back to one pitch so).
//   A window that repeats surely at the held note's period, but that the
//   detector set aside as two higher sounds at once (`common`), keeps the
//   note too: a string whose fundamental, 5th and 7th partials die first
//   fits two others. So does one that, its lows set aside, still repeats
//   there as surely as a reading (`repeatsExpected`): a string plucked
//   again fast, the thump of its next pluck spoiling the whole window or
//   read in its place (a reading of another note that repeats so keeps
//   the note as a reading of it does). So does one that repeats at a
//   period and nearly as well at a part of it, one of them the held
//   note's, and cannot tell which is its note (a low string plucked again
//   fast, its lows repeating at its octave below).
//   Such windows start no note, but one after a reading clear of the
//   octave below that repeats at its period counts as the second reading
//   (the thump under each pluck leaving only one window in a few a
//   reading of its own).
// - When the sound falls away at once or over a few hops (a muted string,
//   a bow lifted) no other note is shown until the next attack: the held
//   note while it is still read, at its period or a multiple of it (and
//   for one window that is not, or one read where the detector could not
//   tell which note it is), or nothing. A decisive reading of the
//   held note with the level back to half its loudest ends that: the
//   fall was a dip. So do SteadyReadings in a row of another note, each
//   decisive or clear of the octave below with its note's own period on
//   its face, and near its centre: a string sounding on under a thump
//   that fell away (a body's knock, held for a note, dies before the
//   string does).
//   Once it has faded far (FadedRatio of its loudest, or near the hum), no
//   other note starts until the next attack either: a reading at another
//   of its periods shows its note, any other is none (a glide to its
//   neighbour aside).
// - Until a new attack, a string falling under half its loudest starts no
//   note an octave, a twelfth or two octaves above it (its fundamental
//   fading under its upper partials): such readings show its note while
//   it is held, and nothing once it is forgotten. A decisive one where no
//   window was sure of the held note takes it over (that note may have
//   been read an octave low from its attack).
class PitchTracker
{
public:
    static constexpr double SettleCents = 25;
    static constexpr double HoldCents = 60;
    static constexpr double StartCents = 40;
    static constexpr int EdgeReadings = 3;
    // How far a pluck's pitch may glide over its attack's windows.
    static constexpr double AttackGlideCents = 3;
    static constexpr int SteadyReadings = 4;
    static constexpr double SteadyCents = 10;
    static constexpr int Related = 6;
    // Of the last RecentWindows analyses, this many windows naming one
    // note, and none another, are a string plucked again and again.
    static constexpr int RecentWindows = 8;
    static constexpr int RecurringWindows = 4;
    // A level this many times the last hop's is an attack, this fraction of
    // it the end of a note; so is a fall to its square over FallHops.
    static constexpr double AttackRatio = 2.0;
    static constexpr double ReleaseRatio = 0.5;
    static constexpr int FallHops = 3;
    // Analyses whose window still holds the last attack.
    static constexpr int AttackHops = 3;
    // A string this far under its loudest since its attack has faded far.
    static constexpr double FadedRatio = 0.1;
    // A sound less than this many times the hum under it (10 dB) is read
    // between the string and the hum.
    static constexpr double OverHumRatio = 3.16;
    // Analyses without a reading of the held note before it is forgotten.
    static constexpr int Forget = 10;
    // Analyses without a reading that still show the held note, while
    // its sound has not fallen away (after a fall, only the first): as
    // many as the windows one new pluck lies in (the capture's window
    // spans three hops and a little more), each mixing two plucks.
    static constexpr int Bridge = 4;

    struct Shown
    {
        double frequency = 0; // 0: show nothing
        int semitone = 0;     // the note shown, in semitones from A4
    };

    // What the detector made of the newest window.
    struct Window
    {
        // Its reading, 0 for none.
        double frequency = 0;
        // How loud the newest samples are (an amplitude: RMS).
        double level = 0;
        // How loud the mains hum under them is, in the same units (0 for
        // none heard).
        double hum = 0;
        // The detector is sure of the window on its own.
        bool decisive = false;
        // Where it gives no reading, the frequency of the window's period
        // if it still repeats fairly well (0 for none).
        double sustain = 0;
        // The reading may start or keep a note but not take a held one
        // away.
        bool tentative = false;
        // The reading lies under the lowest note the display names (it is
        // tentative for that; otherwise, for being read above the lows).
        // Where no note is held, it counts as a weak window at its period.
        bool underDisplay = false;
        // The window's period, read or not, is clear of the octave below.
        bool settled = false;
        // The window could never be clear of the octave below its period:
        // it is too short to hold four cycles of it.
        bool octaveOutOfReach = false;
        // A decisive window whose pitch held still through it.
        bool still = false;
        // The reading's period is its note's own on its face: its
        // fundamental its strongest partial, and no better repeated at
        // twice the period.
        bool own = false;
        // The octave below the reading has shown: over four cycles of
        // twice its period, the window repeats clearly better there.
        bool octaveBelow = false;
        // The octave below is plainly not there: over those four cycles
        // the window repeats clearly worse at twice the period.
        bool octaveAbsent = false;
        // Where it gives no reading, the frequency of a period it repeats
        // at as surely as a reading, set aside as the common period of two
        // higher sounds (0 for none).
        double common = 0;
        // Where it gives no reading of `expectedFrequency()` (none, or
        // another note's), whether the window, its lows set aside, still
        // repeats at that period as surely as a reading (the next pluck's
        // thump spoils the whole window's period, or is read itself).
        bool repeatsExpected = false;
        // Where it gives no reading because the window repeats at a period
        // and nearly as well at a part of it and cannot tell which is its
        // note's, the frequencies of the two (0 for none).
        double undecidedLow = 0;
        double undecidedHigh = 0;
        // Where it repeats too little even for `sustain`, the frequency of
        // its period however faintly it repeats (0 for none).
        double faint = 0;
    };

    // The concert pitch that places the notes.
    void setA4(double hz);
    Shown follow(const Window& window);
    // A window with no more to say than these.
    Shown follow(double frequency, double level, bool decisive = false, double sustain = 0);
    void reset();
    // The frequency the next window is expected to repeat at: the held
    // note's, as last shown, or where none is held, a reading clear of the
    // octave below waiting to start one; 0 for none.
    double expectedFrequency() const;

private:
    // A reading an octave, a twelfth or two octaves above the last note
    // shown, with no attack since and the level under half its loudest:
    // that string dying away, heard at one of its partials.
    bool partialOfLast(double frequency, double level) const;
    // Whether no note is held and a reading clear of the octave below waits
    // to start one, with no weak window counted since.
    bool readingWaits() const;
    // Whether RecurringWindows of the recent windows name the newest one's
    // note, and none another.
    bool recurring() const;
    double semitones(double frequency) const;
    // Holds and shows the note at `semitone`, read at `frequency`;
    // `sure`: by a decisive reading.
    Shown show(double frequency, int semitone, bool sure = false);

    double m_a4 = 440.0;
    bool m_holding = false;
    int m_held = 0;         // semitone of the held note
    double m_lastShown = 0; // frequency last shown
    double m_candidate = 0; // the reading before, when it was no held note
    // Whether the candidate is a weak window not yet clear of the octave
    // below.
    bool m_candidateUnsettled = false;
    // Whether the candidate is a reading clear of the octave below.
    bool m_candidateSettled = false;
    int m_agreeing = 0;
    int m_missing = 0;
    // The levels of the last FallHops hops, the newest first.
    double m_levels[FallHops] = {};
    // The quietest level since the last attack or end of a note.
    double m_quietest = 0;
    // The loudest level since the last attack.
    double m_loudest = 0;
    bool m_released = false;
    // Whether a window without a reading came after the candidate.
    bool m_acrossGap = false;
    // A first reading the candidate, a reading off it, followed (0 for
    // none).
    double m_strayBefore = 0;
    // Whether the held note was shown by one still window near the
    // half-way mark, and no reading has come since.
    bool m_edgeStart = false;
    // Decisive readings of the held note: the one that showed it, and since.
    int m_sureReadings = 0;
    // What alone showed the held note, where no reading has named it since
    // (weak windows, one reading not decisive, or readings none decisive);
    // Confirmed where a decisive reading showed it or one named it since.
    enum class HeldBy { Confirmed, WeakWindows, OneReading, Readings };
    HeldBy m_heldBy = HeldBy::Confirmed;
    // Whether the held note was shown by a reading whose octave below had
    // shown, or two readings of it since had, and no reading of it since
    // was clear of that octave.
    bool m_heldOverOctave = false;
    // Readings of the held note since it was shown, or since the last one
    // clear of the octave below, whose octave below had shown.
    int m_belowReadings = 0;
    // The last reading, tentative, of another note than a held note not
    // yet confirmed (m_heldBy), 0 for none.
    double m_offHeld = 0;
    // Whether the held note was shown by a reading not clear of the octave
    // below, and no reading of it since was clear of it.
    bool m_heldUnsettled = false;
    // Whether the reading that showed the held note was tentative (read
    // above its lows, or under the display).
    bool m_heldAboveLows = false;
    // The held note's last readings (semitones from A4), the newest
    // first, and how many of them were read since it was shown, struck or
    // moved.
    std::array<double, 8> m_heldReadings{};
    int m_heldCount = 0;
    // Whether an attack came after the last note shown (m_held).
    bool m_struckSinceShown = true;
    // Weak windows in a row, with no note held, whose periods stay within
    // SteadyCents of the first of them, at m_steadyFrom.
    int m_steady = 0;
    double m_steadyFrom = 0;
    // The period of the last window if it may open the pair of windows,
    // the second weak, that start a pluck's note (0 for none).
    double m_pairFirst = 0;
    // The period of the last window if it may open such a pair where no
    // window could ever be clear of the octave below (0 for none).
    double m_reachFirst = 0;
    // The period of the last window, however faintly it repeated (0 for
    // none).
    double m_lastPeriod = 0;
    // Analyses since the last attack (AttackHops + 1 at most).
    int m_sinceAttack = AttackHops + 1;
    // The notes named by the last RecentWindows windows, the newest first:
    // a period clear of the octave below, read by the main look, near its
    // note's centre; NoNote for any other window.
    static constexpr int NoNote = 1 << 20;
    std::array<int, RecentWindows> m_recent = [] {
        std::array<int, RecentWindows> none;
        none.fill(NoNote);
        return none;
    }();
};

} // namespace QZMusic
