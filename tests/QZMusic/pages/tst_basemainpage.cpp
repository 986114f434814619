#include "QZMusic/pages/BaseMainPage.h"
#include "widgets/promo/PromoMenuBar.h"

#include "MenuEffect.h"

using namespace QZMusic;

namespace {

// A music page without a shop.
class ShoplessPage : public BaseMainPage
{
public:
    void createShop() override {}
    using BaseMainPage::createShopMenu;
};

const QStringList shopEntries = {"-", "Must Have", "Nice to Have", "Read", "Hear", "See", "-", "Wikipedia"};

} // namespace

class TestBaseMainPage : public QObject
{
    Q_OBJECT
private slots:
    void startsWithoutShopOrEntries()
    {
        ShoplessPage page;
        page.createShop();
        QVERIFY(!page.currentShop());
        QVERIFY(page.menuBar()->moreMenuActions().isEmpty());
    }

    void shopEntriesWithoutShopOpenNothing()
    {
        ShoplessPage page;
        page.createShopMenu();
        const QList<QAction*> actions = page.menuBar()->moreMenuActions();
        QCOMPARE(BcTest::menuTexts(actions), shopEntries);
        for (QAction* action : actions) {
            if (action->isSeparator())
                continue;
            QCOMPARE(action->parent(), &page);
            QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
            QCOMPARE(BcTest::effectOf(action, false), QString());
        }
        page.createShopMenu();
        QCOMPARE(BcTest::menuTexts(page.menuBar()->moreMenuActions()), shopEntries + shopEntries);
    }
};

BC_SHELL_APP_TEST_MAIN(TestBaseMainPage)
#include "tst_basemainpage.moc"
