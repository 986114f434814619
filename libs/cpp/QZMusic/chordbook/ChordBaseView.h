#pragma once

#include "QZMusic/chorddrag/ChordDragData.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

namespace QZMusic {

// What the three chord views share: the chord they show (index, name,
// fingering, instrument, note labels), the white background, and the drag
// of the chord out of the program as a picture or as a MIDI file.
class ChordBaseView : public QWidget
{
    Q_OBJECT
public:
    explicit ChordBaseView(QWidget* parent = nullptr);

    // Replaces the chord whole and repaints.
    void setChord(int index, const QVector<int>& frets, const QString& name);
    // One note label per sample path ("guitar_440_Ad4.mp3" gives "A#4", an
    // empty path an empty label); no repaint, nothing draws them.
    void setSounds(const QStringList& samplePaths);
    void setInstrument(const QString& instrument);

    int chordIndex() const { return m_index; }
    QString chordName() const { return m_name; }
    QVector<int> frets() const { return m_frets; }
    QString instrument() const { return m_instrument; }
    QStringList noteLabels() const { return m_labels; }
    QPoint pressPoint() const { return m_pressPoint; }

    // The piano's 12-character key pattern of the shown chord.
    QString pianoKeyPattern() const;

    // What a drag of this view carries, by the drag content setting: the
    // view's picture, or "Chord.mid" written for the note labels with the
    // instrument's program under a picture marked "MIDI".
    PreparedDrag prepareChordDrag();
    void startChordDrag();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    // ":/" + the library's resource prefix + the chord picture folder + name.
    static QString picturePath(const QString& fileName);

private:
    QPoint m_pressPoint;
    int m_index = 0;
    QString m_name;
    QVector<int> m_frets;
    QString m_instrument;
    QStringList m_labels;
};

// Appends `line` and a line break to the file `fileName` (which begins with
// "/") in the support folder, unless the file already holds that line with
// its line break.
void appendLineIfMissing(const QString& fileName, const QString& line);

} // namespace QZMusic
