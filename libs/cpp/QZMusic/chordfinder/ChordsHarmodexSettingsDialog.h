#pragma once

#include "QZMusic/settings/ChordSettingsDialogBase.h"

#include <QMap>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace QZMusic {

// The chord finder's settings: the tuning of each string instrument (the
// page's own row only) besides the chord pages' shared volume, hand and
// drag content. Every change is stored at once and, but the drag content,
// announced; the static getters read the store at every call.
class ChordsHarmodexSettingsDialog : public ChordSettingsDialogBase
{
    Q_OBJECT
public:
    // `instrument`: "guitar", "ukulele", "mandolin", "bass", "balalaika",
    // "banjo" or "piano".
    explicit ChordsHarmodexSettingsDialog(const QString& instrument, QWidget* parent = nullptr);

    // "Key<Instrument>Tuning", by default the adviser's default tuning.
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
    void slotSetTuning(const QString& instrument, const QString& name);
    void slotShowNoSoundSolution();

private:
    struct TuningRow
    {
        QGroupBox* group = nullptr;
        QComboBox* combo = nullptr;
        QLabel* label = nullptr;
        QPushButton* sound = nullptr;
    };
    // The instrument among the six that `m_instrument` names, or empty.
    QString ownInstrument() const;
    void updateTuningLabel(const QString& name);

    QString m_instrument;
    QMap<QString, TuningRow> rows;
    QComboBox* notesSystemCombo = nullptr;
};

} // namespace QZMusic
