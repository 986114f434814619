#pragma once

#include "QZMusicCore/instruments/FretboardTable.h"

#include <QColor>
#include <QImage>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <limits>

namespace BcTest {

// Finds where a board picture paints its strings and its nut, looking at
// the pixels alone; the table only says roughly where to look. All places
// are in reference units (800 x 194 over the whole picture).
class PaintedStrings
{
public:
    PaintedStrings(const QImage& picture, const QZMusic::FretboardTable& table)
        : m_picture(picture.convertToFormat(QImage::Format_RGB32))
        , m_grey(steel(m_picture))
        , m_table(table)
        , m_sx(double(picture.width()) / QZMusic::FretboardTable::referenceSize().width())
        , m_sy(double(picture.height()) / QZMusic::FretboardTable::referenceSize().height())
    {
        for (int string = 0; string < table.stringCount(); ++string) {
            QVector<QPoint> points;
            for (const QZMusic::FretboardHitPoints& row : table.stringHitRows(string))
                points += row.points;
            std::sort(points.begin(), points.end(), [](const QPoint& a, const QPoint& b) { return a.x() < b.x(); });
            m_rows.append(points);
        }
    }

    static double none() { return std::numeric_limits<double>::quiet_NaN(); }

    // The middle of a string's click rows at x: its own hit boxes' centres
    // joined by straight lines, level beyond the first and the last.
    double rowCentre(int string, double x) const
    {
        const QVector<QPoint>& points = m_rows.at(string);
        if (points.isEmpty())
            return none();
        if (x <= points.first().x())
            return points.first().y();
        for (int i = 1; i < points.size(); ++i) {
            const QPoint a = points.at(i - 1), b = points.at(i);
            if (x <= b.x())
                return b.x() == a.x() ? b.y() : a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
        }
        return points.last().y();
    }

    // Where to look for a string at x: half way to the rows of the strings
    // beside it, and no further than 8 units from its own rows' middle.
    void lane(int string, double x, double* top, double* bottom) const
    {
        const double centre = rowCentre(string, x);
        *top = centre - 8;
        *bottom = centre + 8;
        for (int other = 0; other < m_table.stringCount(); ++other) {
            const double y = rowCentre(other, x);
            if (other == string || std::isnan(y) || y == centre)
                continue;
            if (y < centre)
                *top = std::max(*top, (y + centre) / 2);
            else
                *bottom = std::min(*bottom, (y + centre) / 2);
        }
    }

    // The middle of the most string-like thin line across column x within
    // [top, bottom]: a row lighter and greyer than the rows a few pixels
    // above and below it, measured where it stands out at least half as
    // much as at its peak.
    // With a spread, the line must also run level through the columns that
    // far left and right (the middle of the three counts), so a curve or a
    // spot does not pass for a string.
    double lineY(double x, double top, double bottom, double spread = 6) const
    {
        // Over a pale drum head a string shows as a dark line instead.
        const double bright = ridgeY(x, top, bottom, spread, false);
        return std::isnan(bright) ? ridgeY(x, top, bottom, spread, true) : bright;
    }

    // The middle of the strongest level ridge (or valley, when `dark`)
    // across column x within [top, bottom].
    double ridgeY(double x, double top, double bottom, double spread, bool dark) const
    {
        const int y0 = qMax(1, int(std::ceil(top * m_sy)));
        const int y1 = qMin(m_grey.height() - 2, int(bottom * m_sy));
        auto columnOf = [&](double at) { return qBound(1, int(at * m_sx), m_grey.width() - 2); };
        auto light = [&](int px, int y) {
            y = qBound(0, y, m_grey.height() - 1);
            const uchar* row = m_grey.constScanLine(y);
            const double value = (double(row[px - 1]) + row[px] + row[px + 1]) / 3;
            return dark ? 255 - value : value;
        };
        auto rise = [&](int px, int y) {
            const double here = light(px, y);
            double best = 0;
            for (int d : {3, 5, 8})
                best = std::max(best, here - std::max(light(px, y - d), light(px, y + d)));
            return best;
        };
        const int px = columnOf(x);
        const int left = columnOf(x - spread), right = columnOf(x + spread);
        int best = -1;
        double bestRise = 0;
        for (int y = y0; y <= y1; ++y) {
            if (light(px, y) < light(px, y - 1) || light(px, y) < light(px, y + 1))
                continue;
            double score = rise(px, y);
            if (spread > 0) {
                auto near = [&](int column) {
                    return std::max({rise(column, y - 1), rise(column, y), rise(column, y + 1)});
                };
                double three[3] = {score, near(left), near(right)};
                std::sort(three, three + 3);
                score = three[1];
            }
            if (score > bestRise) {
                bestRise = score;
                best = y;
            }
        }
        if (best < 0 || bestRise < 12)
            return none();
        const double peakRise = rise(px, best);
        const double half = light(px, best) - peakRise / 2;
        int first = best, last = best;
        while (first - 1 >= y0 && light(px, first - 1) >= half)
            --first;
        while (last + 1 <= y1 && light(px, last + 1) >= half)
            ++last;
        return ((first + last) / 2.0 + 0.5) / m_sy;
    }

