#pragma once

#include <QPair>
#include <QString>
#include <QVector>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace QZMusic {

// Turns one block of samples into a fundamental frequency (normalised
// autocorrelation with a parabolic peak and a check for a shorter true
// period), then names the nearest equal-tempered note from A0 to C8 and how
// far off it is. The concert pitch of A4 rescales the note table.
//
// The correlation at the period says how periodic the block is: noise and
// silence correlate poorly everywhere, a played note almost perfectly. A
// block below MinimumConfidence has no pitch, so hiss never shows as a note.
class ChromaticTuner
{
public:
    using TableEntry = QPair<QString, double>; // "C#4", Hz

    // The correlation at the period a block needs to have a pitch.
    static constexpr double MinimumConfidence = 0.8;
    // The correlation at which one block names its note on its own.
    static constexpr double DecisiveConfidence = 0.92;
    // The same where the block's sound holds four cycles of twice the
    // period: a weak fundamental an octave below would have shown there,
    // so the period is the note's own, not a strong 2nd partial's. So too
    // where no note an octave below could be shown (octaveSettled()).
    static constexpr double DecisiveLongConfidence = 0.88;
    // The correlation of a decisive block whose pitch held still through
    // it: a glide or a bow's scoop of a few cents across the window
    // correlates less.
    static constexpr double StillConfidence = 0.99;
    // How near a note's centre a still block with fewer than four cycles
    // of its period must lie to name it on its own.
    static constexpr double CentredCents = 25;
    // The correlation at which a block too little periodic for a reading
    // still shows that a held note sounds on (a string plucked again fast,
    // where each window holds the end of one pluck and the next).
    static constexpr double SustainConfidence = 0.6;
    // Where a block is too little periodic for a reading, it is read again
    // with what lies under this frequency set aside: a body's thump or a
    // room's rumble under a string spoils the whole block's period, while
    // the string's partials above it still repeat.
    static constexpr double LowCutHz = 150;
    // How far a note may have moved from where it was last read (its
    // pitch settling after an attack, a little vibrato).
    static constexpr double ExpectedCents = 25;

    ChromaticTuner();
    virtual ~ChromaticTuner();
    ChromaticTuner(const ChromaticTuner&) = delete;
    ChromaticTuner& operator=(const ChromaticTuner&) = delete;

    // Runs the period detector on the first windowSize() samples and looks
    // up the nearest note. A block shorter than the window, or one less
    // periodic than MinimumConfidence, gives no frequency and no note.
    void detectNote(const double* samples, int count);
    // The period detector only: name, deviation and octave stay as they were.
    void detectFrequency(const double* samples, int count);
    // The nearest-note lookup of detectNote for a frequency given outright.
    void lookUpNote(double frequency);
    // Names a frequency as the note `semitones` from A4 whether or not it
    // is the nearest (a display keeping a note's name while the pitch
    // wavers past the half-way mark); no name outside the table.
    void lookUpNoteAs(double frequency, int semitones);

    void setA4(double hz);
    void setFrequencyRange(double minimum, double maximum);
    void setSampleRate(double rate);

