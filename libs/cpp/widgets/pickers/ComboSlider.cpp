/*
 * Joins a slider and a spin box into one value control. A slider move goes to the spin box, and
 * the spin box's change is what emits sliderMoved(), so both inputs report through
 * slotSpinValueChanged().
 */
#include "widgets/pickers/ComboSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

namespace QZWidgets {

ComboSlider::ComboSlider(const QString& title, QWidget* parent)
    : QFrame(parent)
{
    m_title = new QLabel(title, this);
    m_title->setVisible(!title.isEmpty());
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setTickPosition(QSlider::TicksBothSides);
    m_slider->setTickInterval(20);
    m_spin = new QSpinBox(this);
    m_unit = new QLabel(this);
    m_unit->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_slider);
    layout->addWidget(m_spin);
    layout->addWidget(m_unit);

    connect(m_slider, &QSlider::valueChanged, m_spin, &QSpinBox::setValue);
    connect(m_spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &ComboSlider::slotSpinValueChanged);
}

// A range that excludes the current value moves it: going from 0..99 to 0..50 at 80 puts both
// controls at 50 and emits sliderMoved(50).
void ComboSlider::setRange(int minimum, int maximum)
{
    m_slider->setRange(minimum, maximum);
    m_spin->setRange(minimum, maximum);
}

void ComboSlider::setValue(int value)
{
    m_slider->setValue(value);
    m_spin->setValue(value);
}

int ComboSlider::value() const
{
    return m_slider->value();
}

void ComboSlider::setSingleStep(int step)
{
    m_slider->setSingleStep(step);
}

void ComboSlider::setTickInterval(int interval)
{
    m_slider->setTickInterval(interval);
}

void ComboSlider::setUnitText(const QString& text)
{
    m_unit->setText(text);
    m_unit->setVisible(!text.isEmpty());
}

void ComboSlider::slotSpinValueChanged(int value)
{
    // The slider follows without emitting valueChanged(), so it does not call back into the spin
    // box. The earlier blocking state is put back afterwards, in case a caller had silenced the
    // slider.
    const bool blocked = m_slider->blockSignals(true);
    m_slider->setValue(value);
    m_slider->blockSignals(blocked);
    emit sliderMoved(value);
}

} // namespace QZWidgets
