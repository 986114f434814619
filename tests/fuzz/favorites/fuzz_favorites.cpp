// The chord book's favourites as a hand edit or a hostile file leaves them
// in the settings store: any settings text that passes the store's check,
// read by FavoriteProgressions::load. Whatever is read is saved and read
// back unchanged, and the work follows the entries there are, whatever
// count is stored.

#include "QZContext/SettingsFile.h"
#include "QZMusicCore/chordbook/FavoriteProgressions.h"

#include "FuzzTarget.h"
#include "ScratchSettings.h"

using QZMusic::FavoriteProgressions;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return BcFuzz::ScratchSettings::prepare() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = BcFuzz::bytes(data, size);
    // The programs never read a file that fails the check.
    if (size > 64 * 1024 || !QZContext::SettingsFile::isIntact(text))
        return 0;
    const BcFuzz::ScratchSettings scratch(text);
    if (!scratch.store())
        return 0;
    const FavoriteProgressions::Map favorites = FavoriteProgressions::load();
    // One favourite per stored entry at most, and the sample.
    BC_FUZZ_CHECK(favorites.size() <= scratch.store()->allKeys().size() + 1);
    FavoriteProgressions::save(favorites);
    BC_FUZZ_CHECK(FavoriteProgressions::load() == favorites);
    return 0;
}
