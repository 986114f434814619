#pragma once

#include "widgets/helpers/ScaledPicture.h"

#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

namespace QZWidgets {

// A picture label that stays sharp on high-density screens: it paints its
// picture scaled to the widget times the device pixel ratio. The scaled
// picture is kept until the size changes, so a paint is a plain copy; a
// picture given by its path is never decoded at its full size for a paint.
class Label : public QLabel
{
    Q_OBJECT
public:
    enum ScaleMode { FitInside = 0, CoverFromTopLeft = 1 };

    explicit Label(QWidget* parent = nullptr);
    ~Label() override;

    // Hides QLabel::setPixmap on purpose: QLabel itself never holds the
    // picture, so the size hint does not follow it.
    void setPixmap(const QPixmap& pixmap);
    // Only the file's header is read here; paints decode it at the size
    // shown. A missing or broken file shows nothing.
    void setPicturePath(const QString& path);
    // The picture at its own size (decoded now when given by its path).
    QPixmap pixmap() const;
    // Its size, without decoding it.
    QSize pictureSize() const;

    // 0 fits inside (centred); any other value covers from the top-left.
    // Neither setter repaints; the change shows at the next paint.
    void setScaleMode(int mode) { scaleMode = mode; }
    int currentScaleMode() const { return scaleMode; }
    void setOpacity(const double& value) { opacity = value; }
    double currentOpacity() const { return opacity; }

    // Where a paint puts the picture: the device-pixel size the source is
    // scaled to, and the logical rectangle that scaled picture is drawn into.
    struct Placement
    {
        QSize scaledSize;
        QRect target;
    };
    static Placement placement(const QSize& widgetSize, qreal ratio, const QSize& pictureSize, int mode);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A picture given by its path starts decoding at the new size once the
    // layout settles, on a worker thread, so the paint finds it ready.
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap sourcePixmap;
    ScaledPicture filePicture; // given by its path
    QPixmap scaledPicture;     // the last paint's, at scaledSize
    QSize scaledSize;
    int scaleMode = FitInside;
    double opacity = 1.0;
};

} // namespace QZWidgets
