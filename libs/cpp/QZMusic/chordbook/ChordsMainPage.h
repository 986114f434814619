#pragma once

#include "QZMusic/pages/BaseMainPage.h"

#include <QString>
#include <QStringList>
#include <QVector>

class QLabel;
class QPushButton;

namespace QZMusic {

class ChordBookInstrument;
class NotePlayer;
class ChordsButtonsPanel;
class ChordView;
class Transposer;

// The chord book page: root and type buttons, the chosen chord as diagram,
// tablature and photo (or keyboard pictures), and the progression bar. Its
// two tables hold, per chord book index, the sample files to play and the
// fingering to draw; each instrument page fills them from its chord table.
class ChordsMainPage : public BaseMainPage
{
    Q_OBJECT
public:
    explicit ChordsMainPage(QWidget* parent = nullptr);

    void setInstrument(const QString& name);
    int currentProgressionIndex() const;
    void setCurrentProgressionIndex(int index);
    QStringList progressionChords() const;
    void reloadTransposerSound();
    void setProgressionChords(const QStringList& chords);
    void updateFavoritesMenu();
    void selectChord(const QString& name);
    QString currentChordName() const;

    int currentChordIndex() const { return currentIndex; }
    // Empty outside 0 to 131.
    QStringList soundsOf(int index) const { return soundTable.value(index); }
    QVector<int> fretsOf(int index) const { return fretTable.value(index); }

    ChordsButtonsPanel* buttonsPanel() const { return panel; }
    ChordView* chordView() const { return view; }
    Transposer* transposer() const { return progression; }
    QPushButton* settingsButton() const { return settings; }

    // Plays the chords' samples: the pool at the chord pages' volume
    // unless handed another. Not owned.
    NotePlayer* notePlayer() const { return m_player; }
    void setNotePlayer(NotePlayer* player);

public slots:
    void slotPlayChord(const QStringList& files);
    void slotPlay();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Has every chord's notes decoded ahead, so a strum sounds at the click.
    void showEvent(QShowEvent* event) override;
    // Makes the 132 setChord calls of the instrument's table.
    virtual void fillChords() = 0;

    // Stores the chord's sample paths (by the instrument's rule) and its
    // values as given: the common part of every instrument's setChord.
    void setChordValues(const ChordBookInstrument& instrument, int index, const QVector<int>& values);
    // The instrument pages' constructors end here: the tables are filled
    // and chord 0 (A major) is shown.
    void showFirstChord();

private slots:
    void slotSetChordAndName(int index, const QString& name);
    void slotShowSettings();
    void slotVolumeChanged();
    void slotHandChanged();

protected:
    ChordsButtonsPanel* panel = nullptr;
    ChordView* view = nullptr;
    int currentIndex = 0;
    QPushButton* settings = nullptr;
    QVector<QStringList> soundTable;
    QVector<QVector<int>> fretTable;
    Transposer* progression = nullptr;
    QString resources;
    NotePlayer* m_player = nullptr;
    // Shown under the menu bar from the first chord that finds no device.
    QLabel* soundNotice = nullptr;
};

} // namespace QZMusic
