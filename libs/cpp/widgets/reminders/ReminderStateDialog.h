#pragma once

#include <QDialog>

namespace QZWidgets {

// Base of the reminder dialogs: holds the user's answer. Callers run the
// dialog with exec() and act on reminderResult() afterwards.
class ReminderStateDialog : public QDialog
{
    Q_OBJECT
public:
    enum Result { Rate = 0, Mail = 1, Later = 2, NeverAskAgain = 3, NoAnswer = 4 };

    explicit ReminderStateDialog(QWidget* parent = nullptr);
    ~ReminderStateDialog() override;

    int reminderResult() const { return m_reminderResult; }

protected:
    void setReminderResult(int result) { m_reminderResult = result; }

private:
    int m_reminderResult = NoAnswer;
};

} // namespace QZWidgets
