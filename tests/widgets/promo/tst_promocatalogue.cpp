/*
 * Checks the table of promoted applications and the menus that PromoMenuBar builds from it. A key
 * is looked up with PromoCatalogue::find, which leaves out rows that belong to the running
 * application, as given by ownKey. The menu tests then call fillCategory on a bar and compare its
 * entries and the links they open. The results depend on state shared by the whole program: the
 * application name, the maker's service address and the shell application's link hook. init()
 * resets the last two before each test, and the ApplicationName guard restores the first.
 */
#include "widgets/promo/PromoCatalogue.h"
#include "widgets/promo/PromoMenuBar.h"
#include "widgets/social/MakerInfo.h"

#include "MenuEffect.h"

#include <QSet>

using namespace QZWidgets;
using BcTest::shellApp;

namespace {

// The address ends in a slash and uses http, while the expected page links have a single slash
// there and use https. The comparison of opened links below relies on both conversions.
const QString service = "http://127.0.0.1:8765/";
const QString page = "https://127.0.0.1:8765/apps/crosspromo.php?appname=";

// Runs with another application name and puts the real one back.
struct ApplicationName
{
    // The name is global to the process, so a guard must be alive before the catalogue or a bar is
    // asked for anything. The destructor also runs when a failed check returns early from a test,
    // which keeps the name from leaking into the next row.
    explicit ApplicationName(const QString& name) { QCoreApplication::setApplicationName(name); }
    ~ApplicationName() { QCoreApplication::setApplicationName("BassClefora"); }
};

QStringList filled(const QString& category)
{
    // A fresh bar for each call, since fillCategory appends to what is already in the menu. Only
    // texts are returned, because the bar's own actions end with it.
    PromoMenuBar bar;
    bar.fillCategory(category);
    return BcTest::menuTexts(bar.moreMenuActions());
}

// What a filled menu ends with, even when the category is unknown.
const QStringList closing = {"-", "-", "More Apps", "-"};

} // namespace

class TestPromoCatalogue : public QObject
{
    Q_OBJECT
private slots:
    // Run by Qt Test before each test function and each data row. Tests below clear the service
    // address or switch the link hook, and without this reset those changes would reach the tests
    // that follow.
    void init()
    {
        shellApp()->linksUnchanged = true;
        MakerInfo::setServiceAddress(service);
    }

    void tableIsComplete()
    {
        // The key set and the row count must both come to 42: a duplicated store key would leave
        // the set smaller. The own key "nothing" stands for an application that excludes no row,
        // so every row must be found by its key.
        const QVector<PromoCatalogue::Row>& rows = PromoCatalogue::rows();
        QCOMPARE(rows.size(), 42);
        QSet<QString> keys;
        for (const PromoCatalogue::Row& row : rows) {
            keys.insert(row.storeKey);
            QVERIFY2(!QPixmap(PromoCatalogue::iconPath(row)).isNull(), qPrintable(row.storeKey));
            QCOMPARE(QPixmap(PromoCatalogue::iconPath(row)).size(), QSize(64, 64));
            QVERIFY(!row.description.isEmpty());
            // Every row is reachable by its own store key.
            QCOMPARE(PromoCatalogue::find(row.storeKey, "nothing")->storeKey, row.storeKey);
        }
        QCOMPARE(keys.size(), 42);
    }

