/*
 * Runs an update check from request to dialog. The start and menu checks both go through
 * checkForUpdate(), which downloads the builds information, trying the fallback address second,
 * and compares its date with this build's. The published build text travels to the dialog through
 * ProcessGlobals and the request errors through failureLines, so a check must run before either
 * result is shown. The start check also keeps a scrambled date stamp that spaces out its notices.
 */
#include "widgets/update/UpdateCheck.h"

#include "QZContext/AppContext.h"
#include "QZContext/ShellServices.h"
#include "ZTools/os/OsInfo.h"
#include "request/download/Downloader.h"
#include "widgets/app/App.h"
#include "widgets/app/ProcessGlobals.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/online/StringScrambler.h"
#include "widgets/update/AppUpdateDialog.h"
#include "widgets/update/BuildsInfo.h"

#include <QDate>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>

namespace QZWidgets {

namespace {

const char kStampKey[] = "Stamp5";
// A notice at start comes at most this often.
constexpr qint64 kDaysBetweenNotices = 5;

QString applicationName()
{
    return QCoreApplication::applicationName();
}

} // namespace

UpdateCheck::UpdateCheck(QObject* parent)
    : QObject(parent)
    , serviceBase(StringScrambler::serviceBaseUrl())
    , fallbackBase(StringScrambler::fallbackServiceBaseUrl())
{
}

void UpdateCheck::setServiceBaseUrls(const QString& base, const QString& fallback)
{
    serviceBase = base;
    fallbackBase = fallback;
}

// With a stamp of the 1st, the 6th is five days later and still too early; the 7th is the first
// day that asks. The day count is tested first, so no blocking request is made before then. The
// stamp moves only after a notice, so once the days have passed, each start asks again until a
// newer build is found.
void UpdateCheck::checkOnStart()
{
    const QString stored = lastUpdateCheckDate();
    const QDate lastNotice = QDate::fromString(stored, App::dateFormat());
    const QDate today = QDate::currentDate();

    if (stored.isEmpty() || !lastNotice.isValid()) {
        // First run, or a stamp we cannot read: start counting from today.
        setLastUpdateCheckDate(today.toString(App::dateFormat()));
        return;
    }
    // A date in the future (clock set back) waits until it has passed.
    if (lastNotice.daysTo(today) > kDaysBetweenNotices && isUpdateAvailable()) {
        showUpdateDialog(true);
        setLastUpdateCheckDate(today.toString(App::dateFormat()));
    }
}

void UpdateCheck::checkOnDemand()
{
    switch (checkForUpdate()) {
    case UpdateAvailable: showUpdateDialog(true); break;
    case NoUpdate: showUpdateDialog(false); break;
    case CheckFailed: showCheckFailed(); break;
    }
}

UpdateCheck::Outcome UpdateCheck::checkForUpdate()
{
    bool answered = false;
    const QString reply = downloadBuildsInfo(&answered);
    const BuildsInfo info = BuildsInfo::parse(reply, osVersionCode());
    // An empty body or a web page (a captive portal answers with status 200)
    // did not come from the service: that is no "latest version".
    if (!answered || !info.hasBuild())
        return CheckFailed;

    // Stored before the dates are compared, because showUpdateDialog() reads it from there and not
    // from the parsed reply.
    ProcessGlobals::publishedBuild() = info.build();
    // If either date is invalid, isNewerThan() is false and the outcome is NoUpdate, not
    // CheckFailed.
    return info.isNewerThan(QZContext::ShellServices::current().buildDate()) ? UpdateAvailable : NoUpdate;
}

QString UpdateCheck::downloadBuildsInfo(bool* ok)
{
    // Cleared for each download, so failures() never mixes in lines from an earlier check.
    failureLines.clear();
    bool firstAnswered = false;
    const QString first = fetchBuildsInfo(serviceBase, &firstAnswered);
    // The test is for a "build" item, not for a successful request: a web page sent with status
    // 200 still leads to the fallback.
    if (BuildsInfo::parse(first, osVersionCode()).hasBuild()) {
        if (ok)
            *ok = true;
        return first;
    }
    bool fallbackAnswered = false;
    const QString fallback = fetchBuildsInfo(fallbackBase, &fallbackAnswered);
    // True if either address answered, even when the returned text is empty: a web page from the
    // first and a time-out from the fallback give true. Callers must therefore also test
    // hasBuild(), as checkForUpdate() does.
    if (ok)
        *ok = firstAnswered || fallbackAnswered;
    return fallback;
}

QString UpdateCheck::fetchBuildsInfo(const QString& base, bool* ok)
{
    // Stays false for an empty base, which makes no request and adds no failure line.
    bool fetched = false;
    QByteArray bytes;
    if (!base.isEmpty()) {
        QZRequest::Downloader downloader;
        downloader.setTimeout(requestTimeout);
        downloader.setMaximumSize(BuildsInfo::MaximumReplySize);
        const QString address = buildsInfoAddress(base);
        bytes = downloader.get(address, QEventLoop::AllEvents, &fetched);
        if (!fetched)
            failureLines << address + QStringLiteral(": ") + downloader.errorString();
    }
    if (ok)
        *ok = fetched;
    // The text ends at the first zero byte, if there is one; indexOf() gives -1 when there is
    // none, and all bytes are then decoded.
    const int end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

// With `available` set, the build named is the one the last checkForUpdate() stored. The call
// blocks until the user closes the dialog.
void UpdateCheck::showUpdateDialog(bool available)
{
    AppUpdateDialog dialog;
    dialog.setServiceBaseUrl(serviceBase);
    if (available) {
        // The build text comes from the network: never let it add markup.
        dialog.setText(tr("<CENTER><H2>The newer version ")
                       + shownBuild(ProcessGlobals::publishedBuild()).toHtmlEscaped() + tr(" of ")
                       + applicationName().toHtmlEscaped()
                       + tr(" is available.<br>Get the newest version?</H2></CENTER>"));
        dialog.setPixmap(QPixmap(QStringLiteral(":/update_available.png")));
    } else {
        dialog.setText(tr("<CENTER><H2>You are using the latest version available.<br>"
                          "Go to the app web page anyway?</H2></CENTER>"));
        dialog.setPixmap(QPixmap(QStringLiteral(":/update_not_available.png")));
    }
    dialog.exec();
}

void UpdateCheck::showCheckFailed()
{
    // Addresses and reasons come from the network stack and the build:
    // shown as text, never as markup.
    QString text = QStringLiteral("<p>") + tr("Could not check for updates.") + QStringLiteral("</p>");
    if (failureLines.isEmpty()) {
        text += QStringLiteral("<p>") + tr("No update service address is set for this build.") + QStringLiteral("</p>");
    } else {
        text += QStringLiteral("<p>");
        for (const QString& line : qAsConst(failureLines))
            text += line.toHtmlEscaped() + QStringLiteral("<br>");
        text += QStringLiteral("</p>");
    }
    ZMessageBox::warning(nullptr, applicationName() + tr(" Updates Notification"), text, QMessageBox::Ok);
}

QString UpdateCheck::shownBuild(const QString& build)
{
    // The text comes from the network; a dialog as wide as it would not fit
    // any screen.
    if (build.size() <= MaximumShownBuildLength)
        return build;
    // A text of 40 characters keeps its first 31, and the ellipsis makes 32. showUpdateDialog()
    // escapes after this cut, so no entity such as "&amp;" is split.
    return build.left(MaximumShownBuildLength - 1) + QChar(0x2026);
}

QString UpdateCheck::buildsInfoAddress(const QString& base)
{
    return QZRequest::Downloader::httpUrl(base + QStringLiteral("/apps/buildsinfo/") + applicationName().toLower()
                                          + QStringLiteral("_win"));
}

QString UpdateCheck::osVersionCode()
{
    return OsInfo::windowsVersionCode(OsInfo::windowsVersion());
}

QString UpdateCheck::lastUpdateCheckDate()
{
    const QString stored = QZContext::AppContext::value(kStampKey, QString()).toString();
    if (stored.isEmpty())
        return QString();
    // The stamp decodes to the date, a semicolon and filler, and the part before the first
    // semicolon is the date. split() returns at least one item, so first() is valid even without a
    // semicolon.
    return StringScrambler::decodeString(stored).split(QLatin1Char(';')).first();
}

void UpdateCheck::setLastUpdateCheckDate(const QString& date)
{
    // The date must stay in front of the semicolon, where lastUpdateCheckDate() looks for it; the
    // filler is dropped on reading.
    const QString filler = StringScrambler::junk(7);
    QZContext::AppContext::setValue(kStampKey, StringScrambler::encodeString(date + QLatin1Char(';') + filler));
}

bool UpdateCheck::isAutoUpdateAllowed()
{
    return !QFileInfo::exists(QStringLiteral("noautoupdate"));
}

} // namespace QZWidgets
