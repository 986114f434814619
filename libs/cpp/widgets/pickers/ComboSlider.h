#pragma once

#include <QFrame>

class QLabel;
class QSlider;
class QSpinBox;

namespace QZWidgets {

// A titled slider with a spin box and a unit: both show one value, and
// every change of it, from either or from setValue(), is reported once.
class ComboSlider : public QFrame
{
    Q_OBJECT
public:
    explicit ComboSlider(const QString& title = QString(), QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    void setValue(int value);
    int value() const;
    void setSingleStep(int step);
    void setTickInterval(int interval);
    void setUnitText(const QString& text);

    QSlider* slider() const { return m_slider; }
    QSpinBox* spinBox() const { return m_spin; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* unitLabel() const { return m_unit; }

signals:
    void sliderMoved(int value);

private slots:
    void slotSpinValueChanged(int value);

private:
    QLabel* m_title = nullptr;
    QSlider* m_slider = nullptr;
    QSpinBox* m_spin = nullptr;
    QLabel* m_unit = nullptr;
};

} // namespace QZWidgets
