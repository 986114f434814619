#pragma once

#include "widgets/page/PromoMainPage.h"

class QAction;

namespace QZMusic {

class MusicShopBase;

// The base of the music pages: the shell's frame plus an optional
// instrument shop whose six links are offered in the More menu.
class BaseMainPage : public QZWidgets::PromoMainPage
{
    Q_OBJECT
public:
    explicit BaseMainPage(QWidget* parent = nullptr);

    MusicShopBase* currentShop() const { return shop; }

protected:
    // A page with a shop creates it with itself as parent, stores it in
    // `shop` and calls createShopMenu(); a page without one does nothing.
    virtual void createShop() = 0;
    // Appends the shop's entries to the More menu: those whose link opens
    // something (none without a shop).
    void createShopMenu();

protected slots:
    void slotMustHave();
    void slotNiceToHave();
    void slotRead();
    void slotHear();
    void slotSee();
    void slotWikipedia();

protected:
    MusicShopBase* shop = nullptr;

private:
    // Null where the link would open nothing.
    QAction* shopEntry(const char* icon, const QString& text, QString (MusicShopBase::*link)() const,
                       void (BaseMainPage::*slot)());
};

} // namespace QZMusic
