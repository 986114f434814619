#pragma once

#include <QPaintDevice>
#include <QSize>

namespace BcTest {

// A paint device that answers like a 96 dpi screen of the given size, for
// devices that record what a widget paints rather than keep pixels.
class ScreenSizedDevice : public QPaintDevice
{
protected:
    explicit ScreenSizedDevice(const QSize& size)
        : m_size(size)
    {
    }

    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

    QSize m_size;
};

} // namespace BcTest
