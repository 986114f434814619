/*
 * Builds a drop-down of links on a push button. Each link action reports to one shared signal
 * mapper, which turns the trigger into the link string stored for that action and hands it to
 * slotCallUrl(). Actions added through addMenuAction() bypass the mapper and keep their own
 * handlers.
 */
#include "widgets/promo/MoreAppsButton.h"

#include "widgets/helpers/LinkOpener.h"
#include "widgets/promo/PromoMenuBar.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QSignalMapper>

namespace QZWidgets {

MoreAppsButton::MoreAppsButton(QWidget* parent)
    : QPushButton(parent)
{
    urlMapper = new QSignalMapper(this);
    connect(urlMapper, &QSignalMapper::mappedString, this, &MoreAppsButton::slotCallUrl);
    linkMenu = new QMenu(this);
    setMenu(linkMenu);
}

void MoreAppsButton::addMenuLink(const QPixmap& icon, const QString& text, const QString& link)
{
    // A link without its host (empty in this build) would open nothing.
    if (!LinkOpener::isOpenable(link))
        return;
    auto* action = new QAction(QIcon(icon), text, this);
    connect(action, &QAction::triggered, urlMapper, qOverload<>(&QSignalMapper::map));
    urlMapper->setMapping(action, link);
    linkMenu->addAction(action);
}

void MoreAppsButton::addStoreAppLink(const QPixmap& icon, const QString& text, const QString& appName,
                                     const QString& storeId)
{
    // The built link passes the same openable check as any other, so an unusable store link adds
    // no entry.
    addMenuLink(icon, text, PromoMenuBar::storeAppLink(appName, storeId));
}

void MoreAppsButton::addMenuSeparator()
{
    linkMenu->addSeparator();
}

void MoreAppsButton::addMenuAction(QAction* action)
{
    linkMenu->addAction(action);
}

void MoreAppsButton::slotCallUrl(QString strUrl)
{
    LinkOpener::open(strUrl);
}

} // namespace QZWidgets
