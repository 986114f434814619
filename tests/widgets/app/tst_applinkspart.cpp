/*
 * Checks the links that AppLinks builds for sharing, store pages, rating and mails. Application
 * name, version and the maker's addresses live in static state, which init() sets again before
 * every test function and data row, so a test may replace an address without disturbing the next
 * one. Each test then builds its own AppLinks, feeds it page, language or build kind, and compares
 * the resulting strings exactly. Expected links contain the application name in lower case,
 * "bassclefora", while mail texts keep it as "BassClefora".
 */
#include "ZTools/os/OsInfo.h"
#include "widgets/app/AppLinks.h"
#include "widgets/social/MakerInfo.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using QZWidgets::AppLinks;
using QZWidgets::MakerInfo;

namespace {

// The product id in here is also what storeId() and the review link must yield, so the three
// expectations change together.
const QString storeLink = "ms-windows-store://pdp/?productid=9NBCLF4RA2V7";

// Full decoding lets tests compare plain text: "%26" comes back as "&". A key that is not in the
// link gives an empty string.
QString queryValue(const QString& link, const QString& key)
{
    return QUrlQuery(QUrl(link)).queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

// The links without an application object of the shell's: the language
// and the build kind are handed in, the store lookup may be replaced.
class TestAppLinksPart : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QCoreApplication::setApplicationName("BassClefora");
        QCoreApplication::setApplicationVersion("1.8.2");
        // Given with http and a trailing slash; the rating link expected further down has https
        // and a single slash before "rate.php".
        MakerInfo::setServiceAddress("http://apps.example.test/");
        MakerInfo::setAddress(MakerInfo::WebAddress, "https://www.lumetra.example");
        MakerInfo::setAddress(MakerInfo::SiteName, "www.lumetra");
        MakerInfo::setAddress(MakerInfo::ContactMail, "support@lumetra.example");
    }

