#pragma once

#include "QZMusicCore/instruments/FretboardTable.h"

#include <QPointF>
#include <QString>
#include <QVector>

namespace QZMusic {

// Where a fretboard's nut, frets and strings lie on the reference board,
// derived from its table: frets at their true spacing around the positions
// (a fingerboard without frets begins a little before its open strings),
// each string a straight line fitted through its hit boxes, edges a little
// outside the outer strings. The artwork paints the neck from it and the
// board answers a click on a string from it, so what the picture shows
// between two frets is what the click names.
class FretboardNeck
{
public:
    explicit FretboardNeck(const FretboardTable& table);

    // The hit box around a point, as continuous reference units: 32 wide
    // from 16 left of it, 10 high from 5 above it.
    static constexpr double kBoxHalfWidth = 16;
    static constexpr double kBoxHalfHeight = 5;
    static constexpr double kNutHalfWidth = 2;
    static constexpr double kInside = 0.5;

    const FretboardTable& table() const { return *m_table; }
    const FretboardLook& look() const { return m_table->look; }

    // [0] the nut, [k] fret k.
    const QVector<double>& fretX() const { return m_fretX; }
    // Where the fingerboard ends.
    double boardEnd() const { return m_boardEnd; }
    double nut() const { return m_fretX.first(); }

    // The short string (the banjo's fifth) begins at its fret; the others
    // run in from the left edge.
    int firstPosition(int s) const { return m_table->firstOwnPosition(s); }
    double stringStart(int s) const { return m_starts.at(s); }
    double stringY(int s, double x) const { return m_intercepts.at(s) + m_slopes.at(s) * x; }
    // The lowest string thickest; a course of two strings is drawn
    // `pairOffset` above and below its line.
    double thickness(int s) const;
    double pairOffset(int s) const { return look().pairedStrings ? thickness(s) * 0.95 : 0; }
    bool wound(int s) const { return m_table->openNotes.at(s) < look().woundBelow; }
    int bottomString() const { return m_bottomString; }

    double margin(double x) const;
    double topEdge(double x) const { return stringY(m_topString, x) - margin(x); }
    double bottomEdge(double x) const { return stringY(m_bottomString, x) + margin(x); }
    double centre(double x) const { return (topEdge(x) + bottomEdge(x)) / 2; }
    // Between the outer strings: 0 at the bottom string, 1 at the top one.
    double across(double fraction, double x) const;

    // The right end of the stretch of a string where a finger stops it: the
    // last fret, or on a fingerboard without frets its end.
    double lastStop() const;
    // The position a finger sounds on string `s` at x: the open string (the
    // short string's first own position) up to the nut, then the fret
    // space under it, a wire divided down its middle; -1 right of the last
    // fret.
    int positionAt(int s, double x) const;
    // The string whose painted line (both strings of a course) holds the
    // point, give or take `slack` units; -1 when none does.
    int stringAt(const QPointF& reference, double slack) const;
    // The note of the place on a string under a point: the string it lies
    // on and the fret space it lies in; "" off the strings and right of the
    // last fret.
    QString noteOnString(const QPointF& reference, double slack) const;

private:
    void fitFrets(const QVector<double>& x);
    void placeNut();
    double findStringStart(int s) const;
    void fitString(int s);
    bool markersBetween(const QVector<double>& wires) const;
    // The borders between the positions a finger sounds: [k] closes
    // position k's space; the last one is lastStop().
    QVector<double> stopBorders() const;

    const FretboardTable* m_table;
    QVector<double> m_fretX;
    double m_boardEnd = 0;
    QVector<double> m_starts;
    QVector<double> m_slopes;
    QVector<double> m_intercepts;
    QVector<double> m_borders;
    int m_topString = 0;
    int m_bottomString = 0;
    int m_lowestOpen = 0;
    int m_highestOpen = 0;
};

} // namespace QZMusic
