/*
 * Counts program runs in the settings and opens a modal reminder dialog when the count reaches a
 * multiple of the interval. setup() picks the kind that check() will ask; schedule() replaces that
 * kind and reaches check() through a timer. The answer from runDialog() goes to handleAnswer(),
 * which emits a signal for the application to act on and, after a final answer, clears the flag
 * that check() reads first.
 */
#include "widgets/app/AppReminders.h"

#include "QZContext/AppContext.h"
#include "widgets/reminders/JoinReminderDialog.h"
#include "widgets/reminders/RateAppStoreDialog.h"
#include "widgets/reminders/TellReminderDialog.h"

#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

#include <limits>

namespace QZWidgets {

namespace {

const char kAutoReminderKey[] = "AutoReminder";
const char kCounterKey[] = "AutoReminderCount";

} // namespace

AppReminders::AppReminders(MainWidget mainWidget, QObject* parent)
    : QObject(parent)
    , m_mainWidget(std::move(mainWidget))
{
}

// A random number modulo the number of candidates makes the choice: with all three kinds set and r
// = 7, 7 % 3 = 1 gives TellKind. A single kind comes back unchanged through the last return.
int AppReminders::pickKind(int kinds, bool storeBuild)
{
    if (kinds == StoreDependentKinds)
        return storeBuild ? RateKind : TellKind;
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

void AppReminders::setup(int interval, int kinds, bool storeBuild)
{
    m_kind = pickKind(kinds, storeBuild);
    m_interval = interval;
}

void AppReminders::schedule(int kind)
{
    m_kind = kind;
    // The timer is created on first use and then kept. Calling start() while it runs restarts it,
    // so a second request also begins the delay anew.
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setObjectName(QStringLiteral("ReminderTimer"));
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &AppReminders::check);
    }
    m_timer->start(m_delay);
}

void AppReminders::check()
{
    // The question needs a window behind it.
    QWidget* mainWidget = m_mainWidget ? m_mainWidget() : nullptr;
    if (mainWidget && !mainWidget->isVisible())
        mainWidget->show();

    if (!QZContext::AppContext::value(kAutoReminderKey, true).toBool())
        return;
    bool readable = false;
    int counter = QZContext::AppContext::value(kCounterKey, 1).toInt(&readable);
    if (!readable)
        counter = 1;

    // An interval below 1 would divide by zero; every run is then due.
    const int interval = m_interval < 1 ? 1 : m_interval;
    // With an interval of 10 and a counter starting at 1, the question is due on the runs counted
    // 10, 20, 30 and so on.
    if (counter % interval == 0) {
        // Returning before the counter is stored keeps it at the due value, so the next run is due
        // again instead of waiting for another full interval.
        if (m_kind == RateKind && (RateAppStoreDialog::isDisabled() || (m_canRate && !m_canRate())))
            return;
        handleAnswer(runDialog(m_kind));
    }
    // Adding one to the largest int would overflow, which is undefined for signed numbers, so the
    // count starts over at 1.
    QZContext::AppContext::setValue(kCounterKey, counter == std::numeric_limits<int>::max() ? 1 : counter + 1);
}

void AppReminders::askToRate()
{
    handleAnswer(runDialog(RateKind));
}

int AppReminders::runDialog(int kind)
{
    QWidget* parent = m_mainWidget ? m_mainWidget() : nullptr;
    // exec() runs its own event loop, in which the parent can be deleted together with this child.
    // QPointer turns null then, where a plain pointer would dangle, and deleting null below does
    // nothing.
    QPointer<ReminderStateDialog> dialog;
    if (kind == RateKind) {
        dialog = new RateAppStoreDialog(parent);
    } else if (kind == TellKind) {
        auto* tell = new TellReminderDialog(parent);
        // The wish to tell a friend travels by this signal, not by the result: handleAnswer() has
        // no case for it.
        connect(tell, &TellReminderDialog::tellFriendRequested, this, &AppReminders::tellFriendRequested);
        dialog = tell;
    } else {
        dialog = new JoinReminderDialog(parent);
    }
    dialog->exec();
    // The main widget may have taken the dialog with it.
    const int answer = dialog ? dialog->reminderResult() : int(ReminderStateDialog::NoAnswer);
    delete dialog.data();
    return answer;
}

// Clearing the flag silences check() only. askToRate() does not read it and still opens the
// dialog.
void AppReminders::handleAnswer(int answer)
{
    switch (answer) {
    case ReminderStateDialog::Rate:
        emit rateRequested();
        QZContext::AppContext::setValue(kAutoReminderKey, false);
        break;
    case ReminderStateDialog::Mail:
        emit contactRequested();
        QZContext::AppContext::setValue(kAutoReminderKey, false);
        break;
    case ReminderStateDialog::NeverAskAgain: QZContext::AppContext::setValue(kAutoReminderKey, false); break;
    default:
        // Later, or closed without an answer: ask again another time.
        break;
    }
}

} // namespace QZWidgets
