// The slides beside the program: the six intro slides, which walk a
// newcomer through Find Note, the staff, the clefs, Training, the report
// and the settings, and the two slides of the settings' "No Sound?" help,
// in English, German and Russian. Each shows the program's own widgets
// (ProgramShots) with numbered marks that match its numbered lines; the
// words come from slides/slides.tsv.

#include "ArtKit.h"
#include "ArtRegistry.h"
#include "ProgramShots.h"
#include "SlideCanvas.h"
#include "SlideTexts.h"

#include <QPainterPath>

namespace SlideArt {

using namespace Artgen;
using Side = SlideCanvas::Side;
using Shot = ProgramShots::Shot;

namespace {

// A part of a shot on the slide, mapping the shot's places.
struct ShownShot
{
    // Where the cropped picture landed on the slide; its map() expects places measured from the
    // crop's top left corner.
    SlideCanvas::Placed placed;
    // The crop's top left corner in pixels of the whole shot; (0, 0) when the whole shot is shown.
    QPointF cropOrigin;

    // Takes a place in pixels of the uncropped shot and gives it on the slide. With a crop
    // starting at (100, 40), a place at (150, 60) first becomes (50, 20), and placed.map() does
    // the rest. A place must come from the same shot that was passed to show(), or the mark lands
    // elsewhere.
    QRectF operator()(const QRectF& shotPixels) const { return placed.map(shotPixels.translated(-cropOrigin)); }
};

// Places a part of a shot in the given area of the slide and returns the mapping that the marks
// need. A null crop stands for the whole shot.
ShownShot show(SlideCanvas& slide, const Shot& shot, const QRect& crop, const QRectF& area,
               const QString& windowTitle = QString())
{
    // Clipping keeps the picture and its origin in step: a crop starting at x = -10 is copied from
    // 0, and 0 is also what cropOrigin records. Without it, QImage::copy would add blank pixels
    // outside the shot.
    const QRect part = crop.isNull() ? shot.image.rect() : crop.intersected(shot.image.rect());
    return {slide.placePicture(shot.image.copy(part), area, windowTitle), part.topLeft()};
}

// The window without its menu bar, which the slide is not about.
QRect belowMenuBar(const Shot& shot)
{
    // The cut is 10 pixels under the settings button. A button ending at 50.4 in a shot 800 high
    // gives a crop from row 60 that is 740 high. The shot must therefore have a place called
    // "settings".
    const int top = qRound(shot.place("settings").bottom() + 10);
    return QRect(0, top, shot.image.width(), shot.image.height() - top);
}

// The texts of one slide in one language, called like a function with the short key.
struct Words
{
    QString language;
    QString prefix;

