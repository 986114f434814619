/*
 * Creates and lays out the parts that the reminders share, but connects no button: subclasses do
 * that in their constructors, after this one has run. An answer slot stores its code and then
 * accepts the dialog, so the code is ready when exec() returns. Closing the dialog in another way
 * leaves NoAnswer.
 */
#include "widgets/reminders/ReminderDialog.h"

#include "QZContext/AppContext.h"
#include "widgets/helpers/SmallDesktop.h"
#include "widgets/helpers/WidgetNaming.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace QZWidgets {

ReminderDialog::ReminderDialog(QWidget* parent)
    : ReminderStateDialog(parent)
{
    setObjectName(QStringLiteral("Dialog"));

    rateButton = new QPushButton(tr("&Rate"));
    mailButton = new QPushButton(tr("&Mail"));
    laterButton = new QPushButton(tr("&Later"));
    neverButton = new QPushButton(tr("&Don't ask me again"));
    for (QPushButton* button : {rateButton, mailButton, laterButton, neverButton})
        styleDialogButton(button);

    // Counts as true when nothing is stored, so the button is hidden only if reminders have been
    // switched off.
    const bool remindersWanted = QZContext::AppContext::value(QStringLiteral("AutoReminder"), true).toBool();
    if (!remindersWanted)
        neverButton->hide();

    textLabel = new QLabel;
    textLabel->setMinimumHeight(90);
    logoLabel = new QLabel;
    logoLabel->setObjectName(QStringLiteral("LogoLabel"));
    logoLabel->setFixedSize(90, 90);

    contentRow = new QHBoxLayout;
    contentRow->setContentsMargins(0, 0, 0, 0);
    contentRow->setSpacing(0);

    // A small desktop gets the logo above the text and the buttons in a column; otherwise both run
    // side by side.
    const bool small = isSmallDesktop();
    QBoxLayout* header = nullptr;
    if (small) {
        auto* logoRow = new QHBoxLayout;
        logoRow->addStretch();
        logoRow->addWidget(logoLabel);
        logoRow->addStretch();
        header = new QVBoxLayout;
        header->addLayout(logoRow);
    } else {
        header = new QHBoxLayout;
        header->addWidget(logoLabel);
    }
    header->addWidget(textLabel);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(5);

    QBoxLayout* buttonBox = nullptr;
    if (small) {
        buttonBox = new QVBoxLayout;
        for (QPushButton* button : {mailButton, rateButton, laterButton, neverButton})
            buttonBox->addWidget(button);
    } else {
        buttonBox = new QHBoxLayout;
        // The reverse of the column's order: mailButton is last here and first there.
        for (QPushButton* button : {neverButton, laterButton, rateButton, mailButton})
            buttonBox->addWidget(button);
    }
    buttonBox->setContentsMargins(0, 0, 0, 0);
    buttonBox->setSpacing(5);

    // Passing the dialog installs the layout at once, so widgets that subclasses add to contentRow
    // later become the dialog's children.
    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(6, 6, 6, 6);
    mainLayout->setSpacing(1);
    mainLayout->addLayout(header);
    mainLayout->addLayout(contentRow);
    mainLayout->addLayout(buttonBox);
}

ReminderDialog::~ReminderDialog() = default;

QString ReminderDialog::heading(int level, bool closing)
{
    // On a small desktop level 3 gives "<H4>", or "</H4>" when closing. HTML headings end at 6, so
    // 5 is the highest level to pass.
    const int shown = isSmallDesktop() ? level + 1 : level;
    return QString(closing ? "</H%1>" : "<H%1>").arg(shown);
}

void ReminderDialog::slotMail()
{
    // Stored before accept(), which ends exec() and lets the caller read the result.
    setReminderResult(Mail);
    accept();
}

void ReminderDialog::slotRate()
{
    setReminderResult(Rate);
    accept();
}

void ReminderDialog::slotMaybeLater()
{
    setReminderResult(Later);
    accept();
}

void ReminderDialog::slotNeverAskMeAgain()
{
    setReminderResult(NeverAskAgain);
    accept();
}

void ReminderDialog::focusInEvent(QFocusEvent* event)
{
    ReminderStateDialog::focusInEvent(event);
    // RateAppStoreDialog hides mailButton, so there the focus goes to laterButton.
    QPushButton* target = mailButton->isHidden() ? laterButton : mailButton;
    target->setFocus(Qt::OtherFocusReason);
}

} // namespace QZWidgets
