#include "ZTools/os/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Set by the build from the install layout; a tree that was never
// installed leaves them at the program's own folder.
#ifndef BC_INSTALLED_RESOURCES
#define BC_INSTALLED_RESOURCES "Resources"
#endif
#ifndef BC_INSTALLED_MODULES
#define BC_INSTALLED_MODULES "plugins"
#endif

namespace ZTools {

QString ProgramFiles::resourcesDirectory()
{
    return locate(QCoreApplication::applicationDirPath(), QStringLiteral("Resources"),
                  QStringLiteral(BC_INSTALLED_RESOURCES));
}

QString ProgramFiles::modulesDirectory()
{
    return locate(QCoreApplication::applicationDirPath(), QStringLiteral("plugins"),
                  QStringLiteral(BC_INSTALLED_MODULES));
}

QString ProgramFiles::locate(const QString& programFolder, const QString& besideName, const QString& installedPath)
{
    const QString beside = programFolder + QLatin1Char('/') + besideName;
    if (!QFileInfo(beside).isDir()) {
        const QString installed = QDir::cleanPath(programFolder + QLatin1Char('/') + installedPath);
        if (QFileInfo(installed).isDir())
            return installed + QLatin1Char('/');
    }
    return beside + QLatin1Char('/');
}

} // namespace ZTools
