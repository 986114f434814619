/*
 * Writes a picture through a ZTools::FileReplacement: the checks, the opening, the encoding and
 * the commit run in that order, and the first to fail leaves its text in `reason`, whose emptiness
 * decides the result.
 */
#include "graphics/ImageFile.h"

#include "ZTools/FileWriting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

namespace ZGraphX {

bool saveImageFile(const QImage& image, const QString& fileName, const char* format, int quality, QString* error)
{
    // An explicit format wins; otherwise "Photo.JPG" gives "jpg", and a name without a suffix
    // gives an empty type, refused below before the file is opened.
    const QByteArray type = format && *format ? QByteArray(format) : QFileInfo(fileName).suffix().toLower().toLatin1();
    ZTools::FileReplacement file(fileName);
    QString reason;
    if (image.isNull() || type.isEmpty()) {
        reason = QCoreApplication::translate("ZGraphX", "Cannot save %1: there is no picture in a known format.")
                     .arg(QDir::toNativeSeparators(fileName));
    } else if (!file.open()) {
        reason = file.failureText();
    } else {
        QImageWriter writer(file.device(), type);
        writer.setQuality(quality);
        // A writer that fails without a write error could not encode.
        if (!writer.write(image) && !file.hasFailed()) {
            reason = QCoreApplication::translate("ZGraphX", "Cannot save %1: %2")
                         .arg(QDir::toNativeSeparators(fileName), writer.errorString());
            file.cancel();
        } else if (!file.commit()) {
            // A write error also comes this way, so the file's own failure text is reported rather
            // than the encoder's.
            reason = file.failureText();
        }
    }
    if (reason.isEmpty())
        return true;
    if (error)
        *error = reason;
    return false;
}

} // namespace ZGraphX