    void keysSelectAndOwnKeysExclude_data()
    {
        // An empty "row" means that the lookup must find nothing, because the key is unknown or
        // because the row counts as the application's own.
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("row");
        QTest::newRow("own row") << "BassClefora"
                                 << "bassclefora"
                                 << "";
        QTest::newRow("sibling note finder") << "BassClefora"
                                             << "guitarclefora"
                                             << "guitarclefora";
        QTest::newRow("keys are case-sensitive") << "BassClefora"
                                                 << "GuitarClefora"
                                                 << "";
        // A general application excludes the instrument versions of its own family: "Clefora" does
        // not offer guitarclefora. The "other family" row shows the limit, as the same application
        // still offers guitarharmodex.
        QTest::newRow("general note finder") << "Clefora"
                                             << "guitarclefora"
                                             << "";
        QTest::newRow("further general key") << "Clefora Studio"
                                             << "bassclefora"
                                             << "";
        QTest::newRow("general finder excludes itself") << "Clefora Studio"
                                                        << "clefora"
                                                        << "";
        // A "Lite" edition counts as the full application, whether the word follows a blank and
        // whatever its case, so neither spelling is offered the full guitarclefora.
        QTest::newRow("lite, blank") << "Guitar Clefora Lite"
                                     << "guitarclefora"
                                     << "";
        QTest::newRow("lite, any case") << "GuitarClefora LITE"
                                        << "guitarclefora"
                                        << "";
        QTest::newRow("other family") << "Clefora"
                                      << "guitarharmodex"
                                      << "guitarharmodex";
        QTest::newRow("general chord finder") << "Harmodex"
                                              << "bassharmodex"
                                              << "";
        // Photo books are matched by the end of the key: "mybasschords" ends in "basschords" and
        // so selects photobasschords. The own name is matched in the same way, which is why "Bass
        // Chords" is not offered that book.
        QTest::newRow("photo book by suffix") << "BassClefora"
                                              << "mybasschords"
                                              << "photobasschords";
        QTest::newRow("photo book, own suffix") << "Bass Chords"
                                                << "photobasschords"
                                                << "";
        QTest::newRow("photo book, general book") << "Chordora"
                                                  << "photobasschords"
                                                  << "";
        // Tuners are matched by text anywhere in the key: "xbasstunerx" contains "basstuner" and
        // selects sonaryxbasstuner. "Bass Tuner Pro" contains it as well once blanks and case are
        // ignored, so it excludes that row.
        QTest::newRow("tuner by contained text") << "BassClefora"
                                                 << "xbasstunerx"
                                                 << "sonaryxbasstuner";
        QTest::newRow("tuner, own text") << "Bass Tuner Pro"
                                         << "sonaryxbasstuner"
                                         << "";
        QTest::newRow("unknown") << "BassClefora"
                                 << "audioconverter"
                                 << "";
    }
    void keysSelectAndOwnKeysExclude()
    {
        QFETCH(QString, application);
        QFETCH(QString, key);
        QFETCH(QString, row);
        const PromoCatalogue::Row* found = PromoCatalogue::find(key, PromoCatalogue::ownKey(application));
        // The found pointer may be null. QString() and "" compare equal, so a lookup without a
        // result matches a row whose expected key is empty.
        QCOMPARE(found ? found->storeKey : QString(), row);

        // The bar adds that row, or nothing.
        ApplicationName name(application);
        // Built while the guard is in force: the bar takes no key of its own to exclude and must
        // work that out from the application name.
        PromoMenuBar bar;
        bar.addCatalogueEntry(key);
        QCOMPARE(bar.moreMenuActions().size(), row.isEmpty() ? 0 : 1);
    }

    void bassProgramsMenuOpensTheCrossPromotionPages()
    {
        PromoMenuBar bar;
        bar.fillCategory("bass");
        const QList<QAction*> actions = bar.moreMenuActions();
        // The order is part of the expectation: three bass entries, a separator, eight for music
        // in general and other instruments, a separator, eight photo and desktop tools, then the
        // closing part.
        QCOMPARE(BcTest::menuTexts(actions), QStringList({"Tune your bass guitar by ear or by microphone",
                                                          "Bass chords shown on real hands",
                                                          "Find every chord on the bass guitar",
                                                          "-",
                                                          "Find every chord on any instrument",
                                                          "The chord book for every instrument",
                                                          "Tune any instrument with your microphone",
                                                          "Learn to read music for any instrument",
                                                          "Find every chord on the piano keyboard",
                                                          "Find every chord on the guitar",
                                                          "Guitar chords shown on real hands",
                                                          "Piano chords shown on real hands",
                                                          "-",
                                                          "Resize all your photos in one go",
                                                          "Convert pictures between all common formats",
                                                          "Edit hundreds of photos at once",
                                                          "Make collages of your favourite photos",
                                                          "Sign your pictures with a watermark",
                                                          "Measure anything on your screen",
                                                          "Capture your screen with one click",
                                                          "A beautiful clock for your desktop"})
                                                 + closing);

        // In the same order as the texts above, so that text and link are tied together by
        // position: the first entry, the bass tuner, must open the page of sonaryxbasstuner.
        const QStringList keys
            = {"sonaryxbasstuner", "photobasschords", "bassharmodex",   "harmodex",       "chordora",
               "sonaryx",          "clefora",         "pianoharmodex",  "guitarharmodex", "photoguitarchords",
               "photopianochords", "photoresizer",    "imageconverter", "batchphoto",     "photocollage",
               "watermarker",      "screenruler",     "screencapture",  "deskclock"};
        QStringList opened;
        for (QAction* action : actions) {
            // Separators open nothing and would shift the list of links against the keys. The 19
            // keys and "More Apps" make 20 links.
            if (action->isSeparator())
                continue;
            QVERIFY(!action->icon().isNull());
            QVERIFY(action->shortcut().isEmpty());
            opened << BcTest::effectOf(action, false);
        }
        QStringList expected;
        for (const QString& key : keys)
            expected << "link " + page + key;
        // "More Apps" closes the list. It leads to the maker's page in the store and not to a page
        // of the service, so it has no catalogue key.
        expected << "link ms-windows-store://publisher/?name=Lumetra";
        QCOMPARE(opened, expected);
    }

