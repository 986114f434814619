/*
 * Fits the standard reminder with a centred TellWidget and passes that widget's e-mail request on
 * to whoever runs the dialog.
 */
#include "widgets/reminders/TellReminderDialog.h"

#include "widgets/social/TellWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace QZWidgets {

TellReminderDialog::TellReminderDialog(QWidget* parent)
    : ReminderDialog(parent)
{
    setWindowTitle(tr("Share"));

    auto* frame = new TellWidget;
    // Connects signal to signal: the dialog neither handles the request nor closes on it.
    connect(frame, &TellWidget::tellFriendRequested, this, &TellReminderDialog::tellFriendRequested);
    contentRow->addStretch(1);
    contentRow->addWidget(frame);
    contentRow->addStretch(1);

    rateButton->setText(tr("&Close"));
    rateButton->setFocus(Qt::OtherFocusReason);

    // The share buttons are bare pictures: the text beside the logo says
    // what they are for.
    textLabel->setText("<CENTER>" + heading(3) + tr("If you like the app") + tr(",")
                       + tr("<br>Share it with Your Friends.<br>Thanks!") + heading(3, true) + "</CENTER>");
    laterButton->hide();
    mailButton->hide();

    // Bypasses slotRate(), so closing this way reports NoAnswer and not Rate; only neverButton
    // stores an answer here.
    connect(rateButton, &QPushButton::clicked, this, &TellReminderDialog::accept);
    connect(neverButton, &QPushButton::clicked, this, &TellReminderDialog::slotNeverAskMeAgain);
}

TellReminderDialog::~TellReminderDialog() = default;

} // namespace QZWidgets
