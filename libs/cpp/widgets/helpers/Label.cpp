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
    update();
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
    if (sourcePixmap.isNull())
        return;

    QPainter painter(this);
    if (opacity < 1.0)
        painter.setOpacity(opacity);

    const Placement where = placement(size(), primaryScreenRatio(), sourcePixmap.size(), scaleMode);
    if (where.scaledSize.isEmpty())
        return;
    const QPixmap scaled = sourcePixmap.scaled(where.scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap(where.target, scaled);
}

} // namespace QZWidgets
