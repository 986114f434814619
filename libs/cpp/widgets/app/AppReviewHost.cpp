#include "widgets/app/AppReviewHost.h"

#include "widgets/app/App.h"
#include "widgets/reminders/RateAppStoreDialog.h"

#include <QPointer>

namespace QZWidgets {

AppReviewHost::AppReviewHost(App* app)
    : m_app(app)
{
}

QVariant AppReviewHost::settingsValue(const QString& key, const QVariant& defaultValue) const
{
    return m_app->settingsValue(key, defaultValue);
}

void AppReviewHost::setSettingsValue(const QString& key, const QVariant& value)
{
    m_app->setSettingsValue(key, value);
}

bool AppReviewHost::isRateDialogDisabled() const
{
    return RateAppStoreDialog::isDisabled();
}

int AppReviewHost::runRateDialog()
{
    QPointer<RateAppStoreDialog> dialog = new RateAppStoreDialog(m_app->mainWidget());
    dialog->exec();
    const int answer = dialog ? dialog->reminderResult() : int(ReminderStateDialog::NoAnswer);
    delete dialog.data();
    return answer;
}

void AppReviewHost::rateApp()
{
    m_app->slotRateApp();
}

} // namespace QZWidgets
