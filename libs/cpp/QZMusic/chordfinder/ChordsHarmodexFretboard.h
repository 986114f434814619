#pragma once

#include <QFrame>
#include <QVector>

class QButtonGroup;
class QPushButton;

namespace QZMusic {

// The position bar under the chord finder's choosers: the fret position
// (or, on the piano, the inversion) the page searches at, from 1.
class ChordsHarmodexFretboardBase : public QFrame
{
    Q_OBJECT
public:
    explicit ChordsHarmodexFretboardBase(QWidget* parent = nullptr);

    int fret() const { return position; }
    virtual void setFret(const int& fret) = 0;

signals:
    void fretChanged(int position);
    void play();

protected slots:
    virtual void slotFretChanged(int id);

protected:
    int position = 1;
};

// 22 fret buttons, the last five hidden: positions 1 to 17 on offer. The
// starting position suits the application's instrument.
class ChordsHarmodexFretboard : public ChordsHarmodexFretboardBase
{
    Q_OBJECT
public:
    explicit ChordsHarmodexFretboard(QWidget* parent = nullptr);

    // Checks button `fret` (1 to 22) without a click; every value is stored
    // and announced.
    void setFret(const int& fret) override;
    // Button `number` (1 to 22).
    QPushButton* button(int number) const { return buttons.value(number - 1); }
    QButtonGroup* group() const { return buttonGroup; }

protected slots:
    void slotFretChanged(int id) override;

private:
    QVector<QPushButton*> buttons;
    QButtonGroup* buttonGroup = nullptr;
};

// The piano's inversion buttons I to VI, as many shown as the chord has notes.
class ChordsHarmodexInversions : public ChordsHarmodexFretboardBase
{
    Q_OBJECT
public:
    explicit ChordsHarmodexInversions(QWidget* parent = nullptr);

    // Changes nothing: the inversion is the user's choice.
    void setFret(const int& fret) override;
    // Shows I to `count` (2 to 6); a hidden checked button gives way to the
    // last one shown, silently. Other counts change nothing.
    void setNotesCount(int count);

    QPushButton* button(int number) const { return buttons.value(number - 1); }
    QPushButton* playButton() const { return m_playButton; }

protected slots:
    void slotFretChanged(int id) override;

private:
    QVector<QPushButton*> buttons;
    QButtonGroup* buttonGroup = nullptr;
    QPushButton* m_playButton = nullptr;
};

} // namespace QZMusic
