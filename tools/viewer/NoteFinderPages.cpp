// The bass note trainer's page and its windows.

#include "QZMusic/notefinder/BassCleforaMainPage.h"
#include "QZMusic/notefinder/CleforaSettingsDialog.h"
#include "QZMusic/trainer/NotesLernReportDialog.h"

#include "PageRegistry.h"

BC_VIEWER_PAGES(NoteFinderPages)
{
    registry.add("bass-note-finder", "Bass note trainer: staff, fretboard, Find Note and Training",
                 [] { return new QZMusic::BassCleforaMainPage; });
    registry.add("note-finder-settings", "Note finder settings dialog, as the bass page opens it",
                 [] { return new QZMusic::CleforaSettingsDialog(QStringLiteral("bass")); });
    registry.add("training-report", "Full report of a training run, with a few answers", [] {
        QZMusic::KeyResults results;
        results.insert(QStringLiteral("C"), qMakePair(4, 1));
        results.insert(QStringLiteral("F#"), qMakePair(1, 3));
        results.insert(QStringLiteral("A"), qMakePair(2, 0));
        return new QZMusic::NotesLernReportDialog(results);
    });
}
