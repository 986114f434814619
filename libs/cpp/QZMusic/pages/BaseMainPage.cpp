/*
 * Builds the shop entries of a music page's More menu and opens their links. A derived page sets
 * `shop` first and then calls createShopMenu(), which turns each link that can be opened into an
 * action wired to its slot. The slot asks the shop for the link again on the click, so it opens
 * what the shop returns then, not a copy kept from building the menu.
 */
#include "QZMusic/pages/BaseMainPage.h"

#include "QZMusic/shops/MusicShopBase.h"
#include "widgets/helpers/FileIcon.h"
#include "widgets/helpers/LinkOpener.h"
#include "widgets/promo/PromoMenuBar.h"

#include <QAction>
#include <QList>

#include <algorithm>

namespace QZMusic {

BaseMainPage::BaseMainPage(QWidget* parent)
    : QZWidgets::PromoMainPage(parent, false)
{
}

// The two member pointers describe one entry, the getter tested here and the slot run on the
// click, so a caller has to pass a matching pair.
QAction* BaseMainPage::shopEntry(const char* icon, const QString& text, QString (MusicShopBase::*link)() const,
                                 void (BaseMainPage::*slot)())
{
    // Without the shop, or with its store's host empty in this build, the
    // entry would open nothing.
    if (!shop || !QZWidgets::LinkOpener::isOpenable((shop->*link)()))
        return nullptr;
    // The page is the action's parent and deletes it.
    auto* action = new QAction(QZWidgets::fileIcon(QString::fromLatin1(icon)), text, this);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void BaseMainPage::createShopMenu()
{
    const QList<QAction*> stores
        = {shopEntry(":/musthave.png", tr("Must Have"), &MusicShopBase::mustHaveLink, &BaseMainPage::slotMustHave),
           shopEntry(":/nicetohave.png", tr("Nice to Have"), &MusicShopBase::niceToHaveLink,
                     &BaseMainPage::slotNiceToHave),
           shopEntry(":/read.png", tr("Read"), &MusicShopBase::readLink, &BaseMainPage::slotRead),
           shopEntry(":/ohr.png", tr("Hear"), &MusicShopBase::hearLink, &BaseMainPage::slotHear),
           shopEntry(":/eye.png", tr("See"), &MusicShopBase::seeLink, &BaseMainPage::slotSee)};
    const QList<QAction*> articles
        = {shopEntry(":/wikipedia.png", tr("Wikipedia"), &MusicShopBase::wikipediaLink, &BaseMainPage::slotWikipedia)};
    // Each group after a separator; a group with nothing to open, and its
    // separator, is left out.
    QZWidgets::PromoMenuBar* bar = menuBar();
    // If only the Read link opens, `stores` holds one action and four nulls and adds a separator
    // and that entry, while `articles` is skipped whole.
    for (const QList<QAction*>& group : {stores, articles}) {
        if (std::all_of(group.begin(), group.end(), [](QAction* action) { return !action; }))
            continue;
        bar->addMoreMenuSeparator();
        for (QAction* action : group)
            if (action)
                bar->addMoreMenuAction(action);
    }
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
