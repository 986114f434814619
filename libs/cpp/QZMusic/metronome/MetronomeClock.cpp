#include "QZMusic/metronome/MetronomeClock.h"

#include <QTimer>

namespace QZMusic {

SteadyMetronomeClock::SteadyMetronomeClock(QObject* parent)
    : MetronomeClock(parent)
    , m_timer(new QTimer(this))
{
    m_elapsed.start();
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_wakeAt < 0)
            return;
        // A timer counts whole milliseconds: never let a tick come early.
        if (now() < m_wakeAt) {
            arm();
            return;
        }
        m_wakeAt = -1;
        emit due();
    });
}

qint64 SteadyMetronomeClock::now() const
{
    return m_elapsed.nsecsElapsed();
}

void SteadyMetronomeClock::wakeAt(qint64 at)
{
    m_wakeAt = at;
    arm();
}

void SteadyMetronomeClock::cancel()
{
    m_wakeAt = -1;
    m_timer->stop();
}

bool SteadyMetronomeClock::isWaiting() const
{
    return m_wakeAt >= 0;
}

void SteadyMetronomeClock::arm()
{
    const qint64 ahead = qMax(qint64(0), m_wakeAt - now());
    // Rounded up, so the timer fires at the tick or just after it.
    m_timer->start(int(qMin<qint64>((ahead + 999999) / 1000000, 24 * 3600 * 1000)));
}

} // namespace QZMusic

// The moc code here rather than in the library's shared moc object, so
// that linking this file is decided by its own use, not by every other class.
#include "moc_MetronomeClock.cpp"
