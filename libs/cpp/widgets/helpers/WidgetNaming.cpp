/*
 * Gives widgets the object names, tooltips and fixed looks that the program's style sheets and
 * dialogs build on; the functions keep no state, and those taking a widget ignore null.
 */
#include "widgets/helpers/WidgetNaming.h"

#include <QPushButton>

namespace QZWidgets {

void setNameAndToolTip(QWidget* widget, const QString& objectName, const QString& toolTip)
{
    if (!widget)
        return;
    widget->setObjectName(objectName);
    if (!toolTip.isEmpty())
        widget->setToolTip(toolTip);
}

void styleDialogButton(QPushButton* button)
{
    if (!button)
        return;
    button->setObjectName(QStringLiteral("PushButton"));
    button->setFlat(true);
    button->setMinimumHeight(32);
}

void styleToolButton(QPushButton* button)
{
    if (!button)
        return;
    button->setFlat(true);
    button->setFixedSize(32, 32);
}

QPushButton* makeFlatButton(const QString& objectName, const QString& toolTip)
{
    // Made without a parent: the caller owns it until a layout or parent takes it.
    auto* button = new QPushButton;
    button->setFlat(true);
    setNameAndToolTip(button, objectName, toolTip);
    return button;
}

} // namespace QZWidgets
