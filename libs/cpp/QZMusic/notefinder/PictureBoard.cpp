#include "QZMusic/notefinder/PictureBoard.h"

#include "QZContext/AppContext.h"
#include "QZMusic/notefinder/PoolNotePlayer.h"
#include "QZMusicCore/notefinder/NoteFinderModel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace QZMusic {

PictureBoard::PictureBoard(const Instrument& instrument, const QSize& pictureSize, QWidget* parent)
    : QFrame(parent)
    , m_instrument(&instrument)
    , m_model(new NoteFinderModel(this))
    , m_player(PoolNotePlayer::shared())
{
    // The board's own model holds no note yet: there is nothing to show.
    connect(m_model, &NoteFinderModel::noteChanged, this, &PictureBoard::showNote);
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

void PictureBoard::setModel(NoteFinderModel* model)
{
    if (!model || model == m_model)
        return;
    disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    connect(m_model, &NoteFinderModel::noteChanged, this, &PictureBoard::showNote);
    showNote(m_model->note());
}

void PictureBoard::showNote(const Note& note)
{
    setCurrentNoteKey(noteKey(note));
}

void PictureBoard::pickNote(const Note& note)
{
    // The model tells the views only of a change; the board shows the note
    // again all the same (the Training mode may have put its marks away).
    if (m_model->note() == note)
        showNote(note);
    else
        m_model->setNote(note);
}

void PictureBoard::slotSetNote(const QString& note, int accidental)
{
    const Note shown = Note::fromName(note, accidental);
    pickNote(shown);
    if (!shown.isValid())
        setCurrentNoteKey(keyOfNoNote(note));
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
    // Right after a resize the board stands where it was until the page
    // lays it out again, and is drawn only there: answer from there.
    const QPoint inWindow = mapTo(window(), event->pos());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QPoint at = mapFrom(window(), inWindow);
    if (!rect().contains(at))
        return;
    const Note note = Note::fromHitName(noteAt(at.x(), at.y()));
    if (!note.isValid())
        return;

    pickNote(note);
    emit noteChanged(note.name(), note.accidental());

    const QString path = instrument().samplePath(note);
    if (m_skipsMissingSamples && !QFileInfo(path).isFile())
        return;
    if (m_player)
        m_player->play(path);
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
        painter.drawPixmap(rect(), shownBackground(background));

    if (!m_currentNoteKey.isEmpty())
        paintNoteOverlay(painter, pixels);
}

QPixmap PictureBoard::shownBackground(const QPixmap& background)
{
    const QWidget* row = parentWidget();
    if (!row || (geometry().left() <= 0 && geometry().right() >= row->width() - 1))
        return background;
    const QString key = QString::number(background.cacheKey());
    if (m_softEdged.key != key) {
        QPixmap faded(background.size());
        faded.fill(Qt::transparent);
        QPainter painter(&faded);
        painter.drawPixmap(faded.rect(), background);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        const qreal fade = qMax(8, background.width() / 16);
        QLinearGradient sides(0, 0, background.width(), 0);
        sides.setColorAt(0, Qt::transparent);
        sides.setColorAt(fade / background.width(), Qt::black);
        sides.setColorAt(1 - fade / background.width(), Qt::black);
        sides.setColorAt(1, Qt::transparent);
        painter.fillRect(faded.rect(), sides);
        painter.end();
        m_softEdged = {key, faded};
    }
    return m_softEdged.pixmap;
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
    // the user looks at it, and the instrument's samples are decoded for
    // sounds that start at once.
    const QString path = instrument().testSoundPath();
    const QStringList samples = instrument().samplePaths();
    QTimer::singleShot(kWarmUpDelayMs, this, [this, path, samples] {
        if (m_player)
            m_player->warmUp(path, samples);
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
