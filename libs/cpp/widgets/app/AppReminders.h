#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QTimer;
class QWidget;

namespace QZWidgets {

// Quit-time reminders: every few runs the program asks the user to rate it,
// share it or follow its makers, until the user has answered for good. The
// run counter and the "asked for good" flag are settings ("AutoReminderCount",
// "AutoReminder") in the store QZContext::AppContext holds; the dialogs open
// over the main widget the given function names. What the user asks for is
// signalled, for the application object to open.
class AppReminders : public QObject
{
    Q_OBJECT
public:
    // Kinds: 1 rate, 2 tell, 4 join; combinations pick one at random, 8 picks
    // rate in a store build and tell otherwise.
    enum Kind { RateKind = 1, TellKind = 2, JoinKind = 4, StoreDependentKinds = 8 };

    using MainWidget = std::function<QWidget*()>;
    using Check = std::function<bool()>;

    explicit AppReminders(MainWidget mainWidget, QObject* parent = nullptr);

    static int pickKind(int kinds, bool storeBuild);

    // Chooses the kind and stores the interval. Whoever owns the quit (the
    // application object) calls check() then.
    void setup(int interval, int kinds, bool storeBuild);
    int interval() const { return m_interval; }
    int delay() const { return m_delay; }
    int kind() const { return m_kind; }
    void setInterval(int interval) { m_interval = interval; }
    void setDelay(int milliseconds) { m_delay = milliseconds; }
    // Whether "Rate It Now" would open a rating page; without one the rate
    // question is not asked at quit. Unset, it is always asked.
    void setRatingCheck(Check canRate) { m_canRate = std::move(canRate); }

    // Asks the kind given once the delay has passed; a second request while
    // one waits asks once, the latest kind.
    void schedule(int kind);
    // Counts this run and asks when it is due (the check at quit).
    void check();
    // Asks to rate now, whatever the counter.
    void askToRate();
    // Runs the dialog of a kind over the main widget; its answer
    // (ReminderStateDialog::Result).
    int runDialog(int kind);

signals:
    void rateRequested();
    void contactRequested();
    void tellFriendRequested();

private:
    void handleAnswer(int answer);

    MainWidget m_mainWidget;
    Check m_canRate;
    int m_interval = 10;
    int m_delay = 4000;
    int m_kind = RateKind;
    QPointer<QTimer> m_timer;
};

} // namespace QZWidgets
