/*
 * Builds a settings window around the stored note finder settings and keeps the two in step. The
 * constructor makes the controls, slotLoadSettings copies the stored values into them, and the
 * controls' slots write a change straight back through NoteFinderSettings or the instrument's
 * record. Closing therefore has nothing left to save. The change signals carry no value, so the
 * store has to be written before they are emitted. Volume takes a longer path: a drag is stored on
 * release, other steps at once, with their announcement delayed by a timer.
 */
#include "QZMusic/notefinder/CleforaSettingsDialog.h"

#include "QZContext/AppContext.h"
#include "QZContext/ShellServices.h"
#include "QZMusic/pages/VolumeSettingsDialog.h"
#include "QZMusic/range/FretboardRangeWidget.h"
#include "QZMusic/range/FretsBar.h"
#include "QZMusic/range/StringsRangeWidget.h"
#include "QZMusic/settings/VolumeControl.h"
#include "QZMusicCore/instruments/Instrument.h"
#include "QZMusicCore/notefinder/NoteFinderSettings.h"
#include "widgets/helpers/Label.h"
#include "widgets/helpers/WidgetNaming.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace QZMusic {

namespace {

// The dialog's instrument by its lower-case key; null for an unknown one.
const Instrument* instrumentOf(const QString& key)
{
    // Only an exact key counts. A record found under any other spelling is dropped, and the dialog
    // is then built as for an unknown name.
    const Instrument* instrument = Instrument::find(key);
    return instrument && instrument->key == key ? instrument : nullptr;
}

// The language handed to the sound help: the shell's own if it is one of the three named here or
// the shell lists it as an extra, otherwise English. With "fr" and no such extra the result is
// "en".
QString settingsLanguage()
{
    const QZContext::ShellServices& shell = QZContext::ShellServices::current();
    const QString language = shell.language();
    if (language == QLatin1String("en") || language == QLatin1String("de") || language == QLatin1String("ru")
        || shell.hasExtraLanguage(language))
        return language;
    return QStringLiteral("en");
}

} // namespace

// Passes on the key alone, so the record is looked up again by name and both constructors share
// one path.
CleforaSettingsDialog::CleforaSettingsDialog(const Instrument& instrument, QWidget* parent)
    : CleforaSettingsDialog(instrument.key, parent)
{
}

