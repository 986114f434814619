// The chord finder's pictures: the piano's keyboard from C4 with one
// overlay per key, the treble and bass staff cards with the note pictures
// of both columns, the piano widget's skin, and the sound button of the
// tuning rows. Key and step numbers follow the finder's own rules: keys C4
// to B6, staff step = base + letter + 7 x (octave - 4).

#include "QZMusicCore/notes/Note.h"

#include "ArtKit.h"
#include "ArtRegistry.h"
#include "ChordArtKit.h"

#include <QPainterPath>

namespace ChordFinderArt {

using Artgen::ArtKit;

namespace {

const QString ChordArtCollection = QStringLiteral("chordart");
// C4 to B6: the keys the finder's pages name and the staves show.
const int Octaves = 3;
const int FirstKey = 60;

// A speaker with its sound waves.
QImage paintTuningSound(bool hover)
{
    const QSize size(64, 64);
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();
    const QPainterPath disc = ArtKit::circle(QPointF(32, 32), 29);
    ArtKit::paintButton(painter, disc, hover ? ArtKit::Face::Hover : ArtKit::Face::Normal, true);
    QPainterPath speaker;
    speaker.moveTo(16, 26);
    speaker.lineTo(23, 26);
    speaker.lineTo(32, 17);
    speaker.lineTo(32, 47);
    speaker.lineTo(23, 38);
    speaker.lineTo(16, 38);
    speaker.closeSubpath();
    const QColor ink = hover ? QColor(255, 255, 255) : QColor(220, 220, 226);
    ArtKit::fillShadowed(painter, speaker, ink, QPointF(1, 1.5), QColor(0, 0, 0, 150));
    for (int wave = 0; wave < 2; ++wave) {
        QPainterPath arc;
        const double r = 8 + wave * 7;
        arc.arcMoveTo(QRectF(32 - r, 32 - r, 2 * r, 2 * r), -45);
        arc.arcTo(QRectF(32 - r, 32 - r, 2 * r, 2 * r), -45, 90);
        ArtKit::fillShadowed(painter, ArtKit::stroked(arc, 3.2), ink, QPointF(1, 1.5), QColor(0, 0, 0, 150));
    }
    return drawing.finish();
}

} // namespace

BC_ART_FAMILY(ChordFinderArt)
{
    registry.addToCollection(ChordArtCollection, "Piano_0@2x.png",
                             [] { return Artgen::ChordArt::finderKeyboard(Octaves); });
    for (int key = 0; key < Octaves * 12; ++key) {
        const QString name = "Piano_" + QZMusic::Note::fromMidi(FirstKey + key).imageKey() + "@2x.png";
        registry.addToCollection(ChordArtCollection, name,
                                 [key] { return Artgen::ChordArt::finderKeyMark(Octaves, key); });
    }

    // Steps 1 (C4 on the bass card) to 23 (B6 on the treble card).
    for (int step = 1; step <= 23; ++step) {
        for (bool sharp : {false, true}) {
            const QString suffix = QString::number(step) + (sharp ? "d" : "");
            registry.addToCollection(ChordArtCollection, "note_f_" + suffix,
                                     [step, sharp] { return Artgen::ChordArt::staffNote(step, false, sharp); });
            registry.addToCollection(ChordArtCollection, "note_s_" + suffix,
                                     [step, sharp] { return Artgen::ChordArt::staffNote(step, true, sharp); });
        }
    }
    registry.addToCollection(ChordArtCollection, "ViolinPage.png", [] { return Artgen::ChordArt::staffCard(true); });
    registry.addToCollection(ChordArtCollection, "BassPage.png", [] { return Artgen::ChordArt::staffCard(false); });
    registry.addToCollection(
        ChordArtCollection, "PianoSkin.jpg", [] { return Artgen::ChordArt::pianoSkin(); }, 85);

    registry.add("TuningSound.png", [] { return paintTuningSound(false); });
    registry.add("TuningSound_hvr.png", [] { return paintTuningSound(true); });
}

} // namespace ChordFinderArt
