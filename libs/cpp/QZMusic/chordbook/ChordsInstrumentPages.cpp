/*
 * Fills each chord book page with one instrument's chords. A page's constructor names the
 * instrument, runs fillChords() and then shows chord 0; fillChords() walks the chord indices,
 * unpacks each fingering into single values and hands them to setChord(), which packs them again
 * for the shared setChordValues(), where sample paths and values are stored. The pages differ in
 * their instrument record, the number of values per chord and the shop they create. The number of
 * values read from a fingering has to match the setChord() signature of the same page.
 */
#include "QZMusic/chordbook/ChordsInstrumentPages.h"

#include "QZMusic/shops/BalalaikaShop.h"
#include "QZMusic/shops/BanjoShop.h"
#include "QZMusic/shops/BassShop.h"
#include "QZMusic/shops/GuitarShop.h"
#include "QZMusic/shops/MandolinShop.h"
#include "QZMusic/shops/PianoShop.h"
#include "QZMusic/shops/UkuleleShop.h"
#include "QZMusicCore/chordbook/ChordBookIndex.h"
#include "QZMusicCore/chordbook/ChordBookInstrument.h"

namespace QZMusic {

namespace {

// Finds the record a page reads its name, fingerings and sample rule from. Voicing set 0 is the
// default; in these pages BassChordsMainPage2 alone asks for set 1.
const ChordBookInstrument& instrumentOf(InstrumentId id, int voicingSet = 0)
{
    return ChordBookInstrument::get(id, voicingSet);
}

} // namespace

// --- GuitarChordsMainPage

GuitarChordsMainPage::GuitarChordsMainPage(QWidget* parent)
    : ChordsMainPage(parent)
{
    // The tables must be filled before showFirstChord(), which reads entry 0. The calls are made
    // here and not in ChordsMainPage because fillChords() is pure virtual there, and a base
    // constructor cannot reach the override.
    setInstrument(instrumentOf(InstrumentId::Guitar).name);
    fillChords();
    showFirstChord();
}

// Writes one chord into the page's tables and sends nothing to the view; the new values are handed
// over when the chord is next selected.
void GuitarChordsMainPage::setChord(int index, int string1, int string2, int string3, int string4, int string5,
                                    int string6)
{
    setChordValues(instrumentOf(InstrumentId::Guitar), index, {string1, string2, string3, string4, string5, string6});
}

void GuitarChordsMainPage::createShop()
{
    // createShopMenu() takes no arguments, so the shop is put in the member before the call. The
    // constructor does not do this step.
    shop = new GuitarShop(this);
    createShopMenu();
}

void GuitarChordsMainPage::fillChords()
{
    for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
        // Six values are read by position, so a shorter fingering would be indexed past its end.
        const QVector<int> v = instrumentOf(InstrumentId::Guitar).fingering(index);
        setChord(index, v[0], v[1], v[2], v[3], v[4], v[5]);
    }
}

// --- UkuleleChordsMainPage

UkuleleChordsMainPage::UkuleleChordsMainPage(QWidget* parent)
    : ChordsMainPage(parent)
{
    setInstrument(instrumentOf(InstrumentId::Ukulele).name);
    fillChords();
    showFirstChord();
}

void UkuleleChordsMainPage::setChord(int index, int string1, int string2, int string3, int string4)
{
    // The list keeps string order; it is both what the view draws and what the sample files are
    // looked up from.
    setChordValues(instrumentOf(InstrumentId::Ukulele), index, {string1, string2, string3, string4});
}

void UkuleleChordsMainPage::createShop()
{
    shop = new UkuleleShop(this);
    createShopMenu();
}

void UkuleleChordsMainPage::fillChords()
{
    for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
        // v[0] becomes string1 and v[3] becomes string4.
        const QVector<int> v = instrumentOf(InstrumentId::Ukulele).fingering(index);
        setChord(index, v[0], v[1], v[2], v[3]);
    }
}

// --- PianoChordsMainPage

PianoChordsMainPage::PianoChordsMainPage(QWidget* parent)
    : ChordsMainPage(parent)
{
    setInstrument(instrumentOf(InstrumentId::Piano).name);
    fillChords();
    showFirstChord();
}

void PianoChordsMainPage::setChord(int index, int key1, int key2, int key3, int key4, int key5, int key6, int key7,
                                   int key8, int key9, int key10, int key11, int key12, int key13, int key14, int key15,
                                   int key16, int key17, int key18, int key19, int key20, int key21, int key22,
                                   int key23, int key24)
{
    // The values describe keys instead of strings, but take the same path: the piano's record
    // turns the 24 entries into sample files.
    setChordValues(instrumentOf(InstrumentId::Piano), index,
                   {key1,  key2,  key3,  key4,  key5,  key6,  key7,  key8,  key9,  key10, key11, key12,
                    key13, key14, key15, key16, key17, key18, key19, key20, key21, key22, key23, key24});
}

void PianoChordsMainPage::createShop()
{
    shop = new PianoShop(this);
    createShopMenu();
}

