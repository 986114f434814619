#include "QZContext/SettingsFile.h"

#include "QZContext/Logging.h"
#include "ZTools/FileReading.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

#include <cstring>

namespace QZContext {

namespace {

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// One physical line, read the way Qt's INI reader reads it. A quote or a
// backslash would carry the reader on into the next line, taking every key
// there for part of this one; a section name without its "]" moves the keys
// below it into a group nobody asks for. A line that is merely not "key=value"
// is skipped by the reader alone and harms nothing else.
bool isIntactLine(const char* line, int length)
{
    int i = 0;
    while (i < length && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    if (i == length || line[i] == ';')
        return true;

    const bool section = line[i] == '[';
    bool inQuotes = false;
    bool closedSection = false;
    for (; i < length; ++i) {
        const char c = line[i];
        if (c == '\\') {
            if (++i == length)
                return false;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ']' && section) {
            closedSection = true;
        } else if (c == ';' && !inQuotes) {
            break; // the rest is a comment
        }
    }
    return !inQuotes && (!section || closedSection);
}

// Whether the line's value is a serialised variant, "@Variant(...)". Qt
// decodes one trusting the lengths inside it: a list that claims billions of
// entries makes it allocate until the program aborts. The programs store
// only numbers, switches and texts, which Qt writes as plain text (a text
// that starts with "@" as "@@..."), so such a value was put there from
// outside and is taken for damage.
bool holdsVariant(const char* line, int length)
{
    const char* end = line + length;
    while (line < end && (*line == ' ' || *line == '\t'))
        ++line;
    if (line == end || *line == ';' || *line == '[')
        return false;
    const char* equals = static_cast<const char*>(std::memchr(line, '=', size_t(end - line)));
    if (!equals)
        return false;
    const char* value = equals + 1;
    while (value < end && (*value == ' ' || *value == '\t'))
        ++value;
    if (value < end && *value == '"')
        ++value;
    static const char variant[] = "@Variant(";
    const size_t variantLength = sizeof(variant) - 1;
    return size_t(end - value) >= variantLength && std::memcmp(value, variant, variantLength) == 0;
}

} // namespace

bool SettingsFile::isIntact(const QByteArray& text)
{
    const char* data = text.constData();
    const int size = text.size();
    // Text in UTF-16 or UTF-32: its byte order mark, or the NULs every
    // ASCII character carries there. Qt reads such a file byte by byte.
    if (text.startsWith("\xff\xfe") || text.startsWith("\xfe\xff") || std::memchr(data, '\0', size_t(size)))
        return false;
    int start = text.startsWith("\xef\xbb\xbf") ? 3 : 0;
    while (start < size) {
        int end = start;
        while (end < size && !isLineEnd(data[end]))
            ++end;
        if (!isIntactLine(data + start, end - start) || holdsVariant(data + start, end - start))
            return false;
        start = end + 1;
    }
    return true;
}

QString SettingsFile::fileName(const QString& organization, const QString& application)
{
    // Qt's own rule for the user's native store on Linux.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString company = organization.isEmpty() ? QStringLiteral("Unknown Organization") : organization;
    return folder + QLatin1Char('/') + company + QLatin1Char('/') + application + QStringLiteral(".conf");
}

QString SettingsFile::keepAside(const QString& fileName)
{
    // Qt renames without replacing: a name taken in the meantime fails.
    const QString base = fileName + QStringLiteral(".damaged");
    for (int n = 1; n < 100; ++n) {
        const QString target = n == 1 ? base : base + QString::number(n);
        if (!QFileInfo::exists(target) && QFile::rename(fileName, target))
            return target;
    }
    // Earlier copies fill every numbered name: one no one else can have.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString target = base + QLatin1Char('-') + QString::number(QRandomGenerator::global()->generate64(), 36);
        if (!QFileInfo::exists(target) && QFile::rename(fileName, target))
            return target;
    }
    return QString();
}

namespace {

// Whether what lies at `fileName` must not be read as the settings: a
// file Qt would read only in part, or anything but a regular file (a pipe
// would hold the start for ever, a device hand out endless bytes). Nothing
// there, or a folder, is no damage.
bool isDamaged(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() || info.isDir())
        return false;
    if (!info.isFile() || info.size() > SettingsFile::MaximumSize)
        return true;
    // Read the one way every user's file is read, which refuses a pipe or a
    // device that took the name since.
    QByteArray text;
    QString error;
    if (!ZTools::readFileWhole(fileName, SettingsFile::MaximumSize, &text, &error)) {
        const QFileInfo now(fileName);
        // Qt cannot read it either, nor write over it; what is no regular
        // file, or grew too large, is damage.
        return now.exists() && (!now.isFile() || now.size() > SettingsFile::MaximumSize);
    }
    return !SettingsFile::isIntact(text);
}

} // namespace

QSettings* SettingsFile::open(const QString& organization, const QString& application, QObject* parent,
                              QString* keptAside)
{
    if (keptAside)
        keptAside->clear();
    const QString name = fileName(organization, application);
    if (!isDamaged(name)) {
        auto* store = new QSettings(organization, application, parent);
        if (store->status() != QSettings::FormatError)
            return store;
        delete store;
    }

    // Nothing was written yet, so the damaged file is still as it was found.
    const QString aside = keepAside(name);
    if (aside.isEmpty()) {
        qCWarning(lcContext).noquote() << "The settings file" << name
                                       << "is damaged and could not be moved aside; it is left as it is, and "
                                          "settings are not saved.";
        // A file "inside" the damaged one: no folder can be made there, so
        // the store reads nothing and every write fails.
        return new QSettings(name + QStringLiteral("/unsaved.conf"), QSettings::IniFormat, parent);
    }
    qCWarning(lcContext).noquote() << "The settings file" << name << "is damaged; it was kept as" << aside
                                   << "and the program starts with default settings.";
    if (keptAside)
        *keptAside = aside;
    return new QSettings(organization, application, parent);
}

} // namespace QZContext
