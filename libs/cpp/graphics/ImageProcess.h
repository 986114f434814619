#pragma once

#include "graphics/GraphX.h"

#include <QImage>

#include <memory>

namespace ZGraphX {

// An image as separate red, green, blue and alpha planes of one sample type,
// row-major, with a 256-entry palette at depth 8. Depth 24 holds colours,
// depth 8 palette indices (or grey levels once `grayscale` is set) in the red
// plane, depth 1 the values 0 or 255 in the red plane. The point operations
// (addValue, threshold, tables, histogram, toImage) exist for 8-bit samples.
template<typename T>
class ImageProcessT : public GraphX
{
public:
    // A picture file; only a regular file of at most MaximumFileSize is read.
    explicit ImageProcessT(const char* fileName);
    static constexpr qint64 MaximumFileSize = 256 * 1024 * 1024;
    ImageProcessT(const int& depth, const int& width, const int& height, const int& colour);
    explicit ImageProcessT(const QImage& image);
    ImageProcessT(const ImageProcessT& other);
    ImageProcessT& operator=(const ImageProcessT&) = delete;
    virtual ~ImageProcessT();

    virtual void setPixel(int column, int row, int value);
    virtual int pixel(int column, int row);

    // Extension points for subclasses; nothing here calls them but
    // forwardOrigin().
    virtual int reservedQueryA() { return 0; }
    virtual int reservedQueryB() { return 0; }
    virtual bool reservedFlag() { return false; }
    virtual void forwardOrigin()
    {
        const int x = originX;
        const int y = originY;
        originHook(x, y);
    }
    virtual void originHook(const int&, const int&) {}
    virtual void fourArgumentHook(int, int, int, int) {}
    virtual void firstValueHook(int) {}
    virtual void secondValueHook(int) {}
    virtual void sixArgumentHook(int, int, int, int, int, int) {}

    // 8-bit samples only.
    ImageProcessT& addValue(const int& value);
    ImageProcessT& threshold(const int& level);
    void applyTable(T* plane, const unsigned char* table);
    ImageProcessT& applyLookupTable(const unsigned char* table);
    ImageProcessT& histogram(int* counts, T* plane = nullptr);
    QImage toImage();

    int sampleCount() const { return width * height; }

    std::unique_ptr<T[]> redPlane;
    std::unique_ptr<T[]> greenPlane;
    std::unique_ptr<T[]> bluePlane;
    std::unique_ptr<T[]> alphaPlane;
    std::unique_ptr<unsigned char[]> paletteRed;
    std::unique_ptr<unsigned char[]> paletteGreen;
    std::unique_ptr<unsigned char[]> paletteBlue;
    int width = 0;
    int height = 0;
    int originX = 0;
    int originY = 0;
    qint8 depth = 24;
    bool grayscale = false;
    QImage sourceImage;
    int maximum = 255;
    int minimum = 0;

private:
    void fillFrom(const QImage& rgb32);
    void makeIdentityPalette();
};

template<>
ImageProcessT<unsigned char>& ImageProcessT<unsigned char>::addValue(const int& value);
template<>
ImageProcessT<unsigned char>& ImageProcessT<unsigned char>::threshold(const int& level);
template<>
void ImageProcessT<unsigned char>::applyTable(unsigned char* plane, const unsigned char* table);
template<>
ImageProcessT<unsigned char>& ImageProcessT<unsigned char>::applyLookupTable(const unsigned char* table);
template<>
ImageProcessT<unsigned char>& ImageProcessT<unsigned char>::histogram(int* counts, unsigned char* plane);
template<>
QImage ImageProcessT<unsigned char>::toImage();

extern template class ImageProcessT<float>;
extern template class ImageProcessT<double>;

class ImageProcess : public ImageProcessT<unsigned char>
{
public:
    using ImageProcessT<unsigned char>::ImageProcessT;
    ~ImageProcess() override;
};

class ImageProcessFloat : public ImageProcessT<float>
{
public:
    using ImageProcessT<float>::ImageProcessT;
    ~ImageProcessFloat() override;
};

class ImageProcessDouble : public ImageProcessT<double>
{
public:
    using ImageProcessT<double>::ImageProcessT;
    ~ImageProcessDouble() override;
};

} // namespace ZGraphX
