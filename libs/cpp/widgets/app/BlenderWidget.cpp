/*
 * Passes mouse presses on to QLabel unchanged, so the label's own handling of them applies.
 */
#include "widgets/app/BlenderWidget.h"

namespace QZWidgets {

BlenderWidget::BlenderWidget(QWidget* parent)
    : QLabel(parent)
{
}

BlenderWidget::~BlenderWidget() = default;

void BlenderWidget::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
}

} // namespace QZWidgets
