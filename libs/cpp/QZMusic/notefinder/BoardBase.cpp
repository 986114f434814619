#include "QZMusic/notefinder/BoardBase.h"

#include "QZContext/AppContext.h"
#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMusicCore/notefinder/NoteFinderSettings.h"
#include "QZMusicCore/notes/Note.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTime>
#include <QVBoxLayout>

namespace QZMusic {

BoardBase::BoardBase(const Instrument& instrument, QWidget* parent)
    : QFrame(parent)
    , m_instrument(&instrument)
    , m_instrumentName(instrument.name)
{
    Q_ASSERT(instrument.fretboard);
    const FretboardTable& table = *instrument.fretboard;
    QZMultiMedia::AudioPoolPlayer::instance()->setVolume(50);

    m_boardPixmap = QPixmap(":/" + m_instrumentName + "_0@2x.jpg");
    m_boardPixmap.setDevicePixelRatio(1);

    buildNoteTables();
    loadNoteImages();

    // Without its picture the board keeps the shape the picture would have.
    const QSize picture = m_boardPixmap.isNull() ? table.pictureSize : m_boardPixmap.size();
    m_aspectRatio = picture.height() > 0 ? float(picture.width()) / float(picture.height()) : 0.0f;

    m_findNoteButton = new QPushButton(tr("Find Note"));
    m_findNoteButton->setObjectName("DualButtonLeft");
    m_trainingButton = new QPushButton(tr("Training"));
    m_trainingButton->setObjectName("DualButtonRight");
    for (QPushButton* button : {m_findNoteButton, m_trainingButton}) {
        button->setFlat(true);
        button->setMinimumSize(96, 32);
        button->setCheckable(true);
    }
    m_findNoteButton->setChecked(true);

    connect(m_trainingButton, &QPushButton::clicked, this, &BoardBase::traningSelected);
    connect(m_findNoteButton, &QPushButton::clicked, this, &BoardBase::findNoteSelected);

    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_trainingButton);
    group->addButton(m_findNoteButton);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addStretch();
    buttons->addWidget(m_findNoteButton);
    buttons->addWidget(m_trainingButton);
    buttons->addStretch();

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addStretch();
    setLayout(layout);
}

bool BoardBase::isNear(int x, int y, const QPoint& point) const
{
    return FretboardTable::isNearDefault(x, y, point);
}

QPixmap BoardBase::maskToMarker(const QPixmap& image) const
{
    QPixmap masked = image.copy();
    masked.setDevicePixelRatio(1);
    if (masked.isNull())
        return masked;

    // The marker is kept on the reference board, so the band follows the
    // position whatever size the board has been given since the draw.
    const qreal ratio = QZContext::AppContext::devicePixelRatio();
    const int cx = int(m_marker.x() * qreal(masked.width()) / FretboardTable::referenceSize().width());
    const int left = int(cx - 40 * ratio);
    const int right = int(cx + 40 * ratio);

    QPainter painter(&masked);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 0));
    if (left > 0)
        painter.drawRect(0, 0, left, masked.height());
    painter.drawRect(right, 0, masked.width(), masked.height());
    return masked;
}

void BoardBase::buildNoteTables()
{
    const FretboardTable& data = table();
    m_noteKeys = data.noteKeys;
    m_hitNames = data.hitNames.toVector();
    m_stringPoints.clear();
    m_stringNotes.clear();
    for (int string = 0; string < data.stringCount(); ++string) {
        QVector<QPoint> points;
        QVector<QString> notes;
        for (int position = 0; position < data.positionCount(string); ++position) {
            points.append(data.markerPoint(string, position));
            notes.append(data.hitNameAt(string, position));
        }
        m_stringPoints.insert(string, points);
        m_stringNotes.insert(string, notes);
    }
}

QString BoardBase::noteAt(int x, int y) const
{
    if (width() <= 0 || height() <= 0)
        return QString();
    const QPoint reference = toReference(QPoint(x, y));
    for (const FretboardHitPoints& entry : table().hitOrder) {
        for (const QPoint& point : entry.points) {
            if (isNear(point.x(), point.y(), reference))
                return entry.hitName;
        }
    }
    return QString();
}

void BoardBase::loadNoteImages()
{
    for (const QString& key : qAsConst(m_noteKeys)) {
        m_noteImages.insert(QString(":/" + m_instrumentName + "_%1.png").arg(key),
                            ":/" + m_instrumentName + "_" + key + "@2x.png");
    }
}

void BoardBase::checkTrainingButton()
{
    m_trainingButton->setChecked(true);
}

QPoint BoardBase::toWidget(const QPoint& reference) const
{
    const QSize ref = FretboardTable::referenceSize();
    return QPoint(int(qreal(width()) * reference.x() / ref.width()),
                  int(qreal(height()) * reference.y() / ref.height()));
}

