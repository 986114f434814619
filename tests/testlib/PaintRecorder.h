#pragma once

#include "ScreenSizedDevice.h"

#include <QBrush>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

namespace BcTest {

// A paint device that keeps what is painted on it instead of pixels: filled
// rectangles with their brush, pixmaps and images with their target and
// source rectangles and the painter's opacity, lines with their pen's width, and texts with their pen
// colour and font. Render a widget into it
// to check what its paintEvent draws:
//
//     BcTest::PaintRecorder recorder(widget.size());
//     widget.render(&recorder);
//     QCOMPARE(recorder.texts().last().text, QString("66%"));
class PaintRecorder : public ScreenSizedDevice
{
public:
    struct Fill
    {
        QRectF rect;
        QBrush brush;
    };
    struct Pixmap
    {
        QRectF target;
        QSize size;
        qreal opacity;
        QRectF source; // the part of the picture drawn; null for all of it
    };
    struct Line
    {
        QLineF line;
        qreal width; // 1 for a cosmetic pen
    };
    struct Text
    {
        QPointF position;
        QString text;
        QColor color;
        QFont font;
    };

    explicit PaintRecorder(const QSize& size)
        : ScreenSizedDevice(size)
        , m_engine(std::make_unique<Engine>(this))
    {
    }
    ~PaintRecorder() override = default;

    QPaintEngine* paintEngine() const override { return m_engine.get(); }

    const QVector<Fill>& fills() const { return m_fills; }
    const QVector<Pixmap>& pixmaps() const { return m_pixmaps; }
    // Pictures drawn as images (QPainter::drawImage), kept apart.
    const QVector<Pixmap>& images() const { return m_images; }
    const QVector<Line>& lines() const { return m_lines; }
    const QVector<Text>& texts() const { return m_texts; }
    // Fills whose brush is a gradient (what widgets paint themselves;
    // backgrounds come as plain colours).
    QVector<Fill> gradientFills() const
    {
        QVector<Fill> result;
        for (const Fill& fill : m_fills)
            if (fill.brush.gradient())
                result << fill;
        return result;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(PaintRecorder* device)
            : QPaintEngine(AllFeatures)
            , m_device(device)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyBrush)
                m_brush = state.brush();
            if (state.state() & DirtyPen)
                m_pen = state.pen();
            if (state.state() & DirtyOpacity)
                m_opacity = state.opacity();
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        void drawRects(const QRectF* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                m_device->m_fills << Fill{m_transform.mapRect(rects[i]), m_brush};
        }
        void drawRects(const QRect* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                m_device->m_fills << Fill{m_transform.mapRect(QRectF(rects[i])), m_brush};
        }
        void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override
        {
            m_device->m_pixmaps << Pixmap{m_transform.mapRect(target), pixmap.size(), m_opacity, source};
        }
        void drawLines(const QLineF* lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                m_device->m_lines << Line{m_transform.map(lines[i]), qMax<qreal>(1, m_pen.widthF())};
        }
        void drawLines(const QLine* lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                m_device->m_lines << Line{m_transform.map(QLineF(lines[i])), qMax<qreal>(1, m_pen.widthF())};
        }
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                       Qt::ImageConversionFlags) override
        {
            m_device->m_images << Pixmap{m_transform.mapRect(target), image.size(), m_opacity, source};
        }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF& position, const QTextItem& item) override
        {
            m_device->m_texts << Text{m_transform.map(position), item.text(), m_pen.color(), item.font()};
        }

    private:
        PaintRecorder* m_device;
        QBrush m_brush;
        QPen m_pen;
        qreal m_opacity = 1.0;
        QTransform m_transform;
    };

    std::unique_ptr<Engine> m_engine;
    QVector<Fill> m_fills;
    QVector<Pixmap> m_pixmaps;
    QVector<Pixmap> m_images;
    QVector<Line> m_lines;
    QVector<Text> m_texts;
};

} // namespace BcTest
