#pragma once

#include "QZMusicCore/instruments/InstrumentKind.h"
#include "QZMusicCore/notes/Note.h"
#include "QZMusicCore/staff/StaffPositionTables.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace QZMusic {

class FretboardTable;
class KeyboardTable;

// One clef an instrument's note finder can show: how its staff is laid out
// and where each natural note sits on it.
struct InstrumentClef
{
    StaffLineParameters lines;
    StaffPositionTables::Row row;
};

// Everything that sets one note finder instrument apart from the others,
// held once: the pages, boards, staff, settings dialog, samples and
// artwork all read it from here. It is the note finder's facet of an
// InstrumentId.
class Instrument
{
public:
    InstrumentId id = InstrumentId::BassGuitar;
    // "Bass": board pictures (":/Bass_0@2x.jpg"), object names
    // ("DecoratedNotesWidgetBass") and the training range keys.
    QString name;
    // "bass": the instrument's key (InstrumentKind), the settings dialog's
    // and the pages' name for it.
    QString key;
    // "bass": the sample set, "bass_440_E1.mp3".
    QString samplePrefix;
    // The note the settings dialog's volume changes sound.
    Note testNote;
    QString leftPicture;  // ":/bassleft.jpg"
    QString rightPicture; // ":/bassright.jpg"
    // A fretboard's one note mark (":/Bass_mark@2x.png"), its centre the
    // picture's centre, at the scale of the note overlays: the board stamps
    // it at the table's positions rather than decode a whole overlay.
    QString markPicture() const { return QStringLiteral(":/") + name + QStringLiteral("_mark@2x.png"); }
    // The board's picture (":/Bass_0@2x.jpg"), the note overlays' scale.
    QString boardPicture() const { return QStringLiteral(":/") + name + QStringLiteral("_0@2x.jpg"); }
    // The paper the staff panel lays under the staff (":/basspaper.jpg");
    // "" where the staff has none.
    QString paperPicture;

    // Training: frets the settings dialog's range picker offers (0: no
    // range at all), the stored maximum before the user sets one, and how
    // the draw reads the range.
    int frets = 0;
    int defaultMaxRange = 0;
    int drawReachesPastMax = 0;  // 1: the draw reaches max + 1
    bool asksFirstString = true; // false where string 0 is a short string
    // Inlay dots on the fingerboard (none on the bowed instruments); the
    // range picker's fret buttons show them.
    bool hasInlays = true;

    // Clefs: every instrument has its plain one; bass and guitar also offer
    // the octave-down clef, with these texts in the settings dialog
    // (untranslated; the dialog translates them in its own context).
    InstrumentClef plainClef;
    InstrumentClef octaveDownClef;
    bool hasClefChoice = false;
    const char* clefLabel = nullptr;
    const char* plainClefTip = nullptr;
    const char* octaveDownClefTip = nullptr;

    // The board: a fretboard, or the piano's keyboard.
    const FretboardTable* fretboard = nullptr;
    const KeyboardTable* keyboard = nullptr;

    const InstrumentClef& clef(bool octaveDown) const;

    // Object names the style sheet dresses.
    QString staffObjectName() const { return QStringLiteral("DecoratedNotesWidget") + name; }
    QString leftLabelObjectName() const { return name + QStringLiteral("LeftLabel"); }
    QString rightLabelObjectName() const { return name + QStringLiteral("RightLabel"); }
    QString pageObjectName() const { return name + QStringLiteral("CleforaMainPage"); }

    // Sample files in the resources folder.
    QString samplePath(const Note& note) const;
    QString testSoundPath() const { return samplePath(testNote); }
    // The lowest and highest MIDI notes the note finder can sound: every
    // note of its board and every staff note with either accidental, in
    // each clef. The samples must cover them.
    QPair<int, int> soundingRange() const;
    // The sample of every note in soundingRange(), lowest first.
    QStringList samplePaths() const;

    // Stored training range: "keyMin<Name>Range" (default 0) and
    // "keyMax<Name>Range" (default defaultMaxRange); "" and 0 without one.
    // What is read is kept to 0 .. frets - 1 + drawReachesPastMax.
    bool hasRange() const { return frets > 0; }
    QString minRangeKey() const;
    QString maxRangeKey() const;
    int minRange() const;
    int maxRange() const;
    // Stores min, then max; nothing is checked.
    void setRange(int min, int max) const;

    // One of the instruments the note finder has (not the cello, double
    // bass or dombra).
    static const Instrument& get(InstrumentId id);
    // Null where the note finder has no such instrument.
    static const Instrument* find(InstrumentId id);
    // By name or key in any case ("Bass", "bass"); null when unknown.
    static const Instrument* find(const QString& name);
    static const QVector<const Instrument*>& all();
};

} // namespace QZMusic
