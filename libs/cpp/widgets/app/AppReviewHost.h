#pragma once

#include "ZDesktop/ReviewHost.h"

namespace QZWidgets {

class App;

// Lends the platform layer's rating reminder (Os::requestReview) the
// application's settings, its rating dialog and its rating page.
class AppReviewHost : public ReviewHost
{
public:
    explicit AppReviewHost(App* app);

    QVariant settingsValue(const QString& key, const QVariant& defaultValue) const override;
    void setSettingsValue(const QString& key, const QVariant& value) override;
    bool isRateDialogDisabled() const override;
    int runRateDialog() override;
    void rateApp() override;

private:
    App* m_app;
};

} // namespace QZWidgets
