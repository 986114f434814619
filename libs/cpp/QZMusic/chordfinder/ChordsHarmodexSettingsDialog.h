#pragma once

#include "QZMusic/settings/ChordSettingsDialogBase.h"
#include "QZMusicCore/instruments/InstrumentKind.h"

#include <QMap>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace QZMusic {

// The chord finder's settings: the tuning of each instrument with tunings
// to choose from (the page's own row only) besides the chord pages' shared
// volume, hand and drag content. Every change is stored at once and, but
// the drag content, announced; the static getters read the store at every
// call.
class ChordsHarmodexSettingsDialog : public ChordSettingsDialogBase
{
    Q_OBJECT
public:
    explicit ChordsHarmodexSettingsDialog(InstrumentId instrument, QWidget* parent = nullptr);
    // By the instrument's key ("guitar"); an unknown key shows no tuning.
    explicit ChordsHarmodexSettingsDialog(const QString& instrument, QWidget* parent = nullptr);

    // "Key<Instrument>Tuning", by default the adviser's default tuning.
    static QString tuning(InstrumentId instrument);
    static QString guitarTuning();
    static QString ukuleleTuning();
    static QString mandolinTuning();
    static QString banjoTuning();
    static QString bassTuning();
    static QString balalaikaTuning();

    QString instrument() const { return m_instrument; }
    // The tuning row of an instrument ("guitar" ...); null for others.
    QGroupBox* tuningGroup(const QString& instrument) const;
    QComboBox* tuningCombo(const QString& instrument) const;
    QLabel* tuningLabel(const QString& instrument) const;
    QPushButton* tuningSoundButton(const QString& instrument) const;

signals:
    // Any instrument's; then its own signal below.
    void tuningChanged(QZMusic::InstrumentId instrument, const QString& name);
    void guitarTuningChanged(const QString& name);
    void ukuleleTuningChanged(const QString& name);
    void mandolinTuningChanged(const QString& name);
    void banjoTuningChanged(const QString& name);
    void bassTuningChanged(const QString& name);
    void balalaikaTuningChanged(const QString& name);
    void notesSystemChanged();

protected:
    void loadSettings() override;

private slots:
    void slotSetNotesSystem(int index);
    void slotSetTuning(QZMusic::InstrumentId instrument, const QString& name);
    void slotShowNoSoundSolution();

private:
    struct TuningRow
    {
        QGroupBox* group = nullptr;
        QComboBox* combo = nullptr;
        QLabel* label = nullptr;
        QPushButton* sound = nullptr;
    };
    ChordsHarmodexSettingsDialog(const InstrumentKind* kind, const QString& name, QWidget* parent);
    // The dialog's instrument when it has a tuning row.
    bool hasOwnRow() const { return own && rows.contains(own->id); }
    // The row of an instrument by its key; no widgets for an unknown key.
    TuningRow rowOf(const QString& instrument) const;
    void updateTuningLabel(const QString& name);

    QString m_instrument;
    const InstrumentKind* own = nullptr;
    QMap<InstrumentId, TuningRow> rows;
    QComboBox* notesSystemCombo = nullptr;
};

} // namespace QZMusic
