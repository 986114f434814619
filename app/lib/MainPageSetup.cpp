#include "MainPageSetup.h"

#include "QZMusic/notefinder/BassCleforaMainPage.h"
#include "widgets/promo/PromoMenuBar.h"

#include <QCoreApplication>

void setUpMainPage(QZMusic::BassCleforaMainPage& page)
{
    page.menuBar()->fillCategory(QStringLiteral("bass"));
    // After the catalogue, which the shop's first separator sets apart.
    page.createShop();
    page.setMinimumHeight(600);
    page.setMinimumWidth(800);
    page.setWindowTitle(QCoreApplication::applicationName());
}