CleforaSettingsDialog::CleforaSettingsDialog(const QString& name, QWidget* parent)
    : QDialog(parent)
    , instrumentName(name)
    , record(instrumentOf(name))
{
    setObjectName(QStringLiteral("CleforaSettingsDialog"));
    // The style sheet shows each instrument's own clefs on the clef buttons.
    setProperty("instrument", instrumentName);
    setMinimumWidth(300);
    setWindowTitle(QCoreApplication::applicationName() + tr(" Settings"));

    closeButton = new QPushButton(tr("Close"));
    QZWidgets::styleDialogButton(closeButton);
    connect(closeButton, &QPushButton::clicked, this, &CleforaSettingsDialog::slotSaveSettings);

    // This replaces the whole set of flags, so it is done before the window is first shown:
    // changing the flags of a visible widget hides it.
    setWindowFlags(Qt::Tool | Qt::WindowSystemMenuHint);

    volumeLabel = new QZWidgets::Label;
    volumeLabel->setObjectName(QStringLiteral("VolumeLabel"));
    volumeLabel->setFixedSize(80, 80);
    volumeSlider = new QSlider(Qt::Horizontal);
    volumeSlider->setRange(0, 100);
    // sliderMoved comes only while the handle is dragged, valueChanged for any change of value,
    // including setValue from code. The slots tell these cases apart with isSliderDown() and the
    // loading flag.
    connect(volumeSlider, &QSlider::sliderReleased, this, &CleforaSettingsDialog::slotSliderReleased);
    connect(volumeSlider, &QSlider::sliderMoved, this, &CleforaSettingsDialog::slotSetVolumeLabel);
    connect(volumeSlider, &QSlider::valueChanged, this, &CleforaSettingsDialog::slotVolumeValueChanged);
    // Each start() begins the 400 ms anew. Steps at 0, 200 and 350 ms give a single volumeChanged
    // at about 750 ms.
    volumeAnnounceTimer = new QTimer(this);
    volumeAnnounceTimer->setSingleShot(true);
    volumeAnnounceTimer->setInterval(400);
    connect(volumeAnnounceTimer, &QTimer::timeout, this, &CleforaSettingsDialog::volumeChanged);
    // A step made just before closing is still heard.
    connect(this, &QDialog::finished, this, [this] {
        // finished follows accept and reject alike, so every such way out passes here. An inactive
        // timer means that no announcement is waiting, and nothing is sent twice.
        if (volumeAnnounceTimer->isActive()) {
            volumeAnnounceTimer->stop();
            emit volumeChanged();
        }
    });

    leftHandButton = new QPushButton;
    rightHandButton = new QPushButton;
    connect(leftHandButton, &QPushButton::clicked, this, &CleforaSettingsDialog::slotLeftHandClicked);
    connect(rightHandButton, &QPushButton::clicked, this, &CleforaSettingsDialog::slotRightHandClicked);
    QZWidgets::setNameAndToolTip(rightHandButton, QStringLiteral("RightHandButton"), tr("Right-Handed"));
    QZWidgets::setNameAndToolTip(leftHandButton, QStringLiteral("LeftHandButton"), tr("Left-Handed"));
    for (QPushButton* button : {leftHandButton, rightHandButton}) {
        button->setFlat(true);
        button->setCheckable(true);
        // The hand is not offered.
        button->hide();
    }

    clef8Button = new QPushButton;
    clefButton = new QPushButton;
    connect(clef8Button, &QPushButton::clicked, this, &CleforaSettingsDialog::slotTreble8ClefClicked);
    connect(clefButton, &QPushButton::clicked, this, &CleforaSettingsDialog::slotTrebleClefClicked);
    clef8Button->setObjectName(QStringLiteral("TrebleClef8Button"));
    clefButton->setObjectName(QStringLiteral("TrebleClefButton"));
    for (QPushButton* button : {clef8Button, clefButton}) {
        button->setFlat(true);
        button->setCheckable(true);
    }

    const Instrument* instrument = record;

    auto* clefRow = new QHBoxLayout;
    clefRow->setSpacing(0);
    clefRow->setContentsMargins(0, 0, 0, 0);
    clefRow->addStretch();
    // Without a choice of clefs clefRowLabel stays null, and clefLabel() returns null.
    if (instrument && instrument->hasClefChoice) {
        clefRowLabel = new QLabel(tr(instrument->clefLabel));
        clefRow->addWidget(clefRowLabel);
    }
    clefRow->addWidget(clef8Button);
    clefRow->addWidget(clefButton);
    clefRow->addStretch();

    auto* handRow = new QHBoxLayout;
    handRow->setSpacing(0);
    handRow->setContentsMargins(0, 0, 0, 0);
    handRow->addStretch();
    handRow->addWidget(leftHandButton);
    handRow->addWidget(rightHandButton);
    handRow->addStretch();

    trainingBox = new QGroupBox(tr("Training"));
    fretRangeWidget = new FretboardRangeWidget(instrumentName);
    stringsRangeWidget = new StringsRangeWidget;
    stringsRangeWidget->hide();

    if (instrument && instrument->hasClefChoice) {
        clefButton->setToolTip(tr(instrument->plainClefTip));
        clef8Button->setToolTip(tr(instrument->octaveDownClefTip));
    } else {
        // The buttons are hidden rather than left out, because slotLoadSettings sets their check
        // marks for every instrument.
        clefButton->hide();
        clef8Button->hide();
    }
    // For an unknown name or an instrument without frets, fretCount stays 0 and the picker is not
    // connected, so its moves store nothing. The lambda below copies the record's pointer, so the
    // record must outlive this dialog.
    if (instrument && instrument->frets > 0) {
        fretCount = instrument->frets;
        fretRangeWidget->setFretsCount(fretCount);
        // The instrument's own training range, stored as the picker moves.
        connect(fretRangeWidget, &FretboardRangeWidget::postionsChanged, this,
                [instrument](int min, int max) { instrument->setRange(min, max); });
    }

    auto* trainingLayout = new QVBoxLayout;
    trainingLayout->setContentsMargins(10, 10, 10, 10);
    trainingLayout->setSpacing(5);
    trainingLayout->addWidget(fretRangeWidget);
    trainingLayout->addWidget(stringsRangeWidget);
    trainingBox->setLayout(trainingLayout);
    // The application's name decides here, not the instrument. The match is case-sensitive and
    // finds the word anywhere in the name.
    if (QCoreApplication::applicationName().contains(QLatin1String("Piano")))
        trainingBox->hide();

    // In a wide window the slider grows no longer than the longest fret
    // picker; with the level picture beside it, it stays in the middle
    // like the clefs above.
    volumeSlider->setMaximumWidth(FretsBar::ButtonCount * FretsBar::fretWidth());
    auto* volumeRow = new QHBoxLayout;
    volumeRow->setSpacing(0);
    // The slider's stretch of 1 beats the 0 of the two spacers: it grows to its maximum width
    // first, and only then do the spacers share what is left.
    volumeRow->addStretch(0);
    volumeRow->addWidget(volumeLabel);
    volumeRow->addWidget(volumeSlider, 1);
    volumeRow->addStretch(0);

    // The sound help: the user's way to the pictures that explain a silent
    // sound output.
    noSoundHelpButton = new QPushButton(tr("No Sound?"));
    QZWidgets::styleDialogButton(noSoundHelpButton);
    connect(noSoundHelpButton, &QPushButton::clicked, this, &CleforaSettingsDialog::slotShowNoSoundSolution);

    auto* closeRow = new QHBoxLayout;
    closeRow->addWidget(noSoundHelpButton);
    closeRow->addStretch();
    closeRow->addWidget(closeButton);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(15);
    layout->addWidget(new QLabel(tr("Settings")));
    layout->addLayout(handRow);
    layout->addLayout(clefRow);
    layout->addLayout(volumeRow);
    layout->addWidget(trainingBox);
    // In a tall window the settings stay together under the title and the
    // spare height lies above the Close row.
    layout->addStretch(1);
    layout->addLayout(closeRow);
    setLayout(layout);
    // Never narrower than its content: a squeezed picker would put its
    // handles beside their frets and its numbers over the bars.
    setMinimumWidth(qMax(minimumWidth(), layout->minimumSize().width()));

    // This comes last because it writes to controls made all through the constructor. It also
    // gives a dialog that has not been shown yet the stored state.
    slotLoadSettings();
}

