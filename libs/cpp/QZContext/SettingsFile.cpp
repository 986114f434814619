#include "QZContext/SettingsFile.h"

#include "QZContext/Logging.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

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

QString SettingsFile::keepAside(const QString& fileName)
{
    QString target = fileName + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(target) && n < 100; ++n)
        target = fileName + QStringLiteral(".damaged") + QString::number(n);
    if (QFileInfo::exists(target) || !QFile::rename(fileName, target))
        return QString();
    return target;
}

QSettings* SettingsFile::open(const QString& organization, const QString& application, QObject* parent,
                              QString* keptAside)
{
    if (keptAside)
        keptAside->clear();
    auto* store = new QSettings(organization, application, parent);
    const QString fileName = store->fileName();
    QFile file(fileName);
    if (store->status() != QSettings::FormatError && (!file.open(QIODevice::ReadOnly) || isIntact(file.readAll())))
        return store;
    file.close();

    // Nothing was written yet, so the damaged file is still as it was found.
    delete store;
    const QString aside = keepAside(fileName);
    if (aside.isEmpty()) {
        // Left in place it would be rewritten without what follows the damage.
        qCWarning(lcContext).noquote() << "The settings file" << fileName << "is damaged and could not be moved aside.";
    } else {
        qCWarning(lcContext).noquote() << "The settings file" << fileName << "is damaged; it was kept as" << aside
                                       << "and the program starts with default settings.";
    }
    if (keptAside)
        *keptAside = aside;
    return new QSettings(organization, application, parent);
}

} // namespace QZContext
