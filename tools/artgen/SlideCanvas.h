#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Artgen {

// One slide in the program's dark look: a title, numbered lines of text in
// a column at the left, pictures at the right, and numbered marks on the
// pictures that match the lines.
class SlideCanvas
{
public:
    static constexpr int Width = 1024;
    static constexpr int Height = 768;

    SlideCanvas();
    ~SlideCanvas();

    void setTitle(const QString& title);
    // Lines numbered from 1, in the text column.
    void setLines(const QStringList& lines);

    // Where the pictures go.
    QRectF pictureArea() const;

    // A picture placed into `area` (keeping its shape, centred), with a
    // frame and a shadow; a window title gives it a title bar like the
    // program's dialogs. The result maps the picture's pixels onto the slide.
    struct Placed
    {
        QRectF frame;
        QPointF origin;
        qreal scale = 1;

        QRectF map(const QRectF& picturePixels) const;
    };
    Placed placePicture(const QImage& picture, const QRectF& area, const QString& windowTitle = QString());
    // A caption centred under a rectangle of the slide.
    void caption(const QString& text, const QRectF& under);

    enum class Side { Left, Right, Above, Below };
    // Rings `target` and sets the mark `number` on its `side`.
    void mark(int number, const QRectF& target, Side side);
    // An arrow from one point of the slide to another.
    void arrow(const QPointF& from, const QPointF& to);

    QPainter& painter() { return *m_painter; }
    QImage finish();

    // Shared drawing helpers of the slides.
    static QFont font(qreal pixelSize, bool bold = false);
    static QColor accent() { return QColor(255, 178, 36); }

private:
    void paintBadge(const QPointF& centre, qreal radius, int number);

    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
    QStringList m_lines;
    QList<std::function<void()>> m_marks; // drawn last, over every picture
};

} // namespace Artgen
