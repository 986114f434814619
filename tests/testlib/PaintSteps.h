/*
 * Records what is painted on a device as a list of self-contained drawing steps and plays a choice
 * of them back onto an image. QPainter reports state changes to the engine's updateState, which
 * gathers them in one running Step. A drawing call then passes through add, which copies that
 * state, attaches the call, its bounds and its clip, and appends the result to the device's list.
 * replay reads that list with a painter of its own, so the rendering has to come first. Nothing
 * empties the list: a second rendering into the same object adds its steps after the first's.
 */
#pragma once

#include "ScreenSizedDevice.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QTextItem>
#include <QTransform>
#include <QVector>

#include <functional>
#include <memory>

namespace BcTest {

// Keeps what is painted on it as steps, one per drawing call with the
// painter's state at that moment, and paints the steps again onto a
// picture, leaving out one of them: what that step alone changed is then
// the difference of the two pictures, and what lay under it the picture
// without it. Render a widget into it to take its paintEvent apart:
//
//     BcTest::PaintSteps steps(widget.size());
//     widget.render(&steps, QPoint(), QRegion(), {});
//     const QImage all = steps.replay(under, -1);
//     const QImage withoutFirst = steps.replay(under, 0);
class PaintSteps : public ScreenSizedDevice
{
public:
    // Line stands for drawLines alone; rectangles, ellipses, paths, points and polygons, open
    // polylines among them, are recorded as Shape.
    enum Kind { Shape, Line, Picture, Text };

    // Also serves the engine as its running state, in which kind, bounds, text and draw stay unset
    // until add fills them in a copy.
    struct Step
    {
        Kind kind = Shape;
        QRectF bounds; // in device pixels
        QString text;  // of a text step
        // Repeats the call from its own copies of the arguments, in the coordinates of
        // `transform`, so the state below must be set on the painter first.
        std::function<void(QPainter&)> draw;
        // The painter's state.
        QPen pen;
        QBrush brush;
        QPointF brushOrigin;
        QFont font;
        QTransform transform;
        qreal opacity = 1.0;
        QPainter::RenderHints hints;
        QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;
        // Tells an empty clip from no clip at all: replay sets `clip` only when this is true and
        // turns clipping off otherwise.
        bool clipped = false;
        QPainterPath clip; // in device pixels
    };

    // The engine is made before m_steps is constructed, so its constructor may keep the pointer
    // but not touch the list.
    explicit PaintSteps(const QSize& size)
        : ScreenSizedDevice(size)
        , m_engine(std::make_unique<Engine>(this))
    {
    }
    ~PaintSteps() override = default;

    QPaintEngine* paintEngine() const override { return m_engine.get(); }

    // In painting order; a step's index here is the number that replay takes.
    const QVector<Step>& steps() const { return m_steps; }

    // `under` with every step painted on it but `left` (-1 leaves none out).
    QImage replay(const QImage& under, int left) const
    {
        return replay(under, [left](int step) { return step != left; });
    }

    // `under` with the steps `drawn` chooses painted on it.
    QImage replay(const QImage& under, const std::function<bool(int)>& drawn) const
    {
        // The painter works on a converted copy, so `under` keeps its pixels and can serve for
        // several replays.
        QImage picture = under.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&picture);
        for (int i = 0; i < m_steps.size(); ++i) {
            if (!drawn(i))
                continue;
            const Step& step = m_steps.at(i);
            // The stored clip is already in device pixels. Set under the previous step's transform
            // it would be mapped a second time, so the step's own transform comes only after it.
            painter.resetTransform();
            if (step.clipped)
                painter.setClipPath(step.clip);
            else
                painter.setClipping(false);
            painter.setTransform(step.transform);
            painter.setRenderHints(step.hints, true);
            // The call above only switches hints on; this one switches off the rest, or
            // antialiasing from an earlier step would linger in a step painted without it.
            painter.setRenderHints(~step.hints, false);
            painter.setCompositionMode(step.composition);
            painter.setOpacity(step.opacity);
            painter.setPen(step.pen);
            painter.setBrush(step.brush);
            painter.setBrushOrigin(step.brushOrigin);
            painter.setFont(step.font);
            step.draw(painter);
        }
        return picture;
    }

private:
    // Turns QPainter's calls into steps. Integer overloads are left to the base class, which
    // converts them to the floating-point ones overridden here.
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(PaintSteps* device)
            : QPaintEngine(AllFeatures)
            , m_device(device)
        {
        }
        bool begin(QPaintDevice*) override
        {
            // The engine outlives a single painter, so a clip left by the last one must not narrow
            // what the next one paints.
            m_clipped = false;
            m_clip = QPainterPath();
            return true;
        }
        bool end() override { return true; }
        using QPaintEngine::drawEllipse;
        using QPaintEngine::drawLines;
        using QPaintEngine::drawPoints;
        using QPaintEngine::drawPolygon;
        using QPaintEngine::drawRects;
        Type type() const override { return User; }

