#pragma once

#include "widgets/reminders/ReminderDialog.h"

namespace QZWidgets {

// Asks the user to rate the application or to write to its makers.
class RateMailDialog : public ReminderDialog
{
    Q_OBJECT
public:
    explicit RateMailDialog(QWidget* parent = nullptr);
    ~RateMailDialog() override;
};

} // namespace QZWidgets
