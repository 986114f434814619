/*
 * Joins the desktop services behind one class of mostly static methods. Window messages become
 * signals of a single lazily made instance, and file dialogs first ask DialogAnswers and open a
 * window only when no answer comes back. The rating reminder keeps its counters in the settings of
 * the installed ReviewHost, so setReviewHost must come before requestReview for anything to
 * happen. The instance, host, interval and asked flag are file-level state without locking.
 */
#include "ZDesktop/Os.h"

#include "ZDesktop/AutostartEntry.h"
#include "ZDesktop/DialogAnswers.h"
#include "ZDesktop/FileManagerLauncher.h"
#include "ZDesktop/ReviewHost.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <limits>

namespace {

Os* s_instance = nullptr;
ReviewHost* s_reviewHost = nullptr;
int s_reviewInterval = 2;
// Set by the first request that finds a host and never cleared, so later requests in the same
// process do nothing.
bool s_reviewAsked = false;

const char* const AutoReminderKey = "AutoReminder";
const char* const CallsKey = "RequestedReviewsCalls";
const char* const CountKey = "RequestedReviewsCount";
const char* const LastDateKey = "RequestedReviewsLastDate";
const char* const DateFormat = "yyyy-MM-dd";

QVariant reviewSetting(const char* key, const QVariant& defaultValue)
{
    // Without a host every setting reads as its default, so the query methods stay usable before
    // setReviewHost.
    return s_reviewHost ? s_reviewHost->settingsValue(QLatin1String(key), defaultValue) : defaultValue;
}

void setReviewSetting(const char* key, const QVariant& value)
{
    if (s_reviewHost)
        s_reviewHost->setSettingsValue(QLatin1String(key), value);
}

// A counter one up, never negative: a garbage or maximal stored value restarts at 1.
int nextCount(int value)
{
    // Widened first, because adding 1 to the largest int would overflow: 2147483647 becomes
    // 2147483648, which is out of range and gives 1.
    const qint64 next = qint64(value) + 1;
    return next < 0 || next > std::numeric_limits<int>::max() ? 1 : int(next);
}

// The application name picks the entry's file, so checking, enabling and disabling agree only
// while that name stays the same.
AutostartEntry autostartEntry()
{
    return AutostartEntry(QCoreApplication::applicationName());
}

} // namespace

Os::Os()
    : QObject(nullptr)
{
}

Os::~Os()
{
    // Clearing the pointer keeps the message filter off a deleted object and lets instance() make
    // a new one.
    if (s_instance == this)
        s_instance = nullptr;
}

Os* Os::instance()
{
    if (!s_instance)
        s_instance = new Os;
    return s_instance;
}

bool Os::nativeMessageFilter(const Message* message)
{
    // Read directly rather than through instance(): before anyone has asked for the object, no
    // receiver can be connected, and a message should not create it.
    Os* os = s_instance;
    if (!os || !message)
        return false;
    switch (message->message) {
    case EndSessionMessage: emit os->atUserLogout(); break;
    case PowerBroadcastMessage:
        // The flag pairs the two signals: a second suspend in a row, or a resume without a suspend
        // before it, emits nothing.
        if (message->wParam == PowerSuspend && !os->m_standBy) {
            os->m_standBy = true;
            emit os->atSwitchToStandBy();
        } else if (message->wParam == PowerResumeAutomatic && os->m_standBy) {
            os->m_standBy = false;
            emit os->atWakeUpFromStandBy();
        }
        break;
    default: break;
    }
    return false;
}

bool Os::showInExplorer(const QString& filePath)
{
    QString path = filePath;
    path.replace(QLatin1String("//"), QLatin1String("/"));
    if (FileManagerLauncher().showItem(QDir::toNativeSeparators(path)))
        return true;
    const QString folder = QFileInfo(filePath).absoluteDir().absolutePath();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

double Os::screenScaleFactor()
{
    return 1.0;
}

// No "lib" prefix is added: "foo" gives "foo.so" on Linux.
QString Os::sharedLibraryName(const QString& baseName)
{
#if defined(Q_OS_WIN)
    return baseName + QLatin1String(".dll");
#elif defined(Q_OS_MACOS)
    return baseName + QLatin1String(".dylib");
#else
    return baseName + QLatin1String(".so");
#endif
}

QString Os::getOpenFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter,
                            QString* selectedFilter, QFileDialog::Options options)
{
    if (const auto given
        = DialogAnswers::answer(DialogAnswers::Question::file(DialogAnswers::OpenFile, caption, directory, filter)))
        return given->paths.value(0);
    if (!parent)
        return QFileDialog::getOpenFileName(nullptr, caption, directory, filter, selectedFilter, options);
    QFileDialog dialog(parent, caption, directory, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOptions(options);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().first();
    return QString();
}

QString Os::getSaveFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter,
                            QString* selectedFilter, QFileDialog::Options options)
{
    if (const auto given
        = DialogAnswers::answer(DialogAnswers::Question::file(DialogAnswers::SaveFile, caption, directory, filter)))
        return given->paths.value(0);
    if (!parent)
        return QFileDialog::getSaveFileName(nullptr, caption, directory, filter, selectedFilter, options);
    QFileDialog dialog(parent, caption, directory, filter);
    // AnyFile lets the user type a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOptions(options);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().first();
    return QString();
}