        void updateState(const QPaintEngineState& state) override
        {
            // Only the flagged parts are read; the others keep the value from an earlier update.
            // The transform goes first because the clip branches below map with it, and both may
            // change in one update.
            const QPaintEngine::DirtyFlags dirty = state.state();
            if (dirty & DirtyTransform)
                m_state.transform = state.transform();
            if (dirty & DirtyPen)
                m_state.pen = state.pen();
            if (dirty & DirtyBrush)
                m_state.brush = state.brush();
            if (dirty & DirtyBrushOrigin)
                m_state.brushOrigin = state.brushOrigin();
            if (dirty & DirtyFont)
                m_state.font = state.font();
            if (dirty & DirtyOpacity)
                m_state.opacity = state.opacity();
            if (dirty & DirtyHints)
                m_state.hints = state.renderHints();
            if (dirty & DirtyCompositionMode)
                m_state.composition = state.compositionMode();
            // A clip is given in the coordinates of the transform it was
            // set under, which is the one in effect now.
            if (dirty & DirtyClipRegion) {
                QPainterPath path;
                path.addRegion(state.clipRegion());
                clipWith(m_state.transform.map(path), state.clipOperation());
            }
            if (dirty & DirtyClipPath)
                clipWith(m_state.transform.map(state.clipPath()), state.clipOperation());
            // Kept apart from the clip itself, so switching clipping off and on again brings the
            // same clip back.
            if (dirty & DirtyClipEnabled)
                m_clipEnabled = state.isClipEnabled();
        }

