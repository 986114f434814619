/*
 * Builds one tuning row for each instrument that has several tunings and shows just the row of the
 * page's own instrument. A choice in a row's combo goes to slotSetTuning, which updates the open
 * notes, stores the name and then emits the general and the named signal. The static getters read
 * the same stored keys, so pages can ask for a tuning without a dialog. In the constructor the
 * rows come first, then the layout, and loadSettings last, since it selects the stored tuning in a
 * finished row.
 */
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

// The instruments with a tuning row, in the order the rows are shown: those
// with tunings to choose from (the piano has its one).
QVector<InstrumentId> tunedInstruments()
{
    // An instrument with a single tuning gets no row, so hasOwnRow() is false for it, and the
    // constructor hides the hand buttons as well.
    QVector<InstrumentId> tuned;
    for (InstrumentId id : TuningTables::instruments()) {
        if (TuningTables::tunings(id).size() > 1)
            tuned.append(id);
    }
    return tuned;
}

// "KeyGuitarTuning".
QString tuningKey(InstrumentId instrument)
{
    // Only the first letter is raised; the rest of the key stays as it is. The result names the
    // stored setting, so another spelling would lose the tunings users have already chosen.
    const QString key = InstrumentKind::get(instrument).key;
    return QStringLiteral("Key") + key.left(1).toUpper() + key.mid(1) + QStringLiteral("Tuning");
}

using TuningSignal = void (ChordsHarmodexSettingsDialog::*)(const QString&);

// The signal each instrument's callers know by name.
TuningSignal namedSignal(InstrumentId instrument)
{
    using D = ChordsHarmodexSettingsDialog;
    static const QMap<InstrumentId, TuningSignal> named = {
        {InstrumentId::Guitar, &D::guitarTuningChanged},     {InstrumentId::Ukulele, &D::ukuleleTuningChanged},
        {InstrumentId::Mandolin, &D::mandolinTuningChanged}, {InstrumentId::Banjo, &D::banjoTuningChanged},
        {InstrumentId::BassGuitar, &D::bassTuningChanged},   {InstrumentId::Balalaika, &D::balalaikaTuningChanged},
    };
    // An instrument without an entry gives a null member pointer, which slotSetTuning tests before
    // it emits.
    return named.value(instrument);
}

} // namespace

// own keeps the address of the instrument's entry, so what get() refers to has to outlive the
// dialog.
ChordsHarmodexSettingsDialog::ChordsHarmodexSettingsDialog(InstrumentId instrument, QWidget* parent)
    : ChordsHarmodexSettingsDialog(&InstrumentKind::get(instrument), InstrumentKind::get(instrument).key, parent)
{
}

// find() gives null for an unknown key. The name is still kept, so instrument() returns what the
// caller passed.
ChordsHarmodexSettingsDialog::ChordsHarmodexSettingsDialog(const QString& instrument, QWidget* parent)
    : ChordsHarmodexSettingsDialog(InstrumentKind::find(instrument), instrument, parent)
{
}

ChordsHarmodexSettingsDialog::ChordsHarmodexSettingsDialog(const InstrumentKind* kind, const QString& name,
                                                           QWidget* parent)
    : ChordSettingsDialogBase(QStringLiteral("ChordsHarmodexSettingsDialog"), parent)
    , m_instrument(name)
    , own(kind)
{
    // Offered by nothing: the finder names notes in one system only.
    notesSystemCombo = new QComboBox(this);
    notesSystemCombo->addItem(tr("US"), 0);
    notesSystemCombo->addItem(tr("German"), 1);
    notesSystemCombo->addItem(tr("Italian"), 2);
    notesSystemCombo->hide();

    // Kept beside the rows map to hold the display order; the map would hand the groups back
    // sorted by instrument id.
    QList<QWidget*> groups;
    for (InstrumentId id : tunedInstruments()) {
        TuningRow row;
        // In the dialog from the start: the button below is measured in
        // the look the dialog takes from the page that opens it.
        row.group = new QGroupBox(tr("Tuning"), this);
        row.combo = new QComboBox;
        row.combo->setObjectName(QStringLiteral("TuningComboBox"));
        // Filled before the signal is connected: the first item becomes current as it is added,
        // and slotSetTuning would store it over the user's choice.
        row.combo->addItems(TuningTables::tunings(id).keys());
        row.label = new QLabel;
        row.label->setObjectName(QStringLiteral("TuningLabel"));
        connect(row.combo, &QComboBox::currentTextChanged, this,
                [this, id](const QString& text) { slotSetTuning(id, text); });
        row.sound = new QPushButton(row.group);
        row.sound->setObjectName(QStringLiteral("TuningSoundButton"));
        // The open notes stand centred with the sound button at their
        // right end, beside them rather than over them: a space as wide as
        // the button on the left keeps the notes in the middle.
        auto* notesRow = new QHBoxLayout;
        notesRow->setContentsMargins(0, 0, 0, 0);
        notesRow->setSpacing(6);
        auto* balance = new QWidget;
        // Applies the style now, so that the size hint on the next line already counts the style
        // sheet's measures.
        row.sound->ensurePolished();
        balance->setFixedWidth(row.sound->sizeHint().width());
        notesRow->addWidget(balance);
        notesRow->addWidget(row.label, 1);
        notesRow->addWidget(row.sound, 0, Qt::AlignVCenter);
        auto* groupLayout = new QVBoxLayout(row.group);
        groupLayout->addStretch(1);
        groupLayout->addWidget(row.combo, 0, Qt::AlignHCenter);
        groupLayout->addLayout(notesRow);
        // Borrows the volume signal: the page answers it by playing the open strings.
        connect(row.sound, &QPushButton::clicked, this, &ChordsHarmodexSettingsDialog::volumeChanged);
        rows.insert(id, row);
        groups.append(row.group);
    }
    // The rows of other instruments are hidden but stay alive and connected; the getters by key
    // still reach them, and a change in one is stored for its instrument.
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        if (!own || it.key() != own->id) {
            it->group->hide();
            it->combo->hide();
            it->label->hide();
        }
    }
    // True of the piano, with its one tuning, and of an unknown key.
    if (!hasOwnRow()) {
        leftHandButton()->hide();
        rightHandButton()->hide();
    }
    dragContentBox()->setObjectName(QStringLiteral("DropComboBox"));

    layOut(groups);
    // Must follow the rows, which it fills. Called from this constructor, it runs this class's
    // version, not one from a further subclass.
    loadSettings();
}

