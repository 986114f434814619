#include "QZMusic/notefinder/CleforaSettingsDialog.h"

#include "QZMusic/notefinder/NoteFinderSettings.h"
#include "QZMusic/range/FretboardRangeWidget.h"
#include "QZMusic/range/StringsRangeWidget.h"
#include "widgets/app/App.h"
#include "widgets/helpers/Label.h"
#include "widgets/helpers/WidgetNaming.h"
#include "widgets/intro/HelpDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace QZMusic {

namespace {

// What each instrument's dialog offers: the clef row (bass and guitar only)
// and its range picker.
struct InstrumentRow
{
    const char* name;
    const char* clefLabel;      // null: no clef choice
    const char* plainClefTip;
    const char* octaveDownTip;
    int frets;                  // 0: no range
    const char* rangeName;
};

const InstrumentRow Instruments[] = {
    {"guitar", QT_TRANSLATE_NOOP("QZMusic::CleforaSettingsDialog", "Guitar:"),
     QT_TRANSLATE_NOOP("QZMusic::CleforaSettingsDialog", "Treble Clef"),
     QT_TRANSLATE_NOOP("QZMusic::CleforaSettingsDialog", "Vocal Tenor Clef"), 22, "Guitar"},
    {"bass", QT_TRANSLATE_NOOP("QZMusic::CleforaSettingsDialog", "Bass Guitar:"),
     QT_TRANSLATE_NOOP("QZMusic::CleforaSettingsDialog", "Bass Clef"),
     QT_TRANSLATE_NOOP("QZMusic::CleforaSettingsDialog", "Octave Down Bass Clef"), 20, "Bass"},
    {"ukulele", nullptr, nullptr, nullptr, 15, "Ukulele"},
    {"mandolin", nullptr, nullptr, nullptr, 17, "Mandolin"},
    {"violin", nullptr, nullptr, nullptr, 8, "Violin"},
    {"viola", nullptr, nullptr, nullptr, 8, "Viola"},
    {"balalaika", nullptr, nullptr, nullptr, 20, "Balalaika"},
    {"banjo", nullptr, nullptr, nullptr, 22, "Banjo"},
};

const InstrumentRow* instrumentRow(const QString& name)
{
    for (const InstrumentRow& row : Instruments) {
        if (name == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

QString settingsLanguage()
{
    const QZWidgets::App* app = QZWidgets::App::instance();
    if (!app)
        return QStringLiteral("en");
    const QString language = app->language();
    if (language == QLatin1String("en") || language == QLatin1String("de") || language == QLatin1String("ru")
        || app->hasExtraLanguage(language))
        return language;
    return QStringLiteral("en");
}

} // namespace

CleforaSettingsDialog::CleforaSettingsDialog(const QString& name, QWidget* parent)
    : QDialog(parent)
    , instrumentName(name)
{
    setObjectName(QStringLiteral("CleforaSettingsDialog"));
    setMinimumWidth(300);
    setWindowTitle(QCoreApplication::applicationName() + tr(" Settings"));

    closeButton = new QPushButton(tr("Close"));
    QZWidgets::styleDialogButton(closeButton);
    connect(closeButton, &QPushButton::clicked, this, &CleforaSettingsDialog::slotSaveSettings);

    setWindowFlags(Qt::Tool | Qt::WindowSystemMenuHint);

    volumeLabel = new QZWidgets::Label;
    volumeLabel->setObjectName(QStringLiteral("VolumeLabel"));
    volumeLabel->setFixedSize(80, 80);
    volumeSlider = new QSlider(Qt::Horizontal);
    volumeSlider->setRange(0, 100);
    connect(volumeSlider, &QSlider::sliderReleased, this, &CleforaSettingsDialog::slotSliderReleased);
    connect(volumeSlider, &QSlider::sliderMoved, this, &CleforaSettingsDialog::slotSetVolumeLabel);
    connect(volumeSlider, &QSlider::valueChanged, this, &CleforaSettingsDialog::slotVolumeValueChanged);
    volumeAnnounceTimer = new QTimer(this);
    volumeAnnounceTimer->setSingleShot(true);
    volumeAnnounceTimer->setInterval(400);
    connect(volumeAnnounceTimer, &QTimer::timeout, this, &CleforaSettingsDialog::volumeChanged);
    // A step made just before closing is still heard.
    connect(this, &QDialog::finished, this, [this] {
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

    const InstrumentRow* row = instrumentRow(instrumentName);

    auto* clefRow = new QHBoxLayout;
    clefRow->setSpacing(0);
    clefRow->setContentsMargins(0, 0, 0, 0);
    clefRow->addStretch();
    if (row && row->clefLabel) {
        clefRowLabel = new QLabel(tr(row->clefLabel));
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

    if (row && row->clefLabel) {
        clefButton->setToolTip(tr(row->plainClefTip));
        clef8Button->setToolTip(tr(row->octaveDownTip));
    } else {
        clefButton->hide();
        clef8Button->hide();
    }
    if (row && row->frets > 0) {
        fretCount = row->frets;
        fretRangeWidget->setFretsCount(fretCount);
        using RangeSlot = void (CleforaSettingsDialog::*)(int, int);
        static const struct { const char* name; RangeSlot slot; } rangeSlots[] = {
            {"Guitar", &CleforaSettingsDialog::slotGuitarRangeChanged},
            {"Ukulele", &CleforaSettingsDialog::slotUkuleleRangeChanged},
            {"Bass", &CleforaSettingsDialog::slotBassRangeChanged},
            {"Mandolin", &CleforaSettingsDialog::slotMandolinRangeChanged},
            {"Violin", &CleforaSettingsDialog::slotViolinRangeChanged},
            {"Viola", &CleforaSettingsDialog::slotViolaRangeChanged},
            {"Banjo", &CleforaSettingsDialog::slotBanjoRangeChanged},
            {"Balalaika", &CleforaSettingsDialog::slotBalalaikaRangeChanged},
        };
        for (const auto& entry : rangeSlots) {
            if (qstrcmp(entry.name, row->rangeName) == 0)
                connect(fretRangeWidget, &FretboardRangeWidget::postionsChanged, this, entry.slot);
        }
    }

    auto* trainingLayout = new QVBoxLayout;
    trainingLayout->setContentsMargins(10, 10, 10, 10);
    trainingLayout->setSpacing(5);
    trainingLayout->addWidget(fretRangeWidget);
    trainingLayout->addWidget(stringsRangeWidget);
    trainingBox->setLayout(trainingLayout);
    if (QCoreApplication::applicationName().contains(QLatin1String("Piano")))
        trainingBox->hide();

    auto* volumeRow = new QHBoxLayout;
    volumeRow->setSpacing(0);
    volumeRow->addWidget(volumeLabel);
    volumeRow->addWidget(volumeSlider);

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
    layout->addLayout(closeRow);
    setLayout(layout);

    slotLoadSettings();
}

// --- Stored settings ----------------------------------------------------

int CleforaSettingsDialog::volume() { return NoteFinderSettings::volume(); }
bool CleforaSettingsDialog::isClef8() { return NoteFinderSettings::isClef8(); }
bool CleforaSettingsDialog::isLeftHand() { return NoteFinderSettings::isLeftHand(); }
int CleforaSettingsDialog::minGuitarRange() { return NoteFinderSettings::minRange(QStringLiteral("Guitar")); }
int CleforaSettingsDialog::maxGuitarRange() { return NoteFinderSettings::maxRange(QStringLiteral("Guitar")); }
int CleforaSettingsDialog::minUkuleleRange() { return NoteFinderSettings::minRange(QStringLiteral("Ukulele")); }
int CleforaSettingsDialog::maxUkuleleRange() { return NoteFinderSettings::maxRange(QStringLiteral("Ukulele")); }
int CleforaSettingsDialog::minBassRange() { return NoteFinderSettings::minRange(QStringLiteral("Bass")); }
int CleforaSettingsDialog::maxBassRange() { return NoteFinderSettings::maxRange(QStringLiteral("Bass")); }
int CleforaSettingsDialog::minMandolinRange() { return NoteFinderSettings::minRange(QStringLiteral("Mandolin")); }
int CleforaSettingsDialog::maxMandolinRange() { return NoteFinderSettings::maxRange(QStringLiteral("Mandolin")); }
int CleforaSettingsDialog::minViolinRange() { return NoteFinderSettings::minRange(QStringLiteral("Violin")); }
int CleforaSettingsDialog::maxViolinRange() { return NoteFinderSettings::maxRange(QStringLiteral("Violin")); }
int CleforaSettingsDialog::minViolaRange() { return NoteFinderSettings::minRange(QStringLiteral("Viola")); }
int CleforaSettingsDialog::maxViolaRange() { return NoteFinderSettings::maxRange(QStringLiteral("Viola")); }
int CleforaSettingsDialog::minBanjoRange() { return NoteFinderSettings::minRange(QStringLiteral("Banjo")); }
int CleforaSettingsDialog::maxBanjoRange() { return NoteFinderSettings::maxRange(QStringLiteral("Banjo")); }
int CleforaSettingsDialog::minBalalaikaRange() { return NoteFinderSettings::minRange(QStringLiteral("Balalaika")); }
int CleforaSettingsDialog::maxBalalaikaRange() { return NoteFinderSettings::maxRange(QStringLiteral("Balalaika")); }

void CleforaSettingsDialog::slotGuitarRangeChanged(int min, int max) { NoteFinderSettings::setRange(QStringLiteral("Guitar"), min, max); }
void CleforaSettingsDialog::slotUkuleleRangeChanged(int min, int max) { NoteFinderSettings::setRange(QStringLiteral("Ukulele"), min, max); }
void CleforaSettingsDialog::slotBassRangeChanged(int min, int max) { NoteFinderSettings::setRange(QStringLiteral("Bass"), min, max); }
void CleforaSettingsDialog::slotMandolinRangeChanged(int min, int max) { NoteFinderSettings::setRange(QStringLiteral("Mandolin"), min, max); }
void CleforaSettingsDialog::slotViolinRangeChanged(int min, int max) { NoteFinderSettings::setRange(QStringLiteral("Violin"), min, max); }
void CleforaSettingsDialog::slotViolaRangeChanged(int min, int max) { NoteFinderSettings::setRange(QStringLiteral("Viola"), min, max); }
void CleforaSettingsDialog::slotBanjoRangeChanged(int min, int max) { NoteFinderSettings::setRange(QStringLiteral("Banjo"), min, max); }
void CleforaSettingsDialog::slotBalalaikaRangeChanged(int min, int max) { NoteFinderSettings::setRange(QStringLiteral("Balalaika"), min, max); }

// --- Showing the stored values -------------------------------------------

void CleforaSettingsDialog::showEvent(QShowEvent* event)
{
    slotLoadSettings();
    QDialog::showEvent(event);
}

void CleforaSettingsDialog::slotSaveSettings()
{
    // Every value was stored as it changed.
    accept();
}

void CleforaSettingsDialog::slotLoadSettings()
{
    closeButton->setFocus();

    const InstrumentRow* row = instrumentRow(instrumentName);
    if (row && row->frets > 0) {
        // A stored range the picker cannot show is brought within its frets.
        const int last = row->frets - 1;
        const int min = qBound(0, NoteFinderSettings::minRange(QLatin1String(row->rangeName)), last);
        const int max = qBound(min, NoteFinderSettings::maxRange(QLatin1String(row->rangeName)), last);
        fretRangeWidget->setPositions(min, max);
    }

    const int storedVolume = qBound(0, volume(), 100);
    slotSetVolumeLabel(storedVolume);
    loading = true;
    volumeSlider->setValue(storedVolume);
    loading = false;

    leftHandButton->setChecked(isLeftHand());
    rightHandButton->setChecked(!isLeftHand());
    clef8Button->setChecked(isClef8());
    clefButton->setChecked(!isClef8());
}

// --- Hand and clef --------------------------------------------------------

void CleforaSettingsDialog::slotLeftHandClicked(bool checked)
{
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
    NoteFinderSettings::setLeftHand(leftHandButton->isChecked());
    emit handChanged();
}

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

void CleforaSettingsDialog::storeClef()
{
    NoteFinderSettings::setClef8(clef8Button->isChecked());
    emit clefChanged();
}

// --- Volume ------------------------------------------------------------------

int CleforaSettingsDialog::volumeLevel(int value)
{
    if (value < 1)
        return 1;
    if (value <= 30)
        return 2;
    if (value <= 60)
        return 3;
    return 4;
}

QString CleforaSettingsDialog::volumeImage(int level)
{
    switch (level) {
    case 1: return QStringLiteral(":/Button_Volume.png");
    case 2: return QStringLiteral(":/Button_Volume_1.png");
    case 3: return QStringLiteral(":/Button_Volume_2.png");
    default: return QStringLiteral(":/Button_Volume_3.png");
    }
}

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
    volumeAnnounceTimer->stop();
    NoteFinderSettings::setVolume(volumeSlider->value());
    emit volumeChanged();
}

void CleforaSettingsDialog::slotVolumeValueChanged(int value)
{
    if (loading)
        return;
    slotSetVolumeLabel(value);
    // A drag is stored when the handle is released; a step of the keyboard,
    // the wheel or a click on the groove is final at once.
    if (volumeSlider->isSliderDown())
        return;
    NoteFinderSettings::setVolume(value);
    volumeAnnounceTimer->start();
}

// --- Sound help ----------------------------------------------------------------

void CleforaSettingsDialog::slotShowNoSoundSolution()
{
    reject();

    QPointer<QZWidgets::HelpDialog> help = new QZWidgets::HelpDialog(this);
    help->setWindowTitle(tr("No Sound?"));
    help->hideSkipIntroButton();

    const QString language = settingsLanguage();
    QString resources;
    if (const QZWidgets::App* app = QZWidgets::App::instance())
        resources = app->resourcesDirectory();
    else
        resources = QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/");
    help->addSlide(resources + QStringLiteral("SoundSettings1_%1.jpg").arg(language));
    help->addSlide(resources + QStringLiteral("SoundSettings2_%1.jpg").arg(language));
    help->exec();
    delete help.data();
}

} // namespace QZMusic
