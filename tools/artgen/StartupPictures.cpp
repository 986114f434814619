/*
 * Builds two sets of resource names by asking the style sheet and the instrument records for their
 * paths, so a renamed picture needs no change here. Paths carry the prefix ":/", which mid(2) cuts
 * off, and a picture named twice counts once.
 */
#include "StartupPictures.h"

#include "QZMusic/staff/NotesWidget.h"
#include "QZMusicCore/instruments/Instrument.h"
#include "widgets/helpers/StyleSheetPictures.h"

#include "StyleSheet.h"

namespace Artgen {

QSet<QString> startupPictures()
{
    QSet<QString> names;
    for (const QString& picture : QZWidgets::StyleSheetPictures::picturesIn(styleSheetText())) {
        // A name without the prefix would lose two real characters to mid(2), so it is passed
        // over.
        if (picture.startsWith(QLatin1String(":/")))
            names.insert(picture.mid(2));
    }

    const QZMusic::Instrument& bass = QZMusic::Instrument::get(QZMusic::InstrumentId::BassGuitar);
    for (const QString& path : {bass.boardPicture(), bass.markPicture(), bass.leftPicture, bass.rightPicture,
                                bass.paperPicture, QZMusic::NotesWidget::trebleClefPicture(),
                                QZMusic::NotesWidget::bassClefPicture(), QZMusic::NotesWidget::notePicture()})
        names.insert(path.mid(2));
    return names;
}

QSet<QString> picturesWithReducedCopies()
{
    QSet<QString> names;
    for (const QZMusic::Instrument* instrument : QZMusic::Instrument::all()) {
        for (const QString& path : {instrument->boardPicture(), instrument->leftPicture, instrument->rightPicture,
                                    instrument->paperPicture}) {
            // An instrument may lack one of these pictures; without the check its empty path would
            // enter the set as an empty name.
            if (!path.isEmpty())
                names.insert(path.mid(2));
        }
    }
    names.insert(QZMusic::NotesWidget::trebleClefPicture().mid(2));
    names.insert(QZMusic::NotesWidget::bassClefPicture().mid(2));
    return names;
}

} // namespace Artgen
