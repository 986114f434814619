#pragma once

#include "widgets/reminders/ReminderStateDialog.h"

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace QZWidgets {

// The standard reminder: logo, text, an optional content row and up to four
// answer buttons. Subclasses fill the text and connect the buttons they use;
// each answer stores its code and accepts the dialog.
class ReminderDialog : public ReminderStateDialog
{
    Q_OBJECT
public:
    explicit ReminderDialog(QWidget* parent = nullptr);
    ~ReminderDialog() override;

protected slots:
    void slotMail();
    void slotRate();
    void slotMaybeLater();
    void slotNeverAskMeAgain();

protected:
    void focusInEvent(QFocusEvent* event) override;

    // "<H3>" on a wide desktop, one level smaller on a small one.
    static QString heading(int level, bool closing = false);

    QLabel* textLabel = nullptr;
    QPushButton* rateButton = nullptr;
    QPushButton* mailButton = nullptr;
    QPushButton* laterButton = nullptr;
    QPushButton* neverButton = nullptr;
    QHBoxLayout* contentRow = nullptr;
    QLabel* logoLabel = nullptr;
};

} // namespace QZWidgets
