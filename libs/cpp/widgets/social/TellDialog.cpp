/*
 * Fills a dialog with an invitation and a TellWidget, using the shared social layout, and passes
 * the widget's mail request on as its own signal.
 */
#include "widgets/social/TellDialog.h"

#include "widgets/helpers/SmallDesktop.h"
#include "widgets/social/SocialDialogLayout.h"
#include "widgets/social/TellWidget.h"

#include <QCoreApplication>
#include <QLabel>

namespace QZWidgets {

TellDialog::TellDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle("Share " + QCoreApplication::applicationName());
    setObjectName(QStringLiteral("Dialog"));

    const QString level = isSmallDesktop() ? QStringLiteral("H4") : QStringLiteral("H2");
    auto* text = new QLabel("<CENTER><" + level + ">" + tr("If you like the app")
                            + tr("<br>please share it with<br>your friends.<br>Thanks!") + "</" + level + "></CENTER>");

    // Created without a parent; layOutSocialDialog() puts it in the dialog's layout, which takes
    // it over.
    auto* frame = new TellWidget;
    connect(frame, &TellWidget::tellFriendRequested, this, &TellDialog::tellFriendRequested);
    layOutSocialDialog(this, text, frame, tr("&Close"));
}

TellDialog::~TellDialog() = default;

} // namespace QZWidgets
