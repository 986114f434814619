#pragma once

#include <QPair>
#include <QString>
#include <QVector>

namespace QZMusic {

// How an instrument's note finder lays out the staff.
struct StaffLineParameters
{
    QString instrumentName; // as given to the staff ("Bass")
    float staffScale = 1.0f;
    int firstLine = 0;
    int lineCount = 27;
    int lineOffset = 0;
    bool bassStaffHidden = false;
    bool trebleStaffHidden = false;
    bool octaveDownClef = false;
    // Ledger lines only where the note shown needs them, not every line
    // outside the staves (the grand staff's wide range).
    bool noteLedgerLinesOnly = false;
};

// The staff's coordinates and names: half-space steps (step 2i on line i,
// growing downward), the diatonic index d = 58 - octave shift - step and
// its name "CDEFGAB"[d mod 7] + d div 7 for 0 <= d <= 62; the reference
// rows that place each instrument's notes on a staff 324 units high; the
// line parameters of every instrument.
class StaffPositionTables
{
public:
    using Row = QVector<QPair<QString, int>>;

    static int referenceHeight() { return 324; }

    // Row of an instrument (its name in any case) and
    // clef mode (1 octave-down: matters for "guitar" and "bass" only).
    // `found` tells an unknown name from an empty row.
    static Row row(const QString& instrumentName, int clefMode, bool* found = nullptr);

    static int diatonicIndex(int step, int octaveShift) { return 58 - octaveShift - step; }
    // "" when the step has no name.
    static QString stepName(int step, int octaveShift);
    // Step of a natural note name ("G2"), or INT_MIN when it is none.
    static int noteStep(const QString& note, int octaveShift);

    // Line parameters of an instrument's note finder; `octaveDown` picks the
    // octave-down layout of the guitar and the bass.
    static StaffLineParameters lineParameters(const QString& instrument, bool octaveDown);
};

} // namespace QZMusic
