#pragma once

#include <QByteArray>
#include <QString>

class QObject;
class QSettings;

namespace QZContext {

// The settings file as Qt's INI reader takes it. That reader gives up on a
// quote left open or a backslash at a line end without a word: it drops the
// rest of the file, other groups included, and the next write rewrites the
// file without them. So the store is checked when it is opened, and a file
// the reader would not take whole is kept aside instead of being rewritten.
class SettingsFile
{
public:
    // No settings file of the programs comes near this size (they hold a
    // few kilobytes); a larger one was not written by them and is not read.
    // Qt's reader takes about thirty times a file's size: 1 MiB of keys
    // costs some 32 MB, 4 MiB over 100 MB.
    static constexpr qint64 MaximumSize = 1024 * 1024;

    // Whether Qt's reader takes every line of an INI text whole: blank
    // lines, comments, "[section]" lines and "key=value" lines whose quotes
    // close on the same line, none joined to the next by a backslash, and no
    // NUL bytes (a UTF-16 or UTF-32 text, which Qt would read as keys full of
    // NULs and rewrite as escaped garbage, counts as damaged). A file that
    // holds a binary value (see holdsBinaryValue) counts as damage too.
    static bool isIntact(const QByteArray& text);

    // Whether Qt's reader would decode a value of the INI text from binary:
    // an item "@Variant(...)" or "@DateTime(...)" however quotes, escapes
    // ("\x40Variant(") and list commas spell it. The programs never write
    // one (Qt writes a text that starts with "@" as "@@..."), and Qt's
    // decoding trusts the lengths inside: a list that claims billions of
    // entries makes it allocate until the program aborts.
    static bool holdsBinaryValue(const QByteArray& text);

    // Where the native store of the organization and application keeps its
    // file, worked out without touching the file.
    static QString fileName(const QString& organization, const QString& application);

    // The native store of the organization and application, a Qt child of
    // `parent`. Only a regular file of at most MaximumSize is read; anything
    // else there (a pipe, a device, a huge file) and a damaged file (see
    // isIntact, or a format error Qt reports) is renamed with the suffix
    // ".damaged" (numbered, or made unique, when that name is taken) and the
    // store starts empty; `keptAside` then gets the new name of the damaged
    // file, else an empty text. A damaged file that cannot be renamed is
    // left as it is: the store then neither reads nor writes any file, so
    // every write fails (QSettings::AccessError) and the file stays intact.
    // A folder in the file's place is no damage: the store opens on it and
    // cannot save.
    static QSettings* open(const QString& organization, const QString& application, QObject* parent,
                           QString* keptAside = nullptr);

    // Renames a damaged file out of the way, never over another file; the
    // new name, or an empty text when it could not be moved.
    static QString keepAside(const QString& fileName);
};

} // namespace QZContext
