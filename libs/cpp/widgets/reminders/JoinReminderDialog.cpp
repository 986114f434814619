/*
 * Fits the standard reminder with a centred JoinWidget and two answers, "Close" and "Don't ask me
 * again".
 */
#include "widgets/reminders/JoinReminderDialog.h"

#include "widgets/social/JoinWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace QZWidgets {

JoinReminderDialog::JoinReminderDialog(QWidget* parent)
    : ReminderDialog(parent)
{
    setWindowTitle(tr("Join Us"));

    contentRow->addStretch(1);
    contentRow->addWidget(new JoinWidget);
    contentRow->addStretch(1);

    rateButton->setText(tr("&Close"));
    rateButton->setFocus(Qt::OtherFocusReason);

    textLabel->hide();
    laterButton->hide();
    mailButton->hide();

    // Connected to accept() rather than slotRate(), so the result stays NoAnswer although the
    // button is rateButton.
    connect(rateButton, &QPushButton::clicked, this, &JoinReminderDialog::accept);
    connect(neverButton, &QPushButton::clicked, this, &JoinReminderDialog::slotNeverAskMeAgain);
}

JoinReminderDialog::~JoinReminderDialog() = default;

} // namespace QZWidgets
