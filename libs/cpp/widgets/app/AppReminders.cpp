// Quit-time reminders: every few runs the application asks the user to rate
// it, share it or follow its makers, until the user has answered for good.

#include "widgets/app/App.h"
#include "widgets/reminders/JoinReminderDialog.h"
#include "widgets/reminders/RateAppStoreDialog.h"
#include "widgets/reminders/TellReminderDialog.h"

#include <QRandomGenerator>
#include <QTimer>

#include <limits>

namespace QZWidgets {

namespace {

const char kAutoReminderKey[] = "AutoReminder";
const char kCounterKey[] = "AutoReminderCount";

enum Kind { RateKind = 1, TellKind = 2, JoinKind = 4, StoreDependentKinds = 8 };

int pickKind(int kinds)
{
    if (kinds == StoreDependentKinds)
        return App::isStoreBuild() ? RateKind : TellKind;
    const quint32 r = QRandomGenerator::global()->generate();
    const bool rate = kinds & RateKind;
    const bool tell = kinds & TellKind;
    const bool join = kinds & JoinKind;
    if (rate && tell && join) {
        static const int kinds3[] = {RateKind, TellKind, JoinKind};
        return kinds3[r % 3];
    }
    if (rate && tell)
        return r % 2 == 0 ? RateKind : TellKind;
    if (join && rate)
        return r % 2 == 0 ? RateKind : JoinKind;
    if (join && tell)
        return r % 2 == 0 ? JoinKind : TellKind;
    return kinds;
}

} // namespace

void App::setupReminder(int interval, int kinds)
{
    m_reminderKind = pickKind(kinds);
    m_reminderInterval = interval;
    // Armed once, however often this is called: one question per quit.
    connect(this, &QCoreApplication::aboutToQuit, this, &App::slotCallRateReminderInternal, Qt::UniqueConnection);
}

void App::scheduleReminder(int kind)
{
    m_reminderKind = kind;
    if (!m_reminderTimer) {
        m_reminderTimer = new QTimer(this);
        m_reminderTimer->setObjectName(QStringLiteral("ReminderTimer"));
        m_reminderTimer->setSingleShot(true);
        connect(m_reminderTimer, &QTimer::timeout, this, &App::slotCallRateReminderInternal);
    }
    // A second request while one waits asks once, not twice.
    m_reminderTimer->start(m_reminderDelay);
}

void App::slotCallRateReminder()
{
    scheduleReminder(RateKind);
}

void App::slotCallTellReminder()
{
    scheduleReminder(TellKind);
}

void App::slotCallJoinReminder()
{
    scheduleReminder(JoinKind);
}

void App::slotCallRateReminderInternal()
{
    // The question needs a window behind it.
    if (m_mainWidget && !m_mainWidget->isVisible())
        m_mainWidget->show();

    if (!settingsValue(kAutoReminderKey, true).toBool())
        return;
    bool readable = false;
    int counter = settingsValue(kCounterKey, 1).toInt(&readable);
    if (!readable)
        counter = 1;

    // An interval below 1 would divide by zero; every run is then due.
    const int interval = m_reminderInterval < 1 ? 1 : m_reminderInterval;
    if (counter % interval == 0) {
        if (m_reminderKind == RateKind && RateAppStoreDialog::isDisabled())
            return;
        handleReminderAnswer(runReminderDialog(m_reminderKind));
    }
    setSettingsValue(kCounterKey, counter == std::numeric_limits<int>::max() ? 1 : counter + 1);
}

void App::slotImmediatelyRate()
{
    handleReminderAnswer(runReminderDialog(RateKind));
}

int App::runReminderDialog(int kind)
{
    QPointer<ReminderStateDialog> dialog;
    if (kind == RateKind) {
        dialog = new RateAppStoreDialog(m_mainWidget);
    } else if (kind == TellKind) {
        auto* tell = new TellReminderDialog(m_mainWidget);
        connect(tell, &TellReminderDialog::tellFriendRequested, this, &App::slotTellFriend);
        dialog = tell;
    } else {
        dialog = new JoinReminderDialog(m_mainWidget);
    }
    dialog->exec();
    // The main widget may have taken the dialog with it.
    const int answer = dialog ? dialog->reminderResult() : int(ReminderStateDialog::NoAnswer);
    delete dialog.data();
    return answer;
}

void App::handleReminderAnswer(int answer)
{
    switch (answer) {
    case ReminderStateDialog::Rate:
        slotRateApp();
        setSettingsValue(kAutoReminderKey, false);
        break;
    case ReminderStateDialog::Mail:
        slotContactUs();
        setSettingsValue(kAutoReminderKey, false);
        break;
    case ReminderStateDialog::NeverAskAgain: setSettingsValue(kAutoReminderKey, false); break;
    default:
        // Later, or closed without an answer: ask again another time.
        break;
    }
}

} // namespace QZWidgets