// --- Stored settings ----------------------------------------------------

int CleforaSettingsDialog::volume()
{
    // During a drag this is still the volume from before it, since the slider's value is stored on
    // release.
    return NoteFinderSettings::volume();
}
bool CleforaSettingsDialog::isClef8()
{
    return NoteFinderSettings::isClef8();
}
bool CleforaSettingsDialog::isLeftHand()
{
    return NoteFinderSettings::isLeftHand();
}

namespace {
// The range functions and slots below look up their record by a fixed id, so they act on the
// instrument in their name, whichever one the dialog was opened for.
const Instrument& ranged(InstrumentId id)
{
    return Instrument::get(id);
}
} // namespace

int CleforaSettingsDialog::minGuitarRange()
{
    // The value comes as the record gives it. The bounding to the frets in slotLoadSettings serves
    // the picker alone.
    return ranged(InstrumentId::Guitar).minRange();
}
int CleforaSettingsDialog::maxGuitarRange()
{
    return ranged(InstrumentId::Guitar).maxRange();
}
int CleforaSettingsDialog::minUkuleleRange()
{
    return ranged(InstrumentId::Ukulele).minRange();
}
int CleforaSettingsDialog::maxUkuleleRange()
{
    return ranged(InstrumentId::Ukulele).maxRange();
}
int CleforaSettingsDialog::minBassRange()
{
    return ranged(InstrumentId::BassGuitar).minRange();
}
int CleforaSettingsDialog::maxBassRange()
{
    return ranged(InstrumentId::BassGuitar).maxRange();
}
int CleforaSettingsDialog::minMandolinRange()
{
    return ranged(InstrumentId::Mandolin).minRange();
}
int CleforaSettingsDialog::maxMandolinRange()
{
    return ranged(InstrumentId::Mandolin).maxRange();
}
int CleforaSettingsDialog::minViolinRange()
{
    return ranged(InstrumentId::Violin).minRange();
}
int CleforaSettingsDialog::maxViolinRange()
{
    return ranged(InstrumentId::Violin).maxRange();
}
int CleforaSettingsDialog::minViolaRange()
{
    return ranged(InstrumentId::Viola).minRange();
}
int CleforaSettingsDialog::maxViolaRange()
{
    return ranged(InstrumentId::Viola).maxRange();
}
int CleforaSettingsDialog::minBanjoRange()
{
    return ranged(InstrumentId::Banjo).minRange();
}
int CleforaSettingsDialog::maxBanjoRange()
{
    return ranged(InstrumentId::Banjo).maxRange();
}
int CleforaSettingsDialog::minBalalaikaRange()
{
    return ranged(InstrumentId::Balalaika).minRange();
}
int CleforaSettingsDialog::maxBalalaikaRange()
{
    return ranged(InstrumentId::Balalaika).maxRange();
}