    float frequency() const { return float(m_frequency); }
    // The frequency of the last block's period however well it repeats;
    // 0 where it has none.
    double periodFrequency() const { return m_periodFrequency; }
    // How periodic the last block was: the normalised correlation at its
    // period, 0 (silence, noise, no period in range) to 1 (a steady tone);
    // for a note starting inside the block, from where its sound begins.
    float confidence() const { return float(m_confidence); }
    // Tenths of the gap between the two notes around the frequency: +-5 at
    // the midpoint, 0 on the note, negative below it.
    float deviation() const { return float(m_deviation / 1000.0); }
    int octave() const { return m_octave; }
    // Whether the last block's pitch stands on its own, with no other block to
    // confirm it: it correlates at DecisiveConfidence or more
    // (DecisiveLongConfidence where its sound holds four cycles of twice the
    // period or its octave is settled otherwise), holds four cycles or more (or
    // fewer, still through the block within CentredCents of a note), lies more
    // than a semitone from 50 and 60 Hz (where hum read a little off would pass
    // for a note), has partials that two strings at once would not give their
    // common period, was not doubled on the strength of weak odd partials,
    // sounds through more than half of the block, and was not read above its
    // lows.
    bool decisive() const { return m_decisive; }
    // Whether the last block is decisive and held its pitch still through
    // it (StillConfidence).
    bool still() const { return m_decisive && m_confidence >= StillConfidence; }
    // Whether the last block's pitch was read with its lows set aside
    // (LowCutHz): they made up at least half of what did not repeat. Such a
    // reading is never decisive.
    bool readAboveLows() const { return m_aboveLows; }
    // Whether that second look was taken where the block could not tell
    // which note it is (two plucks in it, a thump under the string): a
    // reading to keep a note held by, too weak to start or move one.
    bool readWhereUnsure() const { return m_readWhereUnsure; }
    // Whether the last block's period, however well it repeats, is clear
    // of the octave below: four cycles of twice the period lie in the block
    // since its loudest sound began (an octave below would have shown), or
    // twice the period lies out of range, or under the lowest note shown
    // while the period does not, is its note's own on its face
    // (periodOwn()) and has four cycles there itself. A strong 2nd partial
    // passes for the note in a pluck's first instants; after that, the
    // period is the note's own.
    bool octaveSettled() const { return m_octaveSettled; }
    // The lowest frequency the display names a note at (an instrument's
    // page shows nothing far under its lowest string), 0 for any: an octave
    // below a period that lies under it is no note to wait for, nor is a
    // period there that a block cannot tell from a part of it, and a block
    // too little periodic for a reading names no period under it.
    void setLowestShown(double hz) { m_lowestShown = std::isfinite(hz) && hz > 0 ? hz : 0.0; }
    // Whether the window is too short to hold four cycles of twice the last
    // block's period even were all of it sound, while twice the period lies
    // in range: such a period is never octaveSettled(), however long its
    // note sounds (from the octave over the lowest note to the one above).
    bool octaveOutOfReach() const { return m_octaveOutOfReach; }
    // Whether the last block's period is its note's own on its face: its
    // fundamental is its strongest partial, and the block repeats no
    // better at twice the period (for a reading above the lows, where the
    // whole block found the same period so). A pluck's first window that
    // is not clear of the octave below yet (octaveSettled()) is its note's
    // all the same where the window after it reads such a period there.
    bool periodOwn() const { return m_periodOwn; }
    // Whether the octave below the last block's period has shown: its
    // sound holds four cycles of twice the period, and it repeats clearly
    // better there (a string whose odd partials are weak, read at its 2nd
    // partial where its note starts inside the block). Such a period is
    // not octaveSettled().
    bool octaveBelow() const { return m_octaveBelow; }
    // Whether the octave below is plainly not there: over those four
    // cycles the block repeats clearly worse at twice the period (by as
    // much as octaveBelow() asks the other way).
    bool octaveAbsent() const { return m_octaveAbsent; }
    // Where the last block gives no reading because it repeats only at the
    // common period of two higher sounds (two strings at once, or one whose
    // fundamental, 5th and 7th partials died first): that period's
    // frequency, if the block repeats there as well as a reading does
    // (MinimumConfidence); 0 otherwise.
    double commonFrequency() const { return m_commonFrequency; }
    // Where the last block gives no reading because it repeats at a period
    // and nearly as well at a part of it, and cannot tell which is its
    // note's (a string plucked again fast, or its pluck's first instants):
    // the frequencies of the two, the lower first; zeros otherwise. Where
    // the display shows nothing at the period but does at the part, and
    // the period is twice or three times the part, zeros too: the block is
    // a weak window at the part (periodFrequency(), SustainConfidence),
    // settled once four cycles of it have sounded.
    std::pair<double, double> undecidedFrequencies() const { return m_undecided; }
    // The frequency of a note the blocks are expected to hold (one shown,
    // or read once), asked of each block that gives no reading of it
    // (repeatsAsExpected()); 0 for none.
    void setExpectedFrequency(double hz) { m_expectedFrequency = hz; }
    // Where the last block gives no reading of the expected note (none, or
    // one more than ExpectedCents off it), whether it repeats at the
    // expected frequency's period (a correlation peak within
    // ExpectedCents), what lies under LowCutHz set aside, as surely as a
    // reading does (MinimumConfidence), and not as two, three or four
    // periods of a higher note nor as the common period of two higher
    // sounds: the note sounding on through a window that the next pluck's
    // thump spoils.
    bool repeatsAsExpected() const { return m_repeatsAsExpected; }
    // "C#" of "C#4"; empty when the last lookup found no note.
    QString noteName() const;
    QString fullNoteName() const { return m_noteName; }
    int sampleRate() const { return int(m_sampleRate); }
    int windowSize() const { return m_windowSize; }
    int minimumLag() const { return m_minLag; }
    int maximumLag() const { return m_maxLag; }
    double a4() const { return m_currentA4; }

