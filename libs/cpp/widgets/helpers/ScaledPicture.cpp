#include "widgets/helpers/ScaledPicture.h"

#include <QImageReader>

namespace QZWidgets {

void ScaledPicture::setPath(const QString& path)
{
    clear();
    m_path = path;
    if (!path.isEmpty())
        m_size = QImageReader(path).size();
}

void ScaledPicture::clear()
{
    m_path.clear();
    m_size = QSize();
    m_scaled = QPixmap();
    m_scaledSize = QSize();
}

QPixmap ScaledPicture::at(const QSize& deviceSize)
{
    if (isEmpty() || deviceSize.isEmpty())
        return QPixmap();
    if (deviceSize != m_scaledSize || m_scaled.isNull()) {
        // Scaled while decoding, at full quality (as sharp as scaling the
        // whole picture), so the full size is never held.
        QImageReader reader(m_path);
        reader.setScaledSize(deviceSize);
        reader.setQuality(100);
        m_scaled = QPixmap::fromImage(reader.read());
        m_scaledSize = deviceSize;
    }
    return m_scaled;
}

} // namespace QZWidgets
