#pragma once

class QDialog;
class QString;
class QLabel;
class QWidget;

namespace QZWidgets {

// The share and follow dialogs' common layout: an optional text, the frame
// of buttons centred, and a centred "Close" that accepts the dialog.
void layOutSocialDialog(QDialog* dialog, QLabel* text, QWidget* frame, const QString& closeText);

} // namespace QZWidgets
