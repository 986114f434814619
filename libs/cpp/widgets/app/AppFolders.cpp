/*
 * Works out the program's folders as path strings and copies files into them. Each path is built
 * afresh from the home folder, QStandardPaths and the names QCoreApplication holds, so those names
 * must be set before the first call or the paths will change later. The folder methods pass their
 * result through madeIfAsked, which touches the disk only when asked to. The object itself
 * remembers just the last open and save folders, empty until startAtWorkDirectory or a setter
 * runs, and a resource prefix.
 */
#include "widgets/app/AppFolders.h"

#include "QZContext/AppContext.h"
#include "ZTools/FileReading.h"
#include "ZTools/FileWriting.h"
#include "widgets/Logging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace QZWidgets {

namespace {

// Ends in "/", so callers add none: organization "Org" and application "Notes" give "Org/Notes/".
QString organizationAndApplication()
{
    return QCoreApplication::organizationName() + "/" + QCoreApplication::applicationName() + "/";
}

// The platform's first location of a kind; when it reports none, a folder
// under the home folder, so that nothing lands in the current directory.
QString firstLocation(QStandardPaths::StandardLocation type, const QString& fallback)
{
    const QStringList locations = QStandardPaths::standardLocations(type);
    return locations.isEmpty() ? fallback : locations.first();
}

// The result of mkpath is not passed on: the path comes back even when the folder could not be
// made, so a returned path does not prove that the folder exists.
QString madeIfAsked(const QString& path, bool create)
{
    if (create)
        QDir().mkpath(path);
    return path;
}

} // namespace

// The closing "/" matters to the methods below, which append "Support", "Data" or "Caches"
// directly to this path for their fallbacks.
QString AppFolders::workDirectory(bool create) const
{
    return madeIfAsked(QDir::homePath() + "/" + QCoreApplication::applicationName() + "/", create);
}

QString AppFolders::downloadsDirectory(bool create) const
{
    // Downloads share the work folder, so noneExists and dumpDirectories list the same path under
    // both names.
    return workDirectory(create);
}

QString AppFolders::supportDirectory(bool create) const
{
    // This platform location already contains the organization and application names, so they are
    // not appended. No closing "/" is added either, unlike in dataDirectory; code that joins a
    // file name must supply it.
    const QString path = firstLocation(QStandardPaths::AppDataLocation, workDirectory() + "Support");
    return madeIfAsked(path, create);
}

QString AppFolders::dataDirectory(bool create) const
{
    const QString path = firstLocation(QStandardPaths::AppLocalDataLocation, workDirectory() + "Data");
    return madeIfAsked(path + "/", create);
}

QString AppFolders::documentsDirectory(bool create) const
{
    // The documents folder is shared by all programs, hence the subfolder with the organization
    // and application names. Pictures, music and movies are handled the same way.
    const QString base = firstLocation(QStandardPaths::DocumentsLocation, QDir::homePath());
    return madeIfAsked(base + "/" + organizationAndApplication(), create);
}

QString AppFolders::cachesDirectory(bool create) const
{
    const QString path = firstLocation(QStandardPaths::CacheLocation, workDirectory() + "Caches");
    return madeIfAsked(path, create);
}

QString AppFolders::picturesDirectory(bool create) const
{
    const QString base = firstLocation(QStandardPaths::PicturesLocation, QDir::homePath());
    return madeIfAsked(base + "/" + organizationAndApplication(), create);
}

QString AppFolders::musicDirectory(bool create) const
{
    const QString base = firstLocation(QStandardPaths::MusicLocation, QDir::homePath());
    return madeIfAsked(base + "/" + organizationAndApplication(), create);
}

QString AppFolders::moviesDirectory(bool create) const
{
    const QString base = firstLocation(QStandardPaths::MoviesLocation, QDir::homePath());
    return madeIfAsked(base + "/" + organizationAndApplication(), create);
}

// Gives a meaningful answer only before something makes a folder: after startAtWorkDirectory has
// made the work folder the result is false.
bool AppFolders::noneExists() const
{
    const QStringList folders = {
        supportDirectory(),  documentsDirectory(), cachesDirectory(), dataDirectory(),      workDirectory(),
        picturesDirectory(), musicDirectory(),     moviesDirectory(), downloadsDirectory(),
    };
    bool none = true;
    // The loop does not stop at the first hit, so that every folder gets its debug message. A
    // missing folder has no birth time and ends in an empty text.
    for (int i = 0; i < folders.size(); ++i) {
        const QFileInfo info(folders.at(i));
        qCDebug(lcWidgets).noquote() << QString("!F%1:").arg(i + 1) + info.absoluteFilePath() + "!!!"
                                            + (info.exists() ? "true" : "false") + "!!!" + info.birthTime().toString();
        if (info.exists())
            none = false;
    }
    return none;
}

void AppFolders::dumpDirectories() const
{
    qCDebug(lcWidgets).noquote() << "supportDirectory:" << supportDirectory();
    qCDebug(lcWidgets).noquote() << "dataDirectory:" << dataDirectory();
    qCDebug(lcWidgets).noquote() << "cachesDirectory:" << cachesDirectory();
    qCDebug(lcWidgets).noquote() << "documentsDirectory:" << documentsDirectory();
    qCDebug(lcWidgets).noquote() << "workDirectory:" << workDirectory();
    qCDebug(lcWidgets).noquote() << "picturesDirectory:" << picturesDirectory();
    qCDebug(lcWidgets).noquote() << "musicDirectory:" << musicDirectory();
    qCDebug(lcWidgets).noquote() << "moviesDirectory:" << moviesDirectory();
    qCDebug(lcWidgets).noquote() << "downloadsDirectory:" << downloadsDirectory();
}

void AppFolders::startAtWorkDirectory()
{
    m_lastSaveDirectory = workDirectory(true);
    m_lastOpenDirectory = m_lastSaveDirectory;
}

// Expects the path of a file, as the last part is cut off: "/a/b/c.txt" gives "/a/b", but the
// folder "/a/b" would give "/a".
void AppFolders::setLastOpenDirectory(const QString& filePath)
{
    m_lastOpenDirectory = QFileInfo(filePath).absolutePath();
}

void AppFolders::setLastSaveDirectory(const QString& filePath)
{
    m_lastSaveDirectory = QFileInfo(filePath).absolutePath();
}

QString AppFolders::resourcesDirectory() const
{
    return QZContext::AppContext::resourcesDirectory();
}

bool AppFolders::copyFileToFolder(const QString& source, const QString& folder, const QString& name)
{
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    const QString target = folder + QLatin1Char('/') + (name.isEmpty() ? QFileInfo(source).fileName() : name);
    // True means that a file of that name is there, not that it matches the source: the source is
    // not even looked at, so a newer one does not replace an older copy.
    if (QFileInfo::exists(target))
        return true;

    QByteArray bytes;
    QString why;
    // The whole file is held in memory between reading and writing, which the size limit keeps
    // within bounds. On failure the target is not touched, though the folder may already have been
    // made.
    if (!ZTools::readFileWhole(source, MaximumCopySize, &bytes, &why)) {
        qCDebug(lcWidgets).noquote() << why;
        return false;
    }
    // Written whole or not at all: a half-written copy would pass for done.
    return ZTools::writeFileWhole(target, bytes);
}

bool AppFolders::copyFileToSupportDirectory(const QString& source, const QString& name) const
{
    return copyFileToFolder(source, supportDirectory(true), name);
}

} // namespace QZWidgets
