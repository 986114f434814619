/*
 * Builds the note finder's instrument records on the first call of Instrument::all() and hands out
 * pointers to them from then on. makeInstruments() fills each record through make(); bass and
 * guitar then get a second clef layout from addClefChoice(). Staff rows and line parameters are
 * held in the records by value, while fretboards and the piano's keyboard are only pointed to, so
 * those tables must outlive the records. A record has to be complete before makeInstruments()
 * returns, because the list it returns holds copies of the local variables.
 */
#include "QZMusicCore/instruments/BoardTables.h"
#include "QZMusicCore/instruments/Instrument.h"

// The data of every note finder instrument: one record each, plus the rows
// that place its notes on the staff and, where it has one, its fretboard.

namespace QZMusic {

namespace {

using Row = StaffPositionTables::Row;

// Staff rows: the y of each natural note on a reference staff 324 units high.
const Row pianoRow = {
    {"A0", 322}, {"B0", 315}, {"C1", 310}, {"D1", 304}, {"E1", 298}, {"F1", 292}, {"G1", 286}, {"A1", 281}, {"B1", 274},
    {"C2", 269}, {"D2", 261}, {"E2", 257}, {"F2", 250}, {"G2", 245}, {"A2", 238}, {"B2", 232}, {"C3", 225}, {"D3", 219},
    {"E3", 214}, {"F3", 209}, {"G3", 201}, {"A3", 196}, {"B3", 189}, {"C4", 184}, {"D4", 177}, {"E4", 173}, {"F4", 166},
    {"G4", 160}, {"A4", 154}, {"B4", 148}, {"C5", 141}, {"D5", 136}, {"E5", 130}, {"F5", 124}, {"G5", 118}, {"A5", 112},
    {"B5", 106}, {"C6", 100}, {"D6", 94},  {"E6", 88},  {"F6", 82},  {"G6", 76},  {"A6", 69},  {"B6", 63},  {"C7", 57},
    {"D7", 52},  {"E7", 46},  {"F7", 40},  {"G7", 34},  {"A7", 28},  {"B7", 22},  {"C8", 15}};

// The y falls as the pitch rises, and the spacing is uneven: 15 units from C4 to D4 but 17 from D4
// to E4. A fixed step per note would not reproduce these positions.
const Row ukuleleRow
    = {{"C4", 293}, {"D4", 278}, {"E4", 261}, {"F4", 244}, {"G4", 230}, {"A4", 212}, {"B4", 196}, {"C5", 180},
       {"D5", 165}, {"E5", 147}, {"F5", 130}, {"G5", 116}, {"A5", 101}, {"B5", 85},  {"C6", 70}};

// Rows list natural notes only; a sharp or flat has no entry of its own.
const Row guitarPlainRow = {{"E2", 310}, {"F2", 301}, {"G2", 288}, {"A2", 279}, {"B2", 270}, {"C3", 259}, {"D3", 251},
                            {"E3", 240}, {"F3", 232}, {"G3", 222}, {"A3", 213}, {"B3", 203}, {"C4", 194}, {"D4", 183},
                            {"E4", 175}, {"F4", 164}, {"G4", 154}, {"A4", 146}, {"B4", 137}, {"C5", 125}, {"D5", 118},
                            {"E5", 107}, {"F5", 97},  {"G5", 87},  {"A5", 79},  {"B5", 69},  {"C6", 59},  {"D6", 49}};

// Holds the same notes as guitarPlainRow, E2 to D6, but each lies 7 to 12 units lower on the
// staff; E2 moves from 310 to 318. The two rows must not be swapped between the clef layouts.
const Row guitarOctaveDownRow
    = {{"E2", 318}, {"F2", 309}, {"G2", 299}, {"A2", 289}, {"B2", 279}, {"C3", 269}, {"D3", 260},
       {"E3", 252}, {"F3", 242}, {"G3", 233}, {"A3", 221}, {"B3", 214}, {"C4", 203}, {"D4", 193},
       {"E4", 182}, {"F4", 174}, {"G4", 165}, {"A4", 154}, {"B4", 145}, {"C5", 136}, {"D5", 125},
       {"E5", 116}, {"F5", 107}, {"G5", 97},  {"A5", 87},  {"B5", 79},  {"C6", 69},  {"D6", 60}};

const Row bassPlainRow = {{"E1", 319}, {"F1", 303}, {"G1", 292}, {"A1", 280}, {"B1", 266}, {"C2", 255}, {"D2", 241},
                          {"E2", 228}, {"F2", 216}, {"G2", 202}, {"A2", 191}, {"B2", 178}, {"C3", 166}, {"D3", 154},
                          {"E3", 144}, {"F3", 128}, {"G3", 118}, {"A3", 104}, {"B3", 90},  {"C4", 77},  {"D4", 67}};

// Runs from D1 to E4, one note further at both ends than bassPlainRow. The shift goes the other
// way from the guitar's: shared notes lie 10 to 16 units higher here, for example E1 at 306
// instead of 319.
const Row bassOctaveDownRow
    = {{"D1", 318}, {"E1", 306}, {"F1", 293}, {"G1", 282}, {"A1", 267}, {"B1", 255}, {"C2", 243}, {"D2", 230},
       {"E2", 217}, {"F2", 203}, {"G2", 192}, {"A2", 178}, {"B2", 166}, {"C3", 154}, {"D3", 144}, {"E3", 130},
       {"F3", 118}, {"G3", 102}, {"A3", 90},  {"B3", 78},  {"C4", 65},  {"D4", 52},  {"E4", 43}};

const Row violinRow = {{"G3", 317}, {"A3", 297}, {"B3", 282}, {"C4", 268}, {"D4", 252}, {"E4", 238},
                       {"F4", 224}, {"G4", 210}, {"A4", 195}, {"B4", 180}, {"C5", 166}, {"D5", 151},
                       {"E5", 135}, {"F5", 120}, {"G5", 109}, {"A5", 94},  {"B5", 76}};

// C3 at 324 touches the very bottom of the reference staff, so this row has no room for a lower
// note.
const Row violaRow = {{"C3", 324}, {"D3", 313}, {"E3", 301}, {"F3", 288}, {"G3", 271}, {"A3", 262},
                      {"B3", 246}, {"C4", 235}, {"D4", 221}, {"E4", 210}, {"F4", 195}, {"G4", 184},
                      {"A4", 170}, {"B4", 157}, {"C5", 144}, {"D5", 132}, {"E5", 120}};

const Row mandolinRow
    = {{"G3", 315}, {"A3", 302}, {"B3", 288}, {"C4", 273}, {"D4", 263}, {"E4", 248}, {"F4", 234}, {"G4", 217},
       {"A4", 205}, {"B4", 190}, {"C5", 183}, {"D5", 166}, {"E5", 158}, {"F5", 145}, {"G5", 125}, {"A5", 109},
       {"B5", 98},  {"C6", 82},  {"D6", 71},  {"E6", 56},  {"F6", 43},  {"G6", 29},  {"A6", 17}};

const Row banjoRow = {{"D3", 321}, {"E3", 306}, {"F3", 293}, {"G3", 280}, {"A3", 268}, {"B3", 258}, {"C4", 245},
                      {"D4", 231}, {"E4", 222}, {"F4", 210}, {"G4", 195}, {"A4", 184}, {"B4", 173}, {"C5", 160},
                      {"D5", 147}, {"E5", 135}, {"F5", 124}, {"G5", 111}, {"A5", 101}, {"B5", 89},  {"C6", 75}};

const Row balalaikaRow
    = {{"E4", 268}, {"F4", 252}, {"G4", 234}, {"A4", 217}, {"B4", 201}, {"C5", 184}, {"D5", 169}, {"E5", 152},
       {"F5", 137}, {"G5", 117}, {"A5", 103}, {"B5", 84},  {"C6", 70},  {"D6", 51},  {"E6", 36}};

StaffLineParameters plainLines(const char* staffName)
{
    StaffLineParameters lines;
    lines.instrumentName = QString::fromLatin1(staffName);
    return lines;
}

// Both staves; of the lines from C8 down to A0 only those the note needs.
StaffLineParameters pianoLines()
{
    StaffLineParameters lines = plainLines("piano");
    lines.noteLedgerLinesOnly = true;
    return lines;
}

// The treble staff alone, the bass staff drawn as ledger lines.
StaffLineParameters trebleLines(const char* staffName, float scale, int firstLine, int lineCount, int offset)
{
    // The values are matched to the fields by position. The three flags are bassStaffHidden,
    // trebleStaffHidden and octaveDownClef; noteLedgerLinesOnly is left out and keeps its default
    // of false. A field inserted in the middle of StaffLineParameters would shift these values,
    // here and in the braced lists for bass and guitar.
    return {QString::fromLatin1(staffName), scale, firstLine, lineCount, offset, true, false, false};
}

// The part of a record that every instrument must supply, written as one braced list at each call
// of make(). The last three values are plain integers in a row, so swapping two of them still
// compiles.
struct Basics
{
    InstrumentId id;
    const char* name;
    const char* testNote;
    const char* leftPicture;
    const char* rightPicture;
    int frets;
    int defaultMaxRange;
    int drawReachesPastMax;
};

// Turns the literals into a full record with a single clef layout. What only some instruments
// have, such as a clef choice, a board or missing inlays, is set by the caller on the returned
// record.
Instrument make(const Basics& b, const StaffLineParameters& lines, const Row& row)
{
    Instrument i;
    i.id = b.id;
    i.name = QString::fromLatin1(b.name);
    // The key comes from the shared InstrumentKind and not from the name given here, so the finder
    // and other features use the same word. The sample prefix is that key too, which ties the
    // names of the sound files to it.
    i.key = InstrumentKind::get(b.id).key;
    i.samplePrefix = i.key;
    // The accidental defaults to natural. A misspelt name raises no error; it just yields an
    // invalid note.
    i.testNote = Note::fromName(QString::fromLatin1(b.testNote));
    i.leftPicture = QString::fromLatin1(b.leftPicture);
    i.rightPicture = QString::fromLatin1(b.rightPicture);
    i.frets = b.frets;
    i.defaultMaxRange = b.defaultMaxRange;
    i.drawReachesPastMax = b.drawReachesPastMax;
    i.plainClef = {lines, row};
    // An instrument with one clef gets the same layout in both places, so code that reads the
    // octave-down layout needs no special case.
    i.octaveDownClef = i.plainClef;
    return i;
}

// Replaces the octave-down copy that make() put in place and leaves the plain layout alone.
// Setting hasClefChoice together with the layout and the texts keeps a record from offering a
// choice it has no data for.
void addClefChoice(Instrument& i, const StaffLineParameters& lines, const Row& row, const char* label,
                   const char* plainTip, const char* octaveDownTip)
{
    i.octaveDownClef = {lines, row};
    i.hasClefChoice = true;
    i.clefLabel = label;
    i.plainClefTip = plainTip;
    i.octaveDownClefTip = octaveDownTip;
}

// Builds the records one by one in local variables, then copies them into the returned list.
QVector<Instrument> makeInstruments()
{
    // The boards are static because the records keep their addresses: as ordinary locals they
    // would be gone once this function returns. Copying a record copies the pointer, so the copy
    // refers to the same board.
    static const FretboardTable bassBoard = BoardTables::bass();
    static const FretboardTable guitarBoard = BoardTables::guitar();
    static const FretboardTable ukuleleBoard = BoardTables::ukulele();
    static const FretboardTable violinBoard = BoardTables::violin();
    static const FretboardTable violaBoard = BoardTables::viola();
    static const FretboardTable mandolinBoard = BoardTables::mandolin();
    static const FretboardTable banjoBoard = BoardTables::banjo();
    static const FretboardTable balalaikaBoard = BoardTables::balalaika();
    static const KeyboardTable pianoKeyboard = BoardTables::piano();

    // In the order the pages, tests and tools list them.
    Instrument bass = make({InstrumentId::BassGuitar, "Bass", "C4", ":/bassleft.jpg", ":/bassright.jpg", 20, 11, 1},
                           {"Bass", 1.94f, 15, 25, 12, false, true, false}, bassPlainRow);
    // Compared with the plain bass layout, the first line moves from 15 to 11 and the offset from
    // 12 to 9, while scale and line count stay. QT_TRANSLATE_NOOP only marks a text for extraction
    // and returns it unchanged, so whoever shows it must translate it in the same
    // "QZMusic::CleforaSettingsDialog" context.
    addClefChoice(bass, {"Bass", 1.94f, 11, 25, 9, false, true, true}, bassOctaveDownRow,
                  QT_TRANSLATE_NOOP("QZMusic::CleforaSettingsDialog", "Bass Guitar:"),
                  QT_TRANSLATE_NOOP("QZMusic::CleforaSettingsDialog", "Bass Clef"),
                  QT_TRANSLATE_NOOP("QZMusic::CleforaSettingsDialog", "Octave Down Bass Clef"));
    bass.fretboard = &bassBoard;

    Instrument guitar = make({InstrumentId::Guitar, "Guitar", "C4", ":/guitarleft.jpg", ":/guitarright.jpg", 22, 11, 1},
                             {"guitar", 1.3f, 8, 22, 5, false, false, false}, guitarPlainRow);
    // The plain guitar layout shows both staves; this one hides the bass staff, and the first line
    // moves from 8 to 4 and the offset from 5 to 1.
    addClefChoice(guitar, {"guitar", 1.3f, 4, 22, 1, true, false, true}, guitarOctaveDownRow,
                  QT_TRANSLATE_NOOP("QZMusic::CleforaSettingsDialog", "Guitar:"),
                  QT_TRANSLATE_NOOP("QZMusic::CleforaSettingsDialog", "Treble Clef"),
                  QT_TRANSLATE_NOOP("QZMusic::CleforaSettingsDialog", "Vocal Tenor Clef"));
    guitar.fretboard = &guitarBoard;

    Instrument banjo = make({InstrumentId::Banjo, "Banjo", "C4", ":/banjoleft.jpg", ":/banjoright.jpg", 22, 11, 1},
                            trebleLines("Banjo", 1.42f, 8, 19, 5), banjoRow);
    banjo.asksFirstString = false; // the short fifth string
    banjo.fretboard = &banjoBoard;

    // Eight frets but a default training range that ends at 6; the viola below has the same frets
    // and ends at 7.
    Instrument violin = make({InstrumentId::Violin, "Violin", "C4", ":/violinleft.jpg", ":/violinright.jpg", 8, 6, 0},
                             trebleLines("Violin", 1.55f, 8, 17, 6), violinRow);
    violin.hasInlays = false;
    violin.fretboard = &violinBoard;
    // Qt resource paths are case-sensitive, so the capital V in the viola's pictures, its paper
    // included, has to match the resource names.
    Instrument viola = make({InstrumentId::Viola, "Viola", "C5", ":/Violaleft.jpg", ":/Violaright.jpg", 8, 7, 0},
                            trebleLines("Viola", 1.47f, 10, 19, 6), violaRow);
    viola.hasInlays = false;
    viola.fretboard = &violaBoard;

    Instrument ukulele = make({InstrumentId::Ukulele, "Ukulele", "C4", ":/ukuleft.jpg", ":/ukuright.jpg", 15, 11, 1},
                              trebleLines("Ukulele", 1.6f, 8, 16, 6), ukuleleRow);
    ukulele.fretboard = &ukuleleBoard;
    Instrument mandolin
        = make({InstrumentId::Mandolin, "Mandolin", "C4", ":/mandolinleft.jpg", ":/mandolinright.jpg", 17, 11, 1},
               trebleLines("Mandolin", 1.42f, 6, 17, 5), mandolinRow);
    mandolin.fretboard = &mandolinBoard;
    // The test note is B4 because this instrument's staff row starts at E4 and has no place for
    // the C4 used by most others.
    Instrument balalaika
        = make({InstrumentId::Balalaika, "Balalaika", "B4", ":/balalaikaleft.jpg", ":/balalaikaright.jpg", 20, 11, 0},
               trebleLines("Balalaika", 1.53f, 7, 15, 6), balalaikaRow);
    balalaika.fretboard = &balalaikaBoard;
    // No training range: the piano's finder has no Training mode.
    Instrument piano = make({InstrumentId::Piano, "Piano", "C4", ":/pianoleft.jpg", ":/pianoright.jpg", 0, 0, 0},
                            pianoLines(), pianoRow);
    // The piano is the one record given a keyboard and no fretboard; its fret count is 0.
    piano.keyboard = &pianoKeyboard;

    // The staff papers by their resource names.
    bass.paperPicture = ":/basspaper.jpg";
    guitar.paperPicture = ":/guitarpaper.jpg";
    ukulele.paperPicture = ":/ukupaper.jpg";
    violin.paperPicture = ":/violinpaper.jpg";
    viola.paperPicture = ":/Violapaper.jpg";
    mandolin.paperPicture = ":/mandolinpaper.jpg";
    banjo.paperPicture = ":/banjopaper.jpg";
    balalaika.paperPicture = ":/balalaikapaper.jpg";
    piano.paperPicture = ":/pianopaper.jpg";

    // This list, not the order of the blocks above, decides the order of Instrument::all(). It
    // follows InstrumentId, in which Cello, DoubleBass and Dombra have no record here. Changes
    // made to the locals after this point would be lost.
    return {bass, guitar, ukulele, violin, viola, mandolin, banjo, balalaika, piano};
}

} // namespace

// Gives the same list on every call, and its pointers stay valid until the program's statics are
// destroyed. Callers can therefore keep an instrument's pointer and compare instruments by
// address.
const QVector<const Instrument*>& Instrument::all()
{
    // Must come before the pointer list, which takes addresses inside this vector. Being const, it
    // is never resized or detached, either of which could move the records.
    static const QVector<Instrument> instruments = makeInstruments();
    static const QVector<const Instrument*> pointers = [] {
        QVector<const Instrument*> list;
        for (const Instrument& instrument : instruments)
            list.append(&instrument);
        return list;
    }();
    return pointers;
}

} // namespace QZMusic
