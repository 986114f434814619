// The chord book's favourites as a hand edit or a hostile file leaves them
// in the settings store: any settings text that passes the store's check,
// read by FavoriteProgressions::load. Whatever is read is saved and read
// back unchanged, and the work follows the entries there are, whatever
// count is stored.

#include "QZContext/AppContext.h"
#include "QZContext/SettingsFile.h"
#include "QZMusicCore/chordbook/FavoriteProgressions.h"

#include "FuzzTarget.h"

#include <QSettings>

using QZMusic::FavoriteProgressions;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BcFuzz::ensureApplication();
    QCoreApplication::setApplicationName(QStringLiteral("BassClefora"));
    return BcFuzz::scratchFolder().isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = BcFuzz::bytes(data, size);
    // The programs never read a file that fails the check.
    if (size > 64 * 1024 || !QZContext::SettingsFile::isIntact(text))
        return 0;
    // A new name each time: Qt keeps the files it has read in a cache.
    static int round = 0;
    const QString path = BcFuzz::writeScratchFile(QString::number(++round) + QStringLiteral(".conf"), text);
    if (path.isEmpty())
        return 0;
    {
        QSettings store(path, QSettings::IniFormat);
        QZContext::AppContext::setSettings(&store);
        const FavoriteProgressions::Map favorites = FavoriteProgressions::load();
        // One favourite per stored entry at most, and the sample.
        BC_FUZZ_CHECK(favorites.size() <= store.allKeys().size() + 1);
        FavoriteProgressions::save(favorites);
        BC_FUZZ_CHECK(FavoriteProgressions::load() == favorites);
        QZContext::AppContext::setSettings(nullptr);
    }
    QFile::remove(path);
    return 0;
}
