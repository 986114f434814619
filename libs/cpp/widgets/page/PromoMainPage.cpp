#include "widgets/page/PromoMainPage.h"

#include "widgets/helpers/StyleSheetPictures.h"
#include "widgets/promo/PromoAdsBar.h"
#include "widgets/promo/PromoMenuBar.h"

#include <QApplication>

namespace QZWidgets {

PromoMainPage::PromoMainPage(QWidget* parent, bool quitBySignal)
    : QFrame(parent)
{
    // No parent yet: the page's layout adopts it.
    promoMenuBar = new PromoMenuBar(nullptr, quitBySignal);
    // The bar's pictures decode while the rest of the window is built.
    StyleSheetPictures::startPreloading(StyleSheetPictures::picturesFor(qApp->styleSheet(), *promoMenuBar));
    connect(promoMenuBar.data(), &PromoMenuBar::quitApp, this, &PromoMainPage::quitApp);
}

PromoMainPage::~PromoMainPage()
{
    // A bar the page never laid out has no owner but the page.
    if (promoMenuBar && !promoMenuBar->parent())
        delete promoMenuBar.data();
}

PromoMenuBar* PromoMainPage::menuBar() const
{
    return promoMenuBar;
}

PromoAdsBar* PromoMainPage::adsBar()
{
    if (!promoAdsBar) {
        promoAdsBar = new PromoAdsBar(this, promoMenuBar);
        connect(promoAdsBar, &PromoAdsBar::adClicked, this, &PromoMainPage::slotAdClicked);
    }
    return promoAdsBar;
}

void PromoMainPage::slotAdClicked() {}

} // namespace QZWidgets