    // The prefix keeps the slides' keys apart: "title" with the prefix "intro2" is looked up as
    // "intro2.title".
    QString operator()(const QString& key) const { return SlideTexts::text(prefix + "." + key, language); }
    QStringList lines(int count) const
    {
        QStringList all;
        // The keys count from 1, as the marks do, so a count of 3 reads line1, line2 and line3.
        for (int i = 1; i <= count; ++i)
            all << (*this)("line" + QString::number(i));
        return all;
    }
};

// Sets the title and the numbered lines. Each slide function calls this before it asks for the
// picture area or draws. The count passed here should agree with the highest mark number on the
// slide.
SlideCanvas& start(SlideCanvas& slide, const Words& words, int lines)
{
    slide.setTitle(words("title"));
    slide.setLines(words.lines(lines));
    return slide;
}

QImage findNoteSlide(const Words& words)
{
    SlideCanvas slide;
    start(slide, words, 3);
    const Shot& shot = ProgramShots::findNote();
    // The menu bar is cropped away, yet the places below are still given in pixels of the whole
    // shot, because shown() subtracts the crop's origin.
    const ShownShot shown = show(slide, shot, belowMenuBar(shot), slide.pictureArea());
    slide.mark(1, shown(shot.place("findNote")), Side::Left);
    slide.mark(2, shown(shot.place("boardNote")), Side::Below);
    slide.mark(3, shown(shot.place("staffNote")), Side::Right);
    return slide.finish();
}

QImage staffSlide(const Words& words)
{
    SlideCanvas slide;
    start(slide, words, 3);
    const Shot& shot = ProgramShots::staff();
    const ShownShot shown = show(slide, shot, QRect(), slide.pictureArea());
    slide.mark(1, shown(shot.place("staffNote")), Side::Right);
    slide.mark(2, shown(shot.place("noteName")), Side::Below);
    // One mark serves both buttons: united() gives the smallest rectangle around the two,
    // including whatever lies between them.
    slide.mark(3, shown(shot.place("flat").united(shot.place("natural"))), Side::Below);
    return slide.finish();
}

QImage clefSlide(const Words& words)
{
    SlideCanvas slide;
    start(slide, words, 3);
    const QRectF area = slide.pictureArea();
    const qreal gap = 24;
    // Two equal panels share the width left by the gap: an area 824 wide gives panels of 400.
    const qreal panelWidth = (area.width() - gap) / 2;
    const Shot& octaveDown = ProgramShots::clef(true);
    const Shot& plain = ProgramShots::clef(false);
    // The first shot's proportions set the height of both panels, so they line up. At 400 wide, a
    // shot of 600 by 300 gives a height of 200.
    const qreal panelHeight = panelWidth * octaveDown.image.height() / octaveDown.image.width();
    const Shot& buttons = ProgramShots::clefButtons();
    const QSizeF buttonsSize = QSizeF(buttons.image.size()) * 1.1;
    // Both staves with their captions, then the clef buttons, in the middle.
    const qreal groupHeight = 46 + panelHeight + 60 + 40 + buttonsSize.height();
    // The 46 above the panels and the 60 + 40 between panels and buttons return below as top + 46
    // and left.bottom() + 100. Change them together, or the group is no longer centred.
    const qreal top = area.center().y() - groupHeight / 2;
    const QRectF left(area.left(), top + 46, panelWidth, panelHeight);
    const QRectF right(left.translated(panelWidth + gap, 0));
    const ShownShot shownLeft = show(slide, octaveDown, QRect(), left);
    const ShownShot shownRight = show(slide, plain, QRect(), right);
    // The captions follow the frame where the picture was really placed, not the area that was
    // asked for.
    slide.caption(words("octavedown"), shownLeft.placed.frame);
    slide.caption(words("plain"), shownRight.placed.frame);
    const QRectF buttonsArea(area.center().x() - buttonsSize.width() / 2, left.bottom() + 100, buttonsSize.width(),
                             buttonsSize.height());
    const ShownShot shownButtons = show(slide, buttons, QRect(), buttonsArea);

    slide.mark(1, shownLeft(octaveDown.place("clef")), Side::Above);
    slide.mark(2, shownRight(plain.place("staffNote")), Side::Right);
    slide.mark(3, shownButtons(buttons.place("octaveDown").united(buttons.place("plain"))), Side::Left);
    return slide.finish();
}

QImage trainingSlide(const Words& words)
{
    SlideCanvas slide;
    start(slide, words, 3);
    const Shot& shot = ProgramShots::training();
    // The trainer and the neck below it, closer.
    const QRect window = belowMenuBar(ProgramShots::findNote());
    // Five eighths of the width, in whole pixels. For a shot 1600 wide this is 1000, and the crop
    // starts at 800 - 500 - 40 = 260, a fortieth of the width left of the middle. Only the top and
    // height come from the Find Note shot, so both shots must share the same vertical layout.
    const int width = shot.image.width() * 5 / 8;
    const QRect crop(shot.image.width() / 2 - width / 2 - shot.image.width() / 40, window.top(), width,
                     window.height());
    const ShownShot shown = show(slide, shot, crop, slide.pictureArea());
    slide.mark(1, shown(shot.place("training")), Side::Right);
    // A number may be used twice: both places then belong to the same line of text.
    slide.mark(1, shown(shot.place("start")), Side::Right);
    slide.mark(2, shown(shot.place("marker")), Side::Below);
    slide.mark(2, shown(shot.place("keys")), Side::Left);
    slide.mark(3, shown(shot.place("clock")), Side::Right);
    slide.mark(3, shown(shot.place("correct")), Side::Below);
    return slide.finish();
}

QImage reportSlide(const Words& words)
{
    SlideCanvas slide;
    start(slide, words, 3);
    const QRectF area = slide.pictureArea();
    const Shot& training = ProgramShots::training();
    // The statistics row of the trainer, with the report button.
    const QRect row = training.place("counts").toAlignedRect().adjusted(-16, -12, 16, 2);
    // The height the row has when scaled to 86 percent of the area's width. With an area 1000 wide
    // and a row of 430 by 43, it is 86.
    const qreal rowHeight = area.width() * 0.86 * row.height() / row.width();
    const ShownShot shownRow = show(slide, training, row, QRectF(area.left(), area.top() + 4, area.width(), rowHeight));

    const Shot& report = ProgramShots::report();
    // The dialog gets all the height that remains under the row. With an area 700 high and a row
    // of 86, it starts 120 down and is 580 high, ending at the area's bottom.
    const QRectF dialogArea(area.left(), area.top() + rowHeight + 34, area.width(),
                            area.bottom() - area.top() - rowHeight - 34);
    const ShownShot shownReport = show(slide, report, QRect(), dialogArea, QStringLiteral("BassClefora"));

    // Two shots are on this slide, so each place goes through the mapping of its own shot.
    slide.mark(1, shownRow(training.place("report")), Side::Below);
    slide.mark(2, shownReport(report.place("counts.D")), Side::Right);
    slide.mark(3, shownReport(report.place("row.G#")), Side::Right);
    return slide.finish();
}

// The right end of the menu bar, where the settings button stands.
QRect barEnd(const Shot& window)
{
    const QRectF button = window.place("settings");
    const int left = qRound(button.left() - button.height() * 0.6);
    // Adding the button's top to its bottom leaves as much bar below the button as above it: a
    // button from 8 to 40 gives a crop 48 high.
    return QRect(left, 0, window.image.width() - left, qRound(button.bottom() + button.top()));
}

QImage settingsSlide(const Words& words)
{
    SlideCanvas slide;
    start(slide, words, 3);
    const QRectF area = slide.pictureArea();
    const Shot& window = ProgramShots::findNote();
    const QRect bar = barEnd(window);
    const qreal barWidth = area.width() * 0.5;
    // Keeps the crop's proportions at half the area's width; the strip is then set against the
    // right edge.
    const qreal barHeight = barWidth * bar.height() / bar.width();
    const ShownShot shownBar
        = show(slide, window, bar, QRectF(area.right() - barWidth, area.top(), barWidth, barHeight));

    const Shot& dialog = ProgramShots::settings();
    // The 26 of space under the strip is added to the top and taken from the height, so the dialog
    // area still ends at the area's bottom.
    const QRectF dialogArea(area.left(), area.top() + barHeight + 26, area.width(), area.height() - barHeight - 26);
    const ShownShot shown = show(slide, dialog, QRect(), dialogArea, QStringLiteral("BassClefora Settings"));

    slide.mark(1, shownBar(window.place("settings")), Side::Left);
    slide.mark(2, shown(dialog.place("clef")), Side::Right);
    slide.mark(2, shown(dialog.place("volume")), Side::Below);
    slide.mark(3, shown(dialog.place("range")), Side::Below);
    return slide.finish();
}

QImage noVolumeSlide(const Words& words)
{
    SlideCanvas slide;
    start(slide, words, 2);
    const Shot& dialog = ProgramShots::settings(true);
    const ShownShot shown = show(slide, dialog, QRect(), slide.pictureArea(), QStringLiteral("BassClefora Settings"));
    slide.mark(1, shown(dialog.place("volumePicture")), Side::Above);
    const QRectF slider = shown(dialog.place("volume"));
    slide.mark(2, slider, Side::Below);
    // The slider is already in slide coordinates here. Both points lie 16 above it, inset from its
    // ends: a slider from 100 to 400 gives 122 and 390.
    slide.arrow(QPointF(slider.left() + 22, slider.top() - 16), QPointF(slider.right() - 10, slider.top() - 16));
    return slide.finish();
}

// A plain speaker, optionally muted (a red stroke) or with sound waves.
void paintSpeaker(QPainter& p, const QPointF& c, qreal size, bool muted)
{
    // Saved and restored so that the caller's pen and brush survive the icon.
    p.save();
    QPainterPath body;
    // All points are fractions of the size around c. The body reaches from -0.5 to only 0.08,
    // which leaves the right side free for the cross or the waves.
    body.moveTo(c + QPointF(-size * 0.5, -size * 0.18));
    body.lineTo(c + QPointF(-size * 0.22, -size * 0.18));
    body.lineTo(c + QPointF(size * 0.08, -size * 0.45));
    body.lineTo(c + QPointF(size * 0.08, size * 0.45));
    body.lineTo(c + QPointF(-size * 0.22, size * 0.18));
    body.lineTo(c + QPointF(-size * 0.5, size * 0.18));
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 226, 232));
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    if (muted) {
        p.setPen(QPen(QColor(230, 60, 50), size * 0.1, Qt::SolidLine, Qt::RoundCap));
        // The two strokes cross level with c, to the right of the body.
        p.drawLine(c + QPointF(size * 0.22, -size * 0.2), c + QPointF(size * 0.55, size * 0.2));
        p.drawLine(c + QPointF(size * 0.55, -size * 0.2), c + QPointF(size * 0.22, size * 0.2));
    } else {
        p.setPen(QPen(QColor(226, 226, 232), size * 0.08, Qt::SolidLine, Qt::RoundCap));
        for (int i = 1; i <= 2; ++i) {
            const qreal r = size * 0.2 * i;
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock. Starting at -50 and spanning 100 opens each wave evenly to the right. At
            // size 30 the radii are 6 and 12.
            p.drawArc(QRectF(c.x() + size * 0.08 - r, c.y() - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
        }
    }
    p.restore();
}

void paintHeadphones(QPainter& p, const QPointF& c, qreal size)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(226, 226, 232), size * 0.1, Qt::SolidLine, Qt::RoundCap));
    // The upper half of a circle. Its ends lie 0.05 of the size above c, level with the tops of
    // the ear pieces and within their width, so the parts join.
    p.drawArc(QRectF(c.x() - size * 0.4, c.y() - size * 0.45, size * 0.8, size * 0.8), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 226, 232));
    p.drawRoundedRect(QRectF(c.x() - size * 0.47, c.y() - size * 0.05, size * 0.22, size * 0.42), 3, 3);
    p.drawRoundedRect(QRectF(c.x() + size * 0.25, c.y() - size * 0.05, size * 0.22, size * 0.42), 3, 3);
    p.restore();
}

