/*
 * Assembles whole tuner screens: a page bar with a settings button above a TunersMainPage, either
 * for one instrument or with the instrument chooser. For the single-instrument screens the base
 * constructor sets the style and the settings button, then the subclass's constructor calls
 * buildTuners, which makes the tuner and lays out the page. While the settings dialog is open, its
 * volumeChanged signal leads through slotVolumeChanged to the current tuner's volume-test note.
 */
#include "QZMusic/tuner/TunerMainPages.h"

#include "QZMusic/shops/BalalaikaShop.h"
#include "QZMusic/shops/BanjoShop.h"
#include "QZMusic/shops/BassShop.h"
#include "QZMusic/shops/CelloShop.h"
#include "QZMusic/shops/DombraShop.h"
#include "QZMusic/shops/GuitarShop.h"
#include "QZMusic/shops/MandolinShop.h"
#include "QZMusic/shops/UkuleleShop.h"
#include "QZMusic/shops/ViolinShop.h"
#include "QZMusic/tuner/TunerBasePage.h"
#include "QZMusic/tuner/TunerSettingsDialog.h"
#include "QZMusic/tuner/TunersMainPage.h"
#include "widgets/promo/PromoMenuBar.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace QZMusic {

// Does nothing when the tuners are not built or none is current. The tuner in turn stays silent
// when it has no volume note or is not visible.
void playVolumeNote(TunersMainPage* tuners)
{
    if (TunerBasePage* shown = tuners ? tuners->currentTuner() : nullptr)
        shown->slotPlayVolumeNote();
}

namespace {

void layOut(BaseMainPage* page, TunersMainPage* tuners)
{
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Once the layout is set, both widgets are children of the page. SonaryxMainPage makes its
    // tuners without a parent, and this is where they get their owner.
    layout->addWidget(page->menuBar());
    layout->addWidget(tuners);
    page->setLayout(layout);
    // As a window, the size the tuners were left at under the page bar.
    page->resize(tuners->sizeHint() + QSize(0, page->menuBar()->sizeHint().height()));
}

} // namespace

BaseTunerMainPage::BaseTunerMainPage(QWidget* parent)
    : BaseMainPage(parent)
{
    setStyleSheet(tunersStyleSheet());
    settingsButtonWidget = addPageSettingsButton(this);
    connect(settingsButtonWidget, &QPushButton::clicked, this, &BaseTunerMainPage::slotShowSettings);
}

// To be called once, from the subclass's constructor: until then tunersMainPage is null, and Qt
// does not replace a layout the page already has.
void BaseTunerMainPage::buildTuners(InstrumentId instrument)
{
    tunersMainPage = new TunersMainPage(instrument, this);
    layOut(this, tunersMainPage);
}

void BaseTunerMainPage::slotShowSettings()
{
    // exec runs its own event loop, so volume changes arrive while the dialog is up. The page
    // behind it is still visible then, which slotPlay requires. The connection ends with the
    // dialog.
    TunerSettingsDialog dialog(this);
    connect(&dialog, &TunerSettingsDialog::volumeChanged, this, &BaseTunerMainPage::slotVolumeChanged);
    dialog.exec();
}

void BaseTunerMainPage::slotVolumeChanged()
{
    playVolumeNote(tunersMainPage);
}

ViolinTonnixMainPage::ViolinTonnixMainPage(QWidget* parent)
    : BaseTunerMainPage(parent)
{
    buildTuners(InstrumentId::Violin);
}

void ViolinTonnixMainPage::createShop()
{
    // A repeated call adds neither a second shop nor second menu entries, as addShop returns at
    // once when a shop exists.
    addShop<ViolinShop>();
}

ViolaTonnixMainPage::ViolaTonnixMainPage(QWidget* parent)
    : BaseTunerMainPage(parent)
{
    buildTuners(InstrumentId::Viola);
}

void ViolaTonnixMainPage::createShop()
{
    // No shop of its own.
}

