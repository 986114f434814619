#pragma once

#include "widgets/reminders/ReminderDialog.h"

namespace QZWidgets {

// The quit-time reminder to follow the makers: the logo, the follow
// buttons, "Close" (no answer) and "Don't ask me again".
class JoinReminderDialog : public ReminderDialog
{
    Q_OBJECT
public:
    explicit JoinReminderDialog(QWidget* parent = nullptr);
    ~JoinReminderDialog() override;
};

} // namespace QZWidgets
