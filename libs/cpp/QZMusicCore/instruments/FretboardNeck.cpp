#include "QZMusicCore/instruments/FretboardNeck.h"

#include <QtGlobal>

#include <cmath>

namespace QZMusic {

FretboardNeck::FretboardNeck(const FretboardTable& table)
    : m_table(&table)
{
    QVector<double> x;
    for (int p = 0; p < table.maxPositionCount(); ++p)
        x.append(table.positionX(p));
    if (x.isEmpty())
        x.append(0);
    if (look().frets > 0 && x.size() > 1) {
        fitFrets(x);
        m_boardEnd = m_fretX.last() + 3.5;
    } else {
        m_fretX.append(x.first() - 22);
        m_boardEnd = x.last() + 62;
    }

    placeNut();
    for (int s = 0; s < table.stringCount(); ++s)
        m_starts.append(findStringStart(s));
    for (int s = 0; s < table.stringCount(); ++s)
        fitString(s);
    for (int s = 0; s < table.stringCount(); ++s) {
        if (stringY(s, 400) < stringY(m_topString, 400))
            m_topString = s;
        if (stringY(s, 400) > stringY(m_bottomString, 400))
            m_bottomString = s;
    }
    m_lowestOpen = m_highestOpen = table.openNotes.value(0);
    for (int open : table.openNotes) {
        m_lowestOpen = qMin(m_lowestOpen, open);
        m_highestOpen = qMax(m_highestOpen, open);
    }
    m_borders = stopBorders();
}

// Fret wires at their true spacing: fret k lies L (1 - 2^(-k/12)) past the
// nut, so every space is 2^(-1/12) of the one before. The nut and the scale
// length L are fitted (least squares) so that the positions' markers stand
// in the middles of their spaces. A table whose markers do not follow that
// rule (a marker would fall on or past a wire) keeps its frets half way
// between neighbouring positions instead.
void FretboardNeck::fitFrets(const QVector<double>& x)
{
    const int spaces = qMin(look().frets, x.size() - 1);
    const double ratio = std::pow(2.0, -1.0 / 12.0);
    double sg = 0, sx = 0, sgg = 0, sgx = 0;
    for (int p = 1; p <= spaces; ++p) {
        // Middle of space p: nut + L * g.
        const double g = 1 - std::pow(ratio, p - 1) * (1 + ratio) / 2;
        sg += g;
        sx += x.at(p);
        sgg += g * g;
        sgx += g * x.at(p);
    }
    const double scale = spaces > 1 ? (spaces * sgx - sg * sx) / (spaces * sgg - sg * sg) : 0;
    const double nut = spaces > 0 ? (sx - scale * sg) / spaces : 0;
    QVector<double> wires;
    for (int k = 0; k <= spaces; ++k)
        wires.append(nut + scale * (1 - std::pow(ratio, k)));

    if (scale > 0 && markersBetween(wires)) {
        m_fretX = wires;
        return;
    }
    m_fretX.append((x.at(0) + x.at(1)) / 2.0); // the nut
    for (int k = 1; k <= spaces; ++k) {
        if (k + 1 < x.size())
            m_fretX.append((x.at(k) + x.at(k + 1)) / 2.0);
        else
            m_fretX.append(x.at(k) + (x.at(k) - m_fretX.last()));
    }
}

// The nut where a click on any string at it names the open string: the
// whole nut inside every string's box of its open note. A nut fitted
// outside them moves in, and the wires follow at their true spacing from
// there when the markers still stand in their spaces.
void FretboardNeck::placeNut()
{
    const FretboardTable& table = *m_table;
    double low = -1e9;
    double high = 1e9;
    for (int s = 0; s < table.stringCount(); ++s) {
        if (table.firstOwnPosition(s) != 0 || !table.hasPosition(s, 0))
            continue;
        const QPoint open = table.markerPoint(s, 0);
        for (const FretboardHitPoints& row : table.stringHitRows(s)) {
            if (row.hitName != table.hitNameAt(s, 0))
                continue;
            for (const QPoint& point : row.points) {
                if (qAbs(point.x() - open.x()) > kBoxHalfWidth)
                    continue; // the open note's boxes on the body
                low = qMax(low, point.x() - kBoxHalfWidth + kNutHalfWidth + kInside);
                high = qMin(high, point.x() + kBoxHalfWidth - kNutHalfWidth - kInside);
            }
        }
    }
    const double fitted = m_fretX.first();
    if (low > high || (fitted >= low && fitted <= high))
        return;
    const double nutX = qBound(low, fitted, high);
    m_fretX[0] = nutX;
    if (look().frets <= 0)
        return;

    // The scale length that centres the markers in their spaces with the
    // nut held.
    const double ratio = std::pow(2.0, -1.0 / 12.0);
    const int spaces = m_fretX.size() - 1;
    double sgx = 0, sgg = 0;
    for (int p = 1; p <= spaces && p < table.maxPositionCount(); ++p) {
        const double g = 1 - std::pow(ratio, p - 1) * (1 + ratio) / 2;
        sgx += g * (table.positionX(p) - nutX);
        sgg += g * g;
    }
    QVector<double> wires;
    const double scale = sgg > 0 ? sgx / sgg : 0;
    for (int k = 0; k <= spaces; ++k)
        wires.append(nutX + scale * (1 - std::pow(ratio, k)));
    if (scale > 0 && markersBetween(wires))
        m_fretX = wires;
    m_boardEnd = m_fretX.last() + 3.5;
}

// A string is a straight line kept as far inside the rows of its own hit
// boxes as a line can lie: over each box's width, the line with the largest
// distance to the nearest top or bottom edge.
void FretboardNeck::fitString(int s)
{
    struct Limit
    {
        double x, low, high;
    };
    QVector<Limit> limits;
    const double start = stringStart(s);
    for (const FretboardHitPoints& row : m_table->stringHitRows(s)) {
        for (const QPoint& point : row.points) {
            const double right = point.x() + kBoxHalfWidth;
            if (right <= start)
                continue;
            const double left = qMax(start, point.x() - kBoxHalfWidth);
            for (double x : {left, right})
                limits.append({x, point.y() - kBoxHalfHeight, point.y() + kBoxHalfHeight});
        }
    }
    if (limits.isEmpty()) {
        m_slopes.append(0);
        m_intercepts.append(97);
        return;
    }
    // Half the room left between the line and the rows' edges at one slope,
    // and the intercept that centres it: concave in the slope, so a ternary
    // search finds the best.
    auto room = [&](double slope, double* intercept) {
        double top = -1e9, bottom = 1e9;
        for (const Limit& limit : qAsConst(limits)) {
            top = qMax(top, limit.low - slope * limit.x);
            bottom = qMin(bottom, limit.high - slope * limit.x);
        }
        if (intercept)
            *intercept = (top + bottom) / 2;
        return (bottom - top) / 2;
    };
    double lo = -0.5, hi = 0.5;
    for (int i = 0; i < 200; ++i) {
        const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        if (room(a, nullptr) < room(b, nullptr))
            lo = a;
        else
            hi = b;
    }
    double intercept = 0;
    const double slope = (lo + hi) / 2;
    room(slope, &intercept);
    m_slopes.append(slope);
    m_intercepts.append(intercept);
}

// Whether every marker lies clear of the wires: the open ones before the
// nut, fretted ones inside their own space.
bool FretboardNeck::markersBetween(const QVector<double>& wires) const
{
    const double clearance = 2.0;
    for (int s = 0; s < m_table->stringCount(); ++s) {
        for (int p = 0; p < m_table->positionCount(s) && p < wires.size(); ++p) {
            const double mx = m_table->markerPoint(s, p).x();
            const bool clear = p == 0 ? mx < wires.at(0) - clearance
                                      : mx > wires.at(p - 1) + clearance && mx < wires.at(p) - clearance;
            if (!clear)
                return false;
        }
    }
    return true;
}

double FretboardNeck::findStringStart(int s) const
{
    const int first = firstPosition(s);
    if (first <= 0 || first >= m_fretX.size())
        return -5;
    // At its fret, but no further right than the box of its open note
    // reaches: a click where it begins names it.
    double start = m_fretX.at(first) - 4;
    const QPoint open = m_table->markerPoint(s, first);
    for (const FretboardHitPoints& row : m_table->stringHitRows(s)) {
        for (const QPoint& point : row.points) {
            if (row.hitName == m_table->hitNameAt(s, first) && qAbs(point.x() - open.x()) <= kBoxHalfWidth)
                start = qMin(start, point.x() + kBoxHalfWidth - kNutHalfWidth - kInside);
        }
    }
    return start;
}

double FretboardNeck::thickness(int s) const
{
    const double t = m_highestOpen > m_lowestOpen
                         ? double(m_table->openNotes.at(s) - m_lowestOpen) / (m_highestOpen - m_lowestOpen)
                         : 0.5;
    return look().thickString - (look().thickString - look().thinString) * t;
}

double FretboardNeck::margin(double x) const
{
    return 7.5 + 2.5 * qBound(0.0, (x - nut()) / (m_boardEnd - nut()), 1.0);
}

double FretboardNeck::across(double fraction, double x) const
{
    return stringY(m_bottomString, x) + (stringY(m_topString, x) - stringY(m_bottomString, x)) * fraction;
}

QVector<double> FretboardNeck::stopBorders() const
{
    QVector<double> borders;
    if (look().frets > 0) {
        // The whole nut sounds the open string; a wire divides its two
        // spaces down its middle.
        borders.append(nut() + kNutHalfWidth);
        for (int k = 1; k < m_fretX.size(); ++k)
            borders.append(m_fretX.at(k));
        return borders;
    }
    // Without frets a finger sounds the position nearest to it, the last
    // one up to the end of the fingerboard.
    const int count = m_table->maxPositionCount();
    for (int p = 0; p + 1 < count; ++p)
        borders.append((m_table->positionX(p) + m_table->positionX(p + 1)) / 2);
    borders.append(m_boardEnd);
    return borders;
}

double FretboardNeck::lastStop() const
{
    return m_borders.isEmpty() ? nut() : m_borders.last();
}

int FretboardNeck::positionAt(int s, double x) const
{
    if (s < 0 || s >= m_table->stringCount() || x < stringStart(s))
        return -1;
    for (int k = firstPosition(s); k < m_borders.size(); ++k) {
        if (x <= m_borders.at(k))
            return m_table->hasPosition(s, k) ? k : -1;
    }
    return -1;
}

int FretboardNeck::stringAt(const QPointF& reference, double slack) const
{
    int best = -1;
    double bestDistance = 0;
    for (int s = 0; s < m_table->stringCount(); ++s) {
        if (reference.x() < stringStart(s) || reference.x() > lastStop())
            continue;
        const double distance = std::abs(reference.y() - stringY(s, reference.x()));
        if (distance > thickness(s) / 2 + pairOffset(s) + slack)
            continue;
        if (best < 0 || distance < bestDistance) {
            best = s;
            bestDistance = distance;
        }
    }
    return best;
}

QString FretboardNeck::noteOnString(const QPointF& reference, double slack) const
{
    const int s = stringAt(reference, slack);
    const int position = positionAt(s, reference.x());
    return position < 0 ? QString() : m_table->hitNameAt(s, position);
}

} // namespace QZMusic
