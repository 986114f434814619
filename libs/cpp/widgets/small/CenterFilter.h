#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace QZWidgets {

// Keeps the widgets it watches centred in their parent (or, for a window,
// on the desktop) each time one is shown. It never consumes an event and
// forgets a centred widget that is destroyed.
class CenterFilter : public QObject
{
    Q_OBJECT
public:
    explicit CenterFilter(QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void centerWidget();
    QWidget* centredWidget() const { return m_widget; }

    // Where `widget` goes: the middle of its parent, or of the desktop.
    static QPoint centredPosition(const QWidget* widget);

private slots:
    // For the desktop's resized signal: centres the widget again.
    void slotResized(int screen);

private:
    QPointer<QWidget> m_widget;
};

} // namespace QZWidgets