QString ChordsHarmodexSettingsDialog::tuning(InstrumentId instrument)
{
    // The stored name is returned as it is, without a look in the tables; loadSettings and the
    // page's slotSetTuning cope with a name they do not find.
    return AppContext::value(tuningKey(instrument), TuningTables::defaultTuningName(instrument)).toString();
}

QString ChordsHarmodexSettingsDialog::guitarTuning()
{
    return tuning(InstrumentId::Guitar);
}

QString ChordsHarmodexSettingsDialog::ukuleleTuning()
{
    return tuning(InstrumentId::Ukulele);
}

QString ChordsHarmodexSettingsDialog::mandolinTuning()
{
    return tuning(InstrumentId::Mandolin);
}

QString ChordsHarmodexSettingsDialog::banjoTuning()
{
    return tuning(InstrumentId::Banjo);
}

QString ChordsHarmodexSettingsDialog::bassTuning()
{
    return tuning(InstrumentId::BassGuitar);
}

QString ChordsHarmodexSettingsDialog::balalaikaTuning()
{
    return tuning(InstrumentId::Balalaika);
}

ChordsHarmodexSettingsDialog::TuningRow ChordsHarmodexSettingsDialog::rowOf(const QString& instrument) const
{
    const InstrumentKind* kind = InstrumentKind::find(instrument);
    // A known instrument without a row, such as the piano, also gets a default TuningRow, whose
    // pointers are all null.
    return kind ? rows.value(kind->id) : TuningRow();
}

QGroupBox* ChordsHarmodexSettingsDialog::tuningGroup(const QString& instrument) const
{
    return rowOf(instrument).group;
}

QComboBox* ChordsHarmodexSettingsDialog::tuningCombo(const QString& instrument) const
{
    return rowOf(instrument).combo;
}

QLabel* ChordsHarmodexSettingsDialog::tuningLabel(const QString& instrument) const
{
    return rowOf(instrument).label;
}

QPushButton* ChordsHarmodexSettingsDialog::tuningSoundButton(const QString& instrument) const
{
    return rowOf(instrument).sound;
}

void ChordsHarmodexSettingsDialog::loadSettings()
{
    loadSharedSettings();

    QString stored;
    if (hasOwnRow()) {
        stored = tuning(own->id);
        QComboBox* combo = rows.value(own->id).combo;
        // Selecting a tuning other than the current one runs slotSetTuning, which writes the same
        // name back. During construction nobody outside is connected yet, so no page hears of it.
        if (combo->findText(stored) >= 0)
            combo->setCurrentText(stored);
    }
    // Needed besides the signal: when the stored tuning is already the current item, nothing
    // changes and slotSetTuning does not run.
    updateTuningLabel(stored);
}

void ChordsHarmodexSettingsDialog::updateTuningLabel(const QString& name)
{
    // Keeps rows.value() below from giving a null label for an instrument without a row.
    if (!hasOwnRow())
        return;
    const QString openNotes = TuningTables::tunings(own->id).value(name);
    rows.value(own->id).label->setText(QStringLiteral("<H2><CENTER>") + openNotes + QStringLiteral("</CENTER></H2>"));
}

void ChordsHarmodexSettingsDialog::slotSetNotesSystem(int) {}

void ChordsHarmodexSettingsDialog::slotSetTuning(InstrumentId instrument, const QString& name)
{
    // The label belongs to the page's own instrument, so a change in another row must not
    // overwrite it.
    if (own && instrument == own->id)
        updateTuningLabel(name);
    // Stored before the signals go out, so that a receiver calling tuning() already gets the new
    // name.
    AppContext::setValue(tuningKey(instrument), name);
    emit tuningChanged(instrument, name);
    if (TuningSignal named = namedSignal(instrument))
        emit(this->*named)(name);
}

void ChordsHarmodexSettingsDialog::slotShowNoSoundSolution()
{
    // Closes the dialog first. reject() does not delete it: slotShowSettings does so once exec()
    // has returned, so it can still serve as the help's parent here.
    reject();
    showSoundHelp(this, {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("ru")}, true);
}

} // namespace QZMusic
