#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace BcTest {

// Where the slider's handle is now.
inline QPoint sliderHandleCentre(QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.subControls = QStyle::SC_All;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
}

// Presses the handle and drags it `dx` pixels in `steps` moves with the
// left button held, as a user does; releaseSliderHandle() lets it go.
inline void dragSliderHandle(QSlider* slider, int dx, int steps = 4)
{
    const QPoint from = sliderHandleCentre(slider);
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = from + QPoint(dx * step / steps, 0);
        QMouseEvent move(QEvent::MouseMove, at, slider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
    }
}

inline void releaseSliderHandle(QSlider* slider)
{
    QTest::mouseRelease(slider, Qt::LeftButton, {}, sliderHandleCentre(slider));
}

// Drags the handle until the slider shows `value` (the pixels per step
// depend on the style and size), still held.
inline void dragSliderTo(QSlider* slider, int value)
{
    const QPoint from = sliderHandleCentre(slider);
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    QPoint at = from;
    for (int guard = 0; guard < 2000 && slider->value() != value; ++guard) {
        at += QPoint(slider->value() < value ? 1 : -1, 0);
        QMouseEvent move(QEvent::MouseMove, at, slider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
    }
}

} // namespace BcTest
