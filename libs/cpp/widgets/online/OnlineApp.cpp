/*
 * Adds the online services to App: the constructor arms single-shot timers for the metrics request
 * and the optional update check, and the event loop fires them later. Addresses are put together
 * when they are used, so the setters still affect a timer that is already armed. Update checks run
 * in a ConfiguredUpdateCheck made for the one call, and scrambling is left to StringScrambler. The
 * service address is kept by MakerInfo, its fallback and the metrics base by this object.
 */
#include "widgets/online/OnlineApp.h"

#include "webview/view/NativeWebView.h"
#include "widgets/online/StringScrambler.h"
#include "widgets/social/MakerInfo.h"
#include "widgets/update/AppUpdateDialog.h"
#include "widgets/update/UpdateCheck.h"

#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

#ifndef BC_WEB_METRICS_HOST
#error "The build setting of the web-metrics host is missing (see cmake/ServiceSettings.cmake)."
#endif

namespace QZWidgets {

namespace {

// The check at start and from the menu, against this application's
// service addresses.
class ConfiguredUpdateCheck : public UpdateCheck
{
public:
    // Takes the addresses as they are at construction, which is why each caller builds a new
    // object instead of keeping one.
    explicit ConfiguredUpdateCheck(const OnlineApp& app)
    {
        setServiceBaseUrls(app.serviceBaseUrl(), app.fallbackServiceBaseUrl());
    }
};

} // namespace

OnlineApp::OnlineApp(int& argc, char** argv, const QString& organization, const QString& application)
    : App(argc, argv, organization, application)
    , metricsBase(defaultWebMetricsBaseUrl())
    , fallbackBase(StringScrambler::fallbackServiceBaseUrl())
{
    m_independentBuild = true;
    installSilentMessageHandler();

    metricsTimer = singleShot(WebMetricsDelay, "WebMetricsTimer");
    connect(metricsTimer, &QTimer::timeout, this, &OnlineApp::slotDoWebMetrics);
    // Read once per run: changing the setting later neither arms nor stops the timer. When it is
    // off, updateTimer stays null, and so does what updateCheckTimer() returns.
    if (AppUpdateDialog::isCheckUpdatesOnStart()) {
        updateTimer = singleShot(UpdateCheckDelay, "UpdateCheckTimer");
        connect(updateTimer, &QTimer::timeout, this, &OnlineApp::nop_cuos);
    }
}

OnlineApp::~OnlineApp()
{
    // Deleted here rather than later: the event loop that would run a
    // deferred deletion has already ended.
    delete webView;
    webView = nullptr;
}

// The view has no parent, so this object owns it until the destructor deletes it; further calls
// return the same view.
QZWebView::NativeWebView* OnlineApp::webMetricsView()
{
    // Never shown: it only requests the metrics address in the background.
    if (!webView)
        webView = new QZWebView::NativeWebView;
    return webView;
}

// Null when there is no application object or it is of another class.
OnlineApp* OnlineApp::instance()
{
    return qobject_cast<OnlineApp*>(QCoreApplication::instance());
}

// The timer is started before the caller connects it. No timeout is lost, since it is delivered
// only by the event loop, after the caller has returned to it.
QTimer* OnlineApp::singleShot(int milliseconds, const char* name)
{
    auto* timer = new QTimer(this);
    timer->setObjectName(QLatin1String(name));
    timer->setSingleShot(true);
    timer->start(milliseconds);
    return timer;
}

QString OnlineApp::storeProductUrl(const QString& link)
{
    return link;
}

// --- Web metrics -------------------------------------------------------

QString OnlineApp::defaultWebMetricsBaseUrl()
{
    // A host of blanks counts as none. The closing "/?" lets webMetricsAddress() append its query
    // directly.
    const QString host = QStringLiteral(BC_WEB_METRICS_HOST).trimmed();
    return host.isEmpty() ? QString() : QStringLiteral("https://") + host + QStringLiteral("/?");
}

QString OnlineApp::webMetricsAddress() const
{
    if (metricsBase.isEmpty())
        return QString();
    // An application named "Image View" gives "f=imageview" on the first start and "s=imageview"
    // afterwards.
    QString name = QCoreApplication::applicationName().toLower();
    name.remove(QLatin1Char(' '));
    return metricsBase + (isFirstStart() ? QStringLiteral("f=") : QStringLiteral("s=")) + name;
}

void OnlineApp::slotDoWebMetrics()
{
    // Without a metrics host the view is never built.
    const QString address = webMetricsAddress();
    if (address.isEmpty())
        return;
    webMetricsView()->load(QUrl(address, QUrl::TolerantMode));
}

// --- Service addresses and the scrambler -------------------------------

QString OnlineApp::serviceBaseUrl() const
{
    return MakerInfo::serviceAddress();
}

// The base goes to MakerInfo and so reaches its other readers too, while the fallback stays in
// this object. Both are replaced: an empty fallback removes the earlier one.
void OnlineApp::setServiceBaseUrls(const QString& base, const QString& fallback)
{
    MakerInfo::setServiceAddress(base);
    fallbackBase = fallback;
}

// One address is enough, and one made of blanks counts as missing.
bool OnlineApp::hasUpdateService() const
{
    return !serviceBaseUrl().trimmed().isEmpty() || !fallbackBase.trimmed().isEmpty();
}

QString OnlineApp::moreAppsAddress() const
{
    const QString base = MakerInfo::secureAddress(serviceBaseUrl());
    if (base.isEmpty())
        return QString();
    // The query value is a pair of double quotes whatever the application.
    return base + QStringLiteral("/apps/crosspromo.php?appname=\"\"");
}

void OnlineApp::slotShowMoreApps()
{
    const QString address = moreAppsAddress();
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

// Uses the key of this build, so a stored text can be read back only by a build with the same key
// source.
QString OnlineApp::encodeString(const QString& text) const
{
    return StringScrambler::encodeString(text);
}

QString OnlineApp::decodeString(const QString& scrambled) const
{
    return StringScrambler::decodeString(scrambled);
}

QString OnlineApp::junk(int nLength) const
{
    return StringScrambler::junk(nLength);
}

QString OnlineApp::scrambleKey() const
{
    return StringScrambler::scrambleKey();
}

// --- Update check ------------------------------------------------------

void OnlineApp::nop_cuos()
{
    ConfiguredUpdateCheck(*this).checkOnStart();
}

void OnlineApp::slotCheckUpdate()
{
    ConfiguredUpdateCheck(*this).checkOnDemand();
}

bool OnlineApp::isUpdateAvailable()
{
    return ConfiguredUpdateCheck(*this).isUpdateAvailable();
}

QString OnlineApp::downloadBuildsInfo()
{
    return ConfiguredUpdateCheck(*this).downloadBuildsInfo();
}

QString OnlineApp::fetchBuildsInfo(const QString& base)
{
    return ConfiguredUpdateCheck(*this).fetchBuildsInfo(base);
}

// Needs no service address, so this and the two date functions call UpdateCheck directly, without
// a configured object.
QString OnlineApp::osVersionCode()
{
    return UpdateCheck::osVersionCode();
}

QString OnlineApp::lastUpdateCheckDate()
{
    return UpdateCheck::lastUpdateCheckDate();
}

void OnlineApp::setLastUpdateCheckDate(const QString& date)
{
    UpdateCheck::setLastUpdateCheckDate(date);
}

// The outcome is passed in because this class keeps none: the object that isUpdateAvailable() used
// is gone once that call returns.
void OnlineApp::showUpdateDialog(bool available)
{
    ConfiguredUpdateCheck(*this).showUpdateDialog(available);
}

} // namespace QZWidgets
