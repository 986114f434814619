#include "QZMusic/notefinder/BoardBase.h"

#include "QZContext/AppContext.h"
#include "QZMusicCore/notes/Note.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace QZMusic {

BoardBase::BoardBase(const Instrument& instrument, QWidget* parent)
    : PictureBoard(instrument, instrument.fretboard->pictureSize, parent)
    , m_neck(*instrument.fretboard)
    , m_random(QRandomGenerator::global())
{
    buildNoteTables();
    loadNoteImages();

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

    const QPair<int, int> band = markerBand(masked.width());
    const int left = band.first;
    const int right = band.second;

    QPainter painter(&masked);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 0));
    if (left > 0)
        painter.drawRect(0, 0, left, masked.height());
    painter.drawRect(right, 0, masked.width(), masked.height());
    return masked;
}

QPair<int, int> BoardBase::markerBand(int overlayWidth) const
{
    // The marker is kept on the reference board, so the band follows the
    // position whatever size the board has been given since the draw. The
    // band is 80 x ratio pixels of the full-size picture, whatever size the
    // overlay was decoded at.
    const qreal ratio = QZContext::AppContext::devicePixelRatio();
    const qreal fullWidth = pictureSize().width() > 0 ? pictureSize().width() : overlayWidth;
    const int cx = int(m_marker.x() * qreal(overlayWidth) / FretboardTable::referenceSize().width());
    const int halfBand = int(40 * ratio * overlayWidth / fullWidth);
    return qMakePair(cx - halfBand, cx + halfBand);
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
    // On a string, nut to last fret, the fret space under the pointer
    // decides, as under a finger; the pixel's middle stands for it, and the
    // string may be missed by a pixel on a small board.
    const QSize size = FretboardTable::referenceSize();
    const QPointF middle((x + 0.5) * size.width() / width(), (y + 0.5) * size.height() / height());
    const QString onString = m_neck.noteOnString(middle, qMax(1.5, qreal(size.width()) / width()));
    if (!onString.isEmpty())
        return onString;

    const QPoint reference = toReference(QPoint(x, y));
    // A mark always names its own note, whatever box it reaches into.
    const QString marked = table().markerHit(reference);
    if (!marked.isEmpty())
        return marked;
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
    for (const QString& key : qAsConst(m_noteKeys))
        addNoteImage(key, generatedOverlay(key));
}

QString BoardBase::generatedOverlay(const QString& key) const
{
    return ":/" + instrumentName() + "_" + key + "@2x.png";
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
    // neither divide by zero nor read past the table. Position p is fret p;
    // the picker lights the frets between its wires min and max + 1, so the
    // lowest asked is fret min + 1, or the open string from the nut (min 0).
    const int min = instrument().minRange();
    const int max = instrument().maxRange();
    const int low = min > 0 ? qBound(0, qMin(min, count - 1) + 1, count - 1) : 0;
    // Kept to the string before anything is added, so nothing can overflow.
    int high = qBound(0, qBound(0, max, count - 1) + instrument().drawReachesPastMax, count - 1);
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
    pickNote(note);
    emit noteChanged(note.name(), note.accidental());
}

void BoardBase::setRandomGenerator(QRandomGenerator* random)
{
    m_random = random ? random : QRandomGenerator::global();
}

QString BoardBase::noteKey(const Note& note) const
{
    return note.isValid() ? note.imageKey() : QString();
}

QString BoardBase::keyOfNoNote(const QString& name) const
{
    return name.left(2);
}

void BoardBase::slotNextNote()
{
    const quint32 stringDraw = m_random->generate();
    const quint32 positionDraw = m_random->generate();
    const QPoint drawn = trainingPosition(stringDraw, positionDraw);
    if (drawn.x() >= 0)
        showTrainingPosition(drawn.x(), drawn.y());
}

void BoardBase::slotSetInTraining(bool training)
{
    m_inTraining = training;
}

void BoardBase::slotSetTrainingMode(bool training)
{
    if (training == m_trainingMode)
        return;
    m_trainingMode = training;
    if (training) {
        m_findNoteKey = currentNoteKey();
        setCurrentNoteKey(QString());
    } else if (currentNoteKey().isEmpty()) {
        setCurrentNoteKey(m_findNoteKey);
    }
    if (!training)
        m_findNoteKey.clear();
}

void BoardBase::mousePressEvent(QMouseEvent* event)
{
    if (m_inTraining) {
        QFrame::mousePressEvent(event);
        return;
    }
    PictureBoard::mousePressEvent(event);
}

void BoardBase::paintNoteOverlay(QPainter& painter, const QSize& pixels)
{
    // A generated overlay holds nothing but the one mark at the table's
    // positions of its note, so the mark is stamped there: a whole-board
    // picture is neither decoded nor masked at every note or answer. A key
    // mapped to another picture, or a board without its mark, shows the
    // picture itself.
    const QString key = currentNoteKey();
    const qreal ratio = QZContext::AppContext::devicePixelRatio();
    const QPixmap& mark = scaledMark(pixels, ratio);
    if (mark.isNull() || noteImagePath(key) != generatedOverlay(key)) {
        PictureBoard::paintNoteOverlay(painter, pixels);
        return;
    }

    painter.save();
    if (m_inTraining) {
        const QPair<int, int> band = markerBand(pixels.width());
        painter.setClipRect(QRectF(band.first / ratio, 0, (band.second - band.first) / ratio, height()));
    }
    // The mark's centre lands where the overlay scaled to `pixels` has it,
    // on whole device pixels so the mark stays as sharp as it was painted.
    const QSize reference = FretboardTable::referenceSize();
    const qreal scaleX = qreal(pixels.width()) / reference.width();
    const qreal scaleY = qreal(pixels.height()) / reference.height();
    for (const QPoint& point : markPoints(key)) {
        const QPoint corner(qRound(point.x() * scaleX - mark.width() / 2.0),
                            qRound(point.y() * scaleY - mark.height() / 2.0));
        painter.drawPixmap(QPointF(corner) / ratio, mark);
    }
    painter.restore();
}

const QPixmap& BoardBase::scaledMark(const QSize& pixels, qreal ratio)
{
    if (m_markPixels != pixels) {
        m_markPixels = pixels;
        const QSize picture = table().pictureSize;
        m_mark = picture.isEmpty() ? QPixmap()
                                   : decodeScaled(instrument().markPicture(), qreal(pixels.width()) / picture.width(),
                                                  qreal(pixels.height()) / picture.height());
        // Drawn pixel for pixel: the mark is already at the device's scale.
        m_mark.setDevicePixelRatio(ratio);
    }
    return m_mark;
}

const QVector<QPoint>& BoardBase::markPoints(const QString& key)
{
    if (m_markKey != key) {
        m_markKey = key;
        m_markPoints.clear();
        // A missing overlay shows nothing, as its picture would.
        if (QFileInfo::exists(generatedOverlay(key))) {
            for (const QPoint& place : table().positionsOfKey(key))
                m_markPoints.append(table().markerPoint(place.x(), place.y()));
        }
    }
    return m_markPoints;
}

QPixmap BoardBase::adjustOverlay(const QPixmap& overlay) const
{
    return m_inTraining ? maskToMarker(overlay) : overlay;
}

QString BoardBase::overlayState() const
{
    return m_inTraining ? QString::number(m_marker.x()) : QString();
}

} // namespace QZMusic
