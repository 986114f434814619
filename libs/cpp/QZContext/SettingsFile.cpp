#include "QZContext/SettingsFile.h"

#include "QZContext/Logging.h"
#include "ZTools/FileReading.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>
#include <iterator>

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

// Whether one of the items Qt's reader makes of a value, data[from, to),
// starts as a binary one: quotes and escapes resolved ("\\x40" is an "@"
// as much as "@" is), split at the commas outside quotes. Only the first
// characters of each item are kept: a value may hold a long list.
bool holdsBinaryItem(const char* data, int from, int to)
{
    static const QLatin1String binary[] = {QLatin1String("@Variant("), QLatin1String("@DateTime(")};
    const int kept = std::max(binary[0].size(), binary[1].size());
    QString item;
    const auto add = [&](QChar c) {
        if (item.size() < kept)
            item += c;
    };
    const auto itemEnds = [&] {
        const bool found = item.startsWith(binary[0]) || item.startsWith(binary[1]);
        item.clear();
        return found;
    };
    bool inQuotes = false;
    int i = from;
    const auto skipBlanks = [&] {
        while (i < to && (data[i] == ' ' || data[i] == '\t'))
            ++i;
    };
    const auto isHexDigit
        = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); };
    skipBlanks();
    while (i < to) {
        const char c = data[i++];
        if (c == '\\') {
            if (i == to)
                break;
            const char code = data[i++];
            static const char named[][2]
                = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                   {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            const auto found = std::find_if(std::begin(named), std::end(named),
                                            [code](const char* pair) { return pair[0] == code; });
            if (found != std::end(named)) {
                add(QLatin1Char((*found)[1]));
            } else if ((code == 'x' && i < to && isHexDigit(data[i])) || (code >= '0' && code <= '7')) {
                // As many digits as follow, kept to 16 bits as Qt keeps them.
                const bool hex = code == 'x';
                char16_t value = hex ? 0 : char16_t(code - '0');
                for (; i < to; ++i) {
                    const char d = data[i];
                    if (hex && isHexDigit(d))
                        value = char16_t(value * 16 + (d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10));
                    else if (!hex && d >= '0' && d <= '7')
                        value = char16_t(value * 8 + (d - '0'));
                    else
                        break;
                }
                add(QChar(value));
            } else if (isLineEnd(code) && i < to && isLineEnd(data[i]) && data[i] != code) {
                ++i; // a line end of two characters
            }
            // Any other escaped character is dropped.
        } else if (c == '"') {
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes) {
            if (itemEnds())
                return true;
            skipBlanks();
        } else {
            add(QLatin1Char(c));
        }
    }
    return itemEnds();
}

} // namespace

bool SettingsFile::holdsBinaryValue(const QByteArray& text)
{
    // Lines as Qt's reader takes them: a quote or a backslash carries one on
    // past a line end, an "=" or ";" in quotes or after a backslash is text,
    // and a ";" outside quotes starts a comment.
    const char* data = text.constData();
    const int size = text.size();
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || isLineEnd(c); };
    int i = text.startsWith("\xef\xbb\xbf") ? 3 : 0;
    while (i < size) {
        while (i < size && isBlank(data[i]))
            ++i;
        if (i == size)
            break;
        const int lineStart = i;
        if (data[i] == ';') {
            while (i < size && !isLineEnd(data[i]))
                ++i;
            continue;
        }
        int equals = -1;
        bool inQuotes = false;
        for (; i < size; ++i) {
            const char c = data[i];
            if (c == '\\') {
                // The escaped character, two for a line end of two.
                ++i;
                if (i + 1 < size && isLineEnd(data[i]) && isLineEnd(data[i + 1]) && data[i] != data[i + 1])
                    ++i;
            } else if (c == '"') {
                inQuotes = !inQuotes;
            } else if (c == '=' && !inQuotes && equals < 0) {
                equals = i;
            } else if ((isLineEnd(c) || c == ';') && !inQuotes) {
                break;
            }
        }
        const int lineEnd = std::min(i, size);
        if (equals < 0 || data[lineStart] == '[')
            continue;
        if (holdsBinaryItem(data, equals + 1, lineEnd))
            return true;
    }
    return false;
}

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
        if (!isIntactLine(data + start, end - start))
            return false;
        start = end + 1;
    }
    return !holdsBinaryValue(text);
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