QStringList Os::getOpenFileNames(QWidget* parent, const QString& caption, const QString& directory,
                                 const QString& filter, QString* selectedFilter, QFileDialog::Options options)
{
    if (const auto given
        = DialogAnswers::answer(DialogAnswers::Question::file(DialogAnswers::OpenFiles, caption, directory, filter)))
        return given->paths;
    if (!parent)
        return QFileDialog::getOpenFileNames(nullptr, caption, directory, filter, selectedFilter, options);
    QFileDialog dialog(parent, caption, directory, filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOptions(options);
    if (dialog.exec() == QDialog::Accepted)
        return dialog.selectedFiles();
    return QStringList();
}

QString Os::getExistingDirectory(QWidget* parent, const QString& caption, const QString& directory,
                                 QFileDialog::Options options)
{
    if (const auto given
        = DialogAnswers::answer(DialogAnswers::Question::file(DialogAnswers::Folder, caption, directory, QString())))
        return given->paths.value(0);
    return QFileDialog::getExistingDirectory(parent, caption, directory, options);
}

bool Os::isStartWithSystem()
{
    return autostartEntry().isEnabled();
}

void Os::setStartWithSystem(bool on)
{
    // Failures are not reported, as callers expect.
    if (on)
        autostartEntry().enable(QCoreApplication::applicationFilePath());
    else
        autostartEntry().disable();
}

void Os::setReviewHost(ReviewHost* host)
{
    s_reviewHost = host;
}

ReviewHost* Os::reviewHost()
{
    return s_reviewHost;
}

int Os::reviewCalls()
{
    return reviewSetting(CallsKey, 0).toInt();
}

int Os::reviewCount()
{
    return reviewSetting(CountKey, 0).toInt();
}

QDate Os::lastReviewDate()
{
    const QString text = reviewSetting(LastDateKey, QString()).toString();
    // No stored date counts as today, so a fresh installation starts at zero days. Unreadable text
    // gives an invalid date instead, which isReviewLimitReached also takes as zero days.
    if (text.isEmpty())
        return QDate::currentDate();
    return QDate::fromString(text, QLatin1String(DateFormat));
}

// More than a query: once the last date lies over 366 days back, it resets both counters and the
// date. With 2 reviews 10 days ago the answer is false, with 3 it is true, and with 3 reviews 400
// days ago the counters restart and it is false.
bool Os::isReviewLimitReached()
{
    const QDate last = lastReviewDate();
    const qint64 days = last.isValid() ? last.daysTo(QDate::currentDate()) : 0;
    const int count = reviewCount();
    if (count <= 2 && days <= 365)
        return false;
    if (days <= 366)
        return true;
    // A new period.
    setReviewSetting(CallsKey, 0);
    setReviewSetting(CountKey, 0);
    setReviewSetting(LastDateKey, QDate::currentDate().toString(QLatin1String(DateFormat)));
    return false;
}

int Os::remainingReviews()
{
    // The limit check must run first, since it may reset the count: 1 stored review leaves 2, and
    // an expired period leaves 3.
    return isReviewLimitReached() ? 0 : 3 - reviewCount();
}

void Os::setReviewInterval(const int& interval)
{
    // requestReview divides by the interval, so zero must not get through.
    s_reviewInterval = interval < 1 ? 1 : interval;
}

void Os::requestReview(bool force)
{
    if (s_reviewAsked || !s_reviewHost)
        return;
    // Set before the dialog runs, so a request arriving from its modal event loop returns at once.
    // A call without a host leaves the flag unset and does not use up the request.
    s_reviewAsked = true;
    if (isReviewLimitReached())
        return;
    const int count = reviewCount();
    const int calls = reviewCalls();
    // The first dialog ignores the interval. With interval 2 and everything at 0, the first run
    // shows it and stores calls 1; the next run finds 1 % 2 = 1, stores 2 and stays quiet; the one
    // after shows it again.
    if (count != 0 && !force && calls % s_reviewInterval != 0) {
        setReviewSetting(CallsKey, nextCount(calls));
        return;
    }
    showRateDialog();
    setReviewSetting(CountKey, nextCount(count));
    setReviewSetting(LastDateKey, QDate::currentDate().toString(QLatin1String(DateFormat)));
    setReviewSetting(CallsKey, nextCount(calls));
}

void Os::showRateDialog()
{
    // These checks also hold for a forced request, as force skips only the interval.
    if (!s_reviewHost || !reviewSetting(AutoReminderKey, true).toBool() || s_reviewHost->isRateDialogDisabled())
        return;
    switch (s_reviewHost->runRateDialog()) {
    case 0:
        s_reviewHost->rateApp();
        // Rating and "never ask again" both end the reminder for good; the remaining results leave
        // it on for a later occasion.
        setReviewSetting(AutoReminderKey, false);
        break;
    case 3: setReviewSetting(AutoReminderKey, false); break;
    default: break;
    }
}
