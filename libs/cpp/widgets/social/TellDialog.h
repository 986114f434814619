#pragma once

#include <QDialog>

namespace QZWidgets {

// Asks the user to share the application, with the share buttons.
class TellDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TellDialog(QWidget* parent = nullptr);
    ~TellDialog() override;

signals:
    // Forwarded from the e-mail share button.
    void tellFriendRequested();
};

} // namespace QZWidgets
