#include "QZMusic/chordbook/ChordsSettingsDialog.h"

#include "QZContext/AppContext.h"
#include "QZMusic/settings/HandChoice.h"
#include "QZMusic/settings/SoundHelp.h"
#include "QZMusic/settings/VolumeControl.h"
#include "QZMusicCore/chordbook/ChordDrag.h"
#include "widgets/helpers/Label.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

using QZContext::AppContext;

ChordsSettingsDialog::ChordsSettingsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ChordsSettingsDialog"));
    setMinimumWidth(300);
    setWindowTitle(QCoreApplication::applicationName() + tr(" Settings"));

    closeDialogButton = new QPushButton(tr("Close"));
    auto* cancelButton = new QPushButton(tr("Cancel"));
    closeDialogButton->setObjectName(QStringLiteral("PushButton"));
    cancelButton->setObjectName(QStringLiteral("PushButton"));
    cancelButton->hide();
    connect(closeDialogButton, &QPushButton::clicked, this, &ChordsSettingsDialog::slotSaveSettings);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    setWindowFlags(Qt::Tool | Qt::WindowSystemMenuHint);

    dragBox = new QComboBox;
    dragBox->addItem(tr("Images"));
    dragBox->addItem(tr("MIDI"));
    connect(dragBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ChordsSettingsDialog::slotDragAndDropContentChanged);

    volume_ = new QZMusic::VolumeControl(
        [] { return volume(); }, [](int value) { AppContext::setValue(QStringLiteral("KeyVolume"), value); }, this);
    connect(volume_, &QZMusic::VolumeControl::volumeChanged, this, &ChordsSettingsDialog::volumeChanged);
    connect(this, &QDialog::finished, volume_, &QZMusic::VolumeControl::flush);

    hand = new QZMusic::HandChoice(this);
    connect(hand, &QZMusic::HandChoice::handClicked, this, &ChordsSettingsDialog::slotHandClicked);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(15);
    layout->addWidget(new QLabel(tr("Settings")));

    auto* handRow = new QHBoxLayout;
    handRow->setSpacing(0);
    handRow->setContentsMargins(0, 0, 0, 0);
    handRow->addStretch(1);
    handRow->addWidget(hand->leftButton());
    handRow->addWidget(hand->rightButton());
    handRow->addStretch(1);
    layout->addLayout(handRow);

    auto* volumeRow = new QHBoxLayout;
    volumeRow->setSpacing(0);
    volumeRow->addWidget(volume_->picture());
    volumeRow->addWidget(volume_->slider());
    layout->addLayout(volumeRow);

    auto* dragRow = new QHBoxLayout;
    dragRow->addStretch(1);
    dragRow->addWidget(new QLabel(tr("Drag And Drop:")));
    dragRow->addWidget(dragBox);
    dragRow->addStretch(1);
    layout->addLayout(dragRow);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(cancelButton);
    buttonRow->addWidget(closeDialogButton);
    layout->addLayout(buttonRow);
    setLayout(layout);

    slotLoadSettings();
}

ChordsSettingsDialog::~ChordsSettingsDialog() = default;

int ChordsSettingsDialog::volume()
{
    return AppContext::value(QStringLiteral("KeyVolume"), 60).toInt();
}

bool ChordsSettingsDialog::isLeftHand()
{
    return AppContext::value(QStringLiteral("KeyLeftHand"), false).toBool();
}

int ChordsSettingsDialog::dragAndDropContent()
{
    return QZMusic::ChordDrag::contentFromSetting(AppContext::value(QStringLiteral("KeyDragAndDropContent"), 0));
}

QSlider* ChordsSettingsDialog::volumeSlider() const
{
    return volume_->slider();
}

QZWidgets::Label* ChordsSettingsDialog::volumeLabel() const
{
    return volume_->picture();
}

int ChordsSettingsDialog::shownVolumeLevel() const
{
    return volume_->shownLevel();
}

QPushButton* ChordsSettingsDialog::leftHandButton() const
{
    return hand->leftButton();
}

QPushButton* ChordsSettingsDialog::rightHandButton() const
{
    return hand->rightButton();
}

void ChordsSettingsDialog::showEvent(QShowEvent* event)
{
    slotLoadSettings();
    QDialog::showEvent(event);
}

void ChordsSettingsDialog::slotSaveSettings()
{
    accept();
}

void ChordsSettingsDialog::slotLoadSettings()
{
    volume_->load();
    hand->setLeft(isLeftHand());
    loading = true;
    dragBox->setCurrentIndex(dragAndDropContent());
    loading = false;
}

void ChordsSettingsDialog::slotHandClicked(bool left)
{
    AppContext::setValue(QStringLiteral("KeyLeftHand"), left);
    emit handChanged();
}

void ChordsSettingsDialog::slotShowNoSoundSolution()
{
    reject();
    QZMusic::showSoundHelp(
        this, {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("ru"), QStringLiteral("fr")}, false);
}

void ChordsSettingsDialog::slotDragAndDropContentChanged(int index)
{
    if (loading || index < 0)
        return;
    AppContext::setValue(QStringLiteral("KeyDragAndDropContent"), index);
}