void CleforaSettingsDialog::slotGuitarRangeChanged(int min, int max)
{
    ranged(InstrumentId::Guitar).setRange(min, max);
}
void CleforaSettingsDialog::slotUkuleleRangeChanged(int min, int max)
{
    ranged(InstrumentId::Ukulele).setRange(min, max);
}
void CleforaSettingsDialog::slotBassRangeChanged(int min, int max)
{
    ranged(InstrumentId::BassGuitar).setRange(min, max);
}
void CleforaSettingsDialog::slotMandolinRangeChanged(int min, int max)
{
    ranged(InstrumentId::Mandolin).setRange(min, max);
}
void CleforaSettingsDialog::slotViolinRangeChanged(int min, int max)
{
    ranged(InstrumentId::Violin).setRange(min, max);
}
void CleforaSettingsDialog::slotViolaRangeChanged(int min, int max)
{
    ranged(InstrumentId::Viola).setRange(min, max);
}
void CleforaSettingsDialog::slotBanjoRangeChanged(int min, int max)
{
    ranged(InstrumentId::Banjo).setRange(min, max);
}
void CleforaSettingsDialog::slotBalalaikaRangeChanged(int min, int max)
{
    ranged(InstrumentId::Balalaika).setRange(min, max);
}

// --- Showing the stored values -------------------------------------------

void CleforaSettingsDialog::showEvent(QShowEvent* event)
{
    // A dialog that is kept and shown again picks up whatever was stored in the meantime.
    slotLoadSettings();
    QDialog::showEvent(event);
}

// accept() also emits finished, which sends a volume announcement that is still waiting.
void CleforaSettingsDialog::slotSaveSettings()
{
    // Every value was stored as it changed.
    accept();
}

void CleforaSettingsDialog::slotLoadSettings()
{
    // With the focus on Close, a key pressed right after opening goes to the button and does not
    // move the volume slider.
    closeButton->setFocus();

    const Instrument* instrument = record;
    if (instrument && instrument->hasRange()) {
        // A stored range the picker cannot show is brought within its frets.
        const int last = instrument->frets - 1;
        // With 22 frets last is 21: a stored 5 to 30 becomes 5 to 21, and 12 to 7 becomes 12 to
        // 12, because the upper end is bound from min, not from 0. hasRange() has to mean at least
        // one fret, or the bounds would be reversed.
        const int min = qBound(0, instrument->minRange(), last);
        const int max = qBound(min, instrument->maxRange(), last);
        fretRangeWidget->setPositions(min, max);
    }

    // Only the shown value is bounded: a stored 130 appears as 100, and the store keeps 130 until
    // the user changes the volume.
    const int storedVolume = qBound(0, volume(), 100);
    // The picture is set directly because the slider cannot be relied on for it:
    // slotVolumeValueChanged returns early while loading, and setValue emits nothing if the value
    // stays the same, as with a stored 0 on a new slider.
    slotSetVolumeLabel(storedVolume);
    // setValue emits valueChanged before it returns. Without the flag, merely opening the dialog
    // would store the volume and start the announcement timer.
    loading = true;
    volumeSlider->setValue(storedVolume);
    loading = false;

    // setChecked does not emit clicked, so showing the stored hand and clef does not store or
    // announce them again.
    leftHandButton->setChecked(isLeftHand());
    rightHandButton->setChecked(!isLeftHand());
    clef8Button->setChecked(isClef8());
    clefButton->setChecked(!isClef8());
}

