/*
 * Turns an instrument's record into a working tuner page and picks the page class for an
 * instrument. The base constructor has already built the dial and ten hidden buttons; the
 * constructor here names and shows those in use and routes each press through a signal mapper to
 * slotPlay with the string's sample pattern. The bass guitar adds a menu that shows or hides the
 * first string's button.
 */
#include "QZMusic/tuner/InstrumentTunerPages.h"

#include "QZContext/AppContext.h"
#include "QZMusic/tuner/ChromaticWidget.h"
#include "QZMusic/tuner/TunersCommonPanel.h"
#include "widgets/helpers/SmallDesktop.h"

#include <QActionGroup>
#include <QMenu>
#include <QSignalMapper>

namespace QZMusic {

InstrumentTunerPage::InstrumentTunerPage(InstrumentId id, QWidget* parent)
    : TunerBasePage(parent)
    , m_instrument(TunerInstrument::get(id))
{
    // String i of the record is names.at(i) and button(i) alike. The panel gives null past index
    // 9, so a record may hold ten strings at most.
    QStringList names;
    for (const Note& note : m_instrument.strings)
        names << note.midiName();
    chromaticWidget->stringNotes = names;
    chromaticWidget->minFrequency = m_instrument.minFrequency;
    chromaticWidget->maxFrequency = m_instrument.maxFrequency;

    // Double-resolution pictures on a dense screen, unless it is small.
    const bool plain = QZWidgets::isSmallDesktop() || QZContext::AppContext::devicePixelRatio() == 1.0;
    setPicture(QPixmap(plain ? m_instrument.picture() : m_instrument.picture2x()));

    for (int i = 0; i < names.size(); ++i) {
        button(i)->show();
        button(i)->setText(names.at(i));
    }

    // The play signal carries no argument: the mapper finds the button that sent it and passes on
    // the pattern mapped to that button.
    signalMapper = new QSignalMapper(this);
    connect(signalMapper, &QSignalMapper::mappedString, this, &InstrumentTunerPage::slotPlay);
    QStringList patterns;
    for (int i = 0; i < m_instrument.strings.size(); ++i) {
        connect(button(i), &TuneButton::play, signalMapper, qOverload<>(&QSignalMapper::map));
        patterns << resourcesDir + m_instrument.samplePattern(m_instrument.strings.at(i));
        signalMapper->setMapping(button(i), patterns.last());
    }
    setReferencePatterns(patterns);
    setVolumeNoteFile(resourcesDir + m_instrument.volumeNotePattern());
}

BassGuitarTonnix::BassGuitarTonnix(QWidget* parent)
    : InstrumentTunerPage(InstrumentId::BassGuitar, parent)
{
    // The base constructor showed this button too. Checking the action below emits no triggered
    // signal, so slot4Strings does not run and the button must be hidden here.
    button(0)->hide();
    QPushButton* modes = modesPanel->modesButton();
    modes->show();
    auto* menu = new QMenu(modes);
    auto* group = new QActionGroup(menu);
    fiveStrings = menu->addAction(tr("5 Strings"), this, &BassGuitarTonnix::slot5Strings);
    fourStrings = menu->addAction(tr("4 Strings"), this, &BassGuitarTonnix::slot4Strings);
    // The group is exclusive, so checking one mode clears the other's mark.
    for (QAction* mode : {fiveStrings, fourStrings}) {
        mode->setCheckable(true);
        group->addAction(mode);
    }
    fourStrings->setChecked(true);
    modes->setMenu(menu);
}

void BassGuitarTonnix::slot5Strings()
{
    // Shown before fitButtons, which divides the panel's width by the number of buttons not
    // hidden.
    button(0)->show();
    buttonsPanel->fitButtons();
    fiveStrings->setChecked(true);
}

void BassGuitarTonnix::slot4Strings()
{
    button(0)->hide();
    buttonsPanel->fitButtons();
    fourStrings->setChecked(true);
}

TunerBasePage* createTunerPage(InstrumentId id)
{
    // Piano leaves the switch and gives null, so callers must test the result. Without a default
    // label the compiler can warn of an instrument that has no case.
    switch (id) {
    case InstrumentId::Violin: return new ViolinTonnix;
    case InstrumentId::Viola: return new ViolaTonnix;
    case InstrumentId::Cello: return new CelloTonnix;
    case InstrumentId::DoubleBass: return new DoubleBassTonnix;
    case InstrumentId::Guitar: return new GuitarTonnix;
    case InstrumentId::BassGuitar: return new BassGuitarTonnix;
    case InstrumentId::Ukulele: return new UkuleleTonnix;
    case InstrumentId::Banjo: return new BanjoTonnix;
    case InstrumentId::Balalaika: return new BalalaikaTonnix;
    case InstrumentId::Mandolin: return new MandolinTonnix;
    case InstrumentId::Dombra: return new DombraTonnix;
    case InstrumentId::Piano: break; // no tuner
    }
    return nullptr;
}

} // namespace QZMusic

// The moc code here rather than in the library's shared moc object, so
// that linking this file is decided by its own use, not by every other class.
#include "moc_InstrumentTunerPages.cpp"
