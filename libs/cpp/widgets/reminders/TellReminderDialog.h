#pragma once

#include "widgets/reminders/ReminderDialog.h"

namespace QZWidgets {

// The quit-time reminder to share the application: the logo, the share
// buttons, "Close" (no answer) and "Don't ask me again".
class TellReminderDialog : public ReminderDialog
{
    Q_OBJECT
public:
    explicit TellReminderDialog(QWidget* parent = nullptr);
    ~TellReminderDialog() override;

signals:
    // Forwarded from the e-mail share button.
    void tellFriendRequested();
};

} // namespace QZWidgets
