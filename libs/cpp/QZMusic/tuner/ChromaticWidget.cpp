#include "QZMusic/tuner/ChromaticWidget.h"

#include "QZContext/AppContext.h"

#include <QPainter>
#include <QResizeEvent>

namespace QZMusic {

namespace {

const char* const PictureNames[ChromaticWidget::PictureCount] = {
    ":/ChromaticWidget.png",     ":/ChromaticWidget_2_1.png", ":/ChromaticWidget_2_2.png", ":/ChromaticWidget_2_3.png",
    ":/ChromaticWidget_2_4.png", ":/ChromaticWidget_2_5.png", ":/ChromaticWidget_0_0.png", ":/ChromaticWidget_1_5.png",
    ":/ChromaticWidget_1_4.png", ":/ChromaticWidget_1_3.png", ":/ChromaticWidget_1_2.png", ":/ChromaticWidget_1_1.png"};

const int FarFlat = 1;
const int InTune = 6;
const int FarSharp = 11;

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

QPixmap ChromaticWidget::picture(int index)
{
    QPixmap& cached = m_pictures[index];
    if (cached.isNull()) {
        const qreal ratio = QZContext::AppContext::devicePixelRatio();
        const QPixmap source(pictureName(index));
        if (!source.isNull()) {
            cached = source.scaled(int(width() * ratio), int(height() * ratio), Qt::KeepAspectRatioByExpanding,
                                   Qt::SmoothTransformation);
        }
    }
    return cached;
}

void ChromaticWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setOpacity(0.8);
    const QRect all(0, 0, w, h);
    painter.drawPixmap(all, picture(0));
    if (m_noSignal)
        return;

    if (showsTexts()) {
        QFont font = this->font();
        font.setPixelSize(qMax(1, int(w / 4.5)));
        painter.setFont(font);
        painter.setPen(noteColour());
        painter.drawText(QRect(0, 5, w, h), Qt::AlignHCenter | Qt::AlignTop, m_note + QString::number(m_octave));

        font.setPixelSize(qMax(1, w / 10));
        painter.setFont(font);
        painter.setPen(Qt::gray);
        painter.drawText(QRect(0, 0, w, h - 3), Qt::AlignHCenter | Qt::AlignBottom,
                         QString::number(m_frequency, 'g', 6) + QStringLiteral("Hz"));
    }
    painter.setOpacity(1.0);
    painter.drawPixmap(all, picture(indicatorIndex()));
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
