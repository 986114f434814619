#pragma once

#include "QZMusic/tuner/ChromaticTunerView.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLineF>
#include <QPixmap>
#include <QStringList>
#include <QVector>

namespace QZMusic {

// The tuner's dial: a background, one of eleven indicators chosen by how far
// the heard note is off, the note with its octave (green on an open string
// in tune, yellow on another note in tune, red when off) and the frequency.
// The dial stays round: it fills the widget's shorter side, centred, and
// its texts keep inside its face.
class ChromaticWidget
    : public QFrame
    , public ChromaticTunerView
{
    Q_OBJECT
public:
    explicit ChromaticWidget(QWidget* parent = nullptr);

    // Below and above the range the dial shows its far ends, no text.
    double minFrequency = 27.5;
    double maxFrequency = 4186.0;
    // The instrument's open strings ("G3"): in tune, they show green.
    QStringList stringNotes;

    void noSignal() override;
    void setNote(QString note, int octave, float frequency, float deviation) override;
    double lowestShown() const override { return minFrequency; }
    int lowestString() const override;

    QString note() const { return m_note; }
    int octave() const { return m_octave; }
    float frequency() const { return m_frequency; }
    float deviation() const { return m_deviation; }

    // The indicator picture (":/ChromaticWidget_1_5.png") the dial shows
    // for the stored result, whether the texts are drawn with it, and
    // their colour.
    QString indicatorPicture() const;
    bool showsTexts() const;
    QColor noteColour() const;
    // The square the dial is drawn in: the widget's shorter side, centred.
    QRect dialRect() const;
    // The plate the frequency text of the given width is drawn on, light on
    // dark; it lies inside the dial's face, below the needle.
    QRect frequencyTextRect(int textWidth) const;
    // The box the note's letters fill: inside the face, above the scale.
    QRect noteTextRect() const;
    // The scale's ticks, one per indicator from far flat to far sharp, in
    // the widget's coordinates, and the width of each tick's stroke.
    QVector<QLineF> scaleMarks() const;
    qreal scaleMarkWidth(int index) const;

    static constexpr int PictureCount = 12;
    // 0 is the background, 1 to 11 the indicators from far flat to far sharp.
    static QString pictureName(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap picture(int index);
    int indicatorIndex() const;

    QString m_note;
    int m_octave = 0;
    float m_frequency = 20.0f;
    float m_deviation = -10.0f;
    QPixmap m_pictures[PictureCount];
    // The note's font, fitted to the dial of this side.
    QFont m_noteFont;
    int m_noteFontSide = -1;
    bool m_noSignal = false;
};

} // namespace QZMusic
