#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace QZWidgets {

// Sets the object name the style sheet addresses; an empty tooltip keeps the
// tooltip the widget already has.
void setNameAndToolTip(QWidget* widget, const QString& objectName, const QString& toolTip);

// The common look of dialog buttons: object name "PushButton", flat, at least 32 high.
void styleDialogButton(QPushButton* button);

// A flat 32 by 32 tool button.
void styleToolButton(QPushButton* button);

// A new flat push button without text, named for the style sheet.
QPushButton* makeFlatButton(const QString& objectName, const QString& toolTip = QString());

} // namespace QZWidgets
