/*
 * Checks which links the application opens and which dialogs it shows for its commands: rating,
 * sharing, mail, help and web pages. The application object and the maker's addresses are shared
 * by all tests, so init() returns them to a known state and each test changes just what it is
 * about. Links are caught by a recorder instead of being opened, and an empty text stands for
 * "nothing opened". Modal dialogs block the command that shows them, so their answers are scripted
 * before the command is called.
 */
#include "ZTools/os/OsInfo.h"
#include "widgets/about/AboutDialog.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/intro/HelpDialog.h"
#include "widgets/intro/HelpViewArea.h"
#include "widgets/social/JoinDialog.h"
#include "widgets/social/MakerInfo.h"
#include "widgets/social/TellDialog.h"

#include "DialogButtons.h"
#include "DialogScript.h"
#include "EventOrder.h"
#include "ServiceTestApp.h"
#include "TestEnvironment.h"
#include "UrlRecorder.h"

#include <QClipboard>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrlQuery>

using namespace QZWidgets;

namespace {

const QString storeLink = "ms-windows-store://pdp/?productid=9NBCLF4RA2V7";
const QString service = "http://apps.example.test/";

// Decodes fully, so an escaped "%26" comes back as "&" and can be compared with the plain text put
// into the mail.
QString queryValue(const QUrl& url, const QString& key)
{
    return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
}

// The one link the action opened, or an empty text when it opened none.
template<typename Action>
QString openedBy(Action action)
{
    // Created before the action runs, so that it catches what the action opens. More than one link
    // gives a marker that no data row expects, so a double opening fails the test.
    BcTest::UrlRecorder links;
    action();
    if (links.urls.size() > 1)
        return "<several links>";
    return links.urls.isEmpty() ? QString() : links.urls.first().toString();
}

// Finds the first visible help dialog, or null. Dialogs that were closed but still exist are
// passed over. A dialog with a parent is still a top-level widget, so it is found here as well.
QWidget* visibleIntro()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<HelpDialog*>(widget) && widget->isVisible())
            return widget;
    return nullptr;
}

} // namespace

