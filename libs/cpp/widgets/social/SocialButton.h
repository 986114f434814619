#pragma once

class QPushButton;
class QString;
class QUrl;

namespace QZWidgets {

// The share and follow buttons: flat, checkable, 190 by 35, pictured by
// the style sheet through their object name. Created without a parent.
QPushButton* newSocialButton(const QString& objectName);

// Opens a link with the desktop's handler; the outcome is not reported.
void openSocialLink(const QString& link);

} // namespace QZWidgets
