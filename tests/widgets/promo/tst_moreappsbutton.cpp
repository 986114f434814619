/*
 * Fills a MoreAppsButton's menu with links, a separator, a caller's own action and a store link,
 * then checks which entries exist, in what order, and what the first and last of them open.
 */
#include "widgets/promo/MoreAppsButton.h"
#include "widgets/promo/PromoMenuBar.h"

#include "MenuEffect.h"

#include <QMenu>

using namespace QZWidgets;

class TestMoreAppsButton : public QObject
{
    Q_OBJECT
private slots:
    void entriesOpenTheirLinksAsGiven()
    {
        // The application would turn this link into a store page; the
        // button opens it unchanged.
        BcTest::shellApp()->linksUnchanged = false;
        MoreAppsButton button;
        QVERIFY(button.menu());
        QVERIFY(button.menu()->actions().isEmpty());

        // Declared after the button and so destroyed before it. A QAction takes itself out of its
        // menu when it dies, which keeps the menu from holding a dangling entry.
        QAction own("Own");
        button.addMenuLink(QPixmap(":/appicon.png"), "Page", "http://127.0.0.1:8765/bassclefora");
        button.addMenuSeparator();
        button.addMenuAction(&own);
        button.addStoreAppLink(QPixmap(), "Store", "BassClefora", "id42");
        // Without its host the link would open nothing: no entry.
        button.addMenuLink(QPixmap(), "No host", "/apps/crosspromo.php?appname=x");
        button.addMenuLink(QPixmap(), "Empty", QString());
        const QList<QAction*> actions = button.menu()->actions();
        QCOMPARE(BcTest::menuTexts(actions), (QStringList{"Page", "-", "Own", "Store"}));
        QVERIFY(!actions.first()->icon().isNull());

        // Positions count the separator too: Page is 0, the separator 1, Own 2 and Store 3.
        QCOMPARE(BcTest::effectOf(actions.at(0), false), QString("link http://127.0.0.1:8765/bassclefora"));
        QCOMPARE(BcTest::effectOf(actions.at(3), false), "link " + PromoMenuBar::storeAppLink("BassClefora", "id42"));
    }
};

BC_SHELL_APP_TEST_MAIN(TestMoreAppsButton)
#include "tst_moreappsbutton.moc"
