#pragma once

#include <QLineF>
#include <QPointF>

namespace QZMusic {

// The tuner dial's face and scale, in the units of its pictures (a square
// DialScale::Side units wide): the build paints the pictures from it, and
// the dial maps it onto the widget to place its texts and to tell where
// its marks are.
namespace DialScale {

constexpr double Side = 400;
// The dial's ring around the face, both centred in the square.
constexpr double RingRadius = 196;
constexpr double FaceRadius = 184;
// The needle turns about the pivot; the scale's band and ticks lie on a
// circle about it.
constexpr QPointF Pivot(200, 318);
constexpr double ScaleRadius = 168;
// Indicators 1 (far flat) to 11 (far sharp), 6 in tune.
constexpr int FirstIndicator = 1;
constexpr int LastIndicator = 11;
constexpr int InTune = 6;

// The indicator's angle from upright, in degrees.
double angleOf(int indicator);
// A point at `radius` from the pivot, `degrees` from upright.
QPointF onScale(double degrees, double radius);
// The far ends and the middle have long, thick ticks.
bool isMajorTick(int indicator);
// The tick of an indicator, inner end first, and its pen width.
QLineF tick(int indicator);
double tickWidth(int indicator);
// Where the scale's ticks reach highest: the top of the middle tick.
double scaleTop();

} // namespace DialScale

} // namespace QZMusic
