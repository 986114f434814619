/*
 * Turns the start of a program at login on and off through one .desktop file in the user's
 * autostart folder. The constructor fixes the path from a cleaned name and the other methods work
 * on that path, so the file itself is the state and each query reads it afresh. Enabling replaces
 * the file with an entry holding the quoted command, disabling deletes it.
 */
#include "ZDesktop/AutostartEntry.h"

#include "ZTools/FileWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Keeps the name to one visible file in the folder: "../My App" becomes ".._My_App" and then
// "_My_App", and a name of dots alone gives "App". Different names can share a file, as "My App"
// and "My_App" do.
QString safeFileName(const QString& name)
{
    QString result;
    for (const QChar c : name)
        result += (c.isLetterOrNumber() && c.unicode() < 128) || c == '.' || c == '-' || c == '_' ? c : QChar('_');
    while (result.startsWith('.'))
        result.remove(0, 1);
    return result.isEmpty() ? QStringLiteral("App") : result;
}

bool hasControlCharacters(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// The value of `key` in the [Desktop Entry] group, string escapes undone.
QString entryValue(const QString& contents, const QString& key)
{
    bool inEntry = false;
    const QStringList lines = contents.split('\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith('[')) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(key))
            continue;
        const QString rest = line.mid(key.size()).trimmed();
        // The prefix test alone would let a longer key such as "ExecFoo" pass for "Exec".
        if (!rest.startsWith('='))
            continue;
        const QString value = rest.mid(1).trimmed();
        QString unescaped;
        for (int i = 0; i < value.size(); ++i) {
            if (value[i] == '\\' && i + 1 < value.size()) {
                const QChar next = value[++i];
                unescaped += next == 's'   ? QChar(' ')
                             : next == 'n' ? QChar('\n')
                             : next == 't' ? QChar('\t')
                             : next == 'r' ? QChar('\r')
                                           : next;
            } else {
                unescaped += value[i];
            }
        }
        return unescaped;
    }
    return QString();
}

} // namespace

AutostartEntry::AutostartEntry(const QString& name)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    m_filePath = folder + QStringLiteral("/autostart/") + safeFileName(name) + QStringLiteral(".desktop");
}

bool AutostartEntry::isEnabled() const
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString contents = QString::fromUtf8(file.read(1 << 20));
    // Without a Hidden key the value is a null string, which differs from "true", so the Exec line
    // decides.
    if (entryValue(contents, QStringLiteral("Hidden")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return false;
    return !entryValue(contents, QStringLiteral("Exec")).isEmpty();
}

bool AutostartEntry::enable(const QString& program, QString* error) const
{
    // execValue() does not escape line breaks, so one in the path would split the Exec line and
    // could add keys of its own.
    if (program.isEmpty() || hasControlCharacters(program) || !QFileInfo(program).isAbsolute())
        return false;
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        return false;
    const QString name = QFileInfo(m_filePath).completeBaseName();
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=")
                          + name + QStringLiteral("\nExec=") + execValue(program)
                          + QStringLiteral("\nTerminal=false\n"
                                           "X-GNOME-Autostart-enabled=true\n");
    ZTools::FileReplacement file(m_filePath);
    if (file.open() && file.write(entry.toUtf8()) && file.commit())
        return true;
    if (error)
        *error = file.failureText();
    return false;
}

bool AutostartEntry::disable() const
{
    // A file that is already absent counts as success.
    return !QFile::exists(m_filePath) || QFile::remove(m_filePath);
}

QString AutostartEntry::execValue(const QString& program)
{
    // Quoting rules of the Exec key first, then the string escapes of the file.
    QString quoted = QStringLiteral("\"");
    // For /opt/a$b this pass gives "/opt/a\$b" and the next one, for the file's own escapes,
    // "/opt/a\\$b". A percent sign is doubled because Exec would take it as the start of a field
    // code.
    for (const QChar c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    QString escaped;
    for (const QChar c : quoted) {
        if (c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}
