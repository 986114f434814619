#pragma once

#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class QMouseEvent;
class QWidget;

namespace QZMusic {

// A chord drag, ready to run: what it carries, the picture under the mouse
// and, when it could not be made, why. Built by the chord pages' prepare
// steps, so that what a drag carries is tested without running one.
struct PreparedDrag
{
    std::unique_ptr<QMimeData> data;
    QPixmap pixmap;
    QString failure;

    bool isReady() const { return data != nullptr; }
};

// The pieces the chord book's views and the chord finder's tiles and piano
// pictures share when a chord is dragged out of the program.
class ChordDragData
{
public:
    // "Chord.mid" in the work folder, which is made when missing.
    static QString midiFilePath();
    // Writes the chord (MIDI note names, "C#4"; empty names skipped) with
    // the General MIDI program into "Chord.mid" and makes the drag carry the
    // file; on failure the drag carries nothing and `failure` says why.
    static PreparedDrag midiDrag(const QStringList& notes, int program, const QPixmap& picture);
    // The drag of a picture.
    static PreparedDrag imageDrag(const QImage& image, const QPixmap& picture);

    // A red band over the bottom fifth with "MIDI" in white on it.
    static void markAsMidi(QPixmap& pixmap);
    // The picture below a white band a fifth of its height holding the title,
    // all scaled to half its size.
    static QImage titledHalfSize(const QImage& picture, const QString& title);
    // The widget as it shows, `size` pixels.
    static QPixmap render(QWidget* widget);
    // Tells the user why a drag could not be made (nothing for an empty text).
    static void reportFailure(QWidget* parent, const QString& failure);

    // Where a press starts a drag from: its position, halves rounded up.
    static QPoint pressPoint(const QMouseEvent* event);
    // A move with the left button held, farther than the drag distance
    // (counted along the axes) from the press point.
    static bool startsDrag(const QMouseEvent* event, const QPoint& pressPoint);
    // Runs a prepared drag from `source` (copying), or reports why there is none.
    static void run(QWidget* source, PreparedDrag prepared);
};

} // namespace QZMusic
