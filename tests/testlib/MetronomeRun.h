#pragma once

#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMultiMedia/player/SoundBackend.h"
#include "QZMusic/metronome/Metronome.h"
#include "QZMusic/metronome/MetronomeClock.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QObject>
#include <QPushButton>
#include <QTimer>

namespace BcTest {

// Silences `metronome` as a user would, with its own tick button, once
// `ticks` ticks are counted, and stops its clock: the stream plays no beat
// after that, so what is heard can be set against the beats it played.
inline void silenceAfter(QZMusic::Metronome& metronome, int ticks)
{
    QObject::connect(metronome.clock(), &QZMusic::MetronomeClock::due, &metronome, [&metronome, ticks] {
        if (metronome.ticks() < ticks)
            return;
        if (!metronome.controlsWidget()->audibleTickButton()->isChecked())
            metronome.controlsWidget()->audibleTickButton()->click();
        metronome.clock()->cancel();
    });
}

// Decodes the metronome's tick and bell, as the page asks for them, and
// has the beats' stream playing before a page is made: one that ticked
// while they were decoded would count ticks the stream never played (a
// loaded machine decodes for longer than a beat), and a wait for the
// page's own request could end on the report of a set asked before it.
// False if they are not decoded, or the stream does not play, within `ms`.
inline bool decodeMetronomeSounds(int ms = 20000)
{
    QZMultiMedia::AudioPoolPlayer* pool = QZMultiMedia::AudioPoolPlayer::instance();
    QZMultiMedia::SoundBackend* backend = pool->backend();
    if (!backend)
        return false;
    QZMusic::Metronome::requestSounds();
    // Without Qt Test, so that the benchmarks can ask too.
    const QDeadlineTimer deadline(ms);
    const auto playing = [pool] {
        QZMultiMedia::SoundBackend::StreamClock stream;
        return pool->beatClock(stream) && stream.next > stream.queued;
    };
    while (!backend->isPrepared() || !playing()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace BcTest
