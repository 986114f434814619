#pragma once

#include <QAbstractAnimation>
#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QPolygon>

namespace QZWidgets {

// A frameless speech bubble with its arrow at the top or bottom centre.
// The show and hide animations stay the owner's: the bubble only starts
// them, and forgets one that is destroyed.
class BubbleWindow : public QFrame
{
    Q_OBJECT
public:
    BubbleWindow(QWidget* parent, const QColor& color);

    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setArrowAtBottom(bool atBottom);
    void setShowAnimation(QAbstractAnimation* animation) { m_showAnimation = animation; }
    void setHideAnimation(QAbstractAnimation* animation) { m_hideAnimation = animation; }
    // Any mouse press in the application closes the bubble from now on.
    void hideOnMouseButtonPress();

    // The outline filled for a bubble of `size`: a body from y = 20 with
    // its corners cut by 3 and a 40 x 20 arrow at the top, or a square body
    // with the arrow below it.
    static QPolygon shape(const QSize& size, bool arrowAtBottom);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void slotFocusChanged(QWidget* pwgtOld, QWidget* pwgtNow);

private:
    QPointer<QAbstractAnimation> m_showAnimation;
    QPointer<QAbstractAnimation> m_hideAnimation;
    bool m_arrowAtBottom = false;
    QColor m_color;
};

} // namespace QZWidgets
