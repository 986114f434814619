#pragma once

#include "widgets/reminders/ReminderDialog.h"

namespace QZWidgets {

// Asks the user to rate the application: rate now, later or never.
class RateAppStoreDialog : public ReminderDialog
{
    Q_OBJECT
public:
    explicit RateAppStoreDialog(QWidget* parent = nullptr);
    ~RateAppStoreDialog() override;

    // Class-wide switch that suppresses the quit-time rate reminder.
    static bool isDisabled() { return s_disabled; }

private:
    static bool s_disabled;
};

} // namespace QZWidgets
