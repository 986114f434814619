#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

namespace QZMusic {

// Paints the chord finder's diagrams: a vertical section of the neck with
// the nut (or the first fret shown, numbered) and four fret spaces, a ring
// or a cross above the nut for an open or unplayed string, and a dot on
// every held string. Mirrored for the left hand; 256 by 256 by default.
class ChordsImageCreator : public QObject
{
    Q_OBJECT
public:
    explicit ChordsImageCreator(QObject* parent = nullptr);

    void setSize(const QSize& size);
    QSize size() const { return m_size; }
    void setBackgroundColor(const QColor& colour) { m_background = colour; }
    void setForegroundColor(const QColor& colour) { m_foreground = colour; }

    QImage sixStringsImage(const QVector<int>& fingering, const QString& title) const;
    QImage fiveStringsImage(const QVector<int>& fingering, const QString& title) const;
    // Five strings, the short first one beside the neck: the nut and frets
    // start right of it.
    QImage banjoImage(const QVector<int>& fingering, const QString& title) const;
    QImage fourStringsImage(const QVector<int>& fingering, const QString& title) const;
    QImage threeStringsImage(const QVector<int>& fingering, const QString& title) const;
    // The fingering as tablature, the last string on top.
    QImage tabImage(const QVector<int>& fingering, const QString& title) const;

private:
    struct Variant;
    QImage diagram(const QVector<int>& fingering, const QString& title, const Variant& variant) const;

    QSize m_size;
    QColor m_background = Qt::white;
    QColor m_foreground = Qt::black;
    QRect m_rect;
};

} // namespace QZMusic
