#include "QZMusicCore/chordbook/FavoriteProgressions.h"

#include "QZContext/AppContext.h"
#include "QZMusicCore/chordbook/ChordBookIndex.h"

#include <QSettings>
#include <QVector>

#include <algorithm>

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

// The indexes of the "Favorite<i>" entries in the store, in ascending
// order; only plain decimal indexes count, as only those are ever read.
QVector<int> storedIndexes()
{
    QVector<int> indexes;
    const QSettings* store = AppContext::settings();
    if (!store)
        return indexes;
    const QString prefix = AppContext::settingsKey(QStringLiteral("Favorite"));
    for (const QString& key : store->allKeys()) {
        if (!key.startsWith(prefix))
            continue;
        const QStringRef digits = key.midRef(prefix.size());
        bool number = false;
        const int index = digits.toInt(&number);
        if (number && index >= 0 && digits == QString::number(index))
            indexes.append(index);
    }
    std::sort(indexes.begin(), indexes.end());
    return indexes;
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
    const auto insert = [&favorites](const QString& text) {
        const QPair<QString, QStringList> entry = decode(text);
        favorites.insert(entry.first, entry.second);
    };
    bool numeric = false;
    const int count = AppContext::value(CountKey, 1).toInt(&numeric);
    const int listed = numeric ? qMax(0, count) : 0;
    const QVector<int> stored = storedIndexes();

    // Every index below the count that holds nothing reads as the sample,
    // and a later index of the same name replaces an earlier one: only the
    // last empty index can matter. Walking the stored entries, not the
    // count, keeps a count of billions from taking minutes.
    int lastEmpty = listed - 1;
    for (auto it = stored.crbegin(); it != stored.crend() && lastEmpty >= 0; ++it) {
        if (*it < lastEmpty)
            break;
        if (*it == lastEmpty)
            --lastEmpty;
    }
    bool sampleRead = lastEmpty < 0;
    // Entries the count does not reach are the user's all the same, as far
    // as they follow on without a gap.
    int next = listed;
    for (const int index : stored) {
        if (!sampleRead && index > lastEmpty) {
            insert(sampleText());
            sampleRead = true;
        }
        if (index >= listed) {
            if (index != next)
                break;
            ++next;
        }
        insert(storedText(AppContext::value(entryKey(index), index < listed ? QVariant(sampleText()) : QVariant())));
    }
    if (!sampleRead)
        insert(sampleText());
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
