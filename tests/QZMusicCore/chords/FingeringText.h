#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// "(-1, 4, 3, 3), (0, -1, 0, 3)": fingering lists in a form that QCOMPARE
// shows readably and that reads like the fingerings written down by hand.
inline QString fingeringText(const QVector<int>& fingering)
{
    QStringList frets;
    for (int fret : fingering)
        frets << QString::number(fret);
    return QLatin1Char('(') + frets.join(QLatin1String(", ")) + QLatin1Char(')');
}

inline QString fingeringsText(const QList<QVector<int>>& fingerings)
{
    QStringList all;
    for (const QVector<int>& fingering : fingerings)
        all << fingeringText(fingering);
    return all.join(QLatin1String(", "));
}
