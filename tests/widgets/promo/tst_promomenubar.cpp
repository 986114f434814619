/*
 * Tests the PromoMenuBar: which buttons it shows and in what order, which entries its application
 * menu and More menu hold, and what they do when used. Tests first set up the shell application
 * and the MakerInfo addresses, then build a bar, because what it offers depends on them. Most
 * compare visible widgets by object name and x position, and menu entries by text. Effects are
 * read as strings such as "link ..." or "dialog ..." from a helper that triggers an action. init()
 * sets a common state before each test, which single tests then change.
 */
#include "widgets/appmenu/AppButton.h"
#include "widgets/promo/PromoMenuBar.h"
#include "widgets/social/MakerInfo.h"

#include "MenuEffect.h"
#include "QuitLoop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using namespace QZWidgets;
using BcTest::shellApp;

namespace {

// The bar's visible children from left to right, by object name.
QStringList shownFromLeft(PromoMenuBar& bar)
{
    // Only direct children count, not widgets inside them. The bar must be shown first: until then
    // no child is visible and the positions used for sorting are not laid out.
    QList<QWidget*> shown;
    for (QWidget* child : bar.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            shown << child;
    // Children are returned in the order they were created or stacked, which says nothing about
    // their place on screen, so they are sorted by x.
    std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    QStringList names;
    for (QWidget* widget : shown)
        names << widget->objectName();
    return names;
}

} // namespace

class TestPromoMenuBar : public QObject
{
    Q_OBJECT
private slots:
    // The shell application and MakerInfo outlive each test, so whatever a test hides or clears is
    // set again here. This state offers everything; tests that need less take it away before they
    // build their bar.
    void init()
    {
        shellApp()->setPromotionHidden(false);
        shellApp()->setIndependentBuild(true);
        shellApp()->linksUnchanged = true;
        MakerInfo::setServiceAddress("http://127.0.0.1:8765");
        // Something to share and to follow, so Share and Join are offered.
        shellApp()->setFacebookShareUrl("https://www.facebook.com/sharer.php?u=http://lumetra.org/bassclefora");
        MakerInfo::setAddress(MakerInfo::YouTubeAddress, "https://www.youtube.com/@lumetra.example");
        // A mail and a home page, so Contact Us and Support Page are offered.
        MakerInfo::setAddress(MakerInfo::ContactMail, "support@127.0.0.1");
        MakerInfo::setAddress(MakerInfo::WebAddress, "http://127.0.0.1:8765/home");
    }

    // A build with nothing to share or follow leaves out the buttons and
    // their menu entries rather than open an empty dialog.
    void shareAndJoinNeedSomethingToOffer()
    {
        // All the addresses for sharing and following are emptied, including the web address and
        // the application's page, since a single one left over could be enough to keep a button.
        // The contact mail from init() stays.
        shellApp()->setFacebookShareUrl(QString());
        shellApp()->setAppPageUrl(QString());
        MakerInfo::setAddress(MakerInfo::WebAddress, QString());
        MakerInfo::setAddress(MakerInfo::YouTubeAddress, QString());
        MakerInfo::setAddress(MakerInfo::FacebookAddress, QString());
        MakerInfo::setAddress(MakerInfo::TwitterAddress, QString());
        PromoMenuBar bar;
        bar.resize(800, 42);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(shownFromLeft(bar), (QStringList{"MoreButton", "IntroButton", "AppButton"}));
        QStringList entries;
        for (QAction* action : bar.appButtonWidget()->menu()->actions())
            if (action->isVisible())
                entries << action->text();
        QVERIFY2(!entries.contains("Share") && !entries.contains("Join Us"), qPrintable(entries.join('|')));
        // Proves that the list was really read. With an empty list the check above would pass
        // without showing anything.
        QVERIFY(entries.contains("About"));
    }

    void newBarShowsItsButtonsAndSlots()
    {
        PromoMenuBar bar;
        QCOMPARE(bar.objectName(), QString("MenuBar"));
        // The labels are declared after the bar and so destroyed before it. A widget leaves its
        // parent when it dies; in the opposite order the bar would delete these stack objects as
        // its children.
        QLabel right("right"), centre("centre");
        right.setObjectName("Right");
        centre.setObjectName("Centre");
        bar.addRightWidget(&right);
        bar.addCenterWidget(&centre);
        bar.resize(800, 42);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(shownFromLeft(bar), (QStringList{"MoreButton", "Centre", "Right", "IntroButton", "ShareButton",
                                                  "JoinButton", "AppButton"}));
        // The right slot stands immediately left of Intro; the centre is centred.
        QVERIFY(bar.introButtonWidget()->x() - (right.x() + right.width()) < 12);
        // Both gaps are measured from edge to edge: from the right side of More to the centre
        // label, and from there to the right label. If the centre starts at 300 and More ends at
        // 100, the left gap is 200. Less than 12 pixels of difference counts as centred.
        const int leftGap = centre.x() - (bar.moreButtonWidget()->x() + bar.moreButtonWidget()->width());
        const int rightGap = right.x() - (centre.x() + centre.width());
        QVERIFY2(qAbs(leftGap - rightGap) < 12, qPrintable(QString("%1 %2").arg(leftGap).arg(rightGap)));
        QVERIFY(bar.moreMenu()->actions().isEmpty());
        QCOMPARE(bar.moreButtonWidget()->menu(), bar.moreMenu());
        QCOMPARE(bar.introButtonWidget()->toolTip(), QString("Introduction"));
        QCOMPARE(bar.appButtonWidget()->toolTip(), QString("App Menu"));
        bar.hideRateButton();
        // The count stays at the seven names listed above, because the rate button is not among
        // the visible ones to begin with.
        QCOMPARE(shownFromLeft(bar).size(), 7);
        bar.setParent(nullptr);
    }

