/*
 * Words the standard reminder as a request for feedback and uses all four of its buttons, each
 * wired to the slot that stores its answer.
 */
#include "widgets/reminders/RateMailDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace QZWidgets {

RateMailDialog::RateMailDialog(QWidget* parent)
    : ReminderDialog(parent)
{
    setWindowTitle(tr("Feedback about \"") + QCoreApplication::applicationName() + "\"");

    rateButton->setText(tr("&Rate"));
    mailButton->setText(tr("&Write email"));

    textLabel->setText("<CENTER>" + heading(3)
                       + tr("Please rate it on the app store or send us a quick e-mail<br>and tell us what you "
                            "didn't enjoy. <br>Your feedback will help us improve this app.")
                       + heading(3, true) + "</CENTER>");

    // Sets the first focus only. When the dialog itself receives focus, focusInEvent() passes it
    // to mailButton, which stays visible here.
    rateButton->setFocus(Qt::OtherFocusReason);

    // slotRate() and slotMail() merely record the choice; neither opens the store or a mail
    // program.
    connect(rateButton, &QPushButton::clicked, this, &RateMailDialog::slotRate);
    connect(mailButton, &QPushButton::clicked, this, &RateMailDialog::slotMail);
    connect(laterButton, &QPushButton::clicked, this, &RateMailDialog::slotMaybeLater);
    connect(neverButton, &QPushButton::clicked, this, &RateMailDialog::slotNeverAskMeAgain);
}

RateMailDialog::~RateMailDialog() = default;

} // namespace QZWidgets
