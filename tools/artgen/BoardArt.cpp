// Pictures of the bass fretboard: the neck, one overlay of marks per note,
// the pictures beside the staff and the "Find Note" / "Training" switch.
// Every fret, string and mark comes from the board's FretboardTable.

#include "QZMusicCore/instruments/FretboardTable.h"
#include "QZMusicCore/instruments/Instrument.h"

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>
#include <cstdio>

using Artgen::ArtKit;
using QZMusic::FretboardTable;

namespace {

double smoothStep(double t)
{
    t = qBound(0.0, t, 1.0);
    return t * t * (3 - 2 * t);
}

// A neck's shape derived from its table, on the reference board: frets half
// way between neighbouring positions, each string a straight line fitted
// through its marker points, edges a little outside the outer strings.
class Neck
{
public:
    explicit Neck(const FretboardTable& table)
        : table(table)
    {
        const QVector<int>& x = table.positionX;
        const int positions = x.size();
        fretX.append((x.at(0) + x.at(1)) / 2.0); // the nut
        for (int k = 1; k + 1 < positions; ++k)
            fretX.append((x.at(k) + x.at(k + 1)) / 2.0);
        fretX.append(x.last() + (x.last() - fretX.last()));
        boardEnd = fretX.last() + 3.5;

        for (int s = 0; s < table.stringCount(); ++s) {
            double sx = 0, sy = 0, sxx = 0, sxy = 0;
            const int n = table.positionCount(s);
            for (int p = 0; p < n; ++p) {
                const QPoint m = table.markerPoint(s, p);
                sx += m.x();
                sy += m.y();
                sxx += double(m.x()) * m.x();
                sxy += double(m.x()) * m.y();
            }
            const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
            slopes.append(slope);
            intercepts.append((sy - slope * sx) / n);
        }
        topString = 0;
        bottomString = 0;
        for (int s = 0; s < table.stringCount(); ++s) {
            if (stringY(s, 400) < stringY(topString, 400))
                topString = s;
            if (stringY(s, 400) > stringY(bottomString, 400))
                bottomString = s;
        }
    }

    double nut() const { return fretX.first(); }
    double stringY(int s, double x) const { return intercepts.at(s) + slopes.at(s) * x; }
    double margin(double x) const { return 7.5 + 2.5 * qBound(0.0, (x - nut()) / (boardEnd - nut()), 1.0); }
    double topEdge(double x) const { return stringY(topString, x) - margin(x); }
    double bottomEdge(double x) const { return stringY(bottomString, x) + margin(x); }
    // Between the outer strings: 0 at the bottom string, 1 at the top one.
    double across(double fraction, double x) const
    {
        return stringY(bottomString, x) + (stringY(topString, x) - stringY(bottomString, x)) * fraction;
    }
    // Wound strings, thickest at string 0.
    double thickness(int s) const
    {
        const int n = qMax(2, table.stringCount());
        return 3.4 - 1.5 * s / (n - 1);
    }

