#include "QZMusic/tuner/ChromaticWidget.h"

#include "QZContext/AppContext.h"
#include "QZMusicCore/notes/Note.h"
#include "QZMusicCore/tuner/DialScale.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QTransform>

#include <cmath>

namespace QZMusic {

namespace {

const char* const PictureNames[ChromaticWidget::PictureCount] = {
    ":/ChromaticWidget.png",     ":/ChromaticWidget_2_1.png", ":/ChromaticWidget_2_2.png", ":/ChromaticWidget_2_3.png",
    ":/ChromaticWidget_2_4.png", ":/ChromaticWidget_2_5.png", ":/ChromaticWidget_0_0.png", ":/ChromaticWidget_1_5.png",
    ":/ChromaticWidget_1_4.png", ":/ChromaticWidget_1_3.png", ":/ChromaticWidget_1_2.png", ":/ChromaticWidget_1_1.png"};

const QColor FrequencyColour(236, 238, 242);
const QColor FrequencyPlate(14, 15, 20, 235);
const QColor FrequencyPlateEdge(96, 98, 108);

// Readable on the smallest dial a page shows.
int FrequencyPixelSize(int width)
{
    return qMax(10, width / 13);
}

const int FarFlat = 1;
const int InTune = 6;
const int FarSharp = 11;

// The note's box, in the dial's units: under the ring, above the scale.
const QRectF NoteBox(100, 38, 200, DialScale::scaleTop() - 10 - 38);

} // namespace

ChromaticWidget::ChromaticWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("ChromaticWidget"));
    // 20 Hz lies below every range: the far-flat end until a note comes.
    setNote(QStringLiteral("C"), 0, 20.0f, -10.0f);
}

QString ChromaticWidget::pictureName(int index)
{
    return index >= 0 && index < PictureCount ? QString::fromLatin1(PictureNames[index]) : QString();
}

void ChromaticWidget::setNote(QString note, int octave, float frequency, float deviation)
{
    m_note = note;
    m_octave = octave;
    m_frequency = frequency;
    m_deviation = deviation;
    repaint();
}

int ChromaticWidget::lowestString() const
{
    int lowest = -1;
    for (const QString& name : stringNotes) {
        const int midi = Note::fromMidiName(name).midi();
        if (midi > 0 && (lowest < 0 || midi < lowest))
            lowest = midi;
    }
    return lowest;
}

void ChromaticWidget::noSignal()
{
    m_noSignal = true;
    repaint();
    m_noSignal = false;
}

bool ChromaticWidget::showsTexts() const
{
    return m_frequency >= minFrequency && m_frequency <= maxFrequency;
}

int ChromaticWidget::indicatorIndex() const
{
    if (m_frequency < minFrequency)
        return FarFlat;
    if (m_frequency > maxFrequency)
        return FarSharp;
    const float d = m_deviation;
    if (d < -4.0f)
        return 1;
    if (d < -3.0f)
        return 2;
    if (d < -2.0f)
        return 3;
    if (d < -1.0f)
        return 4;
    if (d < -0.65f)
        return 5;
    if (d <= 0.65f)
        return InTune;
    if (d <= 1.0f)
        return 7;
    if (d <= 2.0f)
        return 8;
    if (d <= 3.0f)
        return 9;
    if (d <= 4.0f)
        return 10;
    return FarSharp;
}

QString ChromaticWidget::indicatorPicture() const
{
    return pictureName(indicatorIndex());
}

QColor ChromaticWidget::noteColour() const
{
    if (indicatorIndex() != InTune)
        return QColor(255, 0, 0);
    const QString text = m_note + QString::number(m_octave);
    return stringNotes.contains(text) ? QColor(0, 255, 0) : QColor(255, 255, 0);
}

QRect ChromaticWidget::dialRect() const
{
    const int side = qMin(width(), height());
    return QRect((width() - side) / 2, (height() - side) / 2, side, side);
}

QPixmap ChromaticWidget::picture(int index)
{
    QPixmap& cached = m_pictures[index];
    if (cached.isNull()) {
        const qreal ratio = QZContext::AppContext::devicePixelRatio();
        const QPixmap source(pictureName(index));
        const int side = int(dialRect().width() * ratio);
        if (!source.isNull() && side > 0)
            cached = source.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    }
    return cached;
}