CelloTonnixMainPage::CelloTonnixMainPage(QWidget* parent)
    : BaseTunerMainPage(parent)
{
    buildTuners(InstrumentId::Cello);
}

void CelloTonnixMainPage::createShop()
{
    addShop<CelloShop>();
}

DoubleBassTonnixMainPage::DoubleBassTonnixMainPage(QWidget* parent)
    : BaseTunerMainPage(parent)
{
    buildTuners(InstrumentId::DoubleBass);
}

void DoubleBassTonnixMainPage::createShop()
{
    // No shop of its own.
}

GuitarTonnixMainPage::GuitarTonnixMainPage(QWidget* parent)
    : BaseTunerMainPage(parent)
{
    buildTuners(InstrumentId::Guitar);
}

void GuitarTonnixMainPage::createShop()
{
    addShop<GuitarShop>();
}

BassTonnixMainPage::BassTonnixMainPage(QWidget* parent)
    : BaseTunerMainPage(parent)
{
    buildTuners(InstrumentId::BassGuitar);
}

void BassTonnixMainPage::createShop()
{
    addShop<BassShop>();
}

UkuleleTonnixMainPage::UkuleleTonnixMainPage(QWidget* parent)
    : BaseTunerMainPage(parent)
{
    buildTuners(InstrumentId::Ukulele);
}

void UkuleleTonnixMainPage::createShop()
{
    addShop<UkuleleShop>();
}

BanjoTonnixMainPage::BanjoTonnixMainPage(QWidget* parent)
    : BaseTunerMainPage(parent)
{
    buildTuners(InstrumentId::Banjo);
}

void BanjoTonnixMainPage::createShop()
{
    addShop<BanjoShop>();
}

BalalaikaTonnixMainPage::BalalaikaTonnixMainPage(QWidget* parent)
    : BaseTunerMainPage(parent)
{
    buildTuners(InstrumentId::Balalaika);
}

void BalalaikaTonnixMainPage::createShop()
{
    addShop<BalalaikaShop>();
}

MandolinTonnixMainPage::MandolinTonnixMainPage(QWidget* parent)
    : BaseTunerMainPage(parent)
{
    buildTuners(InstrumentId::Mandolin);
}

void MandolinTonnixMainPage::createShop()
{
    addShop<MandolinShop>();
}

DombraTonnixMainPage::DombraTonnixMainPage(QWidget* parent)
    : BaseTunerMainPage(parent)
{
    buildTuners(InstrumentId::Dombra);
}

void DombraTonnixMainPage::createShop()
{
    addShop<DombraShop>();
}

// Derives from BaseMainPage directly, so it makes its own style, settings button and dialog
// connection instead of taking them from BaseTunerMainPage.
SonaryxMainPage::SonaryxMainPage(QWidget* parent)
    : BaseMainPage(parent)
{
    setStyleSheet(tunersStyleSheet());
    tunersMainPage = new TunersMainPage;
    tunersMainPage->hideCommonButtons();
    settingsButtonWidget = addPageSettingsButton(this);
    connect(settingsButtonWidget, &QPushButton::clicked, this, &SonaryxMainPage::slotShowSettings);
    // Comes after the tuners are made, since layOut adds them to the page and takes the page's
    // starting size from their size hint.
    layOut(this, tunersMainPage);
}

void SonaryxMainPage::createShop() {}

void SonaryxMainPage::slotShowSettings()
{
    TunerSettingsDialog dialog(this);
    connect(&dialog, &TunerSettingsDialog::volumeChanged, this, &SonaryxMainPage::slotVolumeChanged);
    dialog.exec();
}

void SonaryxMainPage::slotVolumeChanged()
{
    // The current tuner is looked up at each change, so the note heard is that of the instrument
    // chosen at that moment.
    playVolumeNote(tunersMainPage);
}

} // namespace QZMusic

// The moc code here rather than in the library's shared moc object, so
// that linking this file is decided by its own use, not by every other class.
#include "moc_TunerMainPages.cpp"