    const FretboardTable& table;
    QVector<double> fretX; // [0] the nut, [k] fret k
    double boardEnd = 0;
    QVector<double> slopes;
    QVector<double> intercepts;
    int topString = 0;
    int bottomString = 0;
};

// Reference units <-> picture pixels.
struct Frame
{
    double sx;
    double sy;
    QPointF at(double x, double y) const { return QPointF(x * sx, y * sy); }
};

Frame frameOf(const QSize& size)
{
    const QSize reference = FretboardTable::referenceSize();
    return {double(size.width()) / reference.width(), double(size.height()) / reference.height()};
}

QPainterPath fretboardPath(const Neck& neck, const Frame& f, double from, double to)
{
    QPainterPath path;
    path.moveTo(f.at(from, neck.topEdge(from)));
    path.lineTo(f.at(to, neck.topEdge(to)));
    path.lineTo(f.at(to, neck.bottomEdge(to)));
    path.lineTo(f.at(from, neck.bottomEdge(from)));
    path.closeSubpath();
    return path;
}

QPainterPath headstockPath(const Neck& neck, const Frame& f)
{
    const double nut = neck.nut();
    auto flare = [&](double x) { return smoothStep((nut - x) / 70.0); };
    QPainterPath path;
    path.moveTo(f.at(nut + 1, neck.topEdge(nut)));
    for (double x = nut; x >= -12; x -= 2)
        path.lineTo(f.at(x, neck.topEdge(nut) - 15 * flare(x)));
    for (double x = -12; x <= nut; x += 2)
        path.lineTo(f.at(x, neck.bottomEdge(nut) + 9 * flare(x)));
    path.lineTo(f.at(nut + 1, neck.bottomEdge(nut)));
    path.closeSubpath();
    return path;
}

// The body's edge, bulging towards the neck with a horn above and below.
QPainterPath bodyPath(const Frame& f)
{
    QPainterPath path;
    path.moveTo(f.at(830, -10));
    path.lineTo(f.at(742, -10));
    path.cubicTo(f.at(752, 30), f.at(780, 40), f.at(778, 86));
    path.cubicTo(f.at(776, 130), f.at(748, 160), f.at(746, 204));
    path.lineTo(f.at(830, 204));
    path.closeSubpath();
    return path;
}

// Rosewood: dark brown with long streaks along the neck and open pores.
QImage rosewoodTexture(const QSize& size, const Frame& f)
{
    const QColor dark(34, 18, 11), mid(74, 41, 25), light(112, 63, 38);
    return ArtKit::texture(size, [&](int px, int py) {
        const float x = float(px / f.sx), y = float(py / f.sy);
        const float warp = ArtKit::fractalNoise(x * 0.006f, y * 0.08f, 3, 11) * 6.0f;
        float t = ArtKit::fractalNoise(x * 0.012f, y * 0.55f + warp, 5, 23);
        const float streak = 0.5f + 0.5f * std::sin((y * 1.7f + warp * 2.2f + t * 5.0f));
        t = qBound(0.0f, t * 0.8f + streak * 0.35f - 0.1f, 1.0f);
        QColor c = t < 0.5f ? ArtKit::mix(dark, mid, t * 2) : ArtKit::mix(mid, light, (t - 0.5f) * 2);
        // Pores: short dark dashes along the grain.
        const float pore = ArtKit::noise(x * 0.9f, y * 6.0f, 41);
        if (pore > 0.86f)
            c = ArtKit::mix(c, QColor(15, 8, 5), (pore - 0.86f) * 5.0f);
        return c.rgb();
    });
}

// Maple: light honey with fine, pale streaks.
QImage mapleTexture(const QSize& size, const Frame& f)
{
    const QColor base(196, 146, 84), pale(226, 186, 124), deep(160, 108, 56);
    return ArtKit::texture(size, [&](int px, int py) {
        const float x = float(px / f.sx), y = float(py / f.sy);
        const float warp = ArtKit::fractalNoise(x * 0.01f, y * 0.05f, 3, 7) * 4.0f;
        const float t = ArtKit::fractalNoise(x * 0.02f, y * 0.7f + warp, 4, 5);
        const float ring = 0.5f + 0.5f * std::sin(y * 2.4f + warp * 3.0f);
        QColor c = ArtKit::mix(deep, pale, qBound(0.0f, t * 0.9f + ring * 0.25f, 1.0f));
        c = ArtKit::mix(c, base, 0.35f);
        return c.rgb();
    });
}

// Sunburst lacquer: amber in the middle of the body, almost black at the rim.
QImage bodyTexture(const QSize& size, const Frame& f, const QPointF& burstCentre, double innerRadius,
                   double outerRadius)
{
    const QColor amber(206, 128, 38), red(118, 38, 14), black(22, 9, 5);
    return ArtKit::texture(size, [&](int px, int py) {
        const float x = float(px / f.sx), y = float(py / f.sy);
        const float grain = ArtKit::fractalNoise(x * 0.03f, y * 0.4f, 4, 91) - 0.5f;
        const double d = std::hypot(x - burstCentre.x(), y - burstCentre.y()) + grain * 6;
        const double t = (d - innerRadius) / (outerRadius - innerRadius);
        QColor c = t < 0.5 ? ArtKit::mix(amber, red, float(smoothStep(t * 2)))
                           : ArtKit::mix(red, black, float(smoothStep((t - 0.5) * 2)));
        return c.rgb();
    });
}

QImage backdrop(const QSize& size, quint32 seed)
{
    const double cx = size.width() * 0.45, cy = size.height() * 0.42;
    const double radius = std::hypot(size.width(), size.height()) * 0.55;
    return ArtKit::texture(size, [&](int px, int py) {
        const double d = std::hypot((px - cx) * 0.6, py - cy) / radius;
        const float cloth = ArtKit::fractalNoise(px * 0.02f, py * 0.02f, 3, seed);
        const int v = int(18 + 30 * (1 - smoothStep(d)) + cloth * 10);
        return qRgb(v, v, v + 2);
    });
}

void paintString(QPainter& painter, const QPointF& from, const QPointF& to, double thickness, bool overWood)
{
    const QLineF axis(from, to);
    const QPointF normal = QPointF(-axis.dy(), axis.dx()) / axis.length();
    const QPointF half = normal * (thickness / 2);
    QPainterPath body;
    body.moveTo(from - half);
    body.lineTo(to - half);
    body.lineTo(to + half);
    body.lineTo(from + half);
    body.closeSubpath();

    // Shadow cast on the wood below the string.
    if (overWood)
        ArtKit::paintSoftShadow(painter, body, QPointF(thickness * 0.35, thickness * 0.9), thickness * 0.7, 150);

    const QPointF mid = (from + to) / 2;
    QLinearGradient metal(mid - half, mid + half);
    metal.setColorAt(0.0, QColor(70, 66, 60));
    metal.setColorAt(0.22, QColor(236, 232, 222));
    metal.setColorAt(0.38, QColor(180, 174, 162));
    metal.setColorAt(0.75, QColor(104, 98, 88));
    metal.setColorAt(1.0, QColor(36, 33, 30));
    painter.fillPath(body, metal);

    // The winding: fine slanted grooves along the whole string.
    painter.save();
    painter.setClipPath(body);
    const double pitch = qMax(1.6, thickness * 0.42);
    const QPointF along = (to - from) / axis.length();
    QPen groove(QColor(20, 18, 16, 95), qMax(0.6, pitch * 0.35));
    painter.setPen(groove);
    const int count = int(axis.length() / pitch);
    for (int i = 0; i <= count; ++i) {
        const QPointF c = from + along * (i * pitch);
        painter.drawLine(QLineF(c - half * 1.2 - along * pitch * 0.6, c + half * 1.2 + along * pitch * 0.6));
    }
    painter.restore();
}

QImage paintNeckPicture(const FretboardTable& table)
{
    const QSize size = table.pictureSize;
    const Frame f = frameOf(size);
    const Neck neck(table);

    QImage image = backdrop(size, 3);
    ArtKit::addGrain(image, 0.025f, 5);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    // Body, with a lacquer sheen along its rim.
    const QPainterPath body = bodyPath(f);
    painter.fillPath(body, QBrush(bodyTexture(size, f, QPointF(990, 97), 120, 260)));
    painter.save();
    painter.setClipPath(body);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 236, 200, 60), 2.2 * f.sx));
    painter.drawPath(body.translated(3 * f.sx, 0));
    painter.setPen(QPen(QColor(0, 0, 0, 110), 5 * f.sx));
    painter.drawPath(body);
    painter.restore();

    // Maple neck running into the body, its side showing below the board,
    // and the headstock left of the nut.
    const QImage maple = mapleTexture(size, f);
    QPainterPath neckSide;
    neckSide.moveTo(f.at(neck.nut(), neck.bottomEdge(neck.nut())));
    neckSide.lineTo(f.at(792, neck.bottomEdge(792)));
    neckSide.lineTo(f.at(792, neck.bottomEdge(792) + 4.5));
    neckSide.lineTo(f.at(neck.nut(), neck.bottomEdge(neck.nut()) + 3.5));
    neckSide.closeSubpath();
    ArtKit::paintSoftShadow(painter, neckSide, QPointF(0, 2 * f.sy), 3 * f.sx, 120);
    painter.fillPath(neckSide, QBrush(maple));
    painter.fillPath(neckSide, QColor(60, 30, 10, 90));

    const QPainterPath heel = fretboardPath(neck, f, neck.boardEnd - 2, 792);
    painter.fillPath(heel, QBrush(maple));
    painter.fillPath(heel, QColor(0, 0, 0, 50));

    const QPainterPath headstock = headstockPath(neck, f);
    ArtKit::paintSoftShadow(painter, headstock, QPointF(2 * f.sx, 3 * f.sy), 4 * f.sx, 140);
    painter.fillPath(headstock, QBrush(maple));
    {
        // Rounded look: light along the upper part, shade towards the edges.
        const QRectF box = headstock.boundingRect();
        QLinearGradient shade(box.topLeft(), box.bottomLeft());
        shade.setColorAt(0.0, QColor(0, 0, 0, 90));
        shade.setColorAt(0.25, QColor(255, 240, 210, 40));
        shade.setColorAt(0.6, QColor(0, 0, 0, 0));
        shade.setColorAt(1.0, QColor(0, 0, 0, 110));
        painter.fillPath(headstock, shade);
    }

    // The fretboard.
    const QPainterPath board = fretboardPath(neck, f, neck.nut(), neck.boardEnd);
    painter.fillPath(board, QBrush(rosewoodTexture(size, f)));
    {
        const double x = 400;
        QLinearGradient shade(f.at(x, neck.topEdge(x)), f.at(x, neck.bottomEdge(x)));
        shade.setColorAt(0.0, QColor(255, 225, 190, 34));
        shade.setColorAt(0.35, QColor(255, 225, 190, 10));
        shade.setColorAt(0.7, QColor(0, 0, 0, 20));
        shade.setColorAt(1.0, QColor(0, 0, 0, 90));
        painter.fillPath(board, shade);
    }

    // Pearl dots between the frets.
    const int positions = table.positionX.size();
    const QVector<int> single = {3, 5, 7, 9, 15, 17, 19, 21};
    auto pearl = [&](double x, double y) {
        const QPointF c = f.at(x, y);
        const double r = 3.4 * f.sx;
        QRadialGradient g(c - QPointF(r * 0.3, r * 0.35), r * 1.3);
        g.setColorAt(0.0, QColor(255, 255, 252));
        g.setColorAt(0.5, QColor(232, 228, 218));
        g.setColorAt(0.85, QColor(196, 204, 214));
        g.setColorAt(1.0, QColor(150, 146, 140));
        painter.setPen(QPen(QColor(40, 24, 16, 160), 0.6 * f.sx));
        painter.setBrush(g);
        painter.drawEllipse(c, r, r);
        QConicalGradient shimmer(c, 30);
        shimmer.setColorAt(0.0, QColor(255, 170, 210, 40));
        shimmer.setColorAt(0.33, QColor(160, 220, 255, 40));
        shimmer.setColorAt(0.66, QColor(190, 255, 190, 40));
        shimmer.setColorAt(1.0, QColor(255, 170, 210, 40));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shimmer);
        painter.drawEllipse(c, r * 0.92, r * 0.92);
    };
    for (int fret = 1; fret < positions; ++fret) {
        const double x = (neck.fretX.at(fret - 1) + neck.fretX.at(fret)) / 2;
        const int n = neck.table.stringCount();
        if (fret % 12 == 0) {
            const double edge = 1.0 / (2 * (n - 1));
            pearl(x, neck.across(edge, x));
            pearl(x, neck.across(1 - edge, x));
        } else if (single.contains(fret % 12 == 0 ? 12 : fret)) {
            pearl(x, neck.across(0.5, x));
        }
    }

    // Frets: nickel wire with a bright crown and a shadow on the wood.
    painter.save();
    painter.setClipPath(board);
    for (int k = 1; k < neck.fretX.size(); ++k) {
        const double x = neck.fretX.at(k);
        QLinearGradient shadow(f.at(x + 0.8, 0), f.at(x + 3.6, 0));
        shadow.setColorAt(0.0, QColor(0, 0, 0, 120));
        shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
        QPainterPath band = fretboardPath(neck, f, x + 0.8, x + 3.6);
        painter.fillPath(band, shadow);
    }
    painter.restore();
    for (int k = 1; k < neck.fretX.size(); ++k) {
        const double x = neck.fretX.at(k);
        const double w = 1.9;
        QPainterPath wire;
        const QPointF top = f.at(x, neck.topEdge(x) - 0.2);
        const QPointF bottom = f.at(x, neck.bottomEdge(x) + 0.2);
        wire.addRoundedRect(QRectF(top.x() - w * f.sx / 2, top.y(), w * f.sx, bottom.y() - top.y()), w * f.sx / 2,
                            w * f.sx / 2);
        QLinearGradient metal(QPointF(top.x() - w * f.sx / 2, 0), QPointF(top.x() + w * f.sx / 2, 0));
        metal.setColorAt(0.0, QColor(70, 70, 72));
        metal.setColorAt(0.3, QColor(246, 246, 244));
        metal.setColorAt(0.55, QColor(176, 176, 178));
        metal.setColorAt(1.0, QColor(60, 60, 62));
        painter.fillPath(wire, metal);
    }

    // Binding along both edges of the board.
    painter.setBrush(Qt::NoBrush);
    for (bool upper : {true, false}) {
        QPainterPath edge;
        auto y = [&](double x) { return upper ? neck.topEdge(x) + 0.5 : neck.bottomEdge(x) - 0.5; };
        edge.moveTo(f.at(neck.nut(), y(neck.nut())));
        edge.lineTo(f.at(neck.boardEnd, y(neck.boardEnd)));
        painter.setPen(QPen(QColor(226, 214, 184), 1.1 * f.sy, Qt::SolidLine, Qt::FlatCap));
        painter.drawPath(edge);
        painter.setPen(QPen(QColor(0, 0, 0, 80), 0.35 * f.sy, Qt::SolidLine, Qt::FlatCap));
        painter.drawPath(edge.translated(0, (upper ? 0.7 : -0.7) * f.sy));
    }

    // The nut: bone, with the strings' slots.
    {
        const double x = neck.nut();
        const QPointF top = f.at(x, neck.topEdge(x) - 0.8);
        const QPointF bottom = f.at(x, neck.bottomEdge(x) + 0.8);
        const double w = 4.0 * f.sx;
        QPainterPath nut;
        nut.addRoundedRect(QRectF(top.x() - w / 2, top.y(), w, bottom.y() - top.y()), w / 3, w / 3);
        ArtKit::paintSoftShadow(painter, nut, QPointF(w * 0.4, w * 0.3), w * 0.5, 130);
        QLinearGradient bone(QPointF(top.x() - w / 2, 0), QPointF(top.x() + w / 2, 0));
        bone.setColorAt(0.0, QColor(188, 176, 150));
        bone.setColorAt(0.35, QColor(248, 242, 226));
        bone.setColorAt(1.0, QColor(170, 158, 132));
        painter.fillPath(nut, bone);
    }

    // Strings across the whole picture.
    for (int s = 0; s < table.stringCount(); ++s) {
        const QPointF from = f.at(-5, neck.stringY(s, -5));
        const QPointF to = f.at(805, neck.stringY(s, 805));
        paintString(painter, from, to, neck.thickness(s) * f.sy, true);
    }
    painter.end();

    ArtKit::addVignette(image, 0.35f);
    return image;
}