        void drawRects(const QRectF* rects, int count) override
        {
            // The array belongs to the caller and need not outlast the call, so the step keeps a
            // copy.
            const QVector<QRectF> all(rects, rects + count);
            QPainterPath outline;
            for (const QRectF& rect : all)
                outline.addRect(rect);
            add(PaintSteps::Shape, outline.boundingRect(), [all](QPainter& p) { p.drawRects(all); });
        }
        void drawLines(const QLineF* lines, int count) override
        {
            const QVector<QLineF> all(lines, lines + count);
            QRectF bounds;
            // The margin gives level and upright lines an area: (2,5) to (10,5) has no height, but
            // becomes x 1 to 11 and y 4 to 6.
            for (const QLineF& line : all)
                bounds |= QRectF(line.p1(), line.p2()).normalized().adjusted(-1, -1, 1, 1);
            add(PaintSteps::Line, bounds, [all](QPainter& p) { p.drawLines(all); });
        }
        void drawEllipse(const QRectF& rect) override
        {
            add(PaintSteps::Shape, rect, [rect](QPainter& p) { p.drawEllipse(rect); });
        }
        void drawPath(const QPainterPath& path) override
        {
            add(PaintSteps::Shape, path.boundingRect(), [path](QPainter& p) { p.drawPath(path); });
        }
        void drawPoints(const QPointF* points, int count) override
        {
            const QVector<QPointF> all(points, points + count);
            add(PaintSteps::Shape, QPolygonF(all).boundingRect().adjusted(-1, -1, 1, 1),
                [all](QPainter& p) { p.drawPoints(all.constData(), all.size()); });
        }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
        {
            const QPolygonF polygon(QVector<QPointF>(points, points + count));
            add(PaintSteps::Shape, polygon.boundingRect(), [polygon, mode](QPainter& p) {
                // A polyline stays open and unfilled. Convex polygons go with the odd-even ones,
                // as both rules fill a convex outline alike.
                if (mode == PolylineMode)
                    p.drawPolyline(polygon);
                else
                    p.drawPolygon(polygon, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
            });
        }
        void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override
        {
            add(PaintSteps::Picture, target,
                [target, pixmap, source](QPainter& p) { p.drawPixmap(target, pixmap, source); });
        }
        void drawTiledPixmap(const QRectF& target, const QPixmap& pixmap, const QPointF& offset) override
        {
            add(PaintSteps::Picture, target,
                [target, pixmap, offset](QPainter& p) { p.drawTiledPixmap(target, pixmap, offset); });
        }
        void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                       Qt::ImageConversionFlags flags) override
        {
            add(PaintSteps::Picture, target,
                [target, image, source, flags](QPainter& p) { p.drawImage(target, image, source, flags); });
        }
        void drawTextItem(const QPointF& position, const QTextItem& item) override
        {
            // Drawn again as the outline of its glyphs, filled with the pen.
            QPainterPath glyphs;
            glyphs.addText(position, item.font(), item.text());
            // Taken now, because m_state's pen may have changed by the time the step is drawn.
            const QBrush ink = m_state.pen.brush();
            add(
                Text, glyphs.boundingRect(),
                [glyphs, ink](QPainter& p) {
                    // This changes the replaying painter's pen, which replay sets anew before the
                    // next step.
                    p.setPen(Qt::NoPen);
                    p.fillPath(glyphs, ink);
                },
                item.text());
        }

    private:
        // Keeps m_clip as one path in device pixels. Intersecting narrows a clip already set, so x
        // 0 to 10 followed by 5 to 20 leaves 5 to 10; with none set there is nothing to narrow,
        // and the new path is taken whole.
        void clipWith(const QPainterPath& path, Qt::ClipOperation operation)
        {
            if (operation == Qt::NoClip) {
                m_clipped = false;
                m_clip = QPainterPath();
            } else if (operation == Qt::IntersectClip && m_clipped) {
                m_clip = m_clip.intersected(path);
            } else {
                m_clip = path;
                m_clipped = true;
            }
        }

        // `bounds` comes in the painter's coordinates, and m_state must be up to date, since the
        // step is a snapshot of it.
        void add(PaintSteps::Kind kind, const QRectF& bounds, std::function<void(QPainter&)> draw,
                 const QString& text = QString())
        {
            Step step = m_state;
            step.kind = kind;
            // The upright box around the mapped geometry: (1,2) sized 3 x 4 under a scale of 2
            // becomes (2,4) sized 6 x 8. It is not cut by the clip, and the pen's width is not
            // counted.
            step.bounds = m_state.transform.mapRect(bounds);
            step.text = text;
            step.draw = std::move(draw);
            // The system clip is the part of the device the widget owns.
            QPainterPath clip;
            const QRegion system = systemClip();
            if (!system.isEmpty())
                clip.addRegion(system);
            // With both clips present only their overlap may be painted: a system clip of x 0 to
            // 100 and a painter's clip of 80 to 150 leave 80 to 100. An empty system clip counts
            // as no limit.
            if (m_clipped && m_clipEnabled)
                clip = system.isEmpty() ? m_clip : clip.intersected(m_clip);
            step.clipped = !system.isEmpty() || (m_clipped && m_clipEnabled);
            step.clip = clip;
            m_device->m_steps << step;
        }

        // Not owned; the device owns this engine.
        PaintSteps* m_device;
        Step m_state;
        bool m_clipped = false;
        bool m_clipEnabled = true;
        QPainterPath m_clip;
    };

    std::unique_ptr<Engine> m_engine;
    QVector<Step> m_steps;
};

} // namespace BcTest
