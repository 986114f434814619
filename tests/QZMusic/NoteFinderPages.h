/*
 * Builds the widget for a given instrument id and hands ownership to the caller as a base class
 * pointer. Ids without a note finder give null, so callers test the result before using it.
 */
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
inline std::unique_ptr<QZMusic::CleforaMainPage> makeNoteFinderPage(QZMusic::InstrumentId id)
{
    using namespace QZMusic;
    // With no default label, a compiler that warns about unhandled enumerators can point at an id
    // added later. Until it gets a case, such an id drops out of the switch and also yields null.
    switch (id) {
    case InstrumentId::BassGuitar: return std::make_unique<BassCleforaMainPage>();
    case InstrumentId::Guitar: return std::make_unique<GuitarCleforaMainPage>();
    case InstrumentId::Ukulele: return std::make_unique<UkuleleCleforaMainPage>();
    case InstrumentId::Violin: return std::make_unique<ViolinCleforaMainPage>();
    case InstrumentId::Viola: return std::make_unique<ViolaCleforaMainPage>();
    case InstrumentId::Mandolin: return std::make_unique<MandolinCleforaMainPage>();
    case InstrumentId::Banjo: return std::make_unique<BanjoCleforaMainPage>();
    case InstrumentId::Balalaika: return std::make_unique<BalalaikaCleforaMainPage>();
    case InstrumentId::Piano: return std::make_unique<PianoCleforaMainPage>();
    case InstrumentId::Cello:
    case InstrumentId::DoubleBass:
    case InstrumentId::Dombra: break; // no note finder
    }
    // Reached by the ids that break out above, and by a value outside the enumeration.
    return nullptr;
}

} // namespace BcTest