    // Without a service address the pages of the makers' applications
    // would open nothing: their entries are left out, and "More Apps" with
    // them where the application has no page of them either.
    void withoutAServiceTheEntriesAreLeftOut()
    {
        // Cleared before the menu is filled, since entries without a link are dropped while they
        // are being added.
        MakerInfo::setServiceAddress(QString());
        QCOMPARE(PromoCatalogue::pageLink("sonaryxbasstuner"), QString());
        PromoMenuBar bar;
        bar.fillCategory("bass");
        QStringList entries;
        for (QAction* action : bar.moreMenuActions())
            if (!action->isSeparator())
                entries << action->text() + ": " + BcTest::effectOf(action, false);
        // The base application's "More Apps" opens its store's page.
        QCOMPARE(entries, QStringList{"More Apps: link ms-windows-store://publisher/?name=Lumetra"});
    }

    void theBaseStoreHookKeepsOnlyTheClosingPart()
    {
        // With the base hook the catalogue's links yield no entries, but the separators between
        // the sections are still added. The menu for "bass" is then two separators followed by the
        // closing part.
        shellApp()->linksUnchanged = false;
        QCOMPARE(filled("bass"), QStringList({"-", "-"}) + closing);
    }

    void categories_data()
    {
        // "first" holds the entries the menu must begin with, not all of it. "sameAs" names a
        // category that must give an identical menu under the same application name; empty skips
        // that comparison.
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("sameAs");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("capitalised category is unknown") << "BassClefora"
                                                         << "Bass"
                                                         << "" << QStringList(closing);
        QTest::newRow("unknown category") << "BassClefora"
                                          << "drums"
                                          << "" << QStringList(closing);
        // An empty category is worked out from the application name. "Bass Guitar Drill" names two
        // instruments, and bass must win. A name without an instrument, such as "Image Wizard",
        // gets no instrument entries and starts with the separator before the photo tools.
        QTest::newRow("empty: bass before guitar")
            << "Bass Guitar Drill"
            << ""
            << "bass" << QStringList{"Tune your bass guitar by ear or by microphone"};
        QTest::newRow("empty: no instrument") << "Image Wizard"
                                              << ""
                                              << "" << QStringList{"-", "Resize all your photos in one go"};
        QTest::newRow("violin offers the piano's list") << "Violin Drill"
                                                        << "violin"
                                                        << "piano" << QStringList{"Piano chords shown on real hands"};
        QTest::newRow("music") << "Metronomix"
                               << "music"
                               << ""
                               << QStringList{"Find every chord on any instrument",
                                              "The chord book for every instrument",
                                              "Tune any instrument with your microphone",
                                              "Learn to read music for any instrument", "-"};
        QTest::newRow("photo") << "Image Wizard"
                               << "photo"
                               << ""
                               << QStringList{"Resize all your photos in one go",
                                              "Convert pictures between all common formats",
                                              "Edit hundreds of photos at once", "-"};
        // For BatchPhoto the menu starts with the collage entry. The three entries that "Image
        // Wizard" sees first, and the separator after them, do not come before it.
        QTest::newRow("photo, batch processor itself") << "BatchPhoto"
                                                       << "photo"
                                                       << "" << QStringList{"Make collages of your favourite photos"};
    }
    void categories()
    {
        QFETCH(QString, application);
        QFETCH(QString, category);
        QFETCH(QString, sameAs);
        QFETCH(QStringList, first);
        // Must precede both calls of filled(), which read the name, and stays in force for the
        // sameAs comparison.
        ApplicationName name(application);
        const QStringList texts = filled(category);
        // Start and end are checked apart, as the middle varies with the category. For an unknown
        // category both pieces are the closing part.
        QCOMPARE(texts.mid(0, first.size()), first);
        QCOMPARE(texts.mid(texts.size() - closing.size()), closing);
        if (!sameAs.isEmpty())
            QCOMPARE(texts, filled(sameAs));
    }

    void fillingTwiceAppendsTwice()
    {
        PromoMenuBar bar;
        bar.fillCategory("bass");
        // Counted rather than written as a number, so the test holds when the catalogue grows.
        // Filling does not clear the menu or skip entries that are already there.
        const int once = bar.moreMenuActions().size();
        bar.fillCategory("bass");
        QCOMPARE(bar.moreMenuActions().size(), 2 * once);
    }
};

BC_SHELL_APP_TEST_MAIN(TestPromoCatalogue)
#include "tst_promocatalogue.moc"
