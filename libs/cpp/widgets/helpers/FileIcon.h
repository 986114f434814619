#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

namespace QZWidgets {

// Icons from picture files that are decoded only when first painted: making
// one reads each file's header, so a menu or a window icon built at start
// costs no decoding until the desktop or the menu asks for a picture. Like
// Qt's own file icons, a request picks the smallest picture at least as
// large as asked (else the largest), never scales up, and a missing or
// broken file gives a null icon.
QIcon fileIcon(const QString& path);
// One icon painted at several sizes, one file each.
QIcon fileIcon(const QStringList& paths);

} // namespace QZWidgets
