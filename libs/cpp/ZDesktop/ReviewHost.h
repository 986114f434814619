#pragma once

#include <QString>
#include <QVariant>

// What the rating reminder needs of the application shell: its settings store
// and its rating dialog. The shell installs one with Os::setReviewHost.
class ReviewHost
{
public:
    virtual ~ReviewHost() = default;

    virtual QVariant settingsValue(const QString& key, const QVariant& defaultValue) const = 0;
    virtual void setSettingsValue(const QString& key, const QVariant& value) = 0;

    // The process-wide switch that suppresses the rating dialog.
    virtual bool isRateDialogDisabled() const = 0;
    // Runs the rating dialog modally over the main widget and returns the
    // reminder result: 0 rate, 1 mail, 2 later, 3 never ask again, 4 no answer.
    virtual int runRateDialog() = 0;
    // Opens the page where the user rates the application.
    virtual void rateApp() = 0;
};
