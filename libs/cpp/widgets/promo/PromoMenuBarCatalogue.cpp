// The More menu's entries for the makers' other applications.

#include "QZContext/ShellServices.h"
#include "widgets/helpers/FileIcon.h"
#include "widgets/promo/PromoCatalogue.h"
#include "widgets/promo/PromoMenuBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QPixmap>

namespace QZWidgets {

// The own key is worked out from the application name on each call. A null row means that the key
// matches nothing or that the own key excludes what it matches, and the menu stays as it is. A row
// that is found can still yield no entry, since addMoreMenuLink() drops links that cannot be
// opened.
void PromoMenuBar::addCatalogueEntry(const QString& key)
{
    const PromoCatalogue::Row* row
        = PromoCatalogue::find(key, PromoCatalogue::ownKey(QCoreApplication::applicationName()));
    if (!row)
        return;
    addMoreMenuLink(fileIcon(PromoCatalogue::iconPath(*row)), row->description,
                    PromoCatalogue::pageLink(row->storeKey));
}

void PromoMenuBar::addKeys(const QStringList& keys)
{
    // Separators are added even if no key of a group gives an entry. By default QMenu shows
    // neighbouring separators as one, but moreMenuActions() still lists each of them.
    for (const QString& key : keys) {
        if (key == PromoCatalogue::separator())
            addMoreMenuSeparator();
        else
            addCatalogueEntry(key);
    }
}

void PromoMenuBar::fillCategory(const QString& category)
{
    addKeys(PromoCatalogue::categoryKeys(category, QCoreApplication::applicationName()));
    // Added whether or not the closing entry follows.
    addMoreMenuSeparator();
    addMoreAppsEntry();
}

void PromoMenuBar::addMoreAppsEntry()
{
    // Without a page of the makers' applications the entry would open
    // nothing; its separators go with it.
    if (!QZContext::ShellServices::current().offersCommand(QZContext::ShellServices::Command::MoreApps))
        return;
    addMoreMenuSeparator();
    auto* action = new QAction(fileIcon(QStringLiteral(":/moreappsicon.png")), tr("More Apps"), this);
    action->setShortcut(QKeySequence());
    // Asks for the slot by its normalized signature instead of casting to App, so an application
    // object of another class can serve as well, and a missing slot causes no failed connection.
    if (QObject* app = QCoreApplication::instance())
        if (app->metaObject()->indexOfSlot("slotShowMoreApps()") >= 0)
            connect(action, SIGNAL(triggered()), app, SLOT(slotShowMoreApps()));
    moreMenuWidget->addAction(action);
    addMoreMenuSeparator();
}

// The instrument methods differ only in the name they look up. They add neither a separator before
// their list nor the "More Apps" part; fillCategory() does the latter.
void PromoMenuBar::addBanjoEntries()
{
    addKeys(PromoCatalogue::instrumentKeys(QStringLiteral("banjo")));
}

void PromoMenuBar::addMandolinEntries()
{
    addKeys(PromoCatalogue::instrumentKeys(QStringLiteral("mandolin")));
}

void PromoMenuBar::addBalalaikaEntries()
{
    addKeys(PromoCatalogue::instrumentKeys(QStringLiteral("balalaika")));
}

void PromoMenuBar::addPianoEntries()
{
    addKeys(PromoCatalogue::instrumentKeys(QStringLiteral("piano")));
}

void PromoMenuBar::addGuitarEntries()
{
    addKeys(PromoCatalogue::instrumentKeys(QStringLiteral("guitar")));
}

void PromoMenuBar::addBassEntries()
{
    addKeys(PromoCatalogue::instrumentKeys(QStringLiteral("bass")));
}

void PromoMenuBar::addUkuleleEntries()
{
    addKeys(PromoCatalogue::instrumentKeys(QStringLiteral("ukulele")));
}

void PromoMenuBar::addViolinEntries()
{
    addKeys(PromoCatalogue::instrumentKeys(QStringLiteral("violin")));
}

void PromoMenuBar::addToolEntries()
{
    addKeys(PromoCatalogue::toolKeys());
}

} // namespace QZWidgets
