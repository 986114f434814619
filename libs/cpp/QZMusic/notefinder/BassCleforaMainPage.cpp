#include "QZMusic/notefinder/BassCleforaMainPage.h"

#include "QZMusic/notefinder/BassClefora.h"
#include "QZMusic/shops/BassShop.h"
#include "widgets/promo/PromoMenuBar.h"

#include <QVBoxLayout>

namespace QZMusic {

BassCleforaMainPage::BassCleforaMainPage(QWidget* parent)
    : CleforaMainPage(parent)
{
    setObjectName(QStringLiteral("BassCleforaMainPage"));
    finder = new BassClefora;

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(menuBar());
    layout->addWidget(finder);
    setLayout(layout);
}

BassClefora* BassCleforaMainPage::bassFinder() const
{
    return static_cast<BassClefora*>(finder);
}

void BassCleforaMainPage::createShop()
{
    // A second call would add a second shop and a second set of entries.
    if (shop)
        return;
    shop = new BassShop(this);
    createShopMenu();
}

} // namespace QZMusic
