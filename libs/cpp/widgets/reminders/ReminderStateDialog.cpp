/*
 * Sets the application's name as the title, which a subclass constructor can replace because it
 * runs later.
 */
#include "widgets/reminders/ReminderStateDialog.h"

#include <QCoreApplication>

namespace QZWidgets {

ReminderStateDialog::ReminderStateDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::applicationName());
}

ReminderStateDialog::~ReminderStateDialog() = default;

} // namespace QZWidgets
