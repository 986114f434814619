#pragma once

#include "QZMusic/chorddrag/ChordDragData.h"
#include "widgets/helpers/Label.h"

#include <QMap>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace QZMusic {

class PianoChordsAdviser;

// A picture of the piano finder's chord (the keyboard or a staff) that can
// be dragged out: as the picture under the chord's name, or as
// "Chord.mid" of its keys, as the user chose.
class PianoHarmodexItem : public QZWidgets::Label
{
    Q_OBJECT
public:
    explicit PianoHarmodexItem(QWidget* parent = nullptr);

    void setAdviser(PianoChordsAdviser* adviser) { chordAdviser = adviser; }
    PianoChordsAdviser* adviser() const { return chordAdviser; }
    // The keys ("C#4") and the chord's name.
    virtual void setChord(const QStringList& keys, const QString& name);

    QStringList notes() const { return m_notes; }
    QString chordName() const { return m_chordName; }
    QPixmap dragPicture() const { return m_dragPicture; }
    QPoint dragStartPosition() const { return m_dragStart; }

    PreparedDrag prepareDrag();
    void startDrag();

signals:
    // A left click that did not become a drag.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    QStringList m_notes;
    QPixmap m_dragPicture;
    QString m_chordName;

private:
    QPoint m_dragStart;
    PianoChordsAdviser* chordAdviser = nullptr;
};

// The keyboard from C4 with the chord's keys marked.
class PianoHarmodexKeyboard : public PianoHarmodexItem
{
    Q_OBJECT
public:
    explicit PianoHarmodexKeyboard(QWidget* parent = nullptr);

    void setChord(const QStringList& keys, const QString& name) override;
    // ":/Piano_Cd4@2x.png" for "C#4".
    static QString markPicture(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// A staff with the chord's keys as note heads; a key beside its neighbour
// moves to a second column.
class PianoHarmodexPage : public PianoHarmodexItem
{
    Q_OBJECT
public:
    explicit PianoHarmodexPage(QWidget* parent = nullptr);

    void setChord(const QStringList& keys, const QString& name) override;
    // The note pictures setChord draws for the keys, in drawing order.
    QStringList notePictures(const QStringList& keys) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Fills both tables for C4 to B6 (step = base + letter + 7 x (octave - 4))
    // and shows the empty staff.
    void setupStaff(int base, const QString& staffPicture);

    // Key -> note picture of the first and of the second column.
    QMap<QString, QString> firstColumnPictures;
    QMap<QString, QString> secondColumnPictures;
    QPixmap background;
};

// The bass staff (its clef two octaves up): C4 is step 1.
class PianoHarmodexBass : public PianoHarmodexPage
{
    Q_OBJECT
public:
    explicit PianoHarmodexBass(QWidget* parent = nullptr);
};

// The treble staff: C4 is step 3.
class PianoHarmodexViolin : public PianoHarmodexPage
{
    Q_OBJECT
public:
    explicit PianoHarmodexViolin(QWidget* parent = nullptr);
};

// The piano finder's display: a play button, the treble and bass staves and
// the keyboard on the piano's skin.
class PianoHarmodexWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PianoHarmodexWidget(QWidget* parent = nullptr);

    void setChord(const QStringList& keys, const QString& name);
    void setAdviser(PianoChordsAdviser* adviser);

    PianoHarmodexKeyboard* keyboardItem() const { return keyboard; }
    PianoHarmodexViolin* treble() const { return treblePage; }
    PianoHarmodexBass* bass() const { return bassPage; }
    QPushButton* playButton() const { return m_playButton; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PianoHarmodexKeyboard* keyboard;
    PianoHarmodexViolin* treblePage;
    PianoHarmodexBass* bassPage;
    QVBoxLayout* mainLayout;
    QPushButton* m_playButton;
    // The skin at the widget's size, scaled once per resize, not per paint.
    QPixmap m_skin;
};

} // namespace QZMusic
