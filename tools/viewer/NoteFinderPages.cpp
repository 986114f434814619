// The note trainers' pages, one per instrument, and their windows.

#include "QZMusic/notefinder/BalalaikaClefora.h"
#include "QZMusic/notefinder/BanjoClefora.h"
#include "QZMusic/notefinder/BassCleforaMainPage.h"
#include "QZMusic/notefinder/BoardBase.h"
#include "QZMusic/notefinder/CleforaSettingsDialog.h"
#include "QZMusic/notefinder/GuitarClefora.h"
#include "QZMusic/notefinder/MandolinClefora.h"
#include "QZMusic/notefinder/PianoClefora.h"
#include "QZMusic/notefinder/UkuleleClefora.h"
#include "QZMusic/notefinder/ViolaClefora.h"
#include "QZMusic/notefinder/ViolinClefora.h"
#include "QZMusic/staff/DecoratedNotesWidget.h"
#include "QZMusic/trainer/NotesLernReportDialog.h"

#include "MainPageSetup.h"
#include "PageRegistry.h"
#include "PageWindow.h"

#include <QPushButton>

namespace {

// Every note trainer is the main window of its program, which keeps it at
// least 800 x 600; the bass page is set up as the program sets it up.
template<typename Page>
QWidget* programWindow()
{
    // Made without a parent, so the page is a window of its own and the caller must delete it.
    auto* page = new Page;
    // An explicit minimum goes before the one the page's layout works out, and windowSize() never
    // goes below it: a page asked for at 1500 x 450 opens at 1500 x 600.
    page->setMinimumSize(Viewer::ProgramMinimum);
    return page;
}

} // namespace

// The macro turns this body into a static function and hands its pointer to the registry during
// static initialisation. No widget may be made here directly, only inside the functions passed to
// add(), which run when a page is opened.
BC_VIEWER_PAGES(NoteFinderPages)
{
    registry.add("bass-note-finder", "Bass note trainer: staff, fretboard, Find Note and Training", [] {
        // The bass page needs setUpMainPage() after its construction, so it has its own function
        // instead of programWindow().
        auto* page = new QZMusic::BassCleforaMainPage;
        setUpMainPage(*page);
        return page;
    });
    registry.add("bass-note-trainer", "Bass note trainer in the Training mode, before Start", [] {
        auto* page = new QZMusic::BassCleforaMainPage;
        setUpMainPage(*page);
        // D2 found, then the switch to Training.
        auto* board = page->findChild<QZMusic::BoardBase*>();
        // The board and the staff are set by two separate calls. Keep both note names equal, or
        // the fretboard and the staff are told different notes. Both lookups search all
        // descendants of the page, so its widgets must be built by now.
        board->slotSetNote(QStringLiteral("D2"), 0);
        page->findChild<QZMusic::DecoratedNotesWidget*>()->slotShowNote(QStringLiteral("D2"), 0);
        // click() runs the connected slots before it returns, so the page is handed over with the
        // click already handled. A disabled button would ignore it.
        board->trainingButton()->click();
        return page;
    });
    // Only the function's address is passed; the page is built when make is called.
    registry.add("ukulele-note-finder", "Ukulele note trainer: staff, fretboard, Find Note and Training",
                 &programWindow<QZMusic::UkuleleCleforaMainPage>);
    registry.add("violin-note-finder", "Violin note trainer: staff, fingerboard, Find Note and Training",
                 &programWindow<QZMusic::ViolinCleforaMainPage>);
    registry.add("viola-note-finder", "Viola note trainer: staff, fingerboard, Find Note and Training",
                 &programWindow<QZMusic::ViolaCleforaMainPage>);
    registry.add("balalaika-note-finder", "Balalaika note trainer: staff, fretboard, Find Note and Training",
                 &programWindow<QZMusic::BalalaikaCleforaMainPage>);
    registry.add("banjo-note-finder", "Banjo note trainer: staff, fretboard, Find Note and Training",
                 &programWindow<QZMusic::BanjoCleforaMainPage>);
    registry.add("mandolin-note-finder", "Mandolin note trainer: staff, fretboard, Find Note and Training",
                 &programWindow<QZMusic::MandolinCleforaMainPage>);
    registry.add("guitar-note-finder", "Guitar note trainer: two clefs, fretboard, Find Note and Training",
                 &programWindow<QZMusic::GuitarCleforaMainPage>);
    registry.add("piano-note-finder", "Piano note finder: grand staff and 88-key keyboard",
                 &programWindow<QZMusic::PianoCleforaMainPage>);
    // The instrument's name is all that sets this dialog apart from the bass one below.
    registry.add("guitar-settings", "Note finder settings dialog, as the guitar page opens it",
                 [] { return new QZMusic::CleforaSettingsDialog(QStringLiteral("guitar")); });
    registry.add("note-finder-settings", "Note finder settings dialog, as the bass page opens it",
                 [] { return new QZMusic::CleforaSettingsDialog(QStringLiteral("bass")); });
    registry.add("training-report", "Full report of a training run: naturals and sharps, one and two digits", [] {
        // The results are written out by hand, so the report opens without a training run. Between
        // them the entries cover a zero in either place (D# and A) and two-digit numbers (A#).
        QZMusic::KeyResults results;
        results.insert(QStringLiteral("C"), qMakePair(4, 1));
        results.insert(QStringLiteral("C#"), qMakePair(2, 2));
        results.insert(QStringLiteral("D#"), qMakePair(0, 3));
        results.insert(QStringLiteral("F#"), qMakePair(1, 3));
        results.insert(QStringLiteral("G#"), qMakePair(3, 1));
        results.insert(QStringLiteral("A"), qMakePair(2, 0));
        results.insert(QStringLiteral("A#"), qMakePair(12, 10));
        return new QZMusic::NotesLernReportDialog(results);
    });
}