QPoint BoardBase::toReference(const QPoint& widgetPoint) const
{
    const QSize ref = FretboardTable::referenceSize();
    if (width() <= 0 || height() <= 0)
        return QPoint();
    return QPoint(int(qreal(widgetPoint.x()) * ref.width() / width()),
                  int(qreal(widgetPoint.y()) * ref.height() / height()));
}

QPoint BoardBase::trainingPosition(quint32 stringDraw, quint32 positionDraw) const
{
    const int strings = m_stringPoints.size();
    if (strings <= 0)
        return QPoint(-1, -1);
    int string = int(stringDraw % quint32(strings));
    // A short first string (the banjo's fifth) is not asked.
    if (string == 0 && !instrument().asksFirstString && strings > 1)
        string = 1;

    const int count = m_stringPoints.value(string).size();
    if (count <= 0)
        return QPoint(-1, -1);

    // The stored range as the picker shows it, kept to the positions that
    // exist: a maximum below the minimum or past the end of the string must
    // neither divide by zero nor read past the table.
    const int min = instrument().minRange();
    const int max = instrument().maxRange();
    const int low = qBound(0, min, count - 1);
    int high = qBound(0, max + instrument().drawReachesPastMax, count - 1);
    if (high < low)
        high = low;
    const int position = low + int(positionDraw % quint32(high - low + 1));
    return QPoint(string, position);
}

void BoardBase::showTrainingPosition(int string, int position)
{
    const QVector<QPoint> points = m_stringPoints.value(string);
    const QVector<QString> notes = m_stringNotes.value(string);
    if (position < 0 || position >= points.size() || position >= notes.size())
        return;

    // The note comes from the table: the marker only says where to show it.
    m_marker = points.at(position);
    const Note note = Note::fromHitName(notes.at(position));
    slotSetNote(note.name(), note.accidental());
    emit noteChanged(note.name(), note.accidental());
}

void BoardBase::slotSetNote(const QString& note, int accidental)
{
    const Note shown = Note::fromName(note, accidental);
    // What is no note keeps its letter and octave, which no overlay matches.
    m_currentNoteKey = shown.isValid() ? shown.imageKey() : note.left(2);
    update();
}

void BoardBase::slotNextNote()
{
    QRandomGenerator random(quint32(QTime::currentTime().msec()));
    const quint32 stringDraw = random.generate();
    const quint32 positionDraw = random.generate();
    const QPoint drawn = trainingPosition(stringDraw, positionDraw);
    if (drawn.x() >= 0)
        showTrainingPosition(drawn.x(), drawn.y());
}

void BoardBase::slotSetInTraining(bool training)
{
    m_inTraining = training;
}

void BoardBase::mousePressEvent(QMouseEvent* event)
{
    if (m_inTraining) {
        QFrame::mousePressEvent(event);
        return;
    }
    const Note note = Note::fromHitName(noteAt(event->pos().x(), event->pos().y()));
    if (!note.isValid())
        return;

    slotSetNote(note.name(), note.accidental());
    emit noteChanged(note.name(), note.accidental());

    const QString path = instrument().samplePath(note);
    QZMultiMedia::AudioPoolPlayer* pool = QZMultiMedia::AudioPoolPlayer::instance();
    pool->setVolume(NoteFinderSettings::volume());
    pool->play(path);
    emit noteFileChanged(path);
}

void BoardBase::paintEvent(QPaintEvent* event)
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

    if (!m_currentNoteKey.isEmpty()) {
        const QPixmap& overlay = scaledOverlay(pixels);
        if (!overlay.isNull())
            painter.drawPixmap(rect(), overlay);
    }
}

void BoardBase::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (m_aspectRatio > 0)
        setFixedHeight(int(width() / m_aspectRatio));
}

const QPixmap& BoardBase::scaledBackground(const QSize& pixels)
{
    const QString key = QString("%1x%2").arg(pixels.width()).arg(pixels.height());
    if (m_background.key != key) {
        m_background.key = key;
        // Scaled straight to the widget's pixels, so each paint is a plain
        // copy (the board's height already follows the picture's shape).
        m_background.pixmap = m_boardPixmap.isNull()
                                  ? QPixmap()
                                  : m_boardPixmap.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return m_background.pixmap;
}

const QPixmap& BoardBase::scaledOverlay(const QSize& pixels)
{
    QString key = QString("%1|%2x%3").arg(m_currentNoteKey).arg(pixels.width()).arg(pixels.height());
    if (m_inTraining)
        key += QString("|%1").arg(m_marker.x());
    if (m_overlay.key != key) {
        m_overlay.key = key;
        const QString path = m_noteImages.value(QString(":/" + m_instrumentName + "_%1.png").arg(m_currentNoteKey));
        QPixmap image = path.isEmpty() ? QPixmap() : QPixmap(path);
        image.setDevicePixelRatio(1);
        if (!image.isNull() && m_inTraining)
            image = maskToMarker(image);
        m_overlay.pixmap
            = image.isNull() ? QPixmap() : image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return m_overlay.pixmap;
}

} // namespace QZMusic