    // Where a short string (the banjo's fifth) begins: the first column,
    // from a box's width before its first box, where a line shows within
    // its rows.
    double stringStart(int string) const
    {
        const QVector<QPoint>& points = m_rows.at(string);
        if (points.isEmpty())
            return none();
        for (double x = points.first().x() - 32; x < points.first().x() + 64; x += 1 / m_sx) {
            const double centre = rowCentre(string, x);
            if (!std::isnan(lineY(x, centre - 5, centre + 5, 0))
                && !std::isnan(lineY(x + 2, centre - 5, centre + 5, 0)))
                return x;
        }
        return none();
    }

    // The painted string's y at x, or NaN where no line shows.
    double stringY(int string, double x) const
    {
        double top = 0, bottom = 0;
        lane(string, x, &top, &bottom);
        return lineY(x, top, bottom);
    }

    // The middle of the nut: the first column from the left that is pale
    // grey between every two neighbouring strings (bone there, wood
    // elsewhere), to the last one next to it that is.
    double nutX() const
    {
        auto light = [&](int px) {
            const double x = px / m_sx;
            for (int s = 0; s + 1 < m_table.stringCount(); ++s) {
                for (int other = 0; other < m_table.stringCount(); ++other) {
                    const double a = rowCentre(s, x), b = rowCentre(other, x);
                    if (other == s || std::isnan(a) || std::isnan(b) || b <= a || !adjacent(s, other, x))
                        continue;
                    const QRgb c = m_picture.pixel(px, qBound(0, int((a + b) / 2 * m_sy), m_picture.height() - 1));
                    const int high = std::max({qRed(c), qGreen(c), qBlue(c)});
                    const int low = std::min({qRed(c), qGreen(c), qBlue(c)});
                    // Bone is pale and nearly grey; wood is coloured.
                    if (qGray(c) < 120 || high - low > 40)
                        return false;
                }
            }
            return true;
        };
        for (int px = 0; px < m_picture.width() / 2; ++px) {
            if (!light(px))
                continue;
            int end = px;
            while (end + 1 < m_picture.width() && light(end + 1))
                ++end;
            return ((px + end) / 2.0 + 0.5) / m_sx;
        }
        return none();
    }

private:
    // How much a pixel looks like string: its lightness less its colour, so
    // grey metal and nylon stand out from pale wood as well as dark.
    static QImage steel(const QImage& picture)
    {
        QImage result(picture.size(), QImage::Format_Grayscale8);
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            uchar* out = result.scanLine(y);
            // Spelled out: unoptimised, as tests are built, the list forms
            // of std::max and std::min cost most of a board's check.
            for (int x = 0; x < picture.width(); ++x) {
                const int r = qRed(in[x]), g = qGreen(in[x]), b = qBlue(in[x]);
                const int high = r > g ? (r > b ? r : b) : (g > b ? g : b);
                const int low = r < g ? (r < b ? r : b) : (g < b ? g : b);
                const int value = qGray(r, g, b) - (high - low);
                out[x] = uchar(value < 0 ? 0 : value > 255 ? 255 : value);
            }
        }
        return result;
    }

    // Whether no string runs between the rows of `string` and of `lower`,
    // the one lower in the picture, at x.
    bool adjacent(int string, int lower, double x) const
    {
        const double a = rowCentre(string, x), b = rowCentre(lower, x);
        for (int s = 0; s < m_table.stringCount(); ++s) {
            const double y = rowCentre(s, x);
            if (s != string && s != lower && y > a && y < b)
                return false;
        }
        return true;
    }

    QImage m_picture;
    QImage m_grey;
    const QZMusic::FretboardTable& m_table;
    QVector<QVector<QPoint>> m_rows; // each string's hit points, left to right
    double m_sx;
    double m_sy;
};

} // namespace BcTest
