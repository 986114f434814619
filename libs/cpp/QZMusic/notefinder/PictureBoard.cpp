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
    m_background.setPath(instrument.boardPicture());
    const QSize stored = m_background.size();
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
    return QPixmap::fromImage(QZWidgets::ScaledPicture::decode(path, pixels));
}

QPixmap PictureBoard::decodeScaled(const QString& path, qreal scaleX, qreal scaleY)
{
    if (path.isEmpty())
        return QPixmap();
    const QSize stored = QImageReader(path).size();
    return decodeAt(path, QSize(qRound(stored.width() * scaleX), qRound(stored.height() * scaleY)));
}

QSize PictureBoard::devicePixels() const
{
    const qreal ratio = QZContext::AppContext::devicePixelRatio();
    return QSize(int(width() * ratio), int(height() * ratio));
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
    const QSize pixels = devicePixels();
    if (pixels.isEmpty())
        return;

    // Scaled straight to the widget's pixels, so each paint is a plain copy
    // (the board's height already follows the picture's shape).
    const QPixmap background = m_background.at(pixels);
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
    // Decoded on a worker thread once the layout settles, while the rest of
    // the window is painted.
    m_background.prepareWhenSettled(this, [this] { return devicePixels(); });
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
