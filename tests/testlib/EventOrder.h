#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QTest>
#include <QTimer>

namespace BcTest {

// Checks that something has not happened, without guessing how long this
// machine takes to make it happen: each waits for an event that Qt delivers
// only after the ones the check is about. The guard only stops a hang; they
// return false when it ran out.

// Runs the event loop until everything posted to this thread before the
// call has been delivered (posted events of one priority arrive in order).
inline bool deliverPostedEvents(int guardMs = 60000)
{
    QObject marker;
    bool delivered = false;
    QMetaObject::invokeMethod(
        &marker, [&delivered] { delivered = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&delivered] { return delivered; }, guardMs);
}

// Runs the event loop until every timer started before the call with an
// interval of at most `intervalMs` has fired at least once, and what those
// posted has arrived. Qt fires due timers in the order they fall due, and
// a coarse timer is moved by 5 % at most: a precise timer of twice the
// interval, started now, comes after all of them however slow the machine.
inline bool waitPastTimers(int intervalMs, int guardMs = 60000)
{
    QTimer marker;
    marker.setSingleShot(true);
    marker.setTimerType(Qt::PreciseTimer);
    bool fired = false;
    QObject::connect(&marker, &QTimer::timeout, [&fired] { fired = true; });
    marker.start(2 * qMax(1, intervalMs));
    return QTest::qWaitFor([&fired] { return fired; }, guardMs) && deliverPostedEvents(guardMs);
}

} // namespace BcTest