// Marks of every position of one note, where the board's markers are.
QImage paintNoteMarks(const FretboardTable& table, const QString& key, double scale)
{
    const QSize size(qRound(table.pictureSize.width() * scale), qRound(table.pictureSize.height() * scale));
    const Frame f = frameOf(size);
    ArtKit::Drawing drawing(size);

    // Plain marks: in the Training mode the one left showing must not name
    // the note it asks for.
    const double radius = 7.2 * f.sx;
    for (const QPoint& place : table.positionsOfKey(key)) {
        const QPoint marker = table.markerPoint(place.x(), place.y());
        // A mark must sit where the board answers with its note.
        if (table.hitTest(marker) != table.hitNameAt(place.x(), place.y())) {
            std::fprintf(stderr, "bc_artgen: overlay %s: the marker of string %d position %d answers %s\n",
                         qPrintable(key), place.x(), place.y(), qPrintable(table.hitTest(marker)));
            return QImage();
        }
        const QPointF centre = f.at(marker.x(), marker.y());
        ArtKit::paintGlossyMark(drawing.painter(), centre, radius, QColor(236, 74, 28));
    }
    return drawing.finish();
}

// One half of the two-way switch above the neck.
QImage paintDualButton(bool left, bool checked)
{
    const QSize size(192, 64);
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();
    const QRectF r(1, 1, size.width() - 1, size.height() - 2);
    const double radius = 18;
    QPainterPath rounded;
    rounded.addRoundedRect(left ? r.adjusted(0, 0, radius * 2, 0) : r.adjusted(-radius * 2, 0, -1, 0), radius, radius);
    QPainterPath clip;
    clip.addRect(left ? QRectF(0, 0, size.width(), size.height()) : QRectF(0, 0, size.width() - 1, size.height()));
    const QPainterPath shape = rounded.intersected(clip);
    ArtKit::paintButton(painter, shape, checked ? ArtKit::Face::Selected : ArtKit::Face::Normal, false);
    // The seam between the halves.
    painter.setPen(QPen(QColor(0, 0, 0, 160), 2));
    const double seam = left ? size.width() - 1 : 1;
    painter.drawLine(QPointF(seam, 2), QPointF(seam, size.height() - 2));
    return drawing.finish();
}