class TestAppLinks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The contact mail puts this version into its subject, which contactMail() compares as a
        // whole.
        QCoreApplication::setApplicationVersion("1.8.2");
        testApp()->language(); // the translations manager picks its language once
    }

    void init()
    {
        // Every value set here is one that some test changes. Without the reset a page address or
        // language left by one test would decide which link the next one sees.
        ServiceTestApp* app = testApp();
        app->setIndependentBuild(false);
        app->promoted = false;
        app->setLanguage("en");
        app->setExtraLanguages({});
        app->setAppPageUrl(QString());
        app->setPrivacyPolicyUrl(QString());
        app->setPromotedAppUrl(QString());
        app->setLongShareText(QString());
        app->setMainWidget(nullptr);
        MakerInfo::setServiceAddress(service);
        MakerInfo::setAddress(MakerInfo::WebAddress, "https://www.lumetra.example");
        MakerInfo::setAddress(MakerInfo::SiteName, "www.lumetra");
        // The mail tests expect a link to be opened, which takes a mail program; one test switches
        // this off for itself.
        BcTest::setMailProgram(true);
        MakerInfo::setAddress(MakerInfo::ContactMail, "support@lumetra.example");
    }

    void storeProductLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("expected");
        QTest::newRow("slug") << "bassclefora" << storeLink;
        QTest::newRow("slug and slash") << "bassclefora/" << storeLink;
        QTest::newRow("capitals") << "BassClefora" << storeLink;
        QTest::newRow("page address") << "http://www.lumetra.org/bassclefora" << storeLink;
        QTest::newRow("page address and slash") << "http://www.lumetra.org/bassclefora/" << storeLink;
        QTest::newRow("two slashes") << "bassclefora//"
                                     << "";
        QTest::newRow("unknown slug") << "guitarclefora"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void storeProductLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, expected);
        QCOMPARE(testApp()->storeProductUrl(link), expected);
    }

    void storeIdsHaveTheStoresForm()
    {
        App* app = testApp();
        QCOMPARE(app->storeId(), QString("9NBCLF4RA2V7"));
        QCOMPARE(app->storeIdFor("unknown"), QString());
        // A nine followed by eleven capitals or digits, twelve characters in all, as in
        // "9NBCLF4RA2V7". The anchors at both ends rule out anything longer.
        const QRegularExpression form("^9[A-Z0-9]{11}$");
        for (const QString& id : app->storeIds())
            QVERIFY2(form.match(id).hasMatch(), qPrintable(id));
    }

    void rating_data()
    {
        QTest::addColumn<bool>("independent");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("serviceAddress");
        QTest::addColumn<QString>("opened");
        // A store build takes the product from the application page, so a page ending in "other"
        // matches no product and opens nothing.
        QTest::newRow("store build rates in the store") << false << "http://www.lumetra.org/bassclefora" << service
                                                        << "ms-windows-store://review/?ProductId=9NBCLF4RA2V7";
        QTest::newRow("store build, unknown product") << false << "http://www.lumetra.org/other" << service << "";
        QTest::newRow("independent build rates on the web")
            << true << "" << service << "https://apps.example.test/rate.php?appname=bassclefora";
        QTest::newRow("service without a scheme") << true << ""
                                                  << "apps.example.test"
                                                  << "https://apps.example.test/rate.php?appname=bassclefora";
        QTest::newRow("independent build, no service") << true << ""
                                                       << ""
                                                       << "";
    }
    void rating()
    {
        QFETCH(bool, independent);
        QFETCH(QString, page);
        QFETCH(QString, serviceAddress);
        QFETCH(QString, opened);
        testApp()->setIndependentBuild(independent);
        testApp()->setAppPageUrl(page);
        MakerInfo::setServiceAddress(serviceAddress);
        QCOMPARE(openedBy([] { testApp()->slotRateApp(); }), opened);
    }

    void shareLinks_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("page");
        QTest::newRow("en") << "en" << QStringList() << "www.lumetra"
                            << ""
                            << "http://www.lumetra.org/bassclefora";
        QTest::newRow("de") << "de" << QStringList() << "www.lumetra"
                            << ""
                            << "http://www.lumetra.de/bassclefora";
        QTest::newRow("ru") << "ru" << QStringList() << "www.lumetra"
                            << ""
                            << "http://www.lumetra.ru/bassclefora";
        QTest::newRow("fr listed") << "fr" << QStringList{"fr"} << "www.lumetra"
                                   << ""
                                   << "http://www.lumetra.fr/bassclefora";
        QTest::newRow("fr not listed") << "fr" << QStringList{"it"} << "www.lumetra"
                                       << ""
                                       << "http://www.lumetra.org/bassclefora";
        // A given page name takes the place of the application's name in lower case.
        QTest::newRow("page name") << "en" << QStringList() << "www.lumetra"
                                   << "notes"
                                   << "http://www.lumetra.org/notes";
        QTest::newRow("no site") << "de" << QStringList() << ""
                                 << ""
                                 << "";
    }
    void shareLinks()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, extra);
        QFETCH(QString, site);
        QFETCH(QString, pageName);
        QFETCH(QString, page);
        App* app = testApp();
        app->setLanguage(language);
        app->setExtraLanguages(extra);
        MakerInfo::setAddress(MakerInfo::SiteName, site);
        // Seeded with marker texts to tell a link that was rewritten from one that was left alone.
        // The first two have to change even without a site, where they become empty; the other two
        // have to keep their texts.
        app->setFacebookShareUrl("old");
        app->setTwitterShareUrl("old");
        app->setVKontakteShareUrl("vk kept");
        app->setExtraShareUrl("fourth kept");
        app->setupShareUrls(pageName);
        QCOMPARE(app->appPageUrl(), page);
        QCOMPARE(app->facebookShareUrl(), page.isEmpty() ? "" : "https://www.facebook.com/sharer.php?u=" + page);
        QCOMPARE(app->twitterShareUrl(), page.isEmpty() ? "" : "https://twitter.com/home?status=" + page);
        QCOMPARE(app->vkontakteShareUrl(), QString("vk kept"));
        QCOMPARE(app->extraShareUrl(), QString("fourth kept"));
    }

    void socialPageLinks()
    {
        App* app = testApp();
        // The closing slash must not be doubled when "apps/" is added.
        MakerInfo::setAddress(MakerInfo::WebAddress, "https://www.lumetra.example/");
        app->setupSocialPageUrls("");
        const QString apps = "https://www.lumetra.example/apps/";
        QCOMPARE(app->appPageUrl(), apps + "bassclefora");
        // The name appears twice, as the folder and as the start of the script's name:
        // "apps/bassclefora/bassclefora" and "facebook.php" give
        // "apps/bassclefora/basscleforafacebook.php".
        QCOMPARE(app->facebookShareUrl(), apps + "bassclefora/bassclefora" + "facebook.php");
        QCOMPARE(app->twitterShareUrl(), apps + "bassclefora/bassclefora" + "twitter.php");
        QCOMPARE(app->vkontakteShareUrl(), apps + "bassclefora/bassclefora" + "vkontakte.php");

        // Without a web address there is nothing to build on, so the links set above are emptied
        // again, even though a page name is given.
        MakerInfo::setAddress(MakerInfo::WebAddress, QString());
        app->setupSocialPageUrls("notes");
        QVERIFY(app->appPageUrl().isEmpty());
        QVERIFY(app->facebookShareUrl().isEmpty());
        QVERIFY(app->vkontakteShareUrl().isEmpty());
    }

    void contactMail_data()
    {
        QTest::addColumn<bool>("independent");
        QTest::addColumn<QString>("system");
        // The system part holds the system's name, the language and an "I" for an independent
        // build. In a store build the letter is missing but the blank before it stays, so the
        // expected text ends in a blank.
        QTest::newRow("store build") << false << OsInfo::systemName() + " en ";
        QTest::newRow("independent build") << true << OsInfo::systemName() + " en I";
    }
    void contactMail()
    {
        QFETCH(bool, independent);
        QFETCH(QString, system);
        testApp()->setIndependentBuild(independent);
        QCOMPARE(testApp()->osName(), OsInfo::systemName());
        BcTest::UrlRecorder links;
        testApp()->slotContactUs();
        QCOMPARE(links.urls.size(), 1);
        const QUrl mail = links.urls.first();
        QCOMPARE(mail.scheme(), QString("mailto"));
        QCOMPARE(mail.path(), QString("support@lumetra.example"));
        QCOMPARE(queryValue(mail, "subject"), "Contact (BassClefora 1.8.2) " + system);
        // The mail has a body field that is present but empty. Reading the value alone could not
        // tell this from a missing field.
        QVERIFY(QUrlQuery(mail).hasQueryItem("body"));
        QVERIFY(queryValue(mail, "body").isEmpty());

        // Without a contact address nothing opens, although a mail program is set up.
        MakerInfo::setAddress(MakerInfo::ContactMail, QString());
        QCOMPARE(openedBy([] { testApp()->slotContactUs(); }), QString());
    }

    void tellFriendMail_data()
    {
        QTest::addColumn<bool>("independent");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("body");
        // The text is full of characters that mean something in a link: "&", "#", "?", a lone "%"
        // and quotes. It has to come out of the mail link unchanged.
        const QString text = "Read notes & more: #1 \"Bass Clefora\" 100% ?fast";
        // The rows follow the order of choice. The application page wins when there is one.
        // Otherwise an independent build uses the makers' site with the name added, and a store
        // build uses the store link even though a site is set.
        QTest::newRow("application page")
            << true << "http://www.lumetra.org/bassclefora"
            << "https://www.lumetra.example" << text + " - http://www.lumetra.org/bassclefora";
        QTest::newRow("makers' site") << true << ""
                                      << "https://www.lumetra.example/"
                                      << text + " - https://www.lumetra.example/bassclefora";
        QTest::newRow("store product") << false << ""
                                       << "https://www.lumetra.example" << text + " - " + storeLink;
        // With nothing to link to, the separator " - " is left out as well.
        QTest::newRow("no link at all") << true << ""
                                        << "" << text;
    }
    void tellFriendMail()
    {
        QFETCH(bool, independent);
        QFETCH(QString, page);
        QFETCH(QString, site);
        QFETCH(QString, body);
        testApp()->setIndependentBuild(independent);
        testApp()->setAppPageUrl(page);
        testApp()->setLongShareText("Read notes & more: #1 \"Bass Clefora\" 100% ?fast");
        MakerInfo::setAddress(MakerInfo::WebAddress, site);
        BcTest::UrlRecorder links;
        testApp()->slotTellFriend();
        QCOMPARE(links.urls.size(), 1);
        const QUrl mail = links.urls.first();
        QCOMPARE(mail.scheme(), QString("mailto"));
        QVERIFY(mail.path().isEmpty());
        // "&" and "#" in the text neither end the body nor start a fragment.
        QVERIFY(!mail.hasFragment());
        // Exactly subject and body. An "&" that was not escaped would cut the text after "Read
        // notes " and add a third item.
        QCOMPARE(QUrlQuery(mail).queryItems().size(), 2);
        QCOMPARE(queryValue(mail, "subject"), QString("Check out the cool BassClefora app!"));
        QCOMPARE(queryValue(mail, "body"), body);
    }

    // init() clears the long share text, so the application's name takes its place in front of the
    // link.
    void tellFriendFallsBackToTheApplicationName()
    {
        testApp()->setAppPageUrl("http://www.lumetra.org/bassclefora");
        BcTest::UrlRecorder links;
        testApp()->slotTellFriend();
        QCOMPARE(queryValue(links.urls.value(0), "body"), QString("BassClefora - http://www.lumetra.org/bassclefora"));
    }

    // Without a mail program a mail link opens nothing: the message goes to
    // the clipboard instead, and a box says so.
    void tellFriendWithoutAMailProgram()
    {
        BcTest::setMailProgram(false);
        testApp()->setAppPageUrl("http://www.lumetra.org/bassclefora");
        // Emptied first, so that a text left on the clipboard cannot pass for the message.
        QGuiApplication::clipboard()->clear();
        BcTest::UrlRecorder links;
        BcTest::DialogScript dialogs;
        // Has to be scripted ahead of the command, because the box is modal and the command does
        // not return until it is answered.
        dialogs.button(QMessageBox::Ok);
        testApp()->slotTellFriend();
        QVERIFY(links.urls.isEmpty());
        const BcTest::Asked told = dialogs.lastAsked();
        QCOMPARE(told.icon, int(ZMessageBox::Information));
        QCOMPARE(told.title, QString("Tell a Friend"));
        QVERIFY2(told.text.contains("No mail program is set up on this computer."), qPrintable(told.text));
        // The clipboard holds what the mail would have: the subject, an empty line and then the
        // body.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("Check out the cool BassClefora app!\n\nBassClefora - http://www.lumetra.org/bassclefora"));
    }

    void shareDialogMailButtonMailsAFriend()
    {
        QWidget window;
        window.show();
        // init() leaves the application without a main widget, yet the dialog has to get this
        // window as its parent. That is why the window must be the active one before the command
        // runs.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        testApp()->setAppPageUrl("http://www.lumetra.org/bassclefora");
        BcTest::UrlRecorder links;
        QPointer<QWidget> shown;
        QWidget* parent = nullptr;
        bool isTellDialog = false;
        BcTest::DialogScript dialogs;
        // Runs while the dialog is open inside slotShareApp(). The dialog is gone when the command
        // returns, so its parent and type are copied into variables here and compared afterwards.
        dialogs.window("QZWidgets::TellDialog", [&](QWidget* dialog) {
            shown = dialog;
            parent = dialog->parentWidget();
            isTellDialog = qobject_cast<TellDialog*>(dialog);
            QTest::mouseClick(dialog->findChild<QPushButton*>("EmailShareButton"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>("PushButton"), Qt::LeftButton);
        });
        testApp()->slotShareApp();
        QVERIFY(isTellDialog);
        QCOMPARE(parent, &window);
        QVERIFY(!shown); // destroyed once it has run
        QCOMPARE(links.urls.size(), 1);
        QCOMPARE(links.urls.first().scheme(), QString("mailto"));
        QCOMPARE(queryValue(links.urls.first(), "body"), QString("BassClefora - http://www.lumetra.org/bassclefora"));
    }

    void joinAndAboutDialogsRunAndGo_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("join") << "slotJoin";
        QTest::newRow("about") << "slotAbout";
    }
    void joinAndAboutDialogsRunAndGo()
    {
        QFETCH(QString, command);
        QWidget window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        testApp()->setMainWidget(&window);
        QPointer<QWidget> shown;
        QWidget* parent = nullptr;
        BcTest::DialogScript dialogs;
        // The script looks for the class name together with its namespace. Escape ends the dialog
        // and lets the command return.
        dialogs.window(command == "slotJoin" ? "QZWidgets::JoinDialog" : "QZWidgets::AboutDialog",
                       [&](QWidget* dialog) {
                           shown = dialog;
                           parent = dialog->parentWidget();
                           QTest::keyClick(dialog, Qt::Key_Escape);
                       });
        // The command is called by its name from the data row; invokeMethod() returns false for a
        // slot that does not exist, which fails the test here.
        QVERIFY(QMetaObject::invokeMethod(testApp(), command.toLatin1().constData()));
        // Cleared before the checks, because a failing check leaves the function and destroys the
        // window while the application would still hold it.
        testApp()->setMainWidget(nullptr);
        QCOMPARE(parent, &window);
        QVERIFY(!shown);
        // The dialogs were children of the window, so one that was merely closed and not destroyed
        // would still be found here.
        QCOMPARE(window.findChildren<JoinDialog*>().size() + window.findChildren<AboutDialog*>().size(), 0);
    }

    void introIsMadeOnceAndReused()
    {
        QWidget window;
        testApp()->setMainWidget(&window);
        testApp()->setIntroSlides({"/slides/a.jpg", "/slides/b.jpg", "/slides/c.jpg"});
        testApp()->setIntroVideoUrl("https://www.youtube.com/watch?v=abc");
        testApp()->slotHelp();
        // Changed between the two calls on purpose. The second call reuses the dialog made by the
        // first, so it still has three slides and not one.
        testApp()->setIntroSlides({"/slides/d.jpg"});
        testApp()->slotHelp();
        // init() does not touch the video address, so it is cleared here for the tests that
        // follow.
        testApp()->setIntroVideoUrl(QString());
        const QList<HelpDialog*> dialogs = window.findChildren<HelpDialog*>();
        QCOMPARE(dialogs.size(), 1);
        HelpDialog* intro = dialogs.first();
        QVERIFY(intro->isVisible());
        // Not being modal is what lets slotHelp() return at once, so that it can be called twice
        // in a row.
        QVERIFY(!intro->isModal());
        QCOMPARE(intro->viewArea()->slideCount(), 3);
        QCOMPARE(intro->videoLink(), QString("https://www.youtube.com/watch?v=abc"));
        intro->close();
        testApp()->setMainWidget(nullptr);
    }

    void introIsScheduledUnlessSkipped()
    {
        testApp()->setSettingsValue("NeverShowItAgain", true);
        App::scheduleIntro();
        // Past the time the intro would have been shown at.
        QVERIFY(BcTest::waitPastTimers(500));
        QVERIFY(!visibleIntro());

        testApp()->setSettingsValue("NeverShowItAgain", false);
        App::scheduleIntro();
        // Scheduling must not show the intro straight away. It appears later from the event loop,
        // so the next line keeps processing events for up to ten seconds.
        QVERIFY(!visibleIntro());
        QTRY_VERIFY_WITH_TIMEOUT(visibleIntro(), 10000);
        visibleIntro()->close();
    }

    void pagesOpenOnlyWhenThereIsOne_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("promoted");
        QTest::addColumn<QString>("opened");
        const QString policy = "http://www.lumetra.example/bassclefora-privacy-policy/";
        QTest::newRow("privacy policy") << "slotShowPrivacyPolicy" << policy << "" << false << policy;
        QTest::newRow("no privacy policy") << "slotShowPrivacyPolicy"
                                           << ""
                                           << "" << false << "";
        // The application page goes before the home page: with both set the first is opened,
        // without a page the second, and without either nothing.
        QTest::newRow("support: application page")
            << "slotSupportPage"
            << "http://www.lumetra.org/bassclefora"
            << "https://www.lumetra.example" << false << "http://www.lumetra.org/bassclefora";
        QTest::newRow("support: home page") << "slotSupportPage"
                                            << ""
                                            << "https://www.lumetra.example" << false << "https://www.lumetra.example";
        QTest::newRow("support: nothing") << "slotSupportPage"
                                          << ""
                                          << "" << false << "";
        QTest::newRow("promoted application") << "slotGoToPromotedApp"
                                              << "https://promo.example/app"
                                              << "" << false << "https://promo.example/app";
        // With the promotion flag set, the command opens no link even though an address is there.
        QTest::newRow("promotion stands in") << "slotGoToPromotedApp"
                                             << "https://promo.example/app"
                                             << "" << true << "";
        QTest::newRow("no promoted application") << "slotGoToPromotedApp"
                                                 << ""
                                                 << "" << false << "";
        QTest::newRow("more apps") << "slotShowMoreApps"
                                   << ""
                                   << "" << false << "ms-windows-store://publisher/?name=Lumetra";
    }
    void pagesOpenOnlyWhenThereIsOne()
    {
        QFETCH(QString, command);
        QFETCH(QString, page);
        QFETCH(QString, site);
        QFETCH(bool, promoted);
        QFETCH(QString, opened);
        // The same page goes to all three settings. Each command picks the one it uses, so a
        // single column can serve all the rows.
        testApp()->setPrivacyPolicyUrl(page);
        testApp()->setAppPageUrl(page);
        testApp()->setPromotedAppUrl(page);
        testApp()->promoted = promoted;
        MakerInfo::setAddress(MakerInfo::WebAddress, site);
        QCOMPARE(openedBy([&] { QMetaObject::invokeMethod(testApp(), command.toLatin1().constData()); }), opened);
    }

    void updateCheckOfTheBaseOnlySaysSo()
    {
        // The message is a debug message of this category, so the category has to be switched on
        // for it to arrive. An announced message that does not come fails the test, which makes
        // the message itself a requirement.
        QLoggingCategory::setFilterRules("qzwidgets.debug=true");
        QTest::ignoreMessage(QtDebugMsg, "Not implemented");
        BcTest::DialogScript dialogs;
        QCOMPARE(openedBy([] { testApp()->slotCheckUpdate(); }), QString());
        QLoggingCategory::setFilterRules("qzwidgets.debug=false");
        // The command has to do no more than print: no link, no open modal window and no question
        // asked.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(dialogs.asked().isEmpty());
    }

    void bundleIdentifier_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("identifier");
        QTest::newRow("two parts") << "lumetra.com"
                                   << "com.lumetra.BassClefora";
        QTest::newRow("three parts") << "www.lumetra.com"
                                     << "com.www.BassClefora";
        QTest::newRow("one part") << "lumetra"
                                  << "lumetra.lumetra.BassClefora";
    }
    void bundleIdentifier()
    {
        QFETCH(QString, domain);
        QFETCH(QString, identifier);
        QCoreApplication::setOrganizationDomain(domain);
        QCOMPARE(testApp()->bundleIdentifier(), identifier);
    }
};

BC_SERVICE_APP_TEST_MAIN(TestAppLinks)
#include "tst_applinks.moc"
