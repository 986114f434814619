/*
 * Links note names, staff steps and fixed per-instrument numbers, and supplies the settings for
 * drawing an instrument's staff. Two separate lookups start from an instrument name: one picks a
 * table, the other fills a parameter struct. The step methods share one diatonic count, octave
 * times 7 plus the letter's place in CDEFGAB, so sharps and flats play no part in it. The tables
 * are constant, so no call depends on an earlier one.
 */
#include "QZMusic/staff/StaffPositionTables.h"

#include <climits>

namespace QZMusic {

namespace {

using Row = StaffPositionTables::Row;

// Natural notes only, in rising pitch, while the numbers fall: A0 is 322 and C8 is 15. Neighbours
// differ by 4 to 8, so a value cannot be worked out from a fixed spacing. The tables below keep
// the same order.
const Row pianoRow = {
    {"A0", 322}, {"B0", 315}, {"C1", 310}, {"D1", 304}, {"E1", 298}, {"F1", 292}, {"G1", 286}, {"A1", 281},
    {"B1", 274}, {"C2", 269}, {"D2", 261}, {"E2", 257}, {"F2", 250}, {"G2", 245}, {"A2", 238}, {"B2", 232},
    {"C3", 225}, {"D3", 219}, {"E3", 214}, {"F3", 209}, {"G3", 201}, {"A3", 196}, {"B3", 189}, {"C4", 184},
    {"D4", 177}, {"E4", 173}, {"F4", 166}, {"G4", 160}, {"A4", 154}, {"B4", 148}, {"C5", 141}, {"D5", 136},
    {"E5", 130}, {"F5", 124}, {"G5", 118}, {"A5", 112}, {"B5", 106}, {"C6", 100}, {"D6", 94},  {"E6", 88},
    {"F6", 82},  {"G6", 76},  {"A6", 69},  {"B6", 63},  {"C7", 57},  {"D7", 52},  {"E7", 46},  {"F7", 40},
    {"G7", 34},  {"A7", 28},  {"B7", 22},  {"C8", 15}};

const Row ukuleleRow = {
    {"C4", 293}, {"D4", 278}, {"E4", 261}, {"F4", 244}, {"G4", 230}, {"A4", 212}, {"B4", 196}, {"C5", 180},
    {"D5", 165}, {"E5", 147}, {"F5", 130}, {"G5", 116}, {"A5", 101}, {"B5", 85},  {"C6", 70}};

const Row guitarPlainRow = {
    {"E2", 310}, {"F2", 301}, {"G2", 288}, {"A2", 279}, {"B2", 270}, {"C3", 259}, {"D3", 251}, {"E3", 240},
    {"F3", 232}, {"G3", 222}, {"A3", 213}, {"B3", 203}, {"C4", 194}, {"D4", 183}, {"E4", 175}, {"F4", 164},
    {"G4", 154}, {"A4", 146}, {"B4", 137}, {"C5", 125}, {"D5", 118}, {"E5", 107}, {"F5", 97},  {"G5", 87},
    {"A5", 79},  {"B5", 69},  {"C6", 59},  {"D6", 49}};

// From F2 up, each number is within 2 of the next lower note's number in guitarPlainRow: G2 is 299
// here and F2 is 301 there. The two rows are thus one note apart, not seven.
const Row guitarOctaveDownRow = {
    {"E2", 318}, {"F2", 309}, {"G2", 299}, {"A2", 289}, {"B2", 279}, {"C3", 269}, {"D3", 260}, {"E3", 252},
    {"F3", 242}, {"G3", 233}, {"A3", 221}, {"B3", 214}, {"C4", 203}, {"D4", 193}, {"E4", 182}, {"F4", 174},
    {"G4", 165}, {"A4", 154}, {"B4", 145}, {"C5", 136}, {"D5", 125}, {"E5", 116}, {"F5", 107}, {"G5", 97},
    {"A5", 87},  {"B5", 79},  {"C6", 69},  {"D6", 60}};

const Row bassPlainRow = {
    {"E1", 319}, {"F1", 303}, {"G1", 292}, {"A1", 280}, {"B1", 266}, {"C2", 255}, {"D2", 241},
    {"E2", 228}, {"F2", 216}, {"G2", 202}, {"A2", 191}, {"B2", 178}, {"C3", 166}, {"D3", 154},
    {"E3", 144}, {"F3", 128}, {"G3", 118}, {"A3", 104}, {"B3", 90},  {"C4", 77},  {"D4", 67}};

// The shift runs the other way from the guitar's: up to C4, each number is within 3 of the next
// higher note's in bassPlainRow, as with E1 at 306 here and F1 at 303 there. This row also reaches
// one note further at both ends.
const Row bassOctaveDownRow = {
    {"D1", 318}, {"E1", 306}, {"F1", 293}, {"G1", 282}, {"A1", 267}, {"B1", 255}, {"C2", 243}, {"D2", 230},
    {"E2", 217}, {"F2", 203}, {"G2", 192}, {"A2", 178}, {"B2", 166}, {"C3", 154}, {"D3", 144}, {"E3", 130},
    {"F3", 118}, {"G3", 102}, {"A3", 90},  {"B3", 78},  {"C4", 65},  {"D4", 52},  {"E4", 43}};

const Row violinRow = {
    {"G3", 317}, {"A3", 297}, {"B3", 282}, {"C4", 268}, {"D4", 252}, {"E4", 238}, {"F4", 224}, {"G4", 210},
    {"A4", 195}, {"B4", 180}, {"C5", 166}, {"D5", 151}, {"E5", 135}, {"F5", 120}, {"G5", 109}, {"A5", 94},
    {"B5", 76}};

const Row violaRow = {
    {"C3", 324}, {"D3", 313}, {"E3", 301}, {"F3", 288}, {"G3", 271}, {"A3", 262}, {"B3", 246}, {"C4", 235},
    {"D4", 221}, {"E4", 210}, {"F4", 195}, {"G4", 184}, {"A4", 170}, {"B4", 157}, {"C5", 144}, {"D5", 132},
    {"E5", 120}};

const Row mandolinRow = {
    {"G3", 315}, {"A3", 302}, {"B3", 288}, {"C4", 273}, {"D4", 263}, {"E4", 248}, {"F4", 234}, {"G4", 217},
    {"A4", 205}, {"B4", 190}, {"C5", 183}, {"D5", 166}, {"E5", 158}, {"F5", 145}, {"G5", 125}, {"A5", 109},
    {"B5", 98},  {"C6", 82},  {"D6", 71},  {"E6", 56},  {"F6", 43},  {"G6", 29},  {"A6", 17}};

const Row banjoRow = {
    {"D3", 321}, {"E3", 306}, {"F3", 293}, {"G3", 280}, {"A3", 268}, {"B3", 258}, {"C4", 245}, {"D4", 231},
    {"E4", 222}, {"F4", 210}, {"G4", 195}, {"A4", 184}, {"B4", 173}, {"C5", 160}, {"D5", 147}, {"E5", 135},
    {"F5", 124}, {"G5", 111}, {"A5", 101}, {"B5", 89},  {"C6", 75}};

const Row balalaikaRow = {
    {"E4", 268}, {"F4", 252}, {"G4", 234}, {"A4", 217}, {"B4", 201}, {"C5", 184}, {"D5", 169}, {"E5", 152},
    {"F5", 137}, {"G5", 117}, {"A5", 103}, {"B5", 84},  {"C6", 70},  {"D6", 51},  {"E6", 36}};

// The order matters: C is 0 and B is 6, so the octave digit changes between B and C when a count
// is divided by 7.
const char letters[] = "CDEFGAB";

} // namespace

// Ignores letter case and returns a copy of the table. A clefMode of 1 selects the second guitar
// or bass row; other values give the plain row, and the remaining instruments ignore it. An
// unknown name gives a default Row and sets *found to false; found may be null.
Row StaffPositionTables::row(const QString& instrumentName, int clefMode, bool* found)
{
    const QString name = instrumentName.toLower();
    if (found)
        *found = true;
    if (name == "piano")
        return pianoRow;
    if (name == "ukulele")
        return ukuleleRow;
    if (name == "guitar")
        return clefMode == 1 ? guitarOctaveDownRow : guitarPlainRow;
    if (name == "bass")
        return clefMode == 1 ? bassOctaveDownRow : bassPlainRow;
    if (name == "violin")
        return violinRow;
    if (name == "viola")
        return violaRow;
    if (name == "mandolin")
        return mandolinRow;
    if (name == "banjo")
        return banjoRow;
    if (name == "balalaika")
        return balalaikaRow;
    if (found)
        *found = false;
    return Row();
}

QString StaffPositionTables::stepName(int step, int octaveShift)
{
    const int d = diatonicIndex(step, octaveShift);
    // 62 is B8 (8 * 7 + 6), the highest name given. The negative test must come before the modulo,
    // which would otherwise yield a negative array index. A count of 28 gives letter 0 and octave
    // 4, so "C4".
    if (d < 0 || d > 62)
        return QString();
    return QString(QLatin1Char(letters[d % 7])) + QString::number(d / 7);
}

// Takes exactly one capital letter from C to B and one digit; "c4", "C#4" and "C10" give INT_MIN.
// That marker is needed because real steps can be negative. For C4 without a shift, d is 28 and
// the step 30; D4 gives 29, so higher notes have smaller steps.
int StaffPositionTables::noteStep(const QString& note, int octaveShift)
{
    if (note.size() != 2 || !note.at(1).isDigit())
        return INT_MIN;
    const int letter = QString::fromLatin1(letters).indexOf(note.at(0));
    if (letter < 0)
        return INT_MIN;
    const int d = note.at(1).digitValue() * 7 + letter;
    return 58 - octaveShift - d;
}

// Gives 0 for C up to 6 for B, or -1 for a negative count. Unlike stepName it has no upper limit.
int StaffPositionTables::solfegeIndex(int step, int octaveShift)
{
    const int d = diatonicIndex(step, octaveShift);
    return d < 0 ? -1 : d % 7;
}

// The braced values fill the struct by position, so they must follow its field order. Piano and
// unknown instruments set only the name and keep the other defaults; an unknown name keeps the
// caller's spelling. Only guitar and bass look at octaveDown.
StaffLineParameters StaffPositionTables::lineParameters(const QString& instrument, bool octaveDown)
{
    const QString name = instrument.toLower();
    StaffLineParameters p;
    if (name == "piano") {
        p.instrumentName = "piano";
    } else if (name == "ukulele") {
        p = {"Ukulele", 1.6f, 8, 16, 6, true, false, false};
    } else if (name == "guitar") {
        p = octaveDown ? StaffLineParameters{"guitar", 1.3f, 4, 22, 1, true, false, true}
                       : StaffLineParameters{"guitar", 1.3f, 8, 22, 5, false, false, false};
    } else if (name == "violin") {
        p = {"Violin", 1.55f, 8, 17, 6, true, false, false};
    } else if (name == "viola") {
        p = {"Viola", 1.47f, 10, 19, 6, true, false, false};
    } else if (name == "bass") {
        p = octaveDown ? StaffLineParameters{"Bass", 1.94f, 11, 25, 9, false, true, true}
                       : StaffLineParameters{"Bass", 1.94f, 15, 25, 12, false, true, false};
    } else if (name == "balalaika") {
        p = {"Balalaika", 1.53f, 7, 15, 6, true, false, false};
    } else if (name == "banjo") {
        p = {"Banjo", 1.42f, 8, 19, 5, true, false, false};
    } else if (name == "mandolin") {
        p = {"Mandolin", 1.42f, 6, 17, 5, true, false, false};
    } else {
        p.instrumentName = instrument;
    }
    return p;
}

} // namespace QZMusic