void PianoChordsMainPage::fillChords()
{
    for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
        const QVector<int> v = instrumentOf(InstrumentId::Piano).fingering(index);
        // All 24 positions, v[0] to v[23], are read for every chord, whether or not a key takes
        // part in it.
        setChord(index, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14],
                 v[15], v[16], v[17], v[18], v[19], v[20], v[21], v[22], v[23]);
    }
}

// --- MandolinChordsMainPage

MandolinChordsMainPage::MandolinChordsMainPage(QWidget* parent)
    : ChordsMainPage(parent)
{
    setInstrument(instrumentOf(InstrumentId::Mandolin).name);
    fillChords();
    showFirstChord();
}

void MandolinChordsMainPage::setChord(int index, int string1, int string2, int string3, int string4)
{
    // Four values as on the ukulele page, but resolved by the mandolin's own record.
    setChordValues(instrumentOf(InstrumentId::Mandolin), index, {string1, string2, string3, string4});
}

void MandolinChordsMainPage::createShop()
{
    shop = new MandolinShop(this);
    createShopMenu();
}

void MandolinChordsMainPage::fillChords()
{
    for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
        const QVector<int> v = instrumentOf(InstrumentId::Mandolin).fingering(index);
        setChord(index, v[0], v[1], v[2], v[3]);
    }
}

// --- BassChordsMainPage

BassChordsMainPage::BassChordsMainPage(QWidget* parent)
    : ChordsMainPage(parent)
{
    setInstrument(instrumentOf(InstrumentId::BassGuitar).name);
    fillChords();
    showFirstChord();
}

void BassChordsMainPage::setChord(int index, int string1, int string2, int string3, int string4)
{
    // The record passed here must be the one fillChords() reads from, since its rule turns the
    // values into sample files.
    setChordValues(instrumentOf(InstrumentId::BassGuitar), index, {string1, string2, string3, string4});
}

void BassChordsMainPage::createShop()
{
    shop = new BassShop(this);
    createShopMenu();
}

void BassChordsMainPage::fillChords()
{
    for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
        const QVector<int> v = instrumentOf(InstrumentId::BassGuitar).fingering(index);
        setChord(index, v[0], v[1], v[2], v[3]);
    }
}

// --- BassChordsMainPage2

BassChordsMainPage2::BassChordsMainPage2(QWidget* parent)
    : ChordsMainPage(parent)
{
    // The name comes from the record of set 1, so the view is set up for that record and not for
    // the one BassChordsMainPage uses.
    setInstrument(instrumentOf(InstrumentId::BassGuitar, 1).name);
    fillChords();
    showFirstChord();
}

void BassChordsMainPage2::setChord(int index, int string1, int string2, int string3, int string4)
{
    // With the default set left in, the frets of one set would be turned into samples by the
    // record of the other.
    setChordValues(instrumentOf(InstrumentId::BassGuitar, 1), index, {string1, string2, string3, string4});
}

void BassChordsMainPage2::createShop()
{
    // Both bass pages create the same kind of shop; the voicing set plays no part in it.
    shop = new BassShop(this);
    createShopMenu();
}

void BassChordsMainPage2::fillChords()
{
    for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
        // One of three places in this class that name set 1; they have to change together.
        const QVector<int> v = instrumentOf(InstrumentId::BassGuitar, 1).fingering(index);
        setChord(index, v[0], v[1], v[2], v[3]);
    }
}

// --- BanjoChordsMainPage

BanjoChordsMainPage::BanjoChordsMainPage(QWidget* parent)
    : ChordsMainPage(parent)
{
    setInstrument(instrumentOf(InstrumentId::Banjo).name);
    fillChords();
    showFirstChord();
}

void BanjoChordsMainPage::setChord(int index, int string1, int string2, int string3, int string4, int string5)
{
    setChordValues(instrumentOf(InstrumentId::Banjo), index, {string1, string2, string3, string4, string5});
}

void BanjoChordsMainPage::createShop()
{
    shop = new BanjoShop(this);
    createShopMenu();
}

void BanjoChordsMainPage::fillChords()
{
    for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
        const QVector<int> v = instrumentOf(InstrumentId::Banjo).fingering(index);
        // Five values, one more than on the four-string pages.
        setChord(index, v[0], v[1], v[2], v[3], v[4]);
    }
}

// --- BalalaikaChordsMainPage

BalalaikaChordsMainPage::BalalaikaChordsMainPage(QWidget* parent)
    : ChordsMainPage(parent)
{
    setInstrument(instrumentOf(InstrumentId::Balalaika).name);
    fillChords();
    showFirstChord();
}

void BalalaikaChordsMainPage::setChord(int index, int string1, int string2, int string3)
{
    setChordValues(instrumentOf(InstrumentId::Balalaika), index, {string1, string2, string3});
}

void BalalaikaChordsMainPage::createShop()
{
    shop = new BalalaikaShop(this);
    createShopMenu();
}

void BalalaikaChordsMainPage::fillChords()
{
    for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
        const QVector<int> v = instrumentOf(InstrumentId::Balalaika).fingering(index);
        // Stops at v[2], as this instrument has three strings; the four-value call of another page
        // would read past the end here.
        setChord(index, v[0], v[1], v[2]);
    }
}

} // namespace QZMusic
