#pragma once

#include "QZMusic/notefinder/BalalaikaClefora.h"
#include "QZMusic/notefinder/BanjoClefora.h"
#include "QZMusic/notefinder/BassCleforaMainPage.h"
#include "QZMusic/notefinder/GuitarClefora.h"
#include "QZMusic/notefinder/MandolinClefora.h"
#include "QZMusic/notefinder/PianoClefora.h"
#include "QZMusic/notefinder/UkuleleClefora.h"
#include "QZMusic/notefinder/ViolaClefora.h"
#include "QZMusic/notefinder/ViolinClefora.h"
#include "QZMusicCore/instruments/Instrument.h"

#include <memory>

namespace BcTest {

// The note finder page of an instrument, as its program builds it.
inline std::unique_ptr<QZMusic::CleforaMainPage> makeNoteFinderPage(QZMusic::Instrument::Id id)
{
    using namespace QZMusic;
    switch (id) {
    case Instrument::Bass: return std::make_unique<BassCleforaMainPage>();
    case Instrument::Guitar: return std::make_unique<GuitarCleforaMainPage>();
    case Instrument::Ukulele: return std::make_unique<UkuleleCleforaMainPage>();
    case Instrument::Violin: return std::make_unique<ViolinCleforaMainPage>();
    case Instrument::Viola: return std::make_unique<ViolaCleforaMainPage>();
    case Instrument::Mandolin: return std::make_unique<MandolinCleforaMainPage>();
    case Instrument::Banjo: return std::make_unique<BanjoCleforaMainPage>();
    case Instrument::Balalaika: return std::make_unique<BalalaikaCleforaMainPage>();
    case Instrument::Piano: return std::make_unique<PianoCleforaMainPage>();
    }
    return nullptr;
}

} // namespace BcTest