// --- Hand and clef --------------------------------------------------------

void CleforaSettingsDialog::slotLeftHandClicked(bool checked)
{
    // The click has already toggled the button, and checked is its new state. Giving the other
    // button the opposite keeps exactly one of the pair checked.
    leftHandButton->setChecked(checked);
    rightHandButton->setChecked(!checked);
    storeHand();
}

void CleforaSettingsDialog::slotRightHandClicked(bool checked)
{
    rightHandButton->setChecked(checked);
    leftHandButton->setChecked(!checked);
    storeHand();
}

void CleforaSettingsDialog::storeHand()
{
    // The left button alone is enough to read, as the right one is its opposite.
    NoteFinderSettings::setLeftHand(leftHandButton->isChecked());
    emit handChanged();
}

// Clicking this clef while it is already chosen passes false, so the choice moves to the plain
// clef and false is stored.
void CleforaSettingsDialog::slotTreble8ClefClicked(bool checked)
{
    clef8Button->setChecked(checked);
    clefButton->setChecked(!checked);
    storeClef();
}

void CleforaSettingsDialog::slotTrebleClefClicked(bool checked)
{
    clefButton->setChecked(checked);
    clef8Button->setChecked(!checked);
    storeClef();
}

// Stores first and announces second, so that a listener calling isClef8() in response finds the
// new clef.
void CleforaSettingsDialog::storeClef()
{
    NoteFinderSettings::setClef8(clef8Button->isChecked());
    emit clefChanged();
}

// --- Volume ------------------------------------------------------------------

int CleforaSettingsDialog::volumeLevel(int value)
{
    return VolumeControl::level(value);
}

QString CleforaSettingsDialog::volumeImage(int level)
{
    return VolumeControl::levelPicture(level);
}

// Loads a picture only when the level changes, so a drag within one level costs just a comparison.
// volumeImageState starts at -1, outside the levels 1 to 4, which lets the first call through.
void CleforaSettingsDialog::slotSetVolumeLabel(int value)
{
    const int level = volumeLevel(value);
    if (level == volumeImageState)
        return;
    volumeImageState = level;
    volumeLabel->setPixmap(QPixmap(volumeImage(level)));
    volumeLabel->update();
}

void CleforaSettingsDialog::slotSliderReleased()
{
    // An earlier key or wheel step may still be waiting to be announced. Stopping the timer lets
    // the signal below stand for both.
    volumeAnnounceTimer->stop();
    NoteFinderSettings::setVolume(volumeSlider->value());
    emit volumeChanged();
}

// Handles keyboard, wheel and groove steps in full, but for a drag only updates the picture and
// leaves storing to slotSliderReleased.
void CleforaSettingsDialog::slotVolumeValueChanged(int value)
{
    if (loading)
        return;
    slotSetVolumeLabel(value);
    // A drag is stored when the handle is released; a step of the keyboard,
    // the wheel or a click on the groove is final at once.
    if (volumeSlider->isSliderDown())
        return;
    // Stored before the timer starts, so the volume is already in place whenever the announcement
    // goes out, even if closing brings it forward.
    NoteFinderSettings::setVolume(value);
    volumeAnnounceTimer->start();
}

// --- Sound help ----------------------------------------------------------------

void CleforaSettingsDialog::slotShowNoSoundSolution()
{
    // Closing first sends any waiting volume announcement before the help appears. Rejecting
    // undoes nothing, as changes are stored when they are made.
    reject();
    showNoSoundHelp(this, tr("No Sound?"), settingsLanguage());
}

} // namespace QZMusic