    const QVector<TableEntry>& workingTable() const { return m_workingTable; }
    // The 88 notes at A4 = 440 Hz.
    static const QVector<TableEntry>& referenceTable();

    void printInfo() const;
    void printSummary() const;

private:
    struct Correlator;

    // The period in samples (fractional) of x[0 .. window - 1] searched
    // between the lags, and the correlation there; 0 when there is none
    // (silence, a constant block, a correlation that peaks nowhere).
    // `plain`: whether the period needed no judgement of its octave, has
    // partials only a note of its own gives, and sounds through more than
    // half of the window. `undertone`: set where the window was found to
    // repeat only at the common period of two sounds, the lower of them
    // under LowCutHz. `cannotTell`: set where the window could not tell
    // which of the periods it repeats at is the note's.
    double findPeriod(const double* x, double* confidence, bool* plain, bool* undertone = nullptr,
                      bool* cannotTell = nullptr);
    // x[0 .. count - 1] with what lies under LowCutHz set aside, into out.
    void cutLows(const double* x, int count, double* out) const;
    // repeatsAsExpected() of x[0 .. windowSize() - 1].
    bool repeatsAtExpected(const double* x);
    // The correlation's workspace for the window and lags, made at the
    // first use; null where they do not fit a transform.
    Correlator* correlator();
    // The lag of a correlation peak between whole lags.
    static double refinePeak(const std::vector<double>& r, int best, int maxLag);
    void detect(const double* samples, int count, bool frequencyOnly);
    void findNearestNote();
    void updateLags();

    double m_sampleRate = 44100.0;
    QString m_noteName;
    double m_deviation = 0;
    int m_octave = -1;
    double m_frequency = 0;
    double m_confidence = 0;
    double m_periodFrequency = 0;
    bool m_decisive = false;
    bool m_aboveLows = false;
    bool m_octaveSettled = false;
    bool m_octaveOutOfReach = false;
    bool m_readWhereUnsure = false;
    bool m_periodOwn = false;
    bool m_octaveBelow = false;
    bool m_octaveAbsent = false;
    double m_commonFrequency = 0;
    std::pair<double, double> m_undecided{0, 0};
    double m_expectedFrequency = 0;
    bool m_repeatsAsExpected = false;
    // Whether the correlator holds the last block's, its lows set aside.
    bool m_lowsCutLooked = false;
    // Whether the period findPeriod() found last is its note's own on its
    // face (see periodOwn()), and how much better its window repeats at
    // twice that period than at it.
    bool m_ownLook = false;
    double m_twiceGain = 0;
    // The frequency of the common period findPeriod() set aside last, if
    // it repeats there as a reading would (see commonFrequency()).
    double m_commonLook = 0;
    // The periods findPeriod() could not choose between last, as
    // frequencies (see undecidedFrequencies()).
    std::pair<double, double> m_undecidedLook{0, 0};
    // The samples of the block last searched that its sound fills, from
    // where it begins.
    int m_soundSpan = 0;
    // The same since its loudest sound began, after anything 20 dB softer.
    int m_attackSpan = 0;
    std::vector<double> m_lowsCut;
    double m_minFrequency = 27.5;
    double m_maxFrequency = 4186.0;
    double m_lowestShown = 0;
    int m_minLag = 9;
    int m_maxLag = 1604;
    int m_windowSize = 3208;
    double m_referenceA4 = 440.0;
    double m_currentA4 = 440.0;
    QVector<TableEntry> m_workingTable;
    // FFT and buffers for the current window, made at the first block.
    std::unique_ptr<Correlator> m_correlator;
};

} // namespace QZMusic