    void shareLinksPerLanguageAndSite_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("ownPages");
        QTest::addColumn<QString>("site");
        // An empty page name stands for the application name in lower case, giving
        // ".../bassclefora".
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("page");
        QTest::newRow("en") << "en" << false << "www.lumetra"
                            << ""
                            << "http://www.lumetra.org/bassclefora";
        QTest::newRow("de") << "de" << false << "www.lumetra"
                            << ""
                            << "http://www.lumetra.de/bassclefora";
        QTest::newRow("ru, own pages or not") << "ru" << true << "www.lumetra"
                                              << ""
                                              << "http://www.lumetra.ru/bassclefora";
        QTest::newRow("fr with pages of its own") << "fr" << true << "www.lumetra"
                                                  << ""
                                                  << "http://www.lumetra.fr/bassclefora";
        // French depends on the flag: with own pages it gets ".fr", without them it falls back to
        // ".org". German gets ".de" even though its row passes false.
        QTest::newRow("fr without") << "fr" << false << "www.lumetra"
                                    << ""
                                    << "http://www.lumetra.org/bassclefora";
        QTest::newRow("page name") << "en" << false << "www.lumetra"
                                   << "notes"
                                   << "http://www.lumetra.org/notes";
        // Without a site name there is no page to share, and the share links must become empty
        // too.
        QTest::newRow("no site") << "de" << false << ""
                                 << ""
                                 << "";
    }
    void shareLinksPerLanguageAndSite()
    {
        QFETCH(QString, language);
        QFETCH(bool, ownPages);
        QFETCH(QString, site);
        QFETCH(QString, pageName);
        QFETCH(QString, page);
        MakerInfo::setAddress(MakerInfo::SiteName, site);
        AppLinks links;
        // Both values are set beforehand to show what setupShareUrls() touches: "old" must go even
        // when the new link is empty, and the VKontakte link must survive.
        links.setFacebookShareUrl("old");
        links.setVKontakteShareUrl("vk kept");
        links.setupShareUrls(pageName, language, ownPages);
        QCOMPARE(links.appPageUrl(), page);
        QCOMPARE(links.facebookShareUrl(), page.isEmpty() ? "" : "https://www.facebook.com/sharer.php?u=" + page);
        QCOMPARE(links.twitterShareUrl(), page.isEmpty() ? "" : "https://twitter.com/home?status=" + page);
        QCOMPARE(links.vkontakteShareUrl(), QString("vk kept"));
        // Support always needs some target, so with no page the maker's web address takes over.
        QCOMPARE(links.supportPageUrl(), page.isEmpty() ? MakerInfo::webAddress() : page);
    }

    // The store-id table answers for the product itself; rating and
    // tell-a-friend links ask the lookup the application object hands in,
    // so that its subclass may answer with web pages instead.
    void storeLinksGoThroughTheLookup_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("tellLink");
        QTest::newRow("the table") << false << "ms-windows-store://review/?ProductId=9NBCLF4RA2V7" << storeLink;
        // The echoing lookup shows what it was asked: the whole page address for rating, but only
        // the lower-case application name for tell-a-friend, because the page is empty by then.
        QTest::newRow("a lookup of its own") << true << "looked up http://www.lumetra.org/bassclefora"
                                             << "looked up bassclefora";
    }
    void storeLinksGoThroughTheLookup()
    {
        QFETCH(bool, replaced);
        QFETCH(QString, rating);
        QFETCH(QString, tellLink);
        // A default-constructed StoreLookup holds no function, which leaves the built-in table in
        // charge.
        AppLinks links(replaced ? AppLinks::StoreLookup([](const QString& link) { return "looked up " + link; })
                                : AppLinks::StoreLookup());
        // A full address in mixed case with a trailing slash still finds the "bassclefora" entry.
        // This answer stays the same when a lookup is handed in; an unknown name gives an empty
        // string.
        QCOMPARE(links.storeProductUrl("http://www.lumetra.org/BassClefora/"), storeLink);
        QCOMPARE(links.storeProductUrl("guitarclefora"), QString());
        QCOMPARE(links.storeId(), QString("9NBCLF4RA2V7"));

        links.setAppPageUrl("http://www.lumetra.org/bassclefora");
        QCOMPARE(links.ratingUrl(true), rating);
        QCOMPARE(links.ratingUrl(false), QString("https://apps.example.test/rate.php?appname=bassclefora"));

        // With no page address both variants fall back to the application name: the store build
        // through the lookup, the other one appended to the maker's web address.
        links.setAppPageUrl(QString());
        QCOMPARE(links.tellFriendLink(true), tellLink);
        QCOMPARE(links.tellFriendLink(false), QString("https://www.lumetra.example/bassclefora"));
    }

    // Subject and body are encoded, so "&", "#" and "?" in them stay text.
    void mailsCarryTheirTextsWhole()
    {
        AppLinks links;
        links.setLongShareText("Notes & more: #1 ?fast");
        links.setAppPageUrl("http://www.lumetra.org/bassclefora");
        const QString mail
            = AppLinks::mailLink(QString(), links.tellFriendSubject(), links.tellFriendBody(/*storeBuild=*/false));
        QVERIFY(mail.startsWith("mailto:?subject="));
        // An unencoded "#" would start the URL's fragment and cut the body off after "more: ".
        QVERIFY(!QUrl(mail).hasFragment());
        QCOMPARE(queryValue(mail, "subject"), QString("Check out the cool BassClefora app!"));
        QCOMPARE(queryValue(mail, "body"), QString("Notes & more: #1 ?fast - http://www.lumetra.org/bassclefora"));

        links.setLongShareText(QString());
        QCOMPARE(links.shareAppName(), QString("BassClefora"));
    }

    void contactMailNamesProgramSystemAndLanguage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("storeBuild");
        QTest::addColumn<QString>("subject");
        // The subject ends in the language and a space; only the independent build adds "I" after
        // it. The comparison is exact, so the trailing space counts.
        QTest::newRow("store build") << "support@lumetra.example" << true
                                     << "Contact (BassClefora 1.8.2) " + OsInfo::systemName() + " de ";
        QTest::newRow("independent build")
            << "support@lumetra.example" << false << "Contact (BassClefora 1.8.2) " + OsInfo::systemName() + " de I";
        QTest::newRow("no address") << "" << false << "";
    }
    void contactMailNamesProgramSystemAndLanguage()
    {
        QFETCH(QString, address);
        QFETCH(bool, storeBuild);
        QFETCH(QString, subject);
        MakerInfo::setAddress(MakerInfo::ContactMail, address);
        const QString mail = AppLinks().contactMail("de", storeBuild);
        // Without a contact address there is no link at all, unlike mailLink(), which accepts an
        // empty recipient and leaves it to the user.
        if (address.isEmpty()) {
            QCOMPARE(mail, QString());
            return;
        }
        QCOMPARE(QUrl(mail).path(), address);
        QCOMPARE(queryValue(mail, "subject"), subject);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its generated moc code has to be included after
// it.
BC_TEST_MAIN(TestAppLinksPart)
#include "tst_applinkspart.moc"
