// The chord book's pages and dialogs, in the chord pages' own style sheet.

#include "QZMusic/chordbook/ChordsInstrumentPages.h"
#include "QZMusic/chordbook/ChordsSettingsDialog.h"
#include "QZMusic/chordbook/Transposer.h"

#include "PageRegistry.h"
#include "PageSheets.h"

namespace {

// Hands withoutProgramSheet() a maker instead of a finished page, so that the page's constructor
// does not run before that call. Each instantiation is a plain function, whose address serves
// below as the maker of a registry entry.
template<typename Page>
QWidget* inChordsStyle()
{
    return withoutProgramSheet([]() -> QWidget* { return new Page; });
}

// Nests two makers: withoutProgramSheet() is given the outer one, and openedByChordPage() the
// inner one, whose page becomes the dialog's constructor argument. Dialog therefore needs a
// constructor that takes a QWidget*.
template<typename Dialog>
QWidget* openedByPage()
{
    return withoutProgramSheet(
        [] { return openedByChordPage([](QWidget* page) -> QWidget* { return new Dialog(page); }); });
}

} // namespace

// The entries pass functions, not widgets, so registering them builds no page.
BC_VIEWER_PAGES(ChordBookPages)
{
    registry.add("guitar-chord-book", "Chord book for the guitar: chords, progression, favourites",
                 &inChordsStyle<QZMusic::GuitarChordsMainPage>);
    registry.add("ukulele-chord-book", "Chord book for the ukulele", &inChordsStyle<QZMusic::UkuleleChordsMainPage>);
    registry.add("piano-chord-book", "Chord book for the piano, with keyboard pictures",
                 &inChordsStyle<QZMusic::PianoChordsMainPage>);
    registry.add("mandolin-chord-book", "Chord book for the mandolin", &inChordsStyle<QZMusic::MandolinChordsMainPage>);
    registry.add("bass-chord-book", "Chord book for the bass", &inChordsStyle<QZMusic::BassChordsMainPage>);
    registry.add("bass-chord-book-high", "Chord book for the bass, voicings from fret 5 to 12",
                 &inChordsStyle<QZMusic::BassChordsMainPage2>);
    registry.add("banjo-chord-book", "Chord book for the five-string banjo",
                 &inChordsStyle<QZMusic::BanjoChordsMainPage>);
    registry.add("balalaika-chord-book", "Chord book for the balalaika",
                 &inChordsStyle<QZMusic::BalalaikaChordsMainPage>);
    registry.add("chord-book-settings", "Chord book settings dialog", &openedByPage<ChordsSettingsDialog>);
    registry.add("chord-book-delete-favorite", "Chord book: which favourite to delete", [] {
        QWidget* dialog = openedByPage<QZMusic::FavoritesDeleteDlg>();
        // The cast is unchecked: it holds only while openedByPage() returns the dialog itself and
        // not a widget wrapped round it. The typed pointer is needed for addName(), which QWidget
        // does not have.
        auto* names = static_cast<QZMusic::FavoritesDeleteDlg*>(dialog);
        names->addName(QStringLiteral("Verse"));
        names->addName(QStringLiteral("Chorus"));
        names->addName(QStringLiteral("Bridge"));
        return dialog;
    });
}
