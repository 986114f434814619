/*
 * Forwards each request of the platform layer's rating reminder to the settings, the rating dialog
 * or the application object. It holds no state but the App pointer, which it does not own.
 */
#include "widgets/app/AppReviewHost.h"

#include "QZContext/AppContext.h"
#include "widgets/app/App.h"
#include "widgets/reminders/RateAppStoreDialog.h"

namespace QZWidgets {

AppReviewHost::AppReviewHost(App* app)
    : m_app(app)
{
}

QVariant AppReviewHost::settingsValue(const QString& key, const QVariant& defaultValue) const
{
    return QZContext::AppContext::value(key, defaultValue);
}

void AppReviewHost::setSettingsValue(const QString& key, const QVariant& value)
{
    QZContext::AppContext::setValue(key, value);
}

bool AppReviewHost::isRateDialogDisabled() const
{
    return RateAppStoreDialog::isDisabled();
}

int AppReviewHost::runRateDialog()
{
    // runDialog() reads neither the run counter nor the reminder flag, and the answer is returned
    // without being acted on.
    return m_app->reminders()->runDialog(AppReminders::RateKind);
}

void AppReviewHost::rateApp()
{
    m_app->slotRateApp();
}

} // namespace QZWidgets
