/*
 * Small helpers for compressed bytes and file names.
 */
#include "ZTools/text/DataHelpers.h"

namespace ZTools {

QByteArray compressRaw(const QByteArray& data)
{
    // qCompress puts a four-byte length before the zlib stream; mid(4) drops it.
    return qCompress(data, 9).mid(4);
}

QString fileNameWithoutSuffix(const QFileInfo& info)
{
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? info.baseName() : name.left(dot);
}

} // namespace ZTools
