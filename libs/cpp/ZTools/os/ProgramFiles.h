#pragma once

#include <QString>

namespace ZTools {

// Where the program's own files are. In the build tree they sit beside the
// program (Resources/, plugins/); installed, the program is in the prefix's
// bin/ and its files in share/ and lib/. Both are found relative to the
// running executable, so an installed tree can move as a whole, and never
// from the current folder or the environment, which a stranger could point
// elsewhere.
class ProgramFiles
{
public:
    // The folder of samples, slides and licences, ending in '/'.
    static QString resourcesDirectory();
    // The folder of the modules loaded at first use, ending in '/'.
    static QString modulesDirectory();

    // The folder `besideName` in `programFolder` when it exists, else
    // `installedPath` (relative to `programFolder`) when that exists, else
    // the first: callers then name the place the files belong. Ends in '/'.
    static QString locate(const QString& programFolder, const QString& besideName, const QString& installedPath);
};

} // namespace ZTools
