#pragma once

#include <QDialog>

namespace QZWidgets {

// Invites the user to follow the makers, with the follow buttons.
class JoinDialog : public QDialog
{
    Q_OBJECT
public:
    explicit JoinDialog(QWidget* parent = nullptr);
    ~JoinDialog() override;
};

} // namespace QZWidgets
