#pragma once

#include <QIcon>
#include <QVector>

namespace QZWidgets {

// The sides, in pixels, at which the program's emblem is painted for the
// window icon (":/windowicon_<side>.png"): the sizes desktops ask for in
// title bars, task bars, switchers and launchers.
const QVector<int>& emblemIconSides();

// The emblem as a window icon holding every one of those pictures the
// program has compiled in, so the desktop picks a painted size instead of
// scaling one.
QIcon emblemIcon();

} // namespace QZWidgets
