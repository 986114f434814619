/*
 * Provides the controls that chord settings dialogs share: playing hand, volume and drag-and-drop
 * content, each kept under its own key in AppContext. The constructor creates and connects the
 * controls but places none; a derived dialog calls layOut() with its own widgets to arrange them.
 * At each show loadSettings() runs, and loadSharedSettings() is the step that copies the stored
 * values into the shared controls. A change by the user goes back to the store through the slots
 * or the volume control's writer.
 */
#include "QZMusic/settings/ChordSettingsDialogBase.h"

#include "QZContext/AppContext.h"
#include "QZMusic/settings/HandChoice.h"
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

namespace QZMusic {

ChordSettingsDialogBase::ChordSettingsDialogBase(const QString& objectName, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setMinimumWidth(300);
    setWindowTitle(QCoreApplication::applicationName() + tr(" Settings"));

    closeDialogButton = new QPushButton(tr("Close"));
    cancelDialogButton = new QPushButton(tr("Cancel"));
    closeDialogButton->setObjectName(QStringLiteral("PushButton"));
    cancelDialogButton->setObjectName(QStringLiteral("PushButton"));
    cancelDialogButton->hide();
    connect(closeDialogButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelDialogButton, &QPushButton::clicked, this, &QDialog::reject);
    setWindowFlags(Qt::Tool | Qt::WindowSystemMenuHint);

    dragBox = new QComboBox;
    // The index in the box is the stored value, 0 for Images and 1 for MIDI, so a new entry
    // belongs at the end; reordering would change what stored numbers mean.
    dragBox->addItem(tr("Images"));
    dragBox->addItem(tr("MIDI"));
    // Connected after the entries are added: the first addItem() moves the current index from -1
    // to 0, which would otherwise overwrite the stored choice each time a dialog is built.
    connect(dragBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ChordSettingsDialogBase::slotDragAndDropContentChanged);

    // The control gets the store as two functions, one to read and one to write, and so does not
    // need to know the key.
    volume_ = new VolumeControl([] { return volume(); },
                                [](int value) { AppContext::setValue(QStringLiteral("KeyVolume"), value); }, this);
    connect(volume_, &VolumeControl::volumeChanged, this, &ChordSettingsDialogBase::volumeChanged);
    // finished() follows both accept() and reject(), so flush() runs whichever way the dialog is
    // closed.
    connect(this, &QDialog::finished, volume_, &VolumeControl::flush);

    hand = new HandChoice(this);
    connect(hand, &HandChoice::handClicked, this, &ChordSettingsDialogBase::slotHandClicked);
}

int ChordSettingsDialogBase::volume()
{
    // 60 applies only until a volume has been stored.
    return AppContext::value(QStringLiteral("KeyVolume"), 60).toInt();
}

bool ChordSettingsDialogBase::isLeftHand()
{
    return AppContext::value(QStringLiteral("KeyLeftHand"), false).toBool();
}

int ChordSettingsDialogBase::dragAndDropContent()
{
    return ChordDrag::contentFromSetting(AppContext::value(QStringLiteral("KeyDragAndDropContent"), 0));
}

QSlider* ChordSettingsDialogBase::volumeSlider() const
{
    return volume_->slider();
}

QZWidgets::Label* ChordSettingsDialogBase::volumeLabel() const
{
    return volume_->picture();
}

int ChordSettingsDialogBase::shownVolumeLevel() const
{
    return volume_->shownLevel();
}

QPushButton* ChordSettingsDialogBase::leftHandButton() const
{
    return hand->leftButton();
}

QPushButton* ChordSettingsDialogBase::rightHandButton() const
{
    return hand->rightButton();
}

// To be called once, as a widget takes only one layout. The widgets in `middle` go between the
// volume and drag rows in list order and become children of the dialog, which then owns them.
void ChordSettingsDialogBase::layOut(const QList<QWidget*>& middle)
{
    auto* layout = new QVBoxLayout(this);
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

    // The slider's groove has no frame of its own: it ends a margin short
    // of the dialog's edge, and in a wide dialog the row keeps a slider's
    // width and stands in the middle like the rows around it.
    auto* volumeRow = new QHBoxLayout;
    volumeRow->setSpacing(0);
    volumeRow->setContentsMargins(0, 0, 10, 0);
    volume_->slider()->setMaximumWidth(360);
    volumeRow->addStretch(1);
    volumeRow->addWidget(volume_->picture());
    // The slider outweighs the stretches 100 to 1 and fills the row up to its maximum of 360; only
    // then do the stretches grow and centre it.
    volumeRow->addWidget(volume_->slider(), 100);
    volumeRow->addStretch(1);
    layout->addLayout(volumeRow);

    for (QWidget* widget : middle)
        layout->addWidget(widget);

    auto* dragRow = new QHBoxLayout;
    dragRow->addStretch(1);
    dragRow->addWidget(new QLabel(tr("Drag And Drop:")));
    dragRow->addWidget(dragBox);
    dragRow->addStretch(1);
    layout->addLayout(dragRow);

    // Room to spare goes below the rows, above the buttons.
    layout->addStretch(1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(cancelDialogButton);
    buttonRow->addWidget(closeDialogButton);
    layout->addLayout(buttonRow);
}

void ChordSettingsDialogBase::loadSharedSettings()
{
    volume_->load();
    hand->setLeft(isLeftHand());
    // A stored value the box does not offer stays stored until the user chooses.
    loading = true;
    // An index outside the box leaves it with no selection. The change signal is emitted inside
    // this call, so `loading` has to be set around it to keep the slot from writing to the store.
    dragBox->setCurrentIndex(dragAndDropContent());
    loading = false;
}

void ChordSettingsDialogBase::showEvent(QShowEvent* event)
{
    // Reads the store before the dialog appears, as values may have changed while it was hidden.
    loadSettings();
    QDialog::showEvent(event);
}

void ChordSettingsDialogBase::slotHandClicked(bool left)
{
    // Stored before the signal, so a receiver that calls isLeftHand() gets the new hand.
    AppContext::setValue(QStringLiteral("KeyLeftHand"), left);
    emit handChanged();
}

void ChordSettingsDialogBase::slotDragAndDropContentChanged(int index)
{
    // A negative index means that nothing is selected and is not a choice to store.
    if (loading || index < 0)
        return;
    AppContext::setValue(QStringLiteral("KeyDragAndDropContent"), index);
}

} // namespace QZMusic
