// The chord finder's pages and its settings dialog. A finder page takes
// some of its ways from the application's name (the starting position, the
// banjo's diagram, the piano's bar), so the viewer names itself after the
// page's instrument while the page is open.

#include "QZMusic/chordfinder/ChordsHarmodexMainPages.h"
#include "QZMusic/chordfinder/ChordsHarmodexSettingsDialog.h"

#include "PageRegistry.h"
#include "PageSheets.h"

#include <QApplication>

namespace {

// The name is set before `make` is handed on, because the page may read it as early as its
// constructor: the word "Guitar" gives "GuitarChordFinder".
template<typename Make>
QWidget* asInstrumentApplication(const QString& word, Make make)
{
    const QString previousName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(word + QStringLiteral("ChordFinder"));
    QWidget* page = withoutProgramSheet(make);
    // The old name is captured by value, since the local is gone by the time the page dies.
    // destroyed() comes after the page class's own destructor has run, so that destructor still
    // sees the instrument's name.
    QObject::connect(page, &QObject::destroyed, qApp,
                     [previousName] { QCoreApplication::setApplicationName(previousName); });
    return page;
}

// Returns a maker and builds nothing yet: the application is renamed only when the maker is
// called. The word is copied into a QString that the closure owns, so the maker does not depend on
// the caller's pointer.
template<typename Page>
std::function<QWidget*()> finder(const char* word)
{
    const QString name = QLatin1String(word);
    return [name] { return asInstrumentApplication(name, [] { return new Page; }); };
}

} // namespace

BC_VIEWER_PAGES(ChordFinderPages)
{
    registry.add("guitar-chord-finder", "Chord finder for the guitar: every fingering of a chord at a position",
                 finder<QZMusic::GuitarChordsHarmodexMainPage>("Guitar"));
    registry.add("ukulele-chord-finder", "Chord finder for the ukulele",
                 finder<QZMusic::UkuleleChordsHarmodexMainPage>("Ukulele"));
    registry.add("mandolin-chord-finder", "Chord finder for the mandolin",
                 finder<QZMusic::MandolinChordsHarmodexMainPage>("Mandolin"));
    registry.add("bass-chord-finder", "Chord finder for the bass", finder<QZMusic::BassChordsHarmodexMainPage>("Bass"));
    registry.add("balalaika-chord-finder", "Chord finder for the balalaika",
                 finder<QZMusic::BalalaikaChordsHarmodexMainPage>("Balalaika"));
    registry.add("banjo-chord-finder", "Chord finder for the banjo",
                 finder<QZMusic::BanjoChordsHarmodexMainPage>("Banjo"));
    registry.add("piano-chord-finder", "Chord finder for the piano: inversions on a keyboard and two staves",
                 finder<QZMusic::PianoChordsHarmodexMainPage>("Piano"));
    // The renaming is the outermost step, so both the page and the dialog made inside it see
    // "GuitarChordFinder". asInstrumentApplication() already goes through withoutProgramSheet(),
    // so it is not called again here.
    registry.add("chord-finder-settings", "Chord finder settings dialog, as the guitar page opens it", [] {
        return asInstrumentApplication(QStringLiteral("Guitar"), [] {
            return openedByChordPage([](QWidget* page) -> QWidget* {
                return new QZMusic::ChordsHarmodexSettingsDialog(QZMusic::InstrumentId::Guitar, page);
            });
        });
    });
}
