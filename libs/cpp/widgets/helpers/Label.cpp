#include "widgets/helpers/Label.h"

#include "QZContext/AppContext.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

namespace QZWidgets {

namespace {

qreal primaryScreenRatio()
{
    return QZContext::AppContext::devicePixelRatio();
}

} // namespace

Label::Label(QWidget* parent)
    : QLabel(parent)
{
}

Label::~Label() = default;

void Label::setPixmap(const QPixmap& pixmap)
{
    sourcePixmap = pixmap;
    picturePath.clear();
    pathPictureSize = QSize();
    scaledPicture = QPixmap();
    scaledSize = QSize();
    update();
}

void Label::setPicturePath(const QString& path)
{
    setPixmap(QPixmap());
    picturePath = path;
    pathPictureSize = QImageReader(path).size();
}

QPixmap Label::pixmap() const
{
    if (picturePath.isEmpty() || pathPictureSize.isEmpty())
        return sourcePixmap;
    return QPixmap(picturePath);
}

Label::Placement Label::placement(const QSize& widgetSize, qreal ratio, const QSize& pictureSize, int mode)
{
    const int width = widgetSize.width();
    const int height = widgetSize.height();
    const QSize target(int(ratio * width), int(ratio * height));
    const QSize scaled
        = pictureSize.scaled(target, mode == FitInside ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);

    const double logicalWidth = scaled.width() / ratio;
    const double logicalHeight = scaled.height() / ratio;
    Placement result;
    result.scaledSize = scaled;
    if (mode == FitInside)
        result.target = QRect(int((width - logicalWidth) * 0.5), int((height - logicalHeight) * 0.5), int(logicalWidth),
                              int(logicalHeight));
    else
        result.target = QRect(0, 0, int(logicalWidth), int(logicalHeight));
    return result;
}

void Label::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    const QSize pictureSize = picturePath.isEmpty() ? sourcePixmap.size() : pathPictureSize;
    if (pictureSize.isEmpty())
        return;

    QPainter painter(this);
    if (opacity < 1.0)
        painter.setOpacity(opacity);

    const Placement where = placement(size(), primaryScreenRatio(), pictureSize, scaleMode);
    if (where.scaledSize.isEmpty())
        return;
    if (scaledSize != where.scaledSize || scaledPicture.isNull()) {
        scaledSize = where.scaledSize;
        if (picturePath.isEmpty()) {
            scaledPicture = sourcePixmap.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        } else {
            // Scaled while decoding, at full quality (as sharp as scaling the
            // whole picture), so the full size is never held.
            QImageReader reader(picturePath);
            reader.setScaledSize(scaledSize);
            reader.setQuality(100);
            scaledPicture = QPixmap::fromImage(reader.read());
        }
    }
    painter.drawPixmap(where.target, scaledPicture);
}

} // namespace QZWidgets
