#pragma once

#include "QZMusic/metronome/Metronome.h"
#include "QZMusic/metronome/MetronomeClock.h"

#include <QObject>
#include <QPushButton>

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

} // namespace BcTest
