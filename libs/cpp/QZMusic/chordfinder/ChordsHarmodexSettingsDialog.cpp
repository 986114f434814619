#include "QZMusic/chordfinder/ChordsHarmodexSettingsDialog.h"

#include "QZContext/AppContext.h"
#include "QZMusic/settings/SoundHelp.h"
#include "QZMusicCore/chords/TuningTables.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using QZContext::AppContext;

namespace QZMusic {

namespace {

struct TuningInstrument
{
    InstrumentId instrument;
    const char* key;

    // "guitar": how the dialog and its callers name it.
    QString name() const { return InstrumentKind::get(instrument).key; }
};

// In the order the rows are built; the layout shows them in another.
using I = InstrumentId;
const TuningInstrument Instruments[] = {
    {I::Guitar, "KeyGuitarTuning"},       {I::Ukulele, "KeyUkuleleTuning"}, {I::Banjo, "KeyBanjoTuning"},
    {I::Balalaika, "KeyBalalaikaTuning"}, {I::BassGuitar, "KeyBassTuning"}, {I::Mandolin, "KeyMandolinTuning"},
};

const TuningInstrument* tuningInstrument(const QString& name)
{
    for (const TuningInstrument& instrument : Instruments) {
        if (name == instrument.name())
            return &instrument;
    }
    return nullptr;
}

QString storedTuning(const char* name)
{
    const TuningInstrument* instrument = tuningInstrument(QLatin1String(name));
    return AppContext::value(QLatin1String(instrument->key), TuningTables::defaultTuningName(instrument->instrument))
        .toString();
}

} // namespace

ChordsHarmodexSettingsDialog::ChordsHarmodexSettingsDialog(const QString& instrument, QWidget* parent)
    : ChordSettingsDialogBase(QStringLiteral("ChordsHarmodexSettingsDialog"), parent)
    , m_instrument(instrument)
{
    // Offered by nothing: the finder names notes in one system only.
    notesSystemCombo = new QComboBox(this);
    notesSystemCombo->addItem(tr("US"), 0);
    notesSystemCombo->addItem(tr("German"), 1);
    notesSystemCombo->addItem(tr("Italian"), 2);
    notesSystemCombo->hide();

    for (const TuningInstrument& instrumentRow : Instruments) {
        const QString name = instrumentRow.name();
        TuningRow row;
        row.group = new QGroupBox(tr("Tuning"));
        row.combo = new QComboBox;
        row.combo->setObjectName(QStringLiteral("TuningComboBox"));
        row.combo->addItems(TuningTables::tunings(instrumentRow.instrument).keys());
        row.label = new QLabel;
        row.label->setObjectName(QStringLiteral("TuningLabel"));
        connect(row.combo, &QComboBox::currentTextChanged, this,
                [this, name](const QString& text) { slotSetTuning(name, text); });
        row.sound = new QPushButton;
        row.sound->setObjectName(QStringLiteral("TuningSoundButton"));
        // The open notes stand centred with the sound button at their
        // right end, beside them rather than over them: a space as wide as
        // the button on the left keeps the notes in the middle.
        auto* notesRow = new QHBoxLayout;
        notesRow->setContentsMargins(0, 0, 0, 0);
        notesRow->setSpacing(6);
        auto* balance = new QWidget;
        row.sound->ensurePolished();
        balance->setFixedWidth(row.sound->sizeHint().width());
        notesRow->addWidget(balance);
        notesRow->addWidget(row.label, 1);
        notesRow->addWidget(row.sound, 0, Qt::AlignVCenter);
        auto* groupLayout = new QVBoxLayout(row.group);
        groupLayout->addStretch(1);
        groupLayout->addWidget(row.combo, 0, Qt::AlignHCenter);
        groupLayout->addLayout(notesRow);
        connect(row.sound, &QPushButton::clicked, this, &ChordsHarmodexSettingsDialog::volumeChanged);
        rows.insert(name, row);
    }
    const QString own = ownInstrument();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        if (it.key() != own) {
            it->group->hide();
            it->combo->hide();
            it->label->hide();
        }
    }
    if (own.isEmpty()) {
        leftHandButton()->hide();
        rightHandButton()->hide();
    }
    dragContentBox()->setObjectName(QStringLiteral("DropComboBox"));

