#pragma once

#include <QString>

namespace QZWidgets {

// The program's folders: the work folder in the home folder, the platform's
// standard ones, the resources beside the program and the folders last used
// in open and save dialogs. Every name is the organization and application
// name in effect at the call, as QStandardPaths reads them too, so the
// folders need no application object of the shell's.
class AppFolders
{
public:
    // Each folder; `create` makes it with its parents when missing.
    QString workDirectory(bool create = false) const;
    QString downloadsDirectory(bool create = false) const;
    QString supportDirectory(bool create = false) const;
    QString dataDirectory(bool create = false) const;
    QString documentsDirectory(bool create = false) const;
    QString cachesDirectory(bool create = false) const;
    QString picturesDirectory(bool create = false) const;
    QString musicDirectory(bool create = false) const;
    QString moviesDirectory(bool create = false) const;

    // Whether none of the nine folders exists yet; each is named in a debug
    // message, nothing is made.
    bool noneExists() const;
    // The nine folders as debug messages, none made.
    void dumpDirectories() const;

    // Both start at the work folder, which this makes.
    void startAtWorkDirectory();
    // Remember the folder of the file given.
    void setLastOpenDirectory(const QString& filePath);
    void setLastSaveDirectory(const QString& filePath);
    QString lastOpenDirectory() const { return m_lastOpenDirectory; }
    QString lastSaveDirectory() const { return m_lastSaveDirectory; }

    // The resources folder beside the program, ending in "/"
    // (QZContext::AppContext holds it).
    QString resourcesDirectory() const;
    // Compiled-in resources of a library are ":/" + prefix + path.
    QString libraryResourcePrefix() const { return m_libraryResourcePrefix; }
    void setLibraryResourcePrefix(const QString& prefix) { m_libraryResourcePrefix = prefix; }

    // Copies into `folder` (made when missing) under `name`, or the source's
    // own name when `name` is empty. A file already there is kept as it is.
    // Only a regular source of at most MaximumCopySize is copied.
    static constexpr qint64 MaximumCopySize = 256 * 1024 * 1024;
    static bool copyFileToFolder(const QString& source, const QString& folder, const QString& name = QString());
    bool copyFileToSupportDirectory(const QString& source, const QString& name = QString()) const;

private:
    QString m_lastOpenDirectory;
    QString m_lastSaveDirectory;
    QString m_libraryResourcePrefix;
};

} // namespace QZWidgets
