/*
 * Tests how named chord progressions are written to the settings store and read back. The storage
 * tests either save a map and look at the raw keys with stored(), or replace the settings file
 * through editByHand() and check what load() makes of it. An entry FavoriteN holds a name, a colon
 * and the chords joined by commas, and FavoritesCount stands beside the entries. The tests share
 * the one store behind AppContext and rely on init() to empty it.
 */
#include "QZMusicCore/chordbook/FavoriteProgressions.h"

#include "ContextTestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

using QZContext::AppContext;
using QZMusic::FavoriteProgressions;

namespace {

QSettings* store()
{
    return AppContext::settings();
}

QVariant stored(const QString& key)
{
    return AppContext::value(key);
}

// Replaces the store's file with `text`, as a hand edit would.
void editByHand(const QByteArray& text)
{
    // Writes out pending changes first, such as the clear() from init(), so that the last sync()
    // cannot merge them into the new text.
    store()->sync();
    // QFile::open() does not create a missing directory.
    QDir().mkpath(QFileInfo(store()->fileName()).absolutePath());
    QFile file(store()->fileName());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    // Makes QSettings read the new file; without this, load() could still be answered from values
    // held in memory.
    store()->sync();
}

} // namespace

// The favourite progressions in the settings store: the stored form, the
// sample progression, and the user's data surviving hand edits and saves.
class TestFavoriteProgressions : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this before each test function and each data row, so no row sees entries left by
    // the one before.
    void init() { store()->clear(); }

    void storedForm()
    {
        const QString text = FavoriteProgressions::encode("Intro", {"A\nm", "E\n7"});
        QCOMPARE(text, QString("Intro:A\nm,E\n7"));
        const auto entry = FavoriteProgressions::decode(text);
        QCOMPARE(entry.first, QString("Intro"));
        QCOMPARE(entry.second, QStringList({"A\nm", "E\n7"}));
        // A name that held a colon comes back cut at it; a text without one
        // is its own name.
        QCOMPARE(FavoriteProgressions::decode("Verse: 2:D\n").first, QString("Verse"));
        // Nothing after the colon still gives one chord, the empty string, and not an empty list.
        QCOMPARE(FavoriteProgressions::decode("Solo:").second, QStringList({""}));
        QCOMPARE(FavoriteProgressions::decode("D\n,G\n").first, QString("D\n,G\n"));
    }

    void nothingStoredOffersTheSample()
    {
        const FavoriteProgressions::Map favorites = FavoriteProgressions::load();
        QCOMPARE(favorites.keys(), QStringList({FavoriteProgressions::sampleName()}));
        QCOMPARE(favorites.first(),
                 QStringList({"B\nm", "E\nm", "F #\n7", "A\n7", "D\n", "D\nm", "G\nm", "A\n7", "C\n7", "F\n"}));
        QVERIFY(FavoriteProgressions::sampleName().contains(" - "));
    }

    void roundTripInCodeUnitOrder()
    {
        FavoriteProgressions::Map favorites;
        favorites.insert("alpha", {"C\n"});
        favorites.insert("Zed", {"G\n7", "C\n"});
        favorites.insert("Rock & Roll", {"A\n"});
        FavoriteProgressions::save(favorites);
        QCOMPARE(stored("FavoritesCount").toInt(), 3);
        // Entries are numbered in the map's key order, which goes by code units: 'R' (0x52), 'Z'
        // (0x5A), 'a' (0x61), whatever the order of insertion.
        QCOMPARE(stored("Favorite0").toString(), QString("Rock & Roll:A\n"));
        QCOMPARE(stored("Favorite1").toString(), QString("Zed:G\n7,C\n"));
        QCOMPARE(stored("Favorite2").toString(), QString("alpha:C\n"));
        QCOMPARE(FavoriteProgressions::load(), favorites);
    }

    void aSavedMapLeavesNoStaleEntry()
    {
        FavoriteProgressions::Map favorites;
        for (const char* name : {"a", "b", "c"})
            favorites.insert(name, {"C\n"});
        FavoriteProgressions::save(favorites);
        favorites.remove("a");
        FavoriteProgressions::save(favorites);
        QCOMPARE(stored("FavoritesCount").toInt(), 2);
        QCOMPARE(stored("Favorite0").toString(), QString("b:C\n"));
        // The first save filled Favorite0 to Favorite2. Since load() also reads entries past the
        // count (see the row "count too small"), a leftover could bring a removed favourite back.
        // Here it would be "c" once more, which the names from load() would not reveal, so the key
        // itself is checked.
        QVERIFY(!stored("Favorite2").isValid());
        QCOMPARE(FavoriteProgressions::load().keys(), QStringList({"b", "c"}));
    }

    void countsAndHandEdits_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("names");
        // A stored count of 0 means an empty list of favourites, unlike a store without any count,
        // which offers the sample.
        QTest::newRow("count 0") << QByteArray("[BassClefora]\nFavoritesCount=0\n") << QStringList();
        QTest::newRow("count not a number")
            << QByteArray("[BassClefora]\nFavoritesCount=many\nFavorite0=\"Intro:A\\nm\"\nFavorite1=\"Outro:E\\n\"\n")
            << QStringList({"Intro", "Outro"});
        QTest::newRow("count too small") << QByteArray(
            "[BassClefora]\nFavoritesCount=1\nFavorite0=\"Intro:A\\nm\"\nFavorite1=\"Outro:E\\n\"\n")
                                         << QStringList({"Intro", "Outro"});
        // QSettings splits an unquoted value at its commas and returns a string list, so the parts
        // have to be joined again to get both chords.
        QTest::newRow("commas without quotes")
            << QByteArray("[BassClefora]\nFavoritesCount=1\nFavorite0=Intro:A\\nm,E\\n7\n") << QStringList({"Intro"});
        // The count covers Favorite1, which is missing, and the sample progression fills the gap.
        QTest::newRow("count above the entries")
            << QByteArray("[BassClefora]\nFavoritesCount=2\nFavorite0=\"Intro:A\\nm\"\n")
            << QStringList({FavoriteProgressions::sampleName(), "Intro"});
        // A count no one stores: read by the entries there are, not by
        // asking for billions of missing ones.
        QTest::newRow("count at the largest number")
            << QByteArray("[BassClefora]\nFavoritesCount=2147483647\nFavorite0=\"Intro:A\\nm\"\n"
                          "Favorite7=\"Outro:E\\n\"\nFavorite01=\"Stray:D\\n\"\n")
            << QStringList({FavoriteProgressions::sampleName(), "Intro", "Outro"});
        QTest::newRow("count past the int range") // Qt cuts it to 276447231
            << QByteArray("[BassClefora]\nFavoritesCount=99999999999999\nFavorite0=\"Intro:A\\nm\"\n")
            << QStringList({FavoriteProgressions::sampleName(), "Intro"});
        QTest::newRow("sample name stored after a gap")
            << QByteArray("[BassClefora]\nFavoritesCount=3\nFavorite0=\"Intro:A\\nm\"\n"
                          "Favorite2=\""
                          + FavoriteProgressions::sampleName().toUtf8() + ":E\\n\"\n")
            << QStringList({FavoriteProgressions::sampleName(), "Intro"});
    }
    void countsAndHandEdits()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, names);
        editByHand(file);
        const FavoriteProgressions::Map favorites = FavoriteProgressions::load();
        QStringList sorted = names;
        // load() returns its names in map order; the case-sensitive sort puts the expected ones in
        // the same order.
        sorted.sort();
        // Comparing all names also catches extra ones: "Stray" must not appear, as Favorite01 is
        // not how an index is written, while Favorite7 is read in spite of the gap before it.
        QCOMPARE(favorites.keys(), sorted);
        if (favorites.contains("Intro") && QTest::currentDataTag() == QLatin1String("commas without quotes"))
            QCOMPARE(favorites.value("Intro"), QStringList({"A\nm", "E\n7"}));
        // A stored entry after the empty index it follows replaces the sample.
        if (QTest::currentDataTag() == QLatin1String("sample name stored after a gap"))
            QCOMPARE(favorites.value(FavoriteProgressions::sampleName()), QStringList({"E\n"}));
        // Saving what was read keeps all of it.
        FavoriteProgressions::save(favorites);
        // For the row "count 0" this means that a saved empty map must read back as empty and not
        // as the sample.
        QCOMPARE(FavoriteProgressions::load(), favorites);
    }

    void namesTheFormCannotHold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("check");
        QTest::newRow("plain") << "Verse" << int(FavoriteProgressions::NameAccepted);
        // Blanks are not trimmed: only a name without characters counts as empty.
        QTest::newRow("blanks") << "   " << int(FavoriteProgressions::NameAccepted);
        QTest::newRow("ampersand and comma") << "Rock & Roll, take 2" << int(FavoriteProgressions::NameAccepted);
        QTest::newRow("empty") << "" << int(FavoriteProgressions::NameEmpty);
        // Once stored, this name would come back as "Verse", as storedForm() shows, so it is
        // turned down beforehand.
        QTest::newRow("colon") << "Verse: 2" << int(FavoriteProgressions::NameHoldsColon);
    }
    void namesTheFormCannotHold()
    {
        QFETCH(QString, name);
        QFETCH(int, check);
        QCOMPARE(int(FavoriteProgressions::checkName(name)), check);
    }
};

BC_CONTEXT_TEST_MAIN(TestFavoriteProgressions)
#include "tst_favoriteprogressions.moc"
