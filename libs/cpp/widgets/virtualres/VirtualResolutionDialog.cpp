/*
 * Builds the settings dialog for a virtual screen size: a mode list, a preset slider with width
 * and height boxes, and the buttons. Moving the slider copies a preset into the two boxes, and
 * resolution() reads the boxes, so a typed size and a preset are picked up the same way. The
 * slider's choice is passed on at once through virtualResolutionChanged, while Apply sends
 * changeVirtualResolution and then changeSettings. A receiver of changeSettings gets no values
 * with it and asks mode() and resolution() for them.
 */
#include "widgets/virtualres/VirtualResolutionDialog.h"

#include "widgets/helpers/WidgetNaming.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace QZWidgets {

namespace {

QHBoxLayout* row(int margin, int spacing)
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

QSpinBox* sizeBox(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    // Values set from code are held to this range too: a preset width of 50 would show as 100.
    box->setRange(100, 30000);
    return box;
}

// The virtual sizes offered, as the dialog has always listed them.
const QSize kPresets[]
    = {{1024, 768},  {1152, 864},  {1280, 800},  {1280, 1024}, {1440, 900},  {1600, 1200}, {1680, 1050},
       {1920, 1200}, {1980, 1250}, {2048, 1536}, {2650, 1600}, {3840, 2400}, {4096, 3072}, {5300, 3200}};

} // namespace

ResolutionSetupWidget::ResolutionSetupWidget(QWidget* parent)
    : QGroupBox(parent)
{
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setTickInterval(1);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setRange(0, 0);
    m_width = sizeBox(this);
    m_height = sizeBox(this);
    connect(m_slider, &QSlider::valueChanged, this, &ResolutionSetupWidget::slotValueChanged);

    QHBoxLayout* sliderRow = row(1, 1);
    sliderRow->addWidget(new QLabel(tr("Low"), this));
    sliderRow->addWidget(m_slider);
    sliderRow->addWidget(new QLabel(tr("High"), this));
    QHBoxLayout* sizeRow = row(0, 6);
    auto* times = new QLabel(QStringLiteral("x"), this);
    // As wide as the sign needs, never squeezed out of sight.
    times->setAlignment(Qt::AlignCenter);
    times->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The boxes as wide as their numbers, together in the middle.
    sizeRow->addStretch(1);
    sizeRow->addWidget(m_width);
    sizeRow->addWidget(times);
    sizeRow->addWidget(m_height);
    sizeRow->addStretch(1);
    sliderRow->setContentsMargins(0, 0, 0, 0);
    sliderRow->setSpacing(6);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addLayout(sliderRow);
    layout->addLayout(sizeRow);
}

// Adds one slider position. Width and height go into two lists at the same index, which
// slotValueChanged() relies on. The boxes return to the first preset with each call, so a size
// typed in before is lost; after the dialog's own list they show 1024 x 768.
void ResolutionSetupWidget::addResolution(int width, int height)
{
    m_widths.append(width);
    m_heights.append(height);
    // Keeps a slider change during the range update from reaching slotValueChanged() and being
    // announced as a choice.
    const QSignalBlocker blocker(m_slider);
    // Positions run from 0, so 14 presets give 0 to 13.
    m_slider->setRange(0, m_widths.size() - 1);
    m_width->setValue(m_widths.first());
    m_height->setValue(m_heights.first());
}

QSize ResolutionSetupWidget::resolution() const
{
    return QSize(m_width->value(), m_height->value());
}

void ResolutionSetupWidget::slotValueChanged(int n)
{
    // With no presets loaded even position 0 has no entry; the check keeps the list access in
    // bounds.
    if (n < 0 || n >= m_widths.size())
        return;
    // Position 2 of the dialog's presets, for example, gives 1280 x 800.
    m_width->setValue(m_widths.at(n));
    m_height->setValue(m_heights.at(n));
    // Read back from the boxes, so the signal carries the size after their range limit.
    emit resolutionChanged(resolution());
}

VirtualResolutionDialog::VirtualResolutionDialog(QWidget* parent)
    : QDialog(parent)
{
    auto* logo = new QLabel(this);
    const QPixmap picture(QStringLiteral(":/pix/vrlogo.png"));
    logo->setPixmap(picture);
    logo->setFixedSize(picture.size());

    auto* acceleration = new QCheckBox(this);
    acceleration->setChecked(false);
    acceleration->setEnabled(false);
    QHBoxLayout* accelerationRow = row(0, 8);
    accelerationRow->addWidget(new QLabel(tr("OpenGL Acceleration"), this));
    accelerationRow->addWidget(acceleration);
    accelerationRow->addStretch(1);

    m_mode = new QComboBox(this);
    // The order of the two entries matters: mode() and slotModeChanged() take index 0 as the
    // virtual mode.
    m_mode->addItem(tr("Virtual Resolution Mode"));
    m_mode->addItem(tr("Normal Model"));
    // activated comes only from the user's choice, so setting the index from code does not run the
    // slot.
    connect(m_mode, QOverload<int>::of(&QComboBox::activated), this, &VirtualResolutionDialog::slotModeChanged);

    m_resolution = new ResolutionSetupWidget(this);
    m_resolution->setTitle(tr("Virtual Resolution"));
    for (const QSize& preset : kPresets)
        m_resolution->addResolution(preset.width(), preset.height());
    connect(m_resolution, &ResolutionSetupWidget::resolutionChanged, this,
            &VirtualResolutionDialog::virtualResolutionChanged);
    m_windowSize = new ResolutionSetupWidget(this);
    m_windowSize->setTitle(tr("Window Size"));
    m_windowSize->hide();
    QHBoxLayout* boxes = row(0, 8);
    boxes->addWidget(m_resolution);
    boxes->addWidget(m_windowSize);

    auto* ok = new QPushButton(tr("&Ok"), this);
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    auto* apply = new QPushButton(tr("&Apply"), this);
    for (QPushButton* button : {ok, cancel, apply})
        styleDialogButton(button);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply, &QPushButton::clicked, this, &VirtualResolutionDialog::slotApply);
    QHBoxLayout* buttons = row(0, 6);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);

    // Away from the window's edges, the rows apart.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addLayout(accelerationRow);
    layout->addWidget(m_mode);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    // The few controls at the size they need: stretched, the dialog would
    // only gain empty room inside its group box.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

VirtualResolutionDialog::Mode VirtualResolutionDialog::mode() const
{
    return m_mode->currentIndex() == 0 ? VirtualResolutionMode : NormalMode;
}

QSize VirtualResolutionDialog::resolution() const
{
    return m_resolution->resolution();
}

void VirtualResolutionDialog::slotApply()
{
    // The size goes out first, then the general notice that HybridWidget answers by reading both
    // mode and size.
    emit changeVirtualResolution(resolution());
    emit changeSettings();
}

void VirtualResolutionDialog::slotModeChanged(int)
{
    // In normal mode the size cannot be edited, though resolution() still returns what the boxes
    // hold.
    m_resolution->setEnabled(m_mode->currentIndex() == 0);
}

} // namespace QZWidgets
