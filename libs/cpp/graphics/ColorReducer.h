#pragma once

#include <QImage>
#include <QObject>
#include <QRgb>
#include <QString>
#include <QVector>

namespace ZGraphX {

// One box of the median cut: its keys' positions in the reducer's key
// list, their pixel count, its depth in the split tree and its extent in
// 8-bit units.
class Cube
{
public:
    virtual ~Cube() = default;

    int lower = 0;
    int upper = 0;
    qint64 count = 0;
    int level = 0;
    int redMin = 255, redMax = 0;
    int greenMin = 255, greenMax = 0;
    int blueMin = 255, blueMax = 0;
};

// Reduces a true-colour image to an indexed one of at most 256 colours by a
// median cut over a 15-bit histogram, with optional error diffusion, a grey
// path for grey images and index 255 kept transparent for images with
// alpha. One reducer may reduce its image any number of times.
class ColorReducer : public QObject
{
    Q_OBJECT
public:
    explicit ColorReducer(const QImage& source, QObject* parent = nullptr);

    void setDither(bool on) { dither = on; }
    void setDetectGray(bool on) { detectGray = on; }

    // 1 to 256 colours, Format_Indexed8; any other count gives a null image.
    QImage reduce(int colours);
    // Each colour channel reduced to levels + 1 steps (levels 1 to 255),
    // Format_ARGB32; other levels give a null image.
    QImage posterize(int levels);

    QVector<int> keyCounts;
    QVector<int> keys;
    QVector<Cube> cubes;
    int colors = 256;
    QImage image;
    QImage source;
    QVector<QRgb> palette;
    bool dither = true;
    bool detectGray = true;

signals:
    void progress(int percent);

private:
    QImage greyPath();
    void fitExtent(Cube& cube) const;
    void sortByAxis(const Cube& cube, int axis);
    QImage errorDiffused(const QImage& picture, const QVector<QRgb>& table);
    QImage withTransparentIndex(QImage indexed) const;

    QVector<int> m_histogram; // the counts of the image, kept for each run
};

// The 15-bit key of a colour and the lower corner of its 8 x 8 x 8 cell.
int colorKey(QRgb colour);
int keyRed(int key);
int keyGreen(int key);
int keyBlue(int key);
float colorDistance(QRgb a, QRgb b);
// The entry of least distance; the first one on a tie.
QRgb nearestColor(QRgb colour, const QVector<QRgb>& palette);

// Reduce and save in one call, replacing the file whole or not at all; false
// when nothing could be written, and `error` (when given) names the file and
// the reason.
bool reduceToPng(const QImage& image, const QString& fileName, int colours, bool dither, bool detectGray,
                 QString* error = nullptr);
bool reduceAndSave(const QImage& image, const QString& fileName, int colours, const QString& format,
                   QString* error = nullptr);

// A percentage that only grows, kept in 0..100.
class ProgressLine
{
public:
    ProgressLine(const int& a, const int& b, const int& c, const int& d, const int& e);
    virtual ~ProgressLine() = default;
    virtual void firstHook() {}
    virtual void secondHook() {}

    void setValue(const int& v);
    void addValue(const int& v);
    int value() const { return m_value; }

private:
    int m_value = 0;
    [[maybe_unused]] int m_stored[5];
};

} // namespace ZGraphX
