#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

namespace BcTest {

// Triggers `quit` from the application's own loop and returns the code the
// loop ended with. When `sender` emits `asked`, its owner ends the loop with
// 42 a turn later; a loop that `quit` had ended by itself is over by then
// and gives 0. Everything pending goes with the call, so nothing ends a
// later test's loop.
template<typename Sender, typename Signal>
int loopCodeAfter(QAction* quit, Sender* sender, Signal asked)
{
    QObject context;
    QObject::connect(sender, asked, &context, [&context] {
        QMetaObject::invokeMethod(
            &context, [] { QCoreApplication::exit(42); }, Qt::QueuedConnection);
    });
    // Only a guard against a hang.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, &context, [] { QCoreApplication::exit(99); });
    guard.start(60000);
    // quit() leaves every loop running, and exec() clears that state again
    // when it returns.
    QTimer::singleShot(0, quit, &QAction::trigger);
    return QCoreApplication::exec();
}

} // namespace BcTest
