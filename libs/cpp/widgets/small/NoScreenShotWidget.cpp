/*
 * Switches the visibility of everything inside a label, driven by the application's focus changes
 * and by key presses. Both routes end in setWidgetsVisible, which walks the descendants of a root
 * but leaves the root itself alone; that is why the label's own text stays.
 */
#include "widgets/small/NoScreenShotWidget.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace QZWidgets {

NoScreeShotFilter::NoScreeShotFilter(QObject* parent)
    : QObject(parent)
{
}

bool NoScreeShotFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // installFilters makes the label the filter's parent, so parent() is the root whose
        // content disappears.
        NoScreenShotWidget::setWidgetsVisible(parent(), false);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

NoScreenShotWidget::NoScreenShotWidget(QWidget* parent)
    : NoScreenShotWidget(QString(), parent)
{
}

NoScreenShotWidget::NoScreenShotWidget(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &NoScreenShotWidget::slotFocusChanged);
    setText(text.isEmpty() ? QStringLiteral("<H1><CENTER>") + tr("No!") + QStringLiteral("</CENTER></H1>") : text);
}

void NoScreenShotWidget::installFilters()
{
    const QList<QWidget*> widgets = findChildren<QWidget*>();
    // Covers only the widgets present now; children added later get no filter from this call.
    for (QWidget* widget : widgets)
        widget->installEventFilter(new NoScreeShotFilter(this));
}

void NoScreenShotWidget::setWidgetsVisible(QObject* root, bool visible)
{
    if (!root)
        return;
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        widget->setVisible(visible);
}

void NoScreenShotWidget::slotFocusChanged(QWidget*, QWidget*)
{
    // activeWindow() is null while no window of this application is active.
    setWidgetsVisible(this, QApplication::activeWindow() != nullptr);
}

} // namespace QZWidgets
