#pragma once

#include "widgets/app/App.h"

#include <QString>

class QTimer;

namespace QZWebView {
class NativeWebView;
}

namespace QZWidgets {

// The application object the program runs: the shell plus its online
// services. Shortly after start it sends one web-metrics request through a
// hidden web view and, when "checkupdates" is set, checks for updates; "Check
// Updates" in the app menu checks on demand; "More Apps" opens the makers'
// cross-promotion page; links pass through as web links instead of becoming
// store links. Every address is a setting of the build: with an empty one
// nothing is requested.
class OnlineApp : public App
{
    Q_OBJECT
public:
    static constexpr int WebMetricsDelay = 4000;
    static constexpr int UpdateCheckDelay = 2000;

    OnlineApp(int& argc, char** argv, const QString& organization, const QString& application);
    ~OnlineApp() override;

    static OnlineApp* instance();

    // Returned unchanged: the program opens web pages, not store pages.
    QString storeProductUrl(const QString& link) override;

    // --- Web metrics -------------------------------------------------------
    // The base address, e.g. "https://metrics.example.org/?"; by default the
    // build's host over https, empty when the build names none.
    void setWebMetricsBaseUrl(const QString& base) { metricsBase = base; }
    static QString defaultWebMetricsBaseUrl();
    // The base, then "f=" on the first start on this machine or "s=", then
    // the application name in lower case without blanks. Empty without a base.
    QString webMetricsAddress() const;
    // Built on first use (the metrics request), not at start.
    QZWebView::NativeWebView* webMetricsView();

    // The single shots armed by the constructor (single-shot timers, children
    // of the application object).
    QTimer* webMetricsTimer() const { return metricsTimer; }
    QTimer* updateCheckTimer() const { return updateTimer; }

    // --- Service addresses and the string scrambler ----------------------
    // The makers' service (updates, update page, cross-promotion) and the
    // update check's fallback; by default those of the build.
    QString serviceBaseUrl() const;
    QString fallbackServiceBaseUrl() const { return fallbackBase; }
    void setServiceBaseUrls(const QString& base, const QString& fallback);
    bool hasUpdateService() const override;
    // The cross-promotion page, over https; empty without a service address.
    QString moreAppsAddress() const;
    QString moreAppsUrl() const override { return moreAppsAddress(); }

    Q_INVOKABLE QString encodeString(const QString& text) const;
    QString decodeString(const QString& scrambled) const;
    Q_INVOKABLE QString junk(int nLength) const;
    QString scrambleKey() const;

    // --- Update check ------------------------------------------------------
    bool isUpdateAvailable();
    QString downloadBuildsInfo();
    QString fetchBuildsInfo(const QString& base);
    static QString osVersionCode();
    static QString lastUpdateCheckDate();
    static void setLastUpdateCheckDate(const QString& date);
    void showUpdateDialog(bool available);

public slots:
    void slotShowMoreApps() override;
    // The check from the menu: always tells the outcome.
    void slotCheckUpdate() override;
    // The check at start: at most every sixth day, only a newer build shown.
    void nop_cuos();

private slots:
    void slotDoWebMetrics();

private:
    QTimer* singleShot(int milliseconds, const char* name);

    QZWebView::NativeWebView* webView = nullptr;
    QTimer* metricsTimer = nullptr;
    QTimer* updateTimer = nullptr;
    QString metricsBase;
    QString fallbackBase;
};

} // namespace QZWidgets
