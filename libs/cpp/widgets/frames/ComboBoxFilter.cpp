/*
 * Takes over the painting of a combo box from outside: the filter draws frame, text and arrow
 * itself and returns true, so the box's own paint code does not run. Other events pass through.
 */
#include "widgets/frames/ComboBoxFilter.h"

#include <QComboBox>
#include <QEvent>
#include <QPainter>

namespace QZWidgets {

ComboBoxFilter::ComboBoxFilter(QObject* parent)
    : QObject(parent)
{
}

QPolygonF ComboBoxFilter::arrow(const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    // A 120x30 box gives (120,30), (120,20) and (110,30), moved to (113,23), (113,13) and
    // (103,23).
    const QPolygonF corners({QPointF(w, h), QPointF(w, h / 1.5), QPointF(w - h / 3, h)});
    return corners.translated(-7, -7);
}

bool ComboBoxFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint)
        return false;
    // A paint event of another kind of object resets this to null, and so lastComboBox() too.
    m_comboBox = qobject_cast<QComboBox*>(watched);
    if (!m_comboBox)
        return true;

    QComboBox* box = m_comboBox;
    const QPalette& palette = box->palette();
    const QPalette::ColorGroup group = palette.currentColorGroup();
    const QRect frame(0, 0, box->width(), box->height());
    QPainter painter(box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.brush(group, QPalette::Text), 2));
    painter.setBrush(palette.brush(group, QPalette::Base));
    painter.drawRect(frame);
    painter.setPen(palette.color(group, QPalette::Text));
    painter.drawText(frame, Qt::AlignCenter | Qt::TextWordWrap, box->currentText());
    painter.setPen(palette.color(group, QPalette::Text));
    painter.setBrush(palette.color(group, QPalette::Text));
    painter.drawPolygon(arrow(box->size()));
    return true;
}

} // namespace QZWidgets
