/*
 * A label that hands mouse presses straight to QLabel and adds no handling of its own.
 */
#include "widgets/windows/IconLabel.h"

namespace QZWidgets {

IconLabel::IconLabel(QWidget* parent)
    : QLabel(parent)
{
}

IconLabel::~IconLabel() = default;

void IconLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
}

} // namespace QZWidgets
