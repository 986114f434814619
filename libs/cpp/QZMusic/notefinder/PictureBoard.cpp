#include "QZMusic/notefinder/PictureBoard.h"

#include "QZContext/AppContext.h"
#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMusicCore/notefinder/NoteFinderSettings.h"
#include "QZMusicCore/notes/Note.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace QZMusic {

PictureBoard::PictureBoard(const Instrument& instrument, const QSize& pictureSize, QWidget* parent)
    : QFrame(parent)
    , m_instrument(&instrument)
{
    QZMultiMedia::AudioPoolPlayer::instance()->setVolume(50);
    // Only the header is read here: the picture is decoded when first shown.
    m_backgroundPath = ":/" + instrument.name + "_0@2x.jpg";
    const QSize stored = QImageReader(m_backgroundPath).size();
    // Without its picture the board keeps the shape the picture would have.
    m_pictureSize = stored.isEmpty() ? pictureSize : stored;
    m_aspectRatio = m_pictureSize.height() > 0 ? float(m_pictureSize.width()) / float(m_pictureSize.height()) : 0.0f;
}

namespace {

const int kWarmUpDelayMs = 250;
bool g_warmsSoundWhenShown = false;

} // namespace

QPixmap PictureBoard::decodeAt(const QString& path, const QSize& pixels)
{
    return decodeScaled(path, [pixels](const QSize&) { return pixels; });
}

QPixmap PictureBoard::decodeScaled(const QString& path, qreal scaleX, qreal scaleY)
{
    return decodeScaled(path, [scaleX, scaleY](const QSize& stored) {
        return QSize(qRound(stored.width() * scaleX), qRound(stored.height() * scaleY));
    });
}

QPixmap PictureBoard::decodeScaled(const QString& path, const std::function<QSize(const QSize&)>& pixelsFor)
{
    if (path.isEmpty())
        return QPixmap();
    QImageReader reader(path);
    const QSize pixels = pixelsFor(reader.size());
    if (pixels.isEmpty())
        return QPixmap();
    reader.setScaledSize(pixels);
    reader.setQuality(100);
    return QPixmap::fromImage(reader.read());
}

void PictureBoard::setCurrentNoteKey(const QString& key)
{
    m_currentNoteKey = key;
    update();
}

void PictureBoard::addNoteImage(const QString& key, const QString& path)
{
    m_noteImages.insert(QString(":/" + instrumentName() + "_%1.png").arg(key), path);
}

QString PictureBoard::noteImagePath(const QString& key) const
{
    return m_noteImages.value(QString(":/" + instrumentName() + "_%1.png").arg(key));
}

void PictureBoard::mousePressEvent(QMouseEvent* event)
{
    const Note note = Note::fromHitName(noteAt(event->pos().x(), event->pos().y()));
    if (!note.isValid())
        return;

    slotSetNote(note.name(), note.accidental());
    emit noteChanged(note.name(), note.accidental());

    const QString path = instrument().samplePath(note);
    if (m_skipsMissingSamples && !QFileInfo(path).isFile())
        return;
    QZMultiMedia::AudioPoolPlayer* pool = QZMultiMedia::AudioPoolPlayer::instance();
    pool->setVolume(NoteFinderSettings::volume());
    pool->play(path);
    emit noteFileChanged(path);
}

void PictureBoard::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const qreal ratio = QZContext::AppContext::devicePixelRatio();
    const QSize pixels(int(width() * ratio), int(height() * ratio));
    if (pixels.isEmpty())
        return;

    const QPixmap& background = scaledBackground(pixels);
    if (!background.isNull())
        painter.drawPixmap(rect(), background);

    if (!m_currentNoteKey.isEmpty())
        paintNoteOverlay(painter, pixels);
}

void PictureBoard::paintNoteOverlay(QPainter& painter, const QSize& pixels)
{
    const QPixmap& overlay = scaledOverlay(pixels);
    if (!overlay.isNull())
        painter.drawPixmap(rect(), overlay);
}

void PictureBoard::setWarmsSoundWhenShown(bool warm)
{
    g_warmsSoundWhenShown = warm;
}

void PictureBoard::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    if (!g_warmsSoundWhenShown)
        return;
    // Once the window is up and painted, the sound system is loaded while
    // the user looks at it (only the first call plays anything), and the
    // instrument's samples are decoded for sounds that start at once.
    const QString path = instrument().testSoundPath();
    const QStringList samples = instrument().samplePaths();
    QTimer::singleShot(kWarmUpDelayMs, QZMultiMedia::AudioPoolPlayer::instance(), [path, samples] {
        if (QFileInfo(path).isFile())
            QZMultiMedia::AudioPoolPlayer::instance()->warmUp(path);
        QZMultiMedia::AudioPoolPlayer::instance()->prepare(samples);
    });
}

void PictureBoard::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (m_aspectRatio > 0)
        setFixedHeight(int(width() / m_aspectRatio));
}

const QPixmap& PictureBoard::scaledBackground(const QSize& pixels)
{
    const QString key = QString("%1x%2").arg(pixels.width()).arg(pixels.height());
    if (m_background.key != key) {
        m_background.key = key;
        // Scaled straight to the widget's pixels, so each paint is a plain
        // copy (the board's height already follows the picture's shape).
        m_background.pixmap = decodeAt(m_backgroundPath, pixels);
    }
    return m_background.pixmap;
}

const QPixmap& PictureBoard::scaledOverlay(const QSize& pixels)
{
    const QString key
        = QString("%1|%2x%3|%4").arg(m_currentNoteKey).arg(pixels.width()).arg(pixels.height()).arg(overlayState());
    if (m_overlay.key != key) {
        m_overlay.key = key;
        const QPixmap image = decodeAt(noteImagePath(m_currentNoteKey), pixels);
        m_overlay.pixmap = image.isNull() ? image : adjustOverlay(image);
    }
    return m_overlay.pixmap;
}

} // namespace QZMusic
