/*
 * Draws a picture, from memory or from a file, scaled to the label. placement() works out the
 * pixel size and the logical rectangle; paintEvent() draws with them and keeps the scaled result
 * until the size or the picture changes. A resize lets a file picture prepare for the same size
 * ahead.
 */
#include "widgets/helpers/Label.h"

#include "QZContext/AppContext.h"

#include <QGuiApplication>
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
    filePicture.clear();
    // Without this reset, a new picture at an unchanged label size would still be painted as the
    // old one.
    scaledPicture = QPixmap();
    scaledSize = QSize();
    update();
}

void Label::setPicturePath(const QString& path)
{
    // Must come first: setPixmap() clears the file picture, and would drop a path set before it.
    setPixmap(QPixmap());
    filePicture.setPath(path);
}

QPixmap Label::pixmap() const
{
    if (filePicture.isEmpty())
        return sourcePixmap;
    return QPixmap(filePicture.path());
}

QSize Label::pictureSize() const
{
    return filePicture.isEmpty() ? sourcePixmap.size() : filePicture.size();
}

Label::Placement Label::placement(const QSize& widgetSize, qreal ratio, const QSize& pictureSize, int mode)
{
    const int width = widgetSize.width();
    const int height = widgetSize.height();
    // A 100x100 picture in a 200x100 label at ratio 2 has a 400x200 pixel target. FitInside scales
    // it to 200x200, drawn as 100x100 at (50,0); otherwise it becomes 400x400, drawn as 200x200
    // from the top left, its lower half cut off.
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

void Label::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (!filePicture.isEmpty())
        filePicture.prepareWhenSettled(
            this, [this] { return placement(size(), primaryScreenRatio(), filePicture.size(), scaleMode).scaledSize; });
}

void Label::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so the picture lies over what it draws.
    QLabel::paintEvent(event);
    const bool fromFile = !filePicture.isEmpty();
    const QSize pictureSize = this->pictureSize();
    if (pictureSize.isEmpty())
        return;

    QPainter painter(this);
    if (opacity < 1.0)
        painter.setOpacity(opacity);

    const Placement where = placement(size(), primaryScreenRatio(), pictureSize, scaleMode);
    if (where.scaledSize.isEmpty())
        return;
    // A null result is not kept: the next paint asks for the picture again.
    if (scaledSize != where.scaledSize || scaledPicture.isNull()) {
        scaledSize = where.scaledSize;
        scaledPicture = fromFile ? filePicture.at(scaledSize)
                                 : sourcePixmap.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    painter.drawPixmap(where.target, scaledPicture);
}

} // namespace QZWidgets