    QList<QWidget*> groups;
    for (const char* name : {"guitar", "ukulele", "mandolin", "bass", "balalaika", "banjo"})
        groups.append(rows.value(QLatin1String(name)).group);
    layOut(groups);
    loadSettings();
}

QString ChordsHarmodexSettingsDialog::guitarTuning()
{
    return storedTuning("guitar");
}

QString ChordsHarmodexSettingsDialog::ukuleleTuning()
{
    return storedTuning("ukulele");
}

QString ChordsHarmodexSettingsDialog::mandolinTuning()
{
    return storedTuning("mandolin");
}

QString ChordsHarmodexSettingsDialog::banjoTuning()
{
    return storedTuning("banjo");
}

QString ChordsHarmodexSettingsDialog::bassTuning()
{
    return storedTuning("bass");
}

QString ChordsHarmodexSettingsDialog::balalaikaTuning()
{
    return storedTuning("balalaika");
}

QGroupBox* ChordsHarmodexSettingsDialog::tuningGroup(const QString& instrument) const
{
    return rows.value(instrument).group;
}

QComboBox* ChordsHarmodexSettingsDialog::tuningCombo(const QString& instrument) const
{
    return rows.value(instrument).combo;
}

QLabel* ChordsHarmodexSettingsDialog::tuningLabel(const QString& instrument) const
{
    return rows.value(instrument).label;
}

QPushButton* ChordsHarmodexSettingsDialog::tuningSoundButton(const QString& instrument) const
{
    return rows.value(instrument).sound;
}

QString ChordsHarmodexSettingsDialog::ownInstrument() const
{
    for (const char* name : {"guitar", "ukulele", "mandolin", "bass", "balalaika", "banjo"}) {
        if (m_instrument.contains(QLatin1String(name)))
            return QLatin1String(name);
    }
    return QString();
}

void ChordsHarmodexSettingsDialog::loadSettings()
{
    loadSharedSettings();

    QString tuning;
    for (const char* name : {"guitar", "ukulele", "mandolin", "banjo", "bass", "balalaika"}) {
        if (m_instrument.contains(QLatin1String(name))) {
            tuning = storedTuning(name);
            QComboBox* combo = rows.value(QLatin1String(name)).combo;
            if (combo->findText(tuning) >= 0)
                combo->setCurrentText(tuning);
            break;
        }
    }
    updateTuningLabel(tuning);
}

void ChordsHarmodexSettingsDialog::updateTuningLabel(const QString& name)
{
    const QString own = ownInstrument();
    if (own.isEmpty())
        return;
    const QString openNotes = TuningTables::tunings(tuningInstrument(own)->instrument).value(name);
    rows.value(own).label->setText(QStringLiteral("<H2><CENTER>") + openNotes + QStringLiteral("</CENTER></H2>"));
}

void ChordsHarmodexSettingsDialog::slotSetNotesSystem(int) {}

void ChordsHarmodexSettingsDialog::slotSetTuning(const QString& instrument, const QString& name)
{
    const TuningInstrument* row = tuningInstrument(instrument);
    if (!row)
        return;
    if (instrument == ownInstrument())
        updateTuningLabel(name);
    AppContext::setValue(QLatin1String(row->key), name);
    if (instrument == QLatin1String("guitar"))
        emit guitarTuningChanged(name);
    else if (instrument == QLatin1String("ukulele"))
        emit ukuleleTuningChanged(name);
    else if (instrument == QLatin1String("mandolin"))
        emit mandolinTuningChanged(name);
    else if (instrument == QLatin1String("banjo"))
        emit banjoTuningChanged(name);
    else if (instrument == QLatin1String("bass"))
        emit bassTuningChanged(name);
    else
        emit balalaikaTuningChanged(name);
}

void ChordsHarmodexSettingsDialog::slotShowNoSoundSolution()
{
    reject();
    showSoundHelp(this, {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("ru")}, true);
}

} // namespace QZMusic
