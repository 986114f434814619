/*
 * Runs a settings dialog around one stored volume, with helpers for a page's settings button and
 * the sound help. The volume is read through the function pointer given to the constructor and
 * written through TunerSettings::setVolume(), after which volumeChanged() is emitted. A drag
 * updates the picture at each move, while storing follows StoreWhen. The volume is loaded in the
 * constructor and again at each show, so a value changed elsewhere appears when the dialog is
 * reopened.
 */
#include "QZMusic/pages/VolumeSettingsDialog.h"

#include "QZContext/AppContext.h"
#include "QZContext/ShellServices.h"
#include "QZMusic/settings/VolumeControl.h"
#include "QZMusicCore/tuner/TunerInstrument.h"
#include "widgets/helpers/Label.h"
#include "widgets/intro/HelpDialog.h"
#include "widgets/page/PromoMainPage.h"
#include "widgets/promo/PromoMenuBar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace QZMusic {

// The button is returned without a click handler; the caller connects it.
QPushButton* addPageSettingsButton(QZWidgets::PromoMainPage* page)
{
    auto* button = new QPushButton;
    button->setFlat(true);
    button->setObjectName(QStringLiteral("SettingsButton"));
    button->setFixedSize(32, 32);
    page->menuBar()->addRightWidget(button);
    return button;
}

void showNoSoundHelp(QWidget* parent, const QString& title, const QString& language)
{
    // exec() runs its own event loop, in which the parent may be destroyed and take the dialog
    // with it. The QPointer is null then, and the delete below does nothing instead of freeing the
    // dialog twice.
    QPointer<QZWidgets::HelpDialog> help = new QZWidgets::HelpDialog(parent);
    help->setWindowTitle(title);
    help->hideSkipIntroButton();
    const QString resources = QZContext::AppContext::resourcesDirectory();
    help->addSlide(resources + QStringLiteral("SoundSettings1_%1.jpg").arg(language));
    help->addSlide(resources + QStringLiteral("SoundSettings2_%1.jpg").arg(language));
    help->exec();
    delete help.data();
}

VolumeSettingsDialog::VolumeSettingsDialog(const QString& objectName, int (*volume)(), StoreWhen storeWhen,
                                           QWidget* parent)
    : QDialog(parent)
    , m_volume(volume)
{
    setObjectName(objectName);
    setMinimumWidth(300);
    setWindowTitle(QCoreApplication::applicationName() + tr(" Settings"));

    m_closeButton = new QPushButton(tr("Close"));
    m_cancelButton = new QPushButton(tr("Cancel"));
    m_closeButton->setObjectName(QStringLiteral("PushButton"));
    m_cancelButton->setObjectName(QStringLiteral("PushButton"));
    m_cancelButton->hide();
    connect(m_closeButton, &QPushButton::clicked, this, &VolumeSettingsDialog::slotSaveSettings);
    connect(m_cancelButton, &QPushButton::clicked, this, &VolumeSettingsDialog::reject);
    setWindowFlags(Qt::Tool | Qt::WindowSystemMenuHint);

    m_volumeLabel = new QZWidgets::Label;
    m_volumeLabel->setFixedSize(80, 80);
    m_volumeLabel->setObjectName(QStringLiteral("VolumeLabel"));

    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setRange(0, 100);
    // Both choices end in the same slot and differ only in the moment. Neither signal is emitted
    // by setValue(), so loading a volume does not store it again.
    if (storeWhen == OnRelease)
        connect(m_slider, &QSlider::sliderReleased, this, &VolumeSettingsDialog::slotSliderReleased);
    else
        connect(m_slider, &QSlider::sliderMoved, this, &VolumeSettingsDialog::slotSliderReleased);
    connect(m_slider, &QSlider::sliderMoved, this, &VolumeSettingsDialog::slotSetVolumeLabel);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(15);
    layout->addWidget(new QLabel(tr("Settings")));
    // As in the other settings dialogs: the slider ends a margin short of
    // the edge and, in a wide window, keeps a slider's width in the middle;
    // room to spare goes above the buttons.
    auto* volumeRow = new QHBoxLayout;
    volumeRow->setSpacing(0);
    volumeRow->setContentsMargins(0, 0, 10, 0);
    m_slider->setMaximumWidth(360);
    volumeRow->addStretch(1);
    volumeRow->addWidget(m_volumeLabel);
    // With a stretch of 100 against 1 the slider takes nearly all the width until it reaches its
    // maximum of 360; the outer stretches then share the rest and centre the row.
    volumeRow->addWidget(m_slider, 100);
    volumeRow->addStretch(1);
    layout->addLayout(volumeRow);
    layout->addStretch(1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_cancelButton);
    buttonRow->addWidget(m_closeButton);
    layout->addLayout(buttonRow);
    setLayout(layout);

    // Has to come after the label, the slider and its range exist, since setValue() limits the
    // volume to the range set by then.
    slotLoadSettings();
}

void VolumeSettingsDialog::showEvent(QShowEvent* event)
{
    slotLoadSettings();
    QDialog::showEvent(event);
}

void VolumeSettingsDialog::slotLoadSettings()
{
    // The picture is set directly because setValue() does not emit sliderMoved.
    slotSetVolumeLabel(m_volume());
    m_slider->setValue(m_volume());
}

void VolumeSettingsDialog::slotSaveSettings()
{
    accept();
}

void VolumeSettingsDialog::slotSliderReleased()
{
    // While dragging, the position is ahead of the value.
    TunerSettings::setVolume(m_slider->sliderPosition());
    emit volumeChanged();
}

void VolumeSettingsDialog::slotSetVolumeLabel(int value)
{
    // A drag calls this at each step, so the picture is loaded only when the band changes.
    const int band = VolumeControl::level(value);
    if (band == m_shownBand)
        return;
    m_shownBand = band;
    m_volumeLabel->setPixmap(QPixmap(VolumeControl::levelPicture(band)));
}

void VolumeSettingsDialog::slotShowNoSoundSolution()
{
    reject();
    const QString language = QZContext::ShellServices::current().language();
    // The slides carry the language in their file names; with "fr", for instance, the first one
    // shown is SoundSettings1_en.jpg.
    const bool known
        = language == QLatin1String("en") || language == QLatin1String("de") || language == QLatin1String("ru");
    showNoSoundHelp(this, tr("No Sound?"), known ? language : QStringLiteral("en"));
}

} // namespace QZMusic
