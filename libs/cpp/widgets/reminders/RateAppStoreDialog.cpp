/*
 * Turns the standard reminder into a request for a store rating with three answers; each one is
 * stored as the result and closes the dialog, and the caller acts on it.
 */
#include "widgets/reminders/RateAppStoreDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace QZWidgets {

bool RateAppStoreDialog::s_disabled = false;

RateAppStoreDialog::RateAppStoreDialog(QWidget* parent)
    : ReminderDialog(parent)
{
    const QString name = QCoreApplication::applicationName();
    // The name is joined on outside tr(), so a translation must keep the opening quote at its end.
    setWindowTitle(tr("Rate \"") + name + "\"");

    mailButton->hide();
    rateButton->setText(tr("&Rate It Now"));

    // Each opening heading needs a closing one of the same level: 2 for the question, 3 for the
    // request.
    textLabel->setText("<CENTER>" + heading(2) + tr("Enjoying \"") + name + tr("\" ?") + heading(2, true) + heading(3)
                       + tr("Please rate the app on the App Store.<br>This will help us improve <br>the app's "
                            "features in the future.")
                       + "<br>" + heading(3, true) + "</CENTER>");

    rateButton->setFocus(Qt::OtherFocusReason);

    connect(rateButton, &QPushButton::clicked, this, &RateAppStoreDialog::slotRate);
    connect(laterButton, &QPushButton::clicked, this, &RateAppStoreDialog::slotMaybeLater);
    connect(neverButton, &QPushButton::clicked, this, &RateAppStoreDialog::slotNeverAskMeAgain);
}

RateAppStoreDialog::~RateAppStoreDialog() = default;

} // namespace QZWidgets
