// The chord book's pages and dialogs, in the chord pages' own style sheet.

#include "QZMusic/chordbook/ChordsInstrumentPages.h"
#include "QZMusic/chordbook/ChordsSettingsDialog.h"
#include "QZMusic/chordbook/ChordsStyleSheet.h"
#include "QZMusic/chordbook/Transposer.h"

#include "PageRegistry.h"

#include <QApplication>

namespace {

// The chord pages are the family's other programs, which put no sheet on
// the application: each page brings its own. The viewer lays its own
// aside while one is open.
QWidget* withoutProgramSheet(QWidget* (*make)())
{
    const QString previous = qApp->styleSheet();
    qApp->setStyleSheet(QString());
    QWidget* page = make();
    QObject::connect(page, &QObject::destroyed, qApp, [previous] { qApp->setStyleSheet(previous); });
    return page;
}

template<typename Page>
QWidget* inChordsStyle()
{
    return withoutProgramSheet([]() -> QWidget* { return new Page; });
}

// A dialog as its page opens it: a child of a stand-in for the page, in
// the page's sheet.
template<typename Dialog>
QWidget* openedByPage()
{
    return withoutProgramSheet([]() -> QWidget* {
        auto* page = new QWidget;
        QZMusic::applyChordsStyleSheet(page);
        auto* dialog = new Dialog(page);
        QObject::connect(dialog, &QObject::destroyed, page, &QObject::deleteLater);
        return dialog;
    });
}

} // namespace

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
        auto* names = static_cast<QZMusic::FavoritesDeleteDlg*>(dialog);
        names->addName(QStringLiteral("Verse"));
        names->addName(QStringLiteral("Chorus"));
        names->addName(QStringLiteral("Bridge"));
        return dialog;
    });
}
