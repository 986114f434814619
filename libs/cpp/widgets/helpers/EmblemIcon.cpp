#include "widgets/helpers/EmblemIcon.h"

#include "widgets/helpers/FileIcon.h"

namespace QZWidgets {

const QVector<int>& emblemIconSides()
{
    static const QVector<int> sides = {16, 22, 24, 32, 48, 64, 128, 256};
    return sides;
}

QIcon emblemIcon()
{
    // Decoded when the desktop asks for a size, not while the program starts.
    QStringList paths;
    for (int side : emblemIconSides())
        paths << QStringLiteral(":/windowicon_%1.png").arg(side);
    return fileIcon(paths);
}

} // namespace QZWidgets
