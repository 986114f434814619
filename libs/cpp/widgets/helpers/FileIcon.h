#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

namespace QZWidgets {

// Icons from picture files that are read only when first needed: making one
// reads nothing, so a menu or a window icon built at start costs nothing
// until the desktop or the menu asks for a picture or its sizes. Like
// Qt's own file icons, a request picks the smallest picture at least as
// large as asked (else the largest), never scales up, and an icon without a
// readable file is null.
QIcon fileIcon(const QString& path);
// One icon painted at several sizes, one file each.
QIcon fileIcon(const QStringList& paths);

} // namespace QZWidgets
