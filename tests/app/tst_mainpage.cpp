/*
 * Checks the bass main page as a widget inside the test process, and the built program as a
 * process of its own. The widget tests build a page, pass it through setUpMainPage and then read
 * its menu entries, size and layout. Style sheet and service address are set once, before the
 * first test. The shop addresses outlive a single page, so the menu test puts the earlier ones
 * back when it is done.
 */
#include "QZMusic/notefinder/BassCleforaMainPage.h"
#include "QZMusic/notefinder/CleforaBase.h"
#include "QZMusic/shops/ShopAddresses.h"
#include "widgets/promo/PromoMenuBar.h"
#include "widgets/social/MakerInfo.h"

#include "MainPageSetup.h"
#include "MenuEffect.h"
#include "StyleSheet.h"

#include <QLoggingCategory>
#include <QProcess>

using BcTest::shellApp;

class TestMainPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules("default.debug=false");
        qApp->setStyleSheet(styleSheetText());
        QZWidgets::MakerInfo::setServiceAddress("http://127.0.0.1:8765");
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void moreMenuOffersTheMakersBassApplicationsThenTheShop()
    {
        // A store and an encyclopedia to point at: without their hosts the
        // shop's entries are left out.
        QZMusic::ShopAddresses shops;
        shops.setStorefront(QZMusic::Storefront::Default, "shop.test", "id-20");
        shops.setEncyclopediaHost(QZMusic::Encyclopedia::English, "wiki.test");
        // Set before the page is built, since the menu's shop entries depend on the current
        // addresses. The returned value goes back into setCurrent at the end.
        const QZMusic::ShopAddresses built = QZMusic::ShopAddresses::setCurrent(shops);
        QZMusic::BassCleforaMainPage page;
        setUpMainPage(page);
        const QList<QAction*> actions = page.menuBar()->moreMenuActions();
        const QStringList texts = BcTest::menuTexts(actions);
        QCOMPARE(texts.mid(0, 4),
                 (QStringList{"Tune your bass guitar by ear or by microphone", "Bass chords shown on real hands",
                              "Find every chord on the bass guitar", "-"}));
        // The list starts at index 20 of the whole menu, so "More Apps", at offset 3 here, is
        // action 23, whose link is checked below.
        QCOMPARE(texts.mid(20), (QStringList{"A beautiful clock for your desktop", "-", "-", "More Apps", "-", "-",
                                             "Must Have", "Nice to Have", "Read", "Hear", "See", "-", "Wikipedia"}));
        QCOMPARE(BcTest::effectOf(actions.at(0), false),
                 QString("link https://127.0.0.1:8765/apps/crosspromo.php?appname=sonaryxbasstuner"));
        QCOMPARE(BcTest::effectOf(actions.at(23), false), QString("link ms-windows-store://publisher/?name=Lumetra"));

        // A second set-up of the shop adds nothing.
        page.createShop();
        // Compares the action objects themselves, not only their texts, so entries rebuilt with
        // the same wording do not count as unchanged.
        QCOMPARE(page.menuBar()->moreMenuActions(), actions);
        QZMusic::ShopAddresses::setCurrent(built);
    }

    void pageIsTheSizeAndTitleOfTheWindow()
    {
        QZMusic::BassCleforaMainPage page;
        setUpMainPage(page);
        QCOMPARE(page.minimumSize(), QSize(800, 600));
        QCOMPARE(page.windowTitle(), QString("BassClefora"));
        page.resize(page.minimumSize());
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The bar stays a strip over the finder.
        QVERIFY(page.menuBar()->height() < 60);
        QCOMPARE(page.noteFinder()->y(), page.menuBar()->height());
    }

    void programStartsAndLeaves()
    {
        const QString program = qEnvironmentVariable("BC_RESOURCES_DIR") + "/../BassClefora";
        QVERIFY2(QFileInfo::exists(program), qPrintable(program));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Makes the program quit by itself once its window is up; otherwise waitForFinished would
        // use up its 60 seconds and fail.
        environment.insert("BC_QUIT_WHEN_SHOWN", "1");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.start(program, QStringList());
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
};

BC_SHELL_APP_TEST_MAIN(TestMainPage)
#include "tst_mainpage.moc"
