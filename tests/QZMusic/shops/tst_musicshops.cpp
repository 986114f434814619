/*
 * Checks the links that ten instrument shops offer against a table written out by hand.
 * expectedLinks() turns a table row into six addresses for one store and one article edition, and
 * linksOf() reads the same six from a shop in the same order, so the two lists compare directly.
 * The choice by system locale is tested in child processes, one per locale, which run
 * probeShopLinks() and report back by shop name; the catalogue is asked directly with a country.
 * The current ShopAddresses are shared by the process, so they must be set before a shop is made.
 */
#include "QZMusic/shops/BalalaikaShop.h"
#include "QZMusic/shops/BanjoShop.h"
#include "QZMusic/shops/BassShop.h"
#include "QZMusic/shops/CelloShop.h"
#include "QZMusic/shops/DombraShop.h"
#include "QZMusic/shops/GuitarShop.h"
#include "QZMusic/shops/MandolinShop.h"
#include "QZMusic/shops/PianoShop.h"
#include "QZMusic/shops/UkuleleShop.h"
#include "QZMusic/shops/ViolinShop.h"
#include "QZMusicCore/instruments/InstrumentKind.h"

#include "ChildProcess.h"
#include "TestEnvironment.h"
#include "UrlRecorder.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace QZMusic;

namespace {

// Stores in the order default, France, Switzerland/Germany/Austria, United
// Kingdom, Canada; "-" keeps the default store's link.
struct ExpectedShop
{
    // Serves as the key of the child's report and as the name InstrumentKind::find() looks up, so
    // it has to match the instrument's own name.
    const char* name;
    // Makes a new shop that the caller owns; the probe puts it into a unique_ptr at once.
    std::function<MusicShopBase*()> make;
    const char* categories; // five cells of five, "|" between cells
    const char* articles;   // English|French|German, "" none
};

const QVector<ExpectedShop>& expectedShops()
{
    static const QVector<ExpectedShop> shops = {
        {"Ukulele", [] { return new UkuleleShop; },
         "35 36 37 38 39|31 32 33 34 36|36 38 43 40 44|32 33 34 35 36|31 32 33 34 35", "/wiki/Ukulele||/wiki/Ukulele"},
        {"Guitar", [] { return new GuitarShop; }, "8 9 10 11 12|6 7 8 9 10|8 9 10 12 13|6 7 8 9 10|6 7 8 9 10",
         "/wiki/Guitar|/wiki/Guitare|/wiki/Gitarre"},
        {"Banjo", [] { return new BanjoShop; },
         "50 51 52 53 54|47 48 49 50 51|58 59 60 61 62|47 48 49 50 51|46 47 48 49 50",
         "/wiki/Banjo|/wiki/Banjo|/wiki/Banjo"},
        {"Bass", [] { return new BassShop; },
         "19 20 21 23 24|16 17 18 19 20|20 21 22 23 24|17 18 19 20 21|16 17 18 19 20",
         "/wiki/Bass_guitar|/wiki/Guitare_basse|/wiki/E-Bass"},
        {"Balalaika", [] { return new BalalaikaShop; },
         "30 31 32 33 34|26 27 28 29 30|30 31 33 32 34|27 28 29 30 31|26 27 28 29 30",
         "/wiki/Balalaika||/wiki/Balalaika"},
        {"Piano", [] { return new PianoShop; },
         "60 61 62 63 64|57 58 59 60 61|63 64 65 66 67|57 58 59 60 61|56 57 58 59 60",
         "/wiki/Piano|/wiki/Piano|/wiki/Klavier"},
        {"Mandolin", [] { return new MandolinShop; },
         "13 14 15 17 18|11 12 13 14 15|14 15 17 18 19|11 13 14 15 16|11 12 13 14 15",
         "/wiki/Mandolin|/wiki/Mandoline|/wiki/Mandoline"},
        {"Violin", [] { return new ViolinShop; }, "1 3 4 5 7|1 2 3 4 5|1 2 4 6 7|1 2 3 4 5|1 2 3 4 5",
         "/wiki/Violin|/wiki/Violon|/wiki/Violine"},
        {"Dombra", [] { return new DombraShop; },
         "45 46 47 48 49|42 43 44 45 46|50 51 - 52 -|42 43 44 45 46|41 42 43 44 45",
         "/wiki/Dombra|/wiki/Dombra|/wiki/Dombra"},
        {"Cello", [] { return new CelloShop; },
         "40 41 42 43 44|37 38 39 40 41|45 46 47 48 49|37 38 39 40 41|36 37 38 39 40",
         "/wiki/Cello|/wiki/Violoncelle|/wiki/Violoncello"},
    };
    return shops;
}

// Indexed by the Storefront value, like storeIds below and the cells of the table; reordering one
// of them alone would break the match. One host carries a port, which has to survive into the
// link.
const char* const storeHosts[] = {"shop.test", "fr.shop.test", "de.shop.test:8080", "uk.shop.test", "ca.shop.test"};
const char* const storeIds[] = {"us-20", "fr-21", "de-21", "uk-21", "ca-20"};
const char* const wikiHosts[] = {"en.wiki.test", "fr.wiki.test", "de.wiki.test"};

ShopAddresses testAddresses()
{
    ShopAddresses addresses;
    for (int store = 0; store < ShopAddresses::storefrontCount; ++store)
        addresses.setStorefront(Storefront(store), storeHosts[store], storeIds[store]);
    for (int edition = 0; edition < ShopAddresses::encyclopediaCount; ++edition)
        addresses.setEncyclopediaHost(Encyclopedia(edition), wikiHosts[edition]);
    return addresses;
}

QStringList linksOf(const MusicShopBase& shop)
{
    // The five store links come first and the article last; expectedLinks() and the mid(0, 5)
    // below depend on that order.
    return {shop.mustHaveLink(), shop.niceToHaveLink(), shop.readLink(),
            shop.hearLink(),     shop.seeLink(),        shop.wikipediaLink()};
}

// The six links of a shop for a store (index into the cells) and an
// article edition, written out from the table above.
QStringList expectedLinks(const ExpectedShop& shop, int store, int edition)
{
    const QStringList cells = QString(shop.categories).split('|');
    const QStringList chosen = cells.at(store).split(' ');
    const QStringList fallback = cells.at(0).split(' ');
    QStringList links;
    for (int entry = 0; entry < 5; ++entry) {
        // Example: the Dombra in store 2 has "50 51 - 52 -". Its third entry falls back to cell 0,
        // which gives 47, and takes host and id from store 0 as well, so the whole link is the
        // default store's and not a mixture of two.
        const bool keepDefault = chosen.at(entry) == "-";
        const int from = keepDefault ? 0 : store;
        links << QString("http://%1/%2?_encoding=UTF8&node=%3")
                     .arg(storeHosts[from], storeIds[from], keepDefault ? fallback.at(entry) : chosen.at(entry));
    }
    // split() keeps empty parts, so "/wiki/Ukulele||/wiki/Ukulele" still has three and the French
    // one is empty, which yields an empty link instead of a bare host.
    const QString article = QString(shop.articles).split('|').at(edition);
    links << (article.isEmpty() ? QString() : "http://" + QString(wikiHosts[edition]) + article);
    return links;
}

} // namespace

