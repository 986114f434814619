#pragma once

#include <QFrame>
#include <QPointer>

namespace QZWidgets {

class PromoAdsBar;
class PromoMenuBar;

// The frame of every main page: its promotion menu bar, an ads bar made on
// request, and quitApp() for owners that end the application themselves.
// The frame has no layout: the page places the bars in its own.
class PromoMainPage : public QFrame
{
    Q_OBJECT
public:
    PromoMainPage(QWidget* parent, bool quitBySignal);
    ~PromoMainPage() override;

    PromoMenuBar* menuBar() const;
    // Made on the first call; the caller lays it out and tunes it.
    PromoAdsBar* adsBar();
    bool hasAdsBar() const { return promoAdsBar != nullptr; }

signals:
    void quitApp();

protected slots:
    // Runs after every click on the ads bar; for pages that react to it.
    virtual void slotAdClicked();

private:
    QPointer<PromoMenuBar> promoMenuBar;
    PromoAdsBar* promoAdsBar = nullptr;
};

} // namespace QZWidgets
