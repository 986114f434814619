#include "QZMusicCore/tuner/DialScale.h"

#include <QtMath>

#include <cmath>

namespace QZMusic {

namespace DialScale {

double angleOf(int indicator)
{
    return (indicator - InTune) * 10.0;
}

QPointF onScale(double degrees, double radius)
{
    const double a = qDegreesToRadians(degrees);
    return Pivot + QPointF(radius * std::sin(a), -radius * std::cos(a));
}

bool isMajorTick(int indicator)
{
    return indicator == FirstIndicator || indicator == InTune || indicator == LastIndicator;
}

QLineF tick(int indicator)
{
    const double angle = angleOf(indicator);
    return QLineF(onScale(angle, ScaleRadius - 12), onScale(angle, ScaleRadius + (isMajorTick(indicator) ? 14 : 8)));
}

double tickWidth(int indicator)
{
    // Wide enough to stay a whole pixel on the smallest dial a page shows.
    return isMajorTick(indicator) ? 4 : 2.6;
}

double scaleTop()
{
    return tick(InTune).p2().y();
}

} // namespace DialScale

} // namespace QZMusic