namespace {

// Maps the dial's units onto the dial's square in the widget.
QTransform dialUnits(const QRect& dial)
{
    const qreal scale = dial.width() / DialScale::Side;
    return QTransform::fromTranslate(dial.left(), dial.top()).scale(scale, scale);
}

// The largest font, up to `largest` pixels, whose letters of `text` fit
// `box` whole.
QFont fittingFont(QFont font, const QString& text, const QRect& box, int largest)
{
    for (int pixels = qMax(1, largest); pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        const QRect ink = QFontMetrics(font).tightBoundingRect(text);
        if (ink.width() <= box.width() && ink.height() <= box.height())
            return font;
    }
    font.setPixelSize(1);
    return font;
}

} // namespace

QRect ChromaticWidget::noteTextRect() const
{
    return dialUnits(dialRect()).mapRect(NoteBox).toAlignedRect();
}

QVector<QLineF> ChromaticWidget::scaleMarks() const
{
    const QTransform units = dialUnits(dialRect());
    QVector<QLineF> marks;
    for (int i = DialScale::FirstIndicator; i <= DialScale::LastIndicator; ++i)
        marks << units.map(DialScale::tick(i));
    return marks;
}

qreal ChromaticWidget::scaleMarkWidth(int index) const
{
    return DialScale::tickWidth(DialScale::FirstIndicator + index) * dialRect().width() / DialScale::Side;
}

void ChromaticWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const QRect dial = dialRect();
    QPainter painter(this);
    painter.setOpacity(0.8);
    painter.drawPixmap(dial, picture(0));
    if (m_noSignal)
        return;

    if (showsTexts()) {
        // The letters centred in their box, as large as the box holds the
        // widest name ("C#4") at that size.
        const QString note = m_note + QString::number(m_octave);
        const QRect box = noteTextRect();
        if (m_noteFontSide != dial.width()) {
            m_noteFont = fittingFont(this->font(), QStringLiteral("C#4"), box, int(dial.width() / 4.5));
            m_noteFontSide = dial.width();
        }
        const QFont& font = m_noteFont;
        const QRect ink = QFontMetrics(font).tightBoundingRect(note);
        painter.setFont(font);
        painter.setPen(noteColour());
        painter.drawText(box.center() - ink.center(), note);
    }
    painter.setOpacity(1.0);
    painter.drawPixmap(dial, picture(indicatorIndex()));

    // The frequency on a dark plate of its own below the needle's pivot,
    // over everything: gray on the dial's ring could not be read.
    if (showsTexts()) {
        QFont font = this->font();
        font.setPixelSize(FrequencyPixelSize(dial.width()));
        painter.setFont(font);
        const QString text = QString::number(m_frequency, 'g', 6) + QStringLiteral("Hz");
        const QRect plate = frequencyTextRect(QFontMetrics(font).horizontalAdvance(text));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(FrequencyPlateEdge, 1));
        painter.setBrush(FrequencyPlate);
        const qreal radius = plate.height() / 4.0;
        painter.drawRoundedRect(QRectF(plate).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        painter.setPen(FrequencyColour);
        painter.drawText(plate, Qt::AlignCenter, text);
    }
}

QRect ChromaticWidget::frequencyTextRect(int textWidth) const
{
    const QRect dial = dialRect();
    const int side = FrequencyPixelSize(dial.width());
    const int plateHeight = side * 3 / 2;
    const int plateWidth = qMin(dial.width(), textWidth + side);
    // Centred between the pivot's cap and the rim of the dial's face; on a
    // small dial, whose text is larger for its size, raised until its lower
    // corners keep inside the face.
    const qreal face = dial.width() * DialScale::FaceRadius / DialScale::Side;
    const qreal halfWidth = plateWidth / 2.0;
    const qreal lowest = std::sqrt(qMax<qreal>(0, face * face - halfWidth * halfWidth)) - 1;
    const int middle = qMin(int(dial.height() * 0.875), int(dial.height() / 2.0 + lowest) - plateHeight / 2);
    return QRect(dial.left() + (dial.width() - plateWidth) / 2, dial.top() + middle - plateHeight / 2, plateWidth,
                 plateHeight);
}

void ChromaticWidget::resizeEvent(QResizeEvent* event)
{
    for (QPixmap& cached : m_pictures)
        cached = QPixmap();
    QFrame::resizeEvent(event);
}

} // namespace QZMusic

// The moc code here rather than in the library's shared moc object, so
// that linking this file is decided by its own use, not by every other class.
#include "moc_ChromaticWidget.cpp"
