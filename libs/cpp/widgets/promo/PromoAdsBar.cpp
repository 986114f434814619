/*
 * Rotates through the entries of another widget's menu as a clickable banner. showEvent() picks
 * the first entry and starts the timer, and each timeout picks again through slotInsertAd().
 * Painting and clicking both work from currentAction, so a click triggers the entry on display.
 * The menu bar and the action are held through guarded pointers that become null when their
 * objects are deleted, hence the null checks.
 */
#include "widgets/promo/PromoAdsBar.h"

#include "QZContext/AppContext.h"
#include "widgets/promo/PromoMenuBar.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include <algorithm>

namespace QZWidgets {

PromoAdsBar::PromoAdsBar(QWidget* parent, PromoMenuBar* source)
    : QFrame(parent)
    , source(source)
{
    setObjectName(QStringLiteral("AdsBar"));

    closeButton = new QPushButton;
    closeButton->setObjectName(QStringLiteral("AdsBarCloseButton"));
    closeButton->setFlat(true);
    closeButton->setToolTip(tr("Close the banner"));
    connect(closeButton, &QPushButton::clicked, this, &PromoAdsBar::slotCloseClicked);

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addStretch(1);
    layout->addWidget(closeButton);
    // Installing the layout makes the banner the parent of the close button, which was created
    // without one.
    setLayout(layout);

    setCursor(Qt::PointingHandCursor);

    timer = new QTimer(this);
    timer->setInterval(25000);
    connect(timer, &QTimer::timeout, this, &PromoAdsBar::slotInsertAd);
}

void PromoAdsBar::setInterval(int milliseconds)
{
    timer->setInterval(milliseconds);
}

int PromoAdsBar::interval() const
{
    return timer->interval();
}

bool PromoAdsBar::isRotating() const
{
    return timer->isActive();
}

void PromoAdsBar::hideCloseButton()
{
    closeButton->hide();
    closeButtonHidden = true;
}

void PromoAdsBar::slotInsertAd()
{
    if (!source)
        return;
    const QList<QAction*> actions = source->moreMenuActions();
    // With 12 actions and a pool size of 10 the first 10 take part; with 6 actions the first 5 do.
    // An empty menu gives a pool of -1, which the pool > 0 test below catches before any index is
    // formed.
    const int n = actions.size();
    // The menu's last action (its closing separator) is never shown.
    const int pool = (poolSize > 0 && poolSize < n - 1) ? poolSize : n - 1;
    // The drawing loop below ends only if some entry in the pool has a text, so this must be
    // checked over exactly the same range.
    const bool anyText = pool > 0 && std::any_of(actions.begin(), actions.begin() + pool, [](QAction* a) {
                             return !a->text().isEmpty();
                         });
    if (!anyText) {
        // One action or none with a text: nothing to show.
        currentAction = nullptr;
    } else {
        // Draw again until the entry has a text: separators are never shown.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        do {
            // The remainder keeps the index between 0 and pool - 1. The same entry may be drawn
            // twice in a row.
            currentAction = actions.at(qrand() % pool);
        } while (currentAction->text().isEmpty());
        QT_WARNING_POP
    }
    repaint();
}

void PromoAdsBar::slotCloseClicked()
{
    if (hideOnClose)
        hide();
    emit closeClicked();
}

QString PromoAdsBar::shownText() const
{
    if (!currentAction)
        return QString();
    QString text = currentAction->text();
    // In action texts a doubled ampersand stands for a literal one, so "Rock && Roll" is painted
    // as "Rock & Roll!".
    text.replace(QLatin1String("&&"), QLatin1String("&"));
    return text + QLatin1Char('!');
}

QRect PromoAdsBar::textRect() const
{
    // The icon takes a square of side h at the left, so the text starts beyond it. At 300 by 60
    // the text spans x = 70 to 274 with the close button, leaving room for it, and 72 to 287
    // without.
    const int w = width();
    const int h = height();
    if (closeButtonHidden)
        return QRect(QPoint(h + 12, 0), QPoint(w - 13, h - 1));
    return QRect(QPoint(h + 10, 0), QPoint(w - 26, h - 1));
}

void PromoAdsBar::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    // The action's own handlers run before adClicked() is emitted. The signal is sent even when no
    // entry is shown.
    if (currentAction)
        currentAction->activate(QAction::Trigger);
    emit adClicked();
    if (hideOnClick)
        hide();
}

void PromoAdsBar::paintEvent(QPaintEvent* event)
{
    if (currentAction) {
        QPainter painter(this);
        const int h = height();
        // The icon is requested in device pixels but drawn into an h by h square in logical ones,
        // which keeps it sharp on dense screens.
        const int ratio = std::max(1, int(QZContext::AppContext::devicePixelRatio()));
        const QPixmap icon = currentAction->icon().pixmap(h * ratio, h * ratio, QIcon::Normal, QIcon::Off);
        if (!icon.isNull())
            painter.drawPixmap(QRect(0, 0, h, h), icon);
        painter.setPen(palette().color(foregroundRole()));
        painter.setFont(font());
        painter.drawText(textRect(), Qt::AlignCenter | Qt::TextWordWrap, shownText());
    }
    QFrame::paintEvent(event);
}

void PromoAdsBar::showEvent(QShowEvent* event)
{
    // The process-wide sequence, shared with the rest of the program.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    qsrand(uint(QTime::currentTime().msec()));
    QT_WARNING_POP
    slotInsertAd();
    // Starting a running timer restarts its interval, so the entry just picked gets its full time.
    timer->start();
    QFrame::showEvent(event);
}

} // namespace QZWidgets
