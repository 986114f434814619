#include "QZMusic/pages/BaseMainPage.h"
#include "QZMusic/shops/BassShop.h"
#include "QZMusic/shops/ShopAddresses.h"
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

// A music page with the bass shop, built with the addresses in effect.
class ShopPage : public BaseMainPage
{
public:
    void createShop() override
    {
        shop = new BassShop(this);
        createShopMenu();
    }
};

const QStringList shopEntries = {"-", "Must Have", "Nice to Have", "Read", "Hear", "See", "-", "Wikipedia"};

// Every store and every encyclopedia edition with a host, or none.
ShopAddresses addresses(bool stores, bool articles)
{
    ShopAddresses result;
    for (int store = 0; store < ShopAddresses::storefrontCount; ++store)
        result.setStorefront(Storefront(store), stores ? "shop.test" : "", "id-20");
    for (int edition = 0; edition < ShopAddresses::encyclopediaCount; ++edition)
        result.setEncyclopediaHost(Encyclopedia(edition), articles ? "wiki.test" : "");
    return result;
}

} // namespace

class TestBaseMainPage : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ShopAddresses::setCurrent(ShopAddresses::built()); }

    void startsWithoutShopOrEntries()
    {
        ShoplessPage page;
        page.createShop();
        QVERIFY(!page.currentShop());
        QVERIFY(page.menuBar()->moreMenuActions().isEmpty());
    }

    // Without a shop every entry would open nothing: none is offered.
    void noShopNoEntries()
    {
        ShoplessPage page;
        page.createShopMenu();
        QVERIFY(page.menuBar()->moreMenuActions().isEmpty());
    }

    // An entry is there when its link opens something; a group with none
    // leaves out its separator too.
    void entriesFollowTheAddressesOfTheBuild_data()
    {
        QTest::addColumn<bool>("stores");
        QTest::addColumn<bool>("articles");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("all") << true << true << shopEntries;
        QTest::newRow("no store") << false << true << QStringList{"-", "Wikipedia"};
        QTest::newRow("no encyclopedia") << true << false << QStringList(shopEntries.mid(0, 6));
        QTest::newRow("none") << false << false << QStringList();
    }
    void entriesFollowTheAddressesOfTheBuild()
    {
        QFETCH(bool, stores);
        QFETCH(bool, articles);
        QFETCH(QStringList, texts);
        ShopAddresses::setCurrent(addresses(stores, articles));
        ShopPage page;
        page.createShop();
        const QList<QAction*> actions = page.menuBar()->moreMenuActions();
        QCOMPARE(BcTest::menuTexts(actions), texts);
        for (QAction* action : actions) {
            if (action->isSeparator())
                continue;
            QCOMPARE(action->parent(), &page);
            QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
            const QString effect = BcTest::effectOf(action, false);
            QVERIFY2(effect.startsWith("link http://"), qPrintable(action->text() + ": " + effect));
        }
    }
};

BC_SHELL_APP_TEST_MAIN(TestBaseMainPage)
#include "tst_basemainpage.moc"
