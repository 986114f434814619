#include "QZMusicCore/chordbook/FavoriteProgressions.h"

#include "QZContext/AppContext.h"
#include "QZMusicCore/chordbook/ChordBookIndex.h"

#include <QSettings>

using QZContext::AppContext;

namespace QZMusic {

namespace {

const QString CountKey = QStringLiteral("FavoritesCount");

QString entryKey(int index)
{
    return QStringLiteral("Favorite%1").arg(index);
}

bool isStored(const QString& key)
{
    const QSettings* store = AppContext::settings();
    return store && store->contains(AppContext::settingsKey(key));
}

// A stored text; a value that came back as a list (an unquoted hand edit
// with commas) is joined again.
QString storedText(const QVariant& value)
{
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

} // namespace

QString FavoriteProgressions::sampleName()
{
    return QStringLiteral("Marta Lindqvist - Autumn on the Harbour");
}

QStringList FavoriteProgressions::sampleChords()
{
    static const char* const chords[10][2] = {{"B", "m"}, {"E", "m"}, {"F #", "7"}, {"A", "7"}, {"D", ""},
                                              {"D", "m"}, {"G", "m"}, {"A", "7"},   {"C", "7"}, {"F", ""}};
    QStringList texts;
    for (const auto& chord : chords)
        texts.append(ChordBookIndex::chordText(QLatin1String(chord[0]), QLatin1String(chord[1])));
    return texts;
}

QString FavoriteProgressions::sampleText()
{
    static const QString text = encode(sampleName(), sampleChords());
    return text;
}

QString FavoriteProgressions::encode(const QString& name, const QStringList& chords)
{
    return name + QLatin1Char(':') + chords.join(QLatin1Char(','));
}

QPair<QString, QStringList> FavoriteProgressions::decode(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    return qMakePair(parts.first(), parts.last().split(QLatin1Char(',')));
}

FavoriteProgressions::Map FavoriteProgressions::load()
{
    Map favorites;
    bool numeric = false;
    const int count = AppContext::value(CountKey, 1).toInt(&numeric);
    const int listed = numeric ? qMax(0, count) : 0;
    int index = 0;
    for (; index < listed; ++index) {
        const QPair<QString, QStringList> entry = decode(storedText(AppContext::value(entryKey(index), sampleText())));
        favorites.insert(entry.first, entry.second);
    }
    // Entries the count does not reach are the user's all the same.
    for (; isStored(entryKey(index)); ++index) {
        const QPair<QString, QStringList> entry = decode(storedText(AppContext::value(entryKey(index))));
        favorites.insert(entry.first, entry.second);
    }
    return favorites;
}

void FavoriteProgressions::save(const Map& favorites)
{
    AppContext::setValue(CountKey, favorites.size());
    int index = 0;
    for (auto it = favorites.cbegin(); it != favorites.cend(); ++it, ++index)
        AppContext::setValue(entryKey(index), encode(it.key(), it.value()));
    QSettings* store = AppContext::settings();
    for (; store && isStored(entryKey(index)); ++index)
        store->remove(AppContext::settingsKey(entryKey(index)));
}

FavoriteProgressions::NameCheck FavoriteProgressions::checkName(const QString& name)
{
    if (name.isEmpty())
        return NameEmpty;
    if (name.contains(QLatin1Char(':')))
        return NameHoldsColon;
    return NameAccepted;
}

} // namespace QZMusic