// ---- The pictures left and right of the staff: the bass upright ---------

QImage spotlitBackdrop(const QSize& size, const QPointF& light, quint32 seed)
{
    const double radius = std::hypot(size.width(), size.height()) * 0.6;
    QImage image = ArtKit::texture(size, [&](int px, int py) {
        const double d = std::hypot(px - light.x(), (py - light.y()) * 0.8) / radius;
        const float cloth = ArtKit::fractalNoise(px * 0.015f, py * 0.015f, 3, seed);
        const int v = int(10 + 46 * (1 - smoothStep(d)) + cloth * 8);
        return qRgb(v, v, v + 3);
    });
    ArtKit::addGrain(image, 0.02f, seed + 1);
    return image;
}

// Upright wood texture (grain running down the picture).
QImage uprightWood(const QSize& size, const QColor& deep, const QColor& pale, quint32 seed, float streaks)
{
    return ArtKit::texture(size, [&](int px, int py) {
        const float warp = ArtKit::fractalNoise(px * 0.02f, py * 0.004f, 3, seed) * 5.0f;
        const float t = ArtKit::fractalNoise(px * streaks, py * 0.01f + warp, 4, seed + 5);
        const float ring = 0.5f + 0.5f * std::sin(px * 0.9f * streaks * 10 + warp * 3.0f);
        return ArtKit::mix(deep, pale, qBound(0.0f, t * 0.85f + ring * 0.25f, 1.0f)).rgb();
    });
}

