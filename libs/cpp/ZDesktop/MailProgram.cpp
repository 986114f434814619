/*
 * Looks for a usable mail handler by gathering the association lists, reading the ids each one
 * names for mail links and checking each id against the applications folders. The first id whose
 * desktop entry exists ends the search. Nothing is cached, so every call reads the files again.
 */
#include "ZDesktop/MailProgram.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>

namespace {

const QString kMailScheme = QStringLiteral("x-scheme-handler/mailto");

// The desktop ids a list names for mail links, outside "[Removed
// Associations]".
QStringList handlersIn(const QString& path)
{
    QFile file(path);
    // A list that is missing or unreadable counts as one without handlers, so the caller can try
    // every candidate path unchecked.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList ids;
    bool removed = false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other section header switches reading back on.
            removed = line == QLatin1String("[Removed Associations]");
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (removed || equals < 0 || line.left(equals).trimmed() != kMailScheme)
            continue;
        // "a.desktop;b.desktop;" gives two ids; the empty part after the last semicolon is
        // skipped.
        for (const QString& id : line.mid(equals + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            ids << id.trimmed();
    }
    return ids;
}

bool desktopEntryExists(const QString& id, const QStringList& applicationFolders)
{
    // An id is joined to a folder below, and ".." could lead out of it.
    if (id.isEmpty() || id.contains(QLatin1String("..")))
        return false;
    for (const QString& folder : applicationFolders) {
        // "vendor-mail.desktop" may also live as "vendor/mail.desktop".
        if (QFileInfo::exists(folder + QLatin1Char('/') + id)
            || QFileInfo::exists(folder + QLatin1Char('/') + QString(id).replace(QLatin1Char('-'), QLatin1Char('/'))))
            return true;
    }
    return false;
}

} // namespace

bool MailProgram::isAvailable()
{
    const QStringList applications = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    QStringList lists;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << folder + QStringLiteral("/mimeapps.list");
    // The order of the lists does not matter, as one match in any of them is enough.
    for (const QString& folder : applications)
        lists << folder + QStringLiteral("/mimeapps.list") << folder + QStringLiteral("/mimeinfo.cache");
    for (const QString& list : qAsConst(lists)) {
        for (const QString& id : handlersIn(list)) {
            if (desktopEntryExists(id, applications))
                return true;
        }
    }
    return false;
}
