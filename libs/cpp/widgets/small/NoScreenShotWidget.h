#pragma once

#include <QLabel>
#include <QObject>

namespace QZWidgets {

// Hides every widget below its parent on any key press (print screen
// among them) and consumes the press.
class NoScreeShotFilter : public QObject
{
    Q_OBJECT
public:
    explicit NoScreeShotFilter(QObject* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A label that keeps what is placed inside it out of screen captures: the
// content is hidden while another program is in front (or after a key
// press, once the filters are installed) and only the label's own text,
// "No!" by default, stays visible. The content comes back with the next
// focus change while the application is active.
class NoScreenShotWidget : public QLabel
{
    Q_OBJECT
public:
    explicit NoScreenShotWidget(QWidget* parent = nullptr);
    NoScreenShotWidget(const QString& text, QWidget* parent = nullptr);

    void installFilters();
    static void setWidgetsVisible(QObject* root, bool visible);

protected slots:
    void slotFocusChanged(QWidget* old, QWidget* now);
};

} // namespace QZWidgets