void paintUprightString(QPainter& painter, double x0, double y0, double x1, double y1, double thickness)
{
    paintString(painter, QPointF(x0, y0), QPointF(x1, y1), thickness, true);
}

// A nickel fret wire across the upright neck from `left` to `right`.
void paintUprightFret(QPainter& painter, double left, double right, double y)
{
    QLinearGradient wire(QPointF(0, y - 4), QPointF(0, y + 4));
    wire.setColorAt(0.0, QColor(70, 70, 72));
    wire.setColorAt(0.35, QColor(246, 246, 244));
    wire.setColorAt(1.0, QColor(60, 60, 62));
    painter.fillRect(QRectF(left, y - 4, right - left, 8), wire);
}

void paintTuner(QPainter& painter, const QPointF& post, bool keyLeft)
{
    // The key: a chrome "ear" outside the headstock.
    const double dir = keyLeft ? -1 : 1;
    const QPointF keyCentre = post + QPointF(dir * 150, 0);
    QPainterPath shaft;
    shaft.addRoundedRect(QRectF(qMin(post.x(), keyCentre.x()), post.y() - 9, std::abs(keyCentre.x() - post.x()), 18), 6,
                         6);
    QLinearGradient chrome(QPointF(0, post.y() - 9), QPointF(0, post.y() + 9));
    chrome.setColorAt(0.0, QColor(90, 92, 96));
    chrome.setColorAt(0.3, QColor(246, 248, 250));
    chrome.setColorAt(0.6, QColor(150, 154, 160));
    chrome.setColorAt(1.0, QColor(60, 62, 66));
    ArtKit::paintSoftShadow(painter, shaft, QPointF(4, 6), 6, 140);
    painter.fillPath(shaft, chrome);

    QPainterPath ear;
    ear.addEllipse(keyCentre, 34, 44);
    ArtKit::paintSoftShadow(painter, ear, QPointF(5, 8), 8, 160);
    QRadialGradient shine(keyCentre - QPointF(10, 14), 60);
    shine.setColorAt(0.0, QColor(255, 255, 255));
    shine.setColorAt(0.35, QColor(196, 200, 206));
    shine.setColorAt(0.8, QColor(96, 100, 108));
    shine.setColorAt(1.0, QColor(50, 52, 56));
    painter.fillPath(ear, shine);
    painter.setPen(QPen(QColor(30, 30, 34), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ear);

    // Gear housing at the edge of the headstock.
    QPainterPath housing;
    housing.addRoundedRect(QRectF(post.x() + dir * 60 - 22, post.y() - 26, 44, 52), 8, 8);
    ArtKit::paintSoftShadow(painter, housing, QPointF(4, 6), 6, 150);
    painter.fillPath(housing, chrome);
    painter.setPen(QPen(QColor(40, 40, 44), 1.5));
    painter.drawPath(housing);

    // The post with the string wound round it.
    QRadialGradient postShine(post - QPointF(4, 4), 18);
    postShine.setColorAt(0.0, QColor(250, 250, 252));
    postShine.setColorAt(0.6, QColor(150, 152, 158));
    postShine.setColorAt(1.0, QColor(56, 58, 62));
    const QPainterPath bushing = ArtKit::circle(post, 19);
    ArtKit::paintSoftShadow(painter, bushing, QPointF(3, 4), 4, 150);
    painter.fillPath(bushing, postShine);
    painter.setPen(QPen(QColor(40, 40, 40, 180), 2.5));
    for (int i = 0; i < 4; ++i)
        painter.drawEllipse(post, 12.0 - i * 2.2, 12.0 - i * 2.2);
}

QImage paintBassLeft()
{
    const QSize size(600, 1033);
    QImage image = spotlitBackdrop(size, QPointF(300, 420), 71);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Neck from the bottom edge up to the nut, then the headstock.
    const double neckLeft = 235, neckRight = 365, nutY = 850;
    QPainterPath head;
    head.moveTo(neckLeft, nutY + 4);
    head.cubicTo(neckLeft - 10, 760, 150, 720, 150, 560);
    head.cubicTo(150, 360, 170, 210, 205, 120);
    head.cubicTo(230, 60, 370, 60, 395, 120);
    head.cubicTo(430, 210, 450, 360, 450, 560);
    head.cubicTo(450, 720, neckRight + 10, 760, neckRight, nutY + 4);
    head.closeSubpath();
    ArtKit::paintSoftShadow(painter, head, QPointF(10, 16), 18, 190);
    painter.fillPath(head, QBrush(uprightWood(size, QColor(156, 102, 50), QColor(228, 184, 120), 33, 0.04f)));
    QLinearGradient round(QPointF(150, 0), QPointF(450, 0));
    round.setColorAt(0.0, QColor(0, 0, 0, 120));
    round.setColorAt(0.3, QColor(255, 240, 210, 40));
    round.setColorAt(0.55, QColor(0, 0, 0, 0));
    round.setColorAt(1.0, QColor(0, 0, 0, 130));
    painter.fillPath(head, round);
    painter.setPen(QPen(QColor(40, 22, 10, 160), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(head);

    // Fretboard below the nut with its first frets.
    QPainterPath board;
    board.addRect(QRectF(neckLeft, nutY, neckRight - neckLeft, size.height() - nutY + 5));
    ArtKit::paintSoftShadow(painter, board, QPointF(8, 0), 12, 160);
    painter.fillPath(board, QBrush(uprightWood(size, QColor(32, 17, 10), QColor(96, 54, 32), 45, 0.08f)));
    for (double y : {945.0, 1030.0})
        paintUprightFret(painter, neckLeft, neckRight, y);
    QLinearGradient bone(QPointF(0, nutY - 8), QPointF(0, nutY + 8));
    bone.setColorAt(0.0, QColor(190, 178, 152));
    bone.setColorAt(0.4, QColor(250, 244, 228));
    bone.setColorAt(1.0, QColor(160, 148, 122));
    QPainterPath nut;
    nut.addRoundedRect(QRectF(neckLeft - 2, nutY - 8, neckRight - neckLeft + 4, 16), 5, 5);
    painter.fillPath(nut, bone);

    // Four tuners, two a side, and the strings from the nut to their posts.
    const QPointF posts[4] = {QPointF(215, 640), QPointF(232, 400), QPointF(368, 400), QPointF(385, 640)};
    for (int i = 0; i < 4; ++i)
        paintTuner(painter, posts[i], i < 2);
    const double nutX[4] = {252, 286, 314, 348};
    const double gauge[4] = {9, 8, 7, 6};
    for (int i = 0; i < 4; ++i) {
        paintUprightString(painter, nutX[i], size.height() + 10, nutX[i], nutY, gauge[i]);
        paintUprightString(painter, nutX[i], nutY, posts[i].x() + (i < 2 ? 8 : -8), posts[i].y(), gauge[i]);
    }
    painter.end();
    ArtKit::addVignette(image, 0.45f);
    return image;
}

QImage paintBassRight()
{
    const QSize size(600, 1033);
    QImage image = spotlitBackdrop(size, QPointF(300, 560), 83);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // The body standing upright, neck leaving at the top.
    QPainterPath body;
    body.moveTo(300, 150);
    body.cubicTo(340, 150, 360, 110, 390, 60);
    body.cubicTo(420, 10, 500, 0, 520, 80);
    body.cubicTo(545, 180, 470, 300, 500, 420);
    body.cubicTo(540, 560, 620, 640, 600, 820);
    body.cubicTo(580, 1000, 430, 1070, 300, 1070);
    body.cubicTo(170, 1070, 20, 1000, 0, 820);
    body.cubicTo(-20, 640, 60, 560, 100, 420);
    body.cubicTo(120, 320, 40, 260, 60, 170);
    body.cubicTo(75, 100, 150, 90, 190, 150);
    body.cubicTo(220, 190, 260, 150, 300, 150);
    body.closeSubpath();
    ArtKit::paintSoftShadow(painter, body, QPointF(12, 18), 22, 200);
    const Frame unit{1.0, 1.0};
    painter.fillPath(body, QBrush(bodyTexture(size, unit, QPointF(300, 640), 150, 430)));
    painter.setPen(QPen(QColor(255, 230, 190, 70), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(body.translated(-3, -3));
    painter.setPen(QPen(QColor(0, 0, 0, 150), 6));
    painter.drawPath(body);

    // Neck and the end of the fretboard.
    const double neckLeft = 245, neckRight = 355;
    QPainterPath neckPath;
    neckPath.addRect(QRectF(neckLeft, -5, neckRight - neckLeft, 235));
    ArtKit::paintSoftShadow(painter, neckPath, QPointF(6, 8), 10, 150);
    painter.fillPath(neckPath, QBrush(uprightWood(size, QColor(156, 102, 50), QColor(228, 184, 120), 35, 0.04f)));
    QPainterPath fretboard;
    fretboard.addRect(QRectF(neckLeft + 3, -5, neckRight - neckLeft - 6, 185));
    painter.fillPath(fretboard, QBrush(uprightWood(size, QColor(32, 17, 10), QColor(96, 54, 32), 47, 0.08f)));
    for (double y : {40.0, 112.0})
        paintUprightFret(painter, neckLeft + 3, neckRight - 3, y);

    // Pickguard.
    QPainterPath guard;
    guard.moveTo(200, 230);
    guard.cubicTo(160, 300, 150, 420, 200, 520);
    guard.cubicTo(240, 600, 230, 700, 170, 760);
    guard.cubicTo(150, 800, 190, 830, 240, 800);
    guard.lineTo(420, 700);
    guard.cubicTo(470, 660, 460, 560, 430, 500);
    guard.cubicTo(400, 420, 440, 300, 400, 230);
    guard.closeSubpath();
    ArtKit::paintSoftShadow(painter, guard, QPointF(3, 5), 5, 150);
    QLinearGradient tortoise(QPointF(150, 230), QPointF(470, 800));
    tortoise.setColorAt(0.0, QColor(30, 30, 32));
    tortoise.setColorAt(0.5, QColor(18, 18, 20));
    tortoise.setColorAt(1.0, QColor(36, 36, 38));
    painter.fillPath(guard, tortoise);
    painter.setPen(QPen(QColor(235, 235, 230), 3));
    painter.drawPath(guard);

    // Two pickups with pole pieces.
    auto pickup = [&](const QRectF& r) {
        QPainterPath p;
        p.addRoundedRect(r, 10, 10);
        ArtKit::paintSoftShadow(painter, p, QPointF(3, 5), 5, 170);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0.0, QColor(58, 58, 60));
        g.setColorAt(0.4, QColor(24, 24, 26));
        g.setColorAt(1.0, QColor(10, 10, 12));
        painter.fillPath(p, g);
        for (int i = 0; i < 4; ++i) {
            for (double dx : {-6.0, 6.0}) {
                const QPointF c(266 + i * 23 + dx * 0.0 + (dx > 0 ? 3 : -3), r.center().y() + dx * 0.9);
                QRadialGradient pole(c - QPointF(1.5, 1.5), 6);
                pole.setColorAt(0.0, QColor(250, 250, 250));
                pole.setColorAt(1.0, QColor(110, 110, 116));
                painter.setPen(Qt::NoPen);
                painter.setBrush(pole);
                painter.drawEllipse(c, 5.5, 5.5);
            }
        }
    };
    pickup(QRectF(232, 380, 136, 52));
    pickup(QRectF(232, 560, 136, 52));

    // Bridge with four saddles.
    QPainterPath plate;
    plate.addRoundedRect(QRectF(215, 820, 170, 110), 10, 10);
    ArtKit::paintSoftShadow(painter, plate, QPointF(4, 6), 6, 170);
    QLinearGradient chrome(QPointF(215, 0), QPointF(385, 0));
    chrome.setColorAt(0.0, QColor(90, 92, 96));
    chrome.setColorAt(0.3, QColor(240, 242, 246));
    chrome.setColorAt(0.6, QColor(160, 164, 170));
    chrome.setColorAt(1.0, QColor(70, 72, 76));
    painter.fillPath(plate, chrome);
    for (int i = 0; i < 4; ++i) {
        QPainterPath saddle;
        saddle.addRoundedRect(QRectF(262 + i * 23 - 9, 838 + (i % 2) * 6, 18, 40), 4, 4);
        QLinearGradient g(QPointF(262 + i * 23 - 9, 0), QPointF(262 + i * 23 + 9, 0));
        g.setColorAt(0.0, QColor(80, 82, 86));
        g.setColorAt(0.4, QColor(250, 250, 252));
        g.setColorAt(1.0, QColor(90, 92, 96));
        painter.fillPath(saddle, g);
        painter.setPen(QPen(QColor(40, 40, 44), 1));
        painter.drawPath(saddle);
    }

    // Control knobs.
    for (const QPointF& c : {QPointF(470, 760), QPointF(500, 840), QPointF(520, 920)}) {
        const QPainterPath knob = ArtKit::circle(c, 24);
        ArtKit::paintSoftShadow(painter, knob, QPointF(4, 6), 6, 170);
        QRadialGradient g(c - QPointF(7, 8), 34);
        g.setColorAt(0.0, QColor(255, 255, 255));
        g.setColorAt(0.4, QColor(190, 194, 200));
        g.setColorAt(1.0, QColor(60, 62, 66));
        painter.fillPath(knob, g);
        painter.setPen(QPen(QColor(50, 50, 54, 160), 1.2));
        for (int i = 0; i < 24; ++i) {
            const double a = i * M_PI / 12;
            painter.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 19, c + QPointF(std::cos(a), std::sin(a)) * 23.5);
        }
    }

    // Strings from the top edge to the saddles.
    const double gauge[4] = {9, 8, 7, 6};
    for (int i = 0; i < 4; ++i) {
        const double x = 262 + i * 23;
        paintUprightString(painter, x + (i - 1.5) * 6, -10, x, 860 + (i % 2) * 6, gauge[i]);
    }
    painter.end();
    ArtKit::addVignette(image, 0.45f);
    return image;
}

} // namespace

BC_ART_FAMILY(BoardArt)
{
    const QZMusic::Instrument& record = QZMusic::Instrument::get(QZMusic::Instrument::Bass);
    const FretboardTable& bass = *record.fretboard;
    const QString instrument = record.name;

    registry.add(
        instrument + "_0@2x.jpg", [&bass] { return paintNeckPicture(bass); }, Artgen::Destination::Compiled, 88);
    for (const QString& key : bass.noteKeys) {
        registry.add(instrument + "_" + key + "@2x.png", [&bass, key] { return paintNoteMarks(bass, key, 1.0); });
        registry.add(instrument + "_" + key + ".png", [&bass, key] { return paintNoteMarks(bass, key, 0.5); });
    }

    registry.add(record.leftPicture.mid(2), [] { return paintBassLeft(); });
    registry.add(record.rightPicture.mid(2), [] { return paintBassRight(); });

    for (bool left : {true, false}) {
        const QString name = left ? "DualButtonLeft" : "DualButtonRight";
        registry.add(name + ".png", [left] { return paintDualButton(left, false); });
        registry.add(name + "_checked.png", [left] { return paintDualButton(left, true); });
    }
}