    void hiddenPromotionLeavesOnlyIntro()
    {
        // Set before the bar is built. The right slot belongs to the application and not to the
        // promotion, so it must stay along with Intro.
        shellApp()->setPromotionHidden(true);
        PromoMenuBar bar;
        QLabel right("right");
        right.setObjectName("Right");
        bar.addRightWidget(&right);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(shownFromLeft(bar), (QStringList{"Right", "IntroButton"}));
        // The application button is hidden here, but its menu still exists and can be inspected.
        // init() has given both entries something to offer, so only the hidden promotion can
        // account for their absence.
        QVERIFY(!BcTest::actionNamed(bar.appButtonWidget()->menu()->actions(), "Support Page")->isVisible());
        QVERIFY(!BcTest::actionNamed(bar.appButtonWidget()->menu()->actions(), "Share")->isVisible());
        right.setParent(nullptr);
    }

    void hidingAButtonHidesItsMenuEntry_data()
    {
        // An empty "button" means that no visible button disappears, an empty "entry" that no menu
        // entry does. The operations ending in "Button" take away the button alone, while
        // hideIntro, hideShare and hideJoin also take the menu entry.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("entry");
        QTest::newRow("intro") << "hideIntro"
                               << "IntroButton"
                               << "Intro";
        QTest::newRow("intro button") << "hideIntroButton"
                                      << "IntroButton"
                                      << "";
        QTest::newRow("share") << "hideShare"
                               << "ShareButton"
                               << "Share";
        QTest::newRow("share button") << "hideShareButton"
                                      << "ShareButton"
                                      << "";
        QTest::newRow("join") << "hideJoin"
                              << "JoinButton"
                              << "Join Us";
        QTest::newRow("join button") << "hideJoinButton"
                                     << "JoinButton"
                                     << "";
        QTest::newRow("more") << "hideMore"
                              << "MoreButton"
                              << "";
        QTest::newRow("rate") << "hideRate"
                              << ""
                              << "Rate this App";
        // Rate, More Apps and Support Page have no visible button on a new bar, so only the menu
        // entry changes.
        QTest::newRow("more apps") << "hideMoreApps"
                                   << ""
                                   << "More Apps";
        QTest::newRow("support") << "hideSupportPage"
                                 << ""
                                 << "Support Page";
    }
    void hidingAButtonHidesItsMenuEntry()
    {
        QFETCH(QString, operation);
        QFETCH(QString, button);
        QFETCH(QString, entry);
        PromoMenuBar bar;
        bar.show();
        // Taken after show(), as nothing is visible before it. The expected result is this list
        // without the one button, which also shows that no other button was touched.
        const QStringList before = shownFromLeft(bar);
        const QList<QAction*> entries = bar.appButtonWidget()->menu()->actions();
        // Evaluated only after the operation. It returns the texts of all hidden entries, so the
        // comparison below fails if an operation hides more than its own entry, or if a new bar
        // already has a hidden one.
        const auto hidden = [&entries] {
            QStringList texts;
            for (QAction* action : entries)
                if (!action->isVisible())
                    texts << action->text();
            return texts;
        };
        // Data rows can hold a name more easily than a member function pointer, so names are
        // mapped here. A row with a name not in the map makes at() throw instead of passing
        // unnoticed.
        const std::map<QString, void (PromoMenuBar::*)()> operations = {
            {"hideIntro", &PromoMenuBar::hideIntro},       {"hideIntroButton", &PromoMenuBar::hideIntroButton},
            {"hideShare", &PromoMenuBar::hideShare},       {"hideShareButton", &PromoMenuBar::hideShareButton},
            {"hideJoin", &PromoMenuBar::hideJoin},         {"hideJoinButton", &PromoMenuBar::hideJoinButton},
            {"hideMore", &PromoMenuBar::hideMore},         {"hideRate", &PromoMenuBar::hideRate},
            {"hideMoreApps", &PromoMenuBar::hideMoreApps}, {"hideSupportPage", &PromoMenuBar::hideSupportPage},
        };
        (bar.*operations.at(operation))();
        QStringList expected = before;
        // For an empty name this removes nothing, as the visible buttons all have object names.
        expected.removeAll(button);
        QCOMPARE(shownFromLeft(bar), expected);
        QCOMPARE(hidden(), entry.isEmpty() ? QStringList() : QStringList{entry});
    }

