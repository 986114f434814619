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
    // Whether Qt's reader takes every line of an INI text whole: blank
    // lines, comments, "[section]" lines and "key=value" lines whose quotes
    // close on the same line, none joined to the next by a backslash, and no
    // control bytes. A value that is a serialised variant, "@Variant(...)",
    // counts as damage too: the programs never write one, and Qt's decoding
    // trusts the lengths in it.
    static bool isIntact(const QByteArray& text);

    // The native store of the organization and application, a Qt child of
    // `parent`. A file that is damaged (see isIntact, or a format error Qt
    // reports) is renamed with the suffix ".damaged" (numbered when that
    // name is taken) and the store starts empty; `keptAside` then gets the
    // new name of the damaged file, else an empty text.
    static QSettings* open(const QString& organization, const QString& application, QObject* parent,
                           QString* keptAside = nullptr);

    // Renames a damaged file out of the way; the new name, or an empty text
    // when it could not be moved.
    static QString keepAside(const QString& fileName);
};

} // namespace QZContext
