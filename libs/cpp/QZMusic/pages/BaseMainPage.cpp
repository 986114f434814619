#include "QZMusic/pages/BaseMainPage.h"

#include "QZMusic/shops/MusicShopBase.h"
#include "widgets/helpers/FileIcon.h"
#include "widgets/helpers/LinkOpener.h"
#include "widgets/promo/PromoMenuBar.h"

#include <QAction>

namespace QZMusic {

BaseMainPage::BaseMainPage(QWidget* parent)
    : QZWidgets::PromoMainPage(parent, false)
{
}

void BaseMainPage::addShopEntry(const char* icon, const QString& text, void (BaseMainPage::*slot)())
{
    auto* action = new QAction(QZWidgets::fileIcon(QString::fromLatin1(icon)), text, this);
    connect(action, &QAction::triggered, this, slot);
    menuBar()->addMoreMenuAction(action);
}

void BaseMainPage::createShopMenu()
{
    QZWidgets::PromoMenuBar* bar = menuBar();
    bar->addMoreMenuSeparator();
    addShopEntry(":/musthave.png", tr("Must Have"), &BaseMainPage::slotMustHave);
    addShopEntry(":/nicetohave.png", tr("Nice to Have"), &BaseMainPage::slotNiceToHave);
    addShopEntry(":/read.png", tr("Read"), &BaseMainPage::slotRead);
    addShopEntry(":/ohr.png", tr("Hear"), &BaseMainPage::slotHear);
    addShopEntry(":/eye.png", tr("See"), &BaseMainPage::slotSee);
    bar->addMoreMenuSeparator();
    addShopEntry(":/wikipedia.png", tr("Wikipedia"), &BaseMainPage::slotWikipedia);
}

void BaseMainPage::slotMustHave()
{
    if (shop)
        QZWidgets::LinkOpener::open(shop->mustHaveLink());
}

void BaseMainPage::slotNiceToHave()
{
    if (shop)
        QZWidgets::LinkOpener::open(shop->niceToHaveLink());
}

void BaseMainPage::slotRead()
{
    if (shop)
        QZWidgets::LinkOpener::open(shop->readLink());
}

void BaseMainPage::slotHear()
{
    if (shop)
        QZWidgets::LinkOpener::open(shop->hearLink());
}

void BaseMainPage::slotSee()
{
    if (shop)
        QZWidgets::LinkOpener::open(shop->seeLink());
}

void BaseMainPage::slotWikipedia()
{
    if (shop)
        QZWidgets::LinkOpener::open(shop->wikipediaLink());
}

} // namespace QZMusic
