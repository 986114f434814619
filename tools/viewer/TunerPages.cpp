// The tuners, their parts and the metronome. With --wav <file> the tuners
// hear that file instead of the microphone.

#include "QZMusic/metronome/Metronome.h"
#include "QZMusic/metronome/MetronomeSettingsDialog.h"
#include "QZMusic/tuner/ChromaticWidget.h"
#include "QZMusic/tuner/InstrumentTunerPages.h"
#include "QZMusic/tuner/TunerMainPages.h"
#include "QZMusic/tuner/TunerSettingsDialog.h"
#include "QZMusic/tuner/TunersMainPage.h"

#include "PageRegistry.h"
#include "PageSheets.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {

// Registers the viewer's tuner and metronome pages, each as a name, a description and a factory
// lambda. Registering builds no widget: the lambda runs when the viewer calls make() on the chosen
// entry, and the caller then owns the new widget. The full tuner windows go through one template
// that constructs the page and calls its createShop() inside withoutProgramSheet; the single tuner
// page, the dial, the dialogs and the metronome are built directly.
template<typename Page>
QWidget* withShop()
{
    return withoutProgramSheet([] {
        auto* page = new Page;
        // Called inside the lambda, so construction and this second step both happen within
        // withoutProgramSheet; a class used as Page needs a default constructor and a
        // createShop().
        page->createShop();
        return page;
    });
}

} // namespace

// The first string is what the command line looks up, so changing it changes the command. Keep
// widget creation inside the lambdas: --list walks these entries under a plain QCoreApplication,
// where no QWidget may be made.
BC_VIEWER_PAGES(TunerPages)
{
    using QZMusic::InstrumentId;
    registry.add("tuner-violin", "Violin tuner: dial, reference tones G3 D4 A4 E5",
                 [] { return withShop<QZMusic::ViolinTonnixMainPage>(); });
    registry.add("tuner-viola", "Viola tuner: the violin's sample set on C3 G3 D4 A4",
                 [] { return withShop<QZMusic::ViolaTonnixMainPage>(); });
    registry.add("tuner-cello", "Cello tuner", [] { return withShop<QZMusic::CelloTonnixMainPage>(); });
    registry.add("tuner-double-bass", "Double bass tuner",
                 [] { return withShop<QZMusic::DoubleBassTonnixMainPage>(); });
    registry.add("tuner-guitar", "Guitar tuner", [] { return withShop<QZMusic::GuitarTonnixMainPage>(); });
    registry.add("tuner-bass", "Bass guitar tuner, four or five strings from the Modes menu",
                 [] { return withShop<QZMusic::BassTonnixMainPage>(); });
    registry.add("tuner-ukulele", "Ukulele tuner", [] { return withShop<QZMusic::UkuleleTonnixMainPage>(); });
    registry.add("tuner-banjo", "Banjo tuner", [] { return withShop<QZMusic::BanjoTonnixMainPage>(); });
    registry.add("tuner-balalaika", "Balalaika tuner", [] { return withShop<QZMusic::BalalaikaTonnixMainPage>(); });
    registry.add("tuner-mandolin", "Mandolin tuner", [] { return withShop<QZMusic::MandolinTonnixMainPage>(); });
    registry.add("tuner-dombra", "Dombra tuner", [] { return withShop<QZMusic::DombraTonnixMainPage>(); });
    registry.add("tuners", "All eleven tuners with the instrument chooser",
                 [] { return withShop<QZMusic::SonaryxMainPage>(); });
    registry.add("tuner-page", "One tuner page alone (the guitar's), without the page bar", [] {
        // As large as in a tuner's first window: alone it would take its
        // smallest size, where the dial cannot be read.
        QWidget* page = QZMusic::createTunerPage(InstrumentId::Guitar);
        page->resize(736, 636);
        return page;
    });
    registry.add("tuner-dial", "The tuner's dial, showing A4 slightly sharp, on the tuners' black", [] {
        // The dial is transparent around its ring; the tuner pages show it
        // over their black page and pictures.
        auto* page = new QFrame;
        // Must match the #TunerDialPage selector below, which keeps the black on this frame and
        // off any child frames.
        page->setObjectName(QStringLiteral("TunerDialPage"));
        page->setStyleSheet(QStringLiteral("QFrame#TunerDialPage{background:black;}"));
        auto* dial = new QZMusic::ChromaticWidget;
        dial->stringNotes = QStringList{"A4"};
        // 441.5 Hz against A4 at 440 Hz is 1200 * log2(441.5 / 440), about 5.9 cents sharp.
        dial->setNote(QStringLiteral("A"), 4, 441.5f, 0.45f);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        // Also makes the dial a child of the page, so deleting the page deletes it.
        layout->addWidget(dial);
        page->resize(320, 320);
        return page;
    });
    registry.add("tuner-settings", "The tuners' volume dialog", [] { return new TunerSettingsDialog; });
    registry.add("metronome", "Metronome: tempo names, beats per bar, tick and bell",
                 [] { return new QZMusic::MetronomeMainPage; });
    registry.add("metronome-settings", "The metronome's volume dialog",
                 [] { return new QZMusic::MetronomeSettingsDialog; });
}
