#include "widgets/helpers/EmblemIcon.h"

#include <QFile>

namespace QZWidgets {

const QVector<int>& emblemIconSides()
{
    static const QVector<int> sides = {16, 22, 24, 32, 48, 64, 128, 256};
    return sides;
}

QIcon emblemIcon()
{
    QIcon icon;
    for (int side : emblemIconSides()) {
        const QString path = QStringLiteral(":/windowicon_%1.png").arg(side);
        if (QFile::exists(path))
            icon.addFile(path, QSize(side, side));
    }
    return icon;
}

} // namespace QZWidgets