class TestMusicShops : public QObject
{
    Q_OBJECT
private slots:
    // Runs in a child process with the locale under test: every shop's links.
    void probeShopLinks()
    {
        BC_CHILD_PROBE_ONLY();
        // Has to precede the loop: a shop takes its addresses when it is made.
        ShopAddresses::setCurrent(testAddresses());
        for (const ExpectedShop& expected : expectedShops()) {
            std::unique_ptr<MusicShopBase> shop(expected.make());
            // Blanks can serve as separators since no link holds one; an empty link still leaves
            // its blank, so the place of each link is compared too.
            ChildProcess::report(expected.name, linksOf(*shop).join(' '));
        }
    }

    void linksFollowTheCountryOfTheSystemLocale_data()
    {
        QTest::addColumn<QString>("locale");
        // The index of the cell in the table, and below it the index of the article edition; the
        // two are separate because the United Kingdom and Canada have a store of their own but get
        // the English article.
        QTest::addColumn<int>("store");
        QTest::addColumn<int>("edition");
        // Only the country counts, whatever the language.
        QTest::newRow("United States") << "en_US.UTF-8" << 0 << 0;
        QTest::newRow("Belgium") << "nl_BE.UTF-8" << 0 << 0;
        QTest::newRow("Italy") << "it_IT.UTF-8" << 0 << 0;
        QTest::newRow("Australia") << "en_AU.UTF-8" << 0 << 0;
        QTest::newRow("no country") << "C" << 0 << 0;
        QTest::newRow("France") << "fr_FR.UTF-8" << 1 << 1;
        QTest::newRow("Germany") << "de_DE.UTF-8" << 2 << 2;
        QTest::newRow("Austria") << "de_AT.UTF-8" << 2 << 2;
        // Switzerland goes with Germany as a country, so a French-speaking Swiss user still gets
        // the German store and article.
        QTest::newRow("Switzerland, French") << "fr_CH.UTF-8" << 2 << 2;
        QTest::newRow("Switzerland, Italian") << "it_CH.UTF-8" << 2 << 2;
        QTest::newRow("United Kingdom") << "en_GB.UTF-8" << 3 << 0;
        QTest::newRow("Canada, French") << "fr_CA.UTF-8" << 4 << 0;
        QTest::newRow("Canada, English") << "en_CA.UTF-8" << 4 << 0;
    }
    void linksFollowTheCountryOfTheSystemLocale()
    {
        QFETCH(QString, locale);
        QFETCH(int, store);
        QFETCH(int, edition);
        // The locale is taken from the environment a process starts with, so each row needs a
        // fresh child. LC_ALL outranks the other locale variables, and LANGUAGE is emptied so that
        // a value inherited from the parent can't interfere.
        const ChildProcess::Result result
            = ChildProcess::run("probeShopLinks", {{"LC_ALL", locale}, {"LANG", locale}, {"LANGUAGE", ""}});
        QVERIFY2(result.ok(), result.output.constData());
        for (const ExpectedShop& shop : expectedShops())
            QCOMPARE(result[shop.name], expectedLinks(shop, store, edition).join(' '));
    }

