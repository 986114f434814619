#pragma once

#include "QZMusic/pages/BaseMainPage.h"
#include "QZMusicCore/instruments/InstrumentKind.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QVector>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace QZMusic {

class BaseChordsAdviser;
class NotePlayer;
class ChordsExpert;
class ChordsHarmodexFretboardBase;
class ChordsHarmodexListView;
class ChordsModel;
class PianoChordsAdviser;
class PianoHarmodexWidget;

// The chord finder: choose a root, a chord family and an extension, and a
// fret position (the piano: an inversion); every fingering the instrument's
// adviser finds there shows as a diagram tile, with a summary line. A click
// on a tile plays it, a drag carries it out of the program.
class BaseChordsHarmodexMainPage : public BaseMainPage
{
    Q_OBJECT
public:
    BaseChordsHarmodexMainPage(InstrumentId instrument, QWidget* parent = nullptr);

    InstrumentId instrumentId() const { return m_id; }
    // Its key ("guitar"): the sample set's word.
    QString instrument() const { return m_instrument; }
    int rootIndex() const;
    int familyIndex() const;
    int extensionIndex() const;
    void setRootIndex(const int& index);
    void setFamilyIndex(const int& index);
    void setExtensionIndex(const int& index);
    void setFret(const int& fret);
    int chordsCount() const { return fingerings.size(); }

    // The chord engine's type of a family (0 to 6) and an extension item's
    // data (7 the plain chord, else variant - 1); 0 for anything else.
    static int chordType(int family, int extension);
    // "<H2><CENTER>12 chords (3rd position)</CENTER></H2>".
    static QString summaryText(int count, int position);
    // The sample files a fingering sounds, "#" written "d".
    QStringList samplePaths(const QVector<int>& fingering) const;

    // The instrument's named tunings.
    QMap<QString, QString> tunings() const;

    QList<QVector<int>> currentFingerings() const { return fingerings; }
    QString currentChordName() const { return chordName; }
    BaseChordsAdviser* chordAdviser() const { return adviser; }
    ChordsHarmodexListView* listView() const { return view; }
    ChordsModel* chordsModel() const { return model; }
    ChordsHarmodexFretboardBase* fretWidget() const { return fretboard; }
    QComboBox* rootCombo() const { return rootBox; }
    QComboBox* familyCombo() const { return familyBox; }
    QComboBox* extensionCombo() const { return extensionBox; }
    QLabel* infoLabel() const { return info; }
    QPushButton* settingsButton() const { return settings; }

    // Plays the samples: the pool at the chords' volume unless handed
    // another. Not owned.
    NotePlayer* notePlayer() const { return m_player; }
    void setNotePlayer(NotePlayer* player);

protected slots:
    void slotSetTuning(const QString& name);
    virtual void slotChordChanged();
    void slotShowSettings();
    void slotVolumeChanged();
    void slotHandChanged();
    void slotPlay();
    void slotPlayChord(const QVector<int>& fingering);
    void slotChordClicked(const QModelIndex& index);

protected:
    void createShop() override {}
    void resizeEvent(QResizeEvent* event) override;
    // The string pages: their adviser, then the stored tuning (and with it
    // the first search).
    void setupAdviser(BaseChordsAdviser* stringAdviser);

    ChordsHarmodexListView* view = nullptr;
    ChordsModel* model = nullptr;
    BaseChordsAdviser* adviser = nullptr;
    InstrumentId m_id;
    QString m_instrument;
    QComboBox* rootBox = nullptr;
    QComboBox* familyBox = nullptr;
    QComboBox* extensionBox = nullptr;
    ChordsExpert* expert = nullptr;
    ChordsHarmodexFretboardBase* fretboard = nullptr;
    QPushButton* settings = nullptr;
    QString resources;
    NotePlayer* m_player = nullptr;
    QLabel* info = nullptr;
    // Shown under the menu bar from the first chord that finds no device.
    QLabel* soundNotice = nullptr;
    QVBoxLayout* extraColumn = nullptr;
    QList<QVector<int>> fingerings;
    QString chordName;
};

class MandolinChordsHarmodexMainPage : public BaseChordsHarmodexMainPage
{
    Q_OBJECT
public:
    explicit MandolinChordsHarmodexMainPage(QWidget* parent = nullptr);
};

class GuitarChordsHarmodexMainPage : public BaseChordsHarmodexMainPage
{
    Q_OBJECT
public:
    explicit GuitarChordsHarmodexMainPage(QWidget* parent = nullptr);
};

class UkuleleChordsHarmodexMainPage : public BaseChordsHarmodexMainPage
{
    Q_OBJECT
public:
    explicit UkuleleChordsHarmodexMainPage(QWidget* parent = nullptr);
};

class BassChordsHarmodexMainPage : public BaseChordsHarmodexMainPage
{
    Q_OBJECT
public:
    explicit BassChordsHarmodexMainPage(QWidget* parent = nullptr);
};

class BalalaikaChordsHarmodexMainPage : public BaseChordsHarmodexMainPage
{
    Q_OBJECT
public:
    explicit BalalaikaChordsHarmodexMainPage(QWidget* parent = nullptr);
};

class BanjoChordsHarmodexMainPage : public BaseChordsHarmodexMainPage
{
    Q_OBJECT
public:
    explicit BanjoChordsHarmodexMainPage(QWidget* parent = nullptr);
};

// The piano's finder: the inversion bar, and the chord on a keyboard and two
// staves in place of the tiles.
class PianoChordsHarmodexMainPage : public BaseChordsHarmodexMainPage
{
    Q_OBJECT
public:
    explicit PianoChordsHarmodexMainPage(QWidget* parent = nullptr);

    PianoHarmodexWidget* pianoDisplay() const { return display; }

protected slots:
    void slotChordChanged() override;
    void slotPlayCurrentChord();

private:
    PianoHarmodexWidget* display = nullptr;
};

} // namespace QZMusic
