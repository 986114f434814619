#pragma once

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace QZMusic {

// The chord book's favourite progressions in the settings store: the user's
// own data, shared by every chord book page of the program.
//
//   "FavoritesCount"  how many there are (1 before the user stores any)
//   "Favorite<i>"     i from 0: the name, ":", the chord texts joined by ","
//                     ("Intro:A\nm,E\n7"); an index below the count that
//                     has no value holds the sample progression.
//
// Names are unique and ordered by their UTF-16 code units. A chord text
// never holds ":" or ","; a name may not hold ":" (the stored form cuts at
// the first one), which checkName() refuses.
class FavoriteProgressions
{
public:
    using Map = QMap<QString, QStringList>;

    static QString sampleName();
    static QStringList sampleChords();
    // The stored form of the sample progression.
    static QString sampleText();

    static QString encode(const QString& name, const QStringList& chords);
    // The part before the first ":" is the name, the text after the last
    // one the chords; a text without ":" is its own name and chords.
    static QPair<QString, QStringList> decode(const QString& text);

    // Reads the store. Entries stored past a count that is too small or not
    // a number are read too, and a value a hand edit turned into a list (a
    // text with commas and no quotes) is read as the text it was.
    static Map load();
    // Writes the whole map and removes entries stored past it, so that a
    // deleted favourite never comes back.
    static void save(const Map& favorites);

    enum NameCheck { NameAccepted, NameEmpty, NameHoldsColon };
    static NameCheck checkName(const QString& name);
};

} // namespace QZMusic