    // The catalogue knows each shop's instrument by its one identity; an
    // instrument it has no entries for gets no links at all.
    void catalogueAnswersByInstrument()
    {
        const ShopAddresses addresses = testAddresses();
        auto six = [](const ShopLinks& l) {
            return QStringList{l.mustHave, l.niceToHave, l.read, l.hear, l.see, l.wikipedia};
        };
        for (const ExpectedShop& shop : expectedShops()) {
            const InstrumentKind* kind = InstrumentKind::find(shop.name);
            QVERIFY2(kind, shop.name);
            // The country is an argument here, so no child process is needed: France means cell 1
            // and edition 1.
            QCOMPARE(six(ShopCatalogue::links(kind->id, QLocale::France, addresses)), expectedLinks(shop, 1, 1));
        }
        // The addresses are complete here, so the emptiness comes from the catalogue having no
        // entries, not from a lacking host.
        for (InstrumentId without : {InstrumentId::Viola, InstrumentId::DoubleBass})
            QCOMPARE(six(ShopCatalogue::links(without, QLocale::Germany, addresses)),
                     QStringList({"", "", "", "", "", ""}));
    }

    void storesWithoutAHostGiveEmptyLinksThatOpenNothing()
    {
        ShopAddresses addresses;
        for (int edition = 0; edition < ShopAddresses::encyclopediaCount; ++edition)
            addresses.setEncyclopediaHost(Encyclopedia(edition), "wiki.test");
        const ShopAddresses previous = ShopAddresses::setCurrent(addresses);
        std::unique_ptr<MusicShopBase> shop(new CelloShop);
        // The shop keeps the links it was made with: the old addresses are back before linksOf()
        // reads them, and the article still has to point to wiki.test.
        ShopAddresses::setCurrent(previous);

        const QStringList links = linksOf(*shop);
        QCOMPARE(links.mid(0, 5), QStringList({"", "", "", "", ""}));
        QVERIFY2(links.last().startsWith("http://wiki.test/wiki/"), qPrintable(links.last()));

        // Opened the way the pages open links, an empty one is no address:
        // the desktop is not asked and no link handler hears of it.
        BcTest::UrlRecorder recorder;
        for (const QString& link : links.mid(0, 5)) {
            QVERIFY(!QUrl(link, QUrl::TolerantMode).isValid());
            QVERIFY(!QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode)));
        }
        QVERIFY(recorder.urls.isEmpty());

        // Neither a store nor an article without its host.
        QCOMPARE(ShopAddresses().storeLink(Storefront::Default, 19), QString());
        QCOMPARE(ShopAddresses().articleLink(Encyclopedia::German, "/wiki/E-Bass"), QString());
    }

    void buildSettingsFormWellFormedLinks()
    {
        // Store hosts are left empty unless the build names them; the
        // encyclopedia editions are the public ones unless it changes them.
        const ShopAddresses built = ShopAddresses::built();
        for (int edition = 0; edition < ShopAddresses::encyclopediaCount; ++edition) {
            const QString link = built.articleLink(Encyclopedia(edition), "/wiki/Cello");
            QVERIFY(link.isEmpty() || QUrl(link, QUrl::StrictMode).isValid());
        }
        for (int store = 0; store < ShopAddresses::storefrontCount; ++store) {
            const QString link = built.storeLink(Storefront(store), 19);
            // Link and host are empty together: a host that is set but gives no link fails here as
            // much as a link made up without a host.
            QCOMPARE(link.isEmpty(), built.storeHost(Storefront(store)).isEmpty());
            QVERIFY(link.isEmpty() || QUrl(link, QUrl::StrictMode).isValid());
        }
    }
};

BC_TEST_MAIN(TestMusicShops)
#include "tst_musicshops.moc"
