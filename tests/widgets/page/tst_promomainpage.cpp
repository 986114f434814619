/*
 * Tests a page that owns a menu bar from the start and creates an advertising banner on request. A
 * small subclass puts the bar in a layout and counts the banner clicks that reach the page. The
 * tests follow a click from the banner to the page and to a menu entry, and the Quit entry to
 * either the event loop or the owner's signal.
 */
#include "widgets/appmenu/AppButton.h"
#include "widgets/page/PromoMainPage.h"
#include "widgets/promo/PromoAdsBar.h"
#include "widgets/promo/PromoMenuBar.h"

#include "MenuEffect.h"
#include "QuitLoop.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace QZWidgets;

namespace {

// A page that lays out its bars and counts banner clicks.
class CountingPage : public PromoMainPage
{
public:
    // The bar comes from the base class, which is built first, so menuBar() can be used in this
    // body.
    explicit CountingPage(bool quitBySignal = false)
        : PromoMainPage(nullptr, quitBySignal)
    {
        layout = new QVBoxLayout(this);
        layout->addWidget(menuBar());
    }
    // Hides QWidget::layout(), so tests use this pointer to add the banner. The page owns the
    // layout.
    QVBoxLayout* layout = nullptr;
    int adClicks = 0;

protected:
    void slotAdClicked() override { ++adClicks; }
};

} // namespace

class TestPromoMainPage : public QObject
{
    Q_OBJECT
private slots:
    void freshPageHasItsBarAndNoBanner()
    {
        CountingPage page;
        PromoMenuBar* bar = page.menuBar();
        QVERIFY(bar);
        QCOMPARE(bar->parent(), &page);
        QVERIFY(bar->moreButtonWidget() && bar->appButtonWidget());
        QVERIFY(bar->rateButtonWidget()->isHidden());
        QVERIFY(bar->moreAppsButtonWidget()->isHidden());
        QVERIFY(bar->moreMenuActions().isEmpty());
        QVERIFY(!page.hasAdsBar());
        QVERIFY(!page.findChild<PromoAdsBar*>());
    }

    void oneBannerWhoseClicksReachThePageOnce()
    {
        CountingPage page;
        PromoAdsBar* ads = page.adsBar();
        // A second call has to return the same banner and not create another.
        QCOMPARE(page.adsBar(), ads);
        QCOMPARE(ads->parent(), &page);
        QAction entry("Entry");
        QSignalSpy triggered(&entry, &QAction::triggered);
        page.menuBar()->addMoreMenuAction(&entry);
        page.menuBar()->addMoreMenuSeparator();
        page.layout->addWidget(ads);
        page.show();
        // Waits for the window, since the click position below uses the height that the layout
        // gives the banner.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Lands 20 pixels to the right of a square as wide as the banner is high; at a height of
        // 50 that is x = 70. The one click must both trigger the entry added to the More menu and
        // reach slotAdClicked, once each.
        QTest::mouseClick(ads, Qt::LeftButton, Qt::NoModifier, QPoint(ads->height() + 20, 10));
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(page.adClicks, 1);
    }

    void quitGoesThroughThePageWhenAsked_data()
    {
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("ends the loop") << false;
        QTest::newRow("asks the owner") << true;
    }
    void quitGoesThroughThePageWhenAsked()
    {
        QFETCH(bool, bySignal);
        CountingPage page(bySignal);
        QSignalSpy quitApp(&page, &PromoMainPage::quitApp);
        QAction* quit = BcTest::actionNamed(page.menuBar()->appButtonWidget()->menu()->actions(), "Quit");
        // Code 0 means that Quit ended the loop itself; 42 is expected when the page emits quitApp
        // instead and leaves the decision to its owner.
        QCOMPARE(BcTest::loopCodeAfter(quit, &page, &PromoMainPage::quitApp), bySignal ? 42 : 0);
        QCOMPARE(quitApp.count(), bySignal ? 1 : 0);
    }

    // Uses the plain page, which puts the bar in no layout. The bar must still be destroyed with
    // the page, and QPointer turns null when that happens.
    void aBarNeverLaidOutGoesWithThePage()
    {
        QPointer<PromoMenuBar> bar;
        {
            PromoMainPage page(nullptr, false);
            bar = page.menuBar();
            QVERIFY(bar);
        }
        QVERIFY(!bar);
    }
};

BC_SHELL_APP_TEST_MAIN(TestPromoMainPage)
#include "tst_promomainpage.moc"
