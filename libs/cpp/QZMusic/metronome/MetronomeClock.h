#pragma once

#include <QElapsedTimer>
#include <QObject>

class QTimer;

namespace QZMusic {

// Where the metronome's time comes from: a monotonic clock and one wake-up
// at a time. Ticks are placed on a grid of this clock's time, so a late
// wake-up delays one tick and never the ones after it. The program runs
// on SteadyMetronomeClock; a test moves a clock of its own by hand.
class MetronomeClock : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Nanoseconds from a fixed start; never goes back.
    virtual qint64 now() const = 0;
    // Emits due() once, at `at` or later; replaces the wake-up asked before.
    virtual void wakeAt(qint64 at) = 0;
    virtual void cancel() = 0;
    virtual bool isWaiting() const = 0;

signals:
    void due();
};

// The machine's monotonic clock, woken by a precise timer: Qt's default
// coarse timer may move a wake-up by 5 % and rounds to whole milliseconds.
class SteadyMetronomeClock : public MetronomeClock
{
    Q_OBJECT
public:
    explicit SteadyMetronomeClock(QObject* parent = nullptr);

    qint64 now() const override;
    void wakeAt(qint64 at) override;
    void cancel() override;
    bool isWaiting() const override;

private:
    void arm();

    QElapsedTimer m_elapsed;
    QTimer* m_timer;
    qint64 m_wakeAt = -1;
};

} // namespace QZMusic