// A sound settings panel of a desktop, drawn plainly: the volume, muted,
// and the choice of the output device. Returns the two places to mark.
QPair<QRectF, QRectF> paintSoundPanel(SlideCanvas& slide, const QRectF& area, const Words& words)
{
    QPainter& p = slide.painter();
    // The card stands 64 in from the left and 16 from the right, as both marks go on its left
    // side. The fixed height must hold the last device row, which ends 362 below the card's top.
    const QRectF card(area.left() + 64, area.top() + 40, area.width() - 80, 420);
    QPainterPath outline;
    outline.addRoundedRect(card, 12, 12);
    ArtKit::paintSoftShadow(p, outline, QPointF(0, 8), 14, 170);
    QLinearGradient face(card.topLeft(), card.bottomRight());
    face.setColorAt(0.0, QColor(76, 78, 86));
    face.setColorAt(1.0, QColor(28, 29, 33));
    p.fillPath(outline, face);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1.2));
    p.drawPath(outline);

    const qreal left = card.left() + 28;
    const qreal right = card.right() - 28;
    paintSpeaker(p, QPointF(left + 16, card.top() + 42), 30, false);
    p.setFont(SlideCanvas::font(26, true));
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(left + 44, card.top() + 20, right - left - 44, 44), Qt::AlignLeft | Qt::AlignVCenter,
               words("panel"));

    // Takes its top relative to the card and sets its own font and pen, since the drawing between
    // headings changes them.
    auto heading = [&](qreal top, const QString& text) {
        p.setFont(SlideCanvas::font(19));
        p.setPen(QColor(214, 214, 220));
        p.drawText(QRectF(left, card.top() + top, right - left, 30), Qt::AlignLeft | Qt::AlignVCenter, text);
    };

    // Volume: muted, the handle at the far left.
    heading(84, words("volume"));
    // The shared middle line of the muted speaker, the track, the handle and the marked row.
    const qreal volumeY = card.top() + 146;
    paintSpeaker(p, QPointF(left + 18, volumeY), 34, true);
    const QRectF track(left + 56, volumeY - 3, right - left - 56, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 122, 130));
    p.drawRoundedRect(track, 3, 3);
    p.setBrush(QColor(236, 236, 240));
    // The centre is one radius inside the track, so the handle's edge is flush with the track's
    // left end.
    p.drawEllipse(QPointF(track.left() + 10, volumeY), 10, 10);
    const QRectF volumeRow(left - 6, volumeY - 24, right - left + 12, 48);

    // Output device: the speakers chosen, the headphones offered.
    heading(196, words("output"));
    // Starts null, so the first union is simply the first row; after the second it covers both,
    // from 238 to 362 below the card's top.
    QRectF devices;
    const QString names[2] = {words("speakers"), words("headphones")};
    for (int i = 0; i < 2; ++i) {
        const QRectF row(left, card.top() + 238 + i * 68, right - left, 56);
        devices = devices.united(row);
        QPainterPath shape;
        shape.addRoundedRect(row, 8, 8);
        p.fillPath(shape, i == 0 ? QColor(40, 80, 160) : QColor(255, 255, 255, 18));
        p.setPen(QPen(i == 0 ? QColor(120, 170, 255) : QColor(255, 255, 255, 50), 1.2));
        // The brush must be cleared on each pass, or the outline and the radio ring would be
        // filled with the colour left by earlier drawing.
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
        const QPointF radio(row.left() + 26, row.center().y());
        p.setPen(QPen(QColor(230, 230, 236), 2));
        p.drawEllipse(radio, 10, 10);
        if (i == 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255));
            p.drawEllipse(radio, 5, 5);
        }
        const QPointF icon(row.left() + 70, row.center().y());
        if (i == 0)
            paintSpeaker(p, icon, 30, false);
        else
            paintHeadphones(p, icon, 32);
        p.setFont(SlideCanvas::font(21, i == 0));
        p.setPen(QColor(240, 240, 244));
        p.drawText(QRectF(row.left() + 100, row.top(), row.width() - 110, row.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, names[i]);
    }
    // The order matters: systemSoundSlide() gives the first place mark 1 and the second mark 2.
    return {volumeRow, devices};
}

