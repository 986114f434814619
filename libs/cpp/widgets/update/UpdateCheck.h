#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace QZWidgets {

// Asks the update service whether a newer build of this application is
// published for this system, and tells the user. One object per check; each
// request runs its own downloader and blocks the caller in a nested event
// loop for at most the request time-out per service address.
//
// The application object runs checkOnStart() shortly after start (when
// AppUpdateDialog::isCheckUpdatesOnStart()) and checkOnDemand() from the
// app menu's "Check Updates".
class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    enum Outcome {
        UpdateAvailable, // a newer build for this system is published
        NoUpdate,        // the service answered; nothing newer for us
        CheckFailed,     // no service address gave builds information (or none is set)
    };

    static constexpr int DefaultRequestTimeout = 7000;

    explicit UpdateCheck(QObject* parent = nullptr);

    // The addresses asked for the builds information, the fallback only when
    // the first gives nothing. By default the service addresses of this
    // build; an empty address is never requested.
    void setServiceBaseUrls(const QString& base, const QString& fallback);
    QString serviceBaseUrl() const { return serviceBase; }
    QString fallbackServiceBaseUrl() const { return fallbackBase; }

    void setRequestTimeout(int milliseconds) { requestTimeout = milliseconds; }
    int requestTimeoutInterval() const { return requestTimeout; }

    // The check at start: at most every sixth day, and only a newer build is
    // shown; the date of the last notice is kept in "Stamp5".
    void checkOnStart();
    // The check from the menu: always tells the outcome, including that the
    // service could not be asked. Leaves "Stamp5" alone.
    void checkOnDemand();

    // Fetches and reads the builds information; keeps the published build
    // text for the dialog.
    Outcome checkForUpdate();
    bool isUpdateAvailable() { return checkForUpdate() == UpdateAvailable; }

    // The reply of the service address, or of the fallback when the first
    // gives no builds information. `ok` tells whether any address answered
    // at all. A reply longer than BuildsInfo::MaximumReplySize is refused.
    QString downloadBuildsInfo(bool* ok = nullptr);
    // One blocking request to one service address.
    QString fetchBuildsInfo(const QString& base, bool* ok = nullptr);

    void showUpdateDialog(bool available);
    // Tells which address was asked and why each request failed.
    void showCheckFailed();
    // One line per failed request of the last check: the address and why.
    QStringList failures() const { return failureLines; }

    // base + "/apps/buildsinfo/" + application name in lower case + "_win";
    // "http://" is put in front only when the address names no web scheme.
    static QString buildsInfoAddress(const QString& base);
    // The published build as the dialog shows it: cut to this many
    // characters, the last an ellipsis.
    static constexpr int MaximumShownBuildLength = 32;
    static QString shownBuild(const QString& build);
    static QString osVersionCode();

    // The date text of the last notice ("Stamp5", stored scrambled with
    // random filler); empty when none is stored.
    static QString lastUpdateCheckDate();
    static void setLastUpdateCheckDate(const QString& date);

    // False when a file "noautoupdate" lies in the working directory. The
    // checks themselves do not consult it.
    static bool isAutoUpdateAllowed();

private:
    QString serviceBase;
    QString fallbackBase;
    int requestTimeout = DefaultRequestTimeout;
    QStringList failureLines;
};

} // namespace QZWidgets
