#pragma once

#include <QAction>
#include <QFrame>
#include <QPointer>
#include <QRect>
#include <QString>

class QPushButton;
class QTimer;

namespace QZWidgets {

class PromoMenuBar;

// A banner that shows one entry of a menu bar's More menu at a time, its
// icon and its text, and switches to another random entry at an interval.
// A click triggers the shown entry as the menu would; the close button can
// hide the banner.
class PromoAdsBar : public QFrame
{
    Q_OBJECT
public:
    PromoAdsBar(QWidget* parent, PromoMenuBar* source);

    void setInterval(int milliseconds);
    int interval() const;
    // 0 or less: all actions but the last.
    void setAdPoolSize(int size) { poolSize = size; }
    void setHideOnClose(bool hide) { hideOnClose = hide; }
    void setHideOnClick(bool hide) { hideOnClick = hide; }
    void hideCloseButton();

    // The entry shown, or null when the menu offers none with a text.
    QAction* shownAction() const { return currentAction; }
    // The text as painted: single ampersands and a final "!".
    QString shownText() const;
    // Where the text is painted for the banner's current size.
    QRect textRect() const;
    QPushButton* closeButtonWidget() const { return closeButton; }
    bool isRotating() const;

signals:
    void adClicked();
    void closeClicked();

private slots:
    void slotInsertAd();
    void slotCloseClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPointer<PromoMenuBar> source;
    QPointer<QAction> currentAction;
    QTimer* timer = nullptr;
    int poolSize = 10;
    bool hideOnClick = false;
    QPushButton* closeButton = nullptr;
    bool hideOnClose = false;
    bool closeButtonHidden = false;
};

} // namespace QZWidgets