QImage systemSoundSlide(const Words& words)
{
    SlideCanvas slide;
    start(slide, words, 2);
    // The panel is drawn straight on the slide, so its places need no ShownShot mapping.
    const QPair<QRectF, QRectF> places = paintSoundPanel(slide, slide.pictureArea(), words);
    slide.mark(1, places.first, Side::Left);
    slide.mark(2, places.second, Side::Left);
    return slide.finish();
}

void addSlide(Artgen::ArtRegistry& registry, const QString& name, QImage (*paint)(const Words&), const QString& prefix,
              const QString& language)
{
    // Hands the registry a function that paints the slide. The lambda holds copies of the strings,
    // since the caller's prefix may be a temporary that is gone once this call returns.
    registry.add(
        name,
        [paint, prefix, language] {
            // The values fill Words in the order of its fields, language first; both are strings,
            // so a swap would still compile.
            return paint(Words{language, prefix});
        },
        Destination::ResourcesFolder, 88, Painting::WithWidgets);
}

} // namespace

BC_ART_FAMILY(SlideArt)
{
    using Paint = QImage (*)(const Words&);
    // The position here gives both the file number and the text prefix: entry 2 becomes
    // BassCLSlide2 with the keys of "intro2". Reordering the entries would pair slides with the
    // wrong words, and the loop's 6 must match the length.
    const Paint intro[] = {findNoteSlide, staffSlide, clefSlide, trainingSlide, reportSlide, settingsSlide};
    for (const QString& language : SlideTexts::languages()) {
        for (int i = 0; i < 6; ++i)
            addSlide(registry, QString("BassCLSlide%1_%2.jpg").arg(i).arg(language), intro[i],
                     "intro" + QString::number(i), language);
        // Unlike the intro slides, these two count from 1 in both the file name and the prefix.
        addSlide(registry, "SoundSettings1_" + language + ".jpg", noVolumeSlide, "sound1", language);
        addSlide(registry, "SoundSettings2_" + language + ".jpg", systemSoundSlide, "sound2", language);
    }
}

} // namespace SlideArt