    void buttonsRunTheApplicationsCommands_data()
    {
        // "modal" is true for the rows that open a dialog and false for those that open a link or
        // send a signal. It is passed on to the helper that observes the effect.
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QString>("effect");
        QTest::newRow("intro") << "IntroButton" << false << "intro";
        QTest::newRow("share") << "ShareButton" << true << "dialog QZWidgets::TellDialog";
        QTest::newRow("join") << "JoinButton" << true << "dialog QZWidgets::JoinDialog";
        QTest::newRow("rate") << "RateButton" << false << "link https://127.0.0.1:8765/rate.php?appname=bassclefora";
        QTest::newRow("more apps") << "MoreAppsButton" << false << "link ms-windows-store://publisher/?name=Lumetra";
    }
    void buttonsRunTheApplicationsCommands()
    {
        QFETCH(QString, button);
        QFETCH(bool, modal);
        QFETCH(QString, effect);
        PromoMenuBar bar;
        auto* pushButton = bar.findChild<QPushButton*>(button);
        QVERIFY(pushButton);
        QVERIFY(pushButton->isFlat());
        // The hidden ones are clicked through their signal.
        QAction click;
        // The helper triggers a QAction, so this one passes the trigger on to the button's
        // click(). Unlike a simulated mouse click this also works for a button that is not
        // visible, as long as it is enabled.
        connect(&click, &QAction::triggered, pushButton, &QPushButton::click);
        QCOMPARE(BcTest::effectOf(&click, modal), effect);
    }

    void quitEndsTheLoopOrAsksTheOwner_data()
    {
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("quits the application") << false;
        QTest::newRow("asks the owner") << true;
    }
    void quitEndsTheLoopOrAsksTheOwner()
    {
        QFETCH(bool, bySignal);
        // The second argument decides who ends the program: with true the bar only sends quitApp
        // and leaves the rest to its owner.
        PromoMenuBar bar(nullptr, bySignal);
        QSignalSpy quitApp(&bar, &PromoMenuBar::quitApp);
        QAction* quit = BcTest::actionNamed(bar.appButtonWidget()->menu()->actions(), "Quit");
        const int code = BcTest::loopCodeAfter(quit, &bar, &PromoMenuBar::quitApp);
        // The exit code tells the two ways apart: 0 when the entry quits the application itself,
        // 42 when the loop ends through the bar's signal. The count below confirms that the signal
        // is not sent in the first case.
        QCOMPARE(code, bySignal ? 42 : 0);
        QCOMPARE(quitApp.count(), bySignal ? 1 : 0);
    }

    void linkEntriesOpenWhatTheStoreHookMakesOfThem()
    {
        // Lets the application's hook translate links. An address it has no store page for gives
        // no entry at all, while the application's own address becomes a link to its product page.
        shellApp()->linksUnchanged = false;
        PromoMenuBar bar;
        bar.addMoreMenuLink(QPixmap(), "Unknown", "http://127.0.0.1:8765/otherapp");
        QVERIFY(bar.moreMenuActions().isEmpty());
        bar.addMoreMenuLink(QPixmap(":/appicon.png"), "Ours", "http://127.0.0.1:8765/bassclefora");
        QCOMPARE(BcTest::menuTexts(bar.moreMenuActions()), QStringList{"Ours"});
        QVERIFY(!bar.moreMenuActions().first()->icon().isNull());
        QCOMPARE(BcTest::effectOf(bar.moreMenuActions().first(), false),
                 QString("link ms-windows-store://pdp/?productid=9NBCLF4RA2V7"));

        // The store-page form of an application store link.
        shellApp()->linksUnchanged = true;
        bar.addStoreAppLink(QPixmap(), "Store", "BassClefora", "id123");
        // last() is the entry just added; "Ours" still stands before it.
        QCOMPARE(BcTest::effectOf(bar.moreMenuActions().last(), false),
                 "link " + PromoMenuBar::storeAppLink("BassClefora", "id123"));
        // The name is put in lower case and the id is kept: "BassClefora" and "id123" give
        // "/app/bassclefora/id123". Only the end is compared, which leaves the host open.
        QVERIFY(PromoMenuBar::storeAppLink("BassClefora", "id123").endsWith("/app/bassclefora/id123?ls=1&mt=12"));
    }

    void separatorsAndActionsKeepTheirPlace()
    {
        PromoMenuBar bar;
        // Has no parent and is declared after the bar, so it dies first and takes itself out of
        // the menu.
        QAction own("Own", nullptr);
        bar.addMoreMenuLink(QPixmap(), "First", "http://127.0.0.1:8765/first");
        bar.addMoreMenuSeparator();
        bar.addMoreMenuAction(&own);
        bar.addMoreMenuSeparator();
        QCOMPARE(BcTest::menuTexts(bar.moreMenuActions()), (QStringList{"First", "-", "Own", "-"}));
        // Adding an action must not hand it over to the bar: a bar that became its parent would
        // claim an object it does not own.
        QCOMPARE(own.parent(), nullptr);
    }
};

BC_SHELL_APP_TEST_MAIN(TestPromoMenuBar)
#include "tst_promomenubar.moc"
