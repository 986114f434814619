/*
 * Builds and runs the drags that carry a chord out of the program, either as a MIDI file on disk
 * or as an image. A view keeps pressPoint from the press, asks startsDrag on each move, then
 * passes a PreparedDrag to run, which starts the drag or reports why it can't. Nothing is kept
 * between calls, but MIDI drags share one file path.
 */
#include "QZMusic/chorddrag/ChordDragData.h"

#include "QZContext/ShellServices.h"
#include "QZMultiMedia/midi/MidiFile.h"
#include "QZMusic/Logging.h"
#include "QZMusicCore/chordbook/ChordDrag.h"
#include "widgets/dialogs/ZMessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDrag>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWidget>

#include <cmath>

namespace QZMusic {

QString ChordDragData::midiFilePath()
{
    // The file name is appended without a separator, so the folder has to end in a slash; the
    // fallback below adds its own.
    QString folder = QZContext::ShellServices::current().workDirectory(true);
    if (folder.isEmpty()) {
        folder = QDir::homePath() + QLatin1Char('/') + QCoreApplication::applicationName() + QLatin1Char('/');
        QDir().mkpath(folder);
    }
    return folder + ChordDrag::midiFileName();
}

PreparedDrag ChordDragData::midiDrag(const QStringList& notes, int program, const QPixmap& picture)
{
    PreparedDrag drag;
    const QString path = midiFilePath();
    QZMultiMedia::MidiFile writer;
    // Returning early leaves `data` null, which is what isReady tests, so run shows the failure
    // instead of dragging.
    if (!writer.writeChord(notes, path, program)) {
        drag.failure = QCoreApplication::translate("QZMusic::ChordDragData", "The chord could not be written.\n%1")
                           .arg(writer.errorString().isEmpty() ? QDir::toNativeSeparators(path) : writer.errorString());
        qCWarning(lcMusic) << "chord drag:" << drag.failure;
        return drag;
    }
    drag.data.reset(new QMimeData);
    // The drag carries only the file's address, so the file has to stay on disk for the drop
    // target to read.
    drag.data->setUrls({QUrl::fromLocalFile(path)});
    drag.pixmap = picture;
    // Painting detaches this copy from `picture`, so the caller's pixmap stays unmarked.
    markAsMidi(drag.pixmap);
    return drag;
}

PreparedDrag ChordDragData::imageDrag(const QImage& image, const QPixmap& picture)
{
    PreparedDrag drag;
    drag.data.reset(new QMimeData);
    drag.data->setImageData(image);
    drag.pixmap = picture;
    return drag;
}

void ChordDragData::markAsMidi(QPixmap& pixmap)
{
    if (pixmap.isNull())
        return;
    const int w = pixmap.width();
    const int h = pixmap.height();
    QFont font;
    // A font's pixel size must be above 0, which h / 5 is not for heights under 5.
    font.setPixelSize(qMax(1, h / 5));
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.fillRect(QRect(0, int(h - h / 5.0), w, h / 5), Qt::red);
    painter.drawText(QRect(0, 0, w, h), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("MIDI"));
}

QImage ChordDragData::titledHalfSize(const QImage& picture, const QString& title)
{
    const int w = picture.width();
    const int h = picture.height();
    // A height of 256 gives a canvas of 307 and a band of 51, so the picture fills rows 51 to 306.
    QImage canvas(w, int(h * 1.2f), QImage::Format_ARGB32_Premultiplied);
    // A null picture makes a 0 by 0 canvas, which can't be painted on.
    if (canvas.isNull())
        return QImage();
    canvas.fill(Qt::white);
    const int band = int(h * 0.2f);
    {
        // The inner block ends the painter before the canvas is scaled.
        QPainter painter(&canvas);
        QFont font;
        font.setPixelSize(qMax(1, int(h * 0.16f)));
        painter.setFont(font);
        painter.drawText(QRect(0, 0, w, band), Qt::AlignHCenter | Qt::AlignVCenter, title);
        painter.drawImage(QRect(0, band, w, h), picture);
    }
    // Halves round up: a canvas height of 307 becomes 154.
    const int halfWidth = int(std::floor(w * 0.5f + 0.5f));
    const int halfHeight = int(std::floor(canvas.height() * 0.5f + 0.5f));
    return canvas.scaled(halfWidth, halfHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap ChordDragData::render(QWidget* widget)
{
    QPixmap pixmap(widget->size());
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    widget->render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return pixmap;
}

void ChordDragData::reportFailure(QWidget* parent, const QString& failure)
{
    if (failure.isEmpty())
        return;
    QZWidgets::ZMessageBox::warning(parent, QCoreApplication::translate("QZMusic::ChordDragData", "Warning"), failure,
                                    QMessageBox::Ok);
}

QPoint ChordDragData::pressPoint(const QMouseEvent* event)
{
    const QPointF at = event->localPos();
    // Floor after adding 0.5 rounds halves up on both sides of zero: 10.5 gives 11, -2.5 gives -2.
    return QPoint(int(std::floor(at.x() + 0.5)), int(std::floor(at.y() + 0.5)));
}

bool ChordDragData::startsDrag(const QMouseEvent* event, const QPoint& from)
{
    // The sum must exceed the distance: with 10, a move of 6 across and 4 down starts nothing yet.
    return (event->buttons() & Qt::LeftButton)
           && (pressPoint(event) - from).manhattanLength() > QApplication::startDragDistance();
}

void ChordDragData::run(QWidget* source, PreparedDrag prepared)
{
    // A drag with neither data nor failure text ends here silently.
    if (!prepared.isReady()) {
        reportFailure(source, prepared.failure);
        return;
    }
    auto* drag = new QDrag(source);
    // QDrag takes ownership of the data, hence the release.
    drag->setMimeData(prepared.data.release());
    drag->setPixmap(prepared.pixmap);
    // Returns only when the drag is over, so the caller's mouse handler waits here.
    drag->exec(Qt::CopyAction);
    drag->deleteLater();
}

} // namespace QZMusic
