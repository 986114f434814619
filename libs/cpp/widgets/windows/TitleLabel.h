#pragma once

#include <QLabel>
#include <QPoint>

namespace QZWidgets {

// A title bar: dragging it moves its window, and it can keep a floating
// widget (a picture or an animation) over itself.
class TitleLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TitleLabel(QWidget* parent = nullptr);
    ~TitleLabel() override;

    // Takes ownership of `widget` (deleting an earlier one) and keeps it as a
    // frameless window at `offset` from the label's top-left corner.
    void setOverlay(QWidget* widget, const QPoint& offset);
    QWidget* overlay() const { return m_overlay; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void placeOverlay();

    QPoint m_pressPos;
    QPoint m_overlayOffset;
    QWidget* m_overlay = nullptr;
};

} // namespace QZWidgets
