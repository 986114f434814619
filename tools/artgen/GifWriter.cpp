#include "GifWriter.h"

#include <QPainter>

#include <array>
#include <vector>

namespace Artgen {

namespace {

constexpr int PaletteSize = 256;
constexpr int MinimumCodeSize = 8;
constexpr int MaximumCode = 4095;

// Bits least significant first, cut into data sub-blocks of 255 bytes.
class CodeWriter
{
public:
    explicit CodeWriter(QByteArray& out)
        : m_out(out)
    {
    }
    void write(quint32 code, int size)
    {
        for (int bit = 0; bit < size; ++bit) {
            if (code & (1u << bit))
                m_byte |= quint8(1u << m_bits);
            if (++m_bits == 8)
                flushByte();
        }
    }
    void finish()
    {
        if (m_bits > 0)
            flushByte();
        flushBlock();
        m_out.append('\0');
    }

private:
    void flushByte()
    {
        m_block.append(char(m_byte));
        m_byte = 0;
        m_bits = 0;
        if (m_block.size() == 255)
            flushBlock();
    }
    void flushBlock()
    {
        if (m_block.isEmpty())
            return;
        m_out.append(char(m_block.size()));
        m_out.append(m_block);
        m_block.clear();
    }

    QByteArray& m_out;
    QByteArray m_block;
    quint8 m_byte = 0;
    int m_bits = 0;
};

// LZW with the dictionary as a tree of (code, next index) links; cleared
// when full.
void writeLzw(QByteArray& out, const QByteArray& indices)
{
    out.append(char(MinimumCodeSize));
    const quint32 clearCode = 1u << MinimumCodeSize;
    std::vector<std::array<quint16, PaletteSize>> tree(MaximumCode + 1);
    auto resetTree = [&] {
        for (auto& node : tree)
            node.fill(0);
    };
    resetTree();
    CodeWriter writer(out);
    int codeSize = MinimumCodeSize + 1;
    quint32 maxCode = clearCode + 1;
    int current = -1;
    writer.write(clearCode, codeSize);
    for (const char value : indices) {
        const quint8 next = quint8(value);
        if (current < 0) {
            current = next;
        } else if (tree[size_t(current)][next]) {
            current = tree[size_t(current)][next];
        } else {
            writer.write(quint32(current), codeSize);
            tree[size_t(current)][next] = quint16(++maxCode);
            if (maxCode >= (1u << codeSize))
                ++codeSize;
            if (maxCode == MaximumCode) {
                writer.write(clearCode, codeSize);
                resetTree();
                codeSize = MinimumCodeSize + 1;
                maxCode = clearCode + 1;
            }
            current = next;
        }
    }
    writer.write(quint32(current), codeSize);
    writer.write(clearCode, codeSize);
    writer.write(clearCode + 1, MinimumCodeSize + 1);
    writer.finish();
}

void appendWord(QByteArray& out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

int lightness(QRgb rgb)
{
    return (qRed(rgb) * 299 + qGreen(rgb) * 587 + qBlue(rgb) * 114) / 1000;
}

} // namespace

QByteArray GifWriter::encode(const QVector<QImage>& frames, int delayMs, const QColor& matte)
{
    if (frames.isEmpty() || frames.first().isNull())
        return QByteArray();
    const QSize size = frames.first().size();

    // Every frame over the matte; the lightest colour ends the ramp.
    QVector<QImage> flat;
    QVector<QImage> alpha;
    QRgb lightest = matte.rgb();
    for (const QImage& frame : frames) {
        const QImage source = frame.convertToFormat(QImage::Format_ARGB32);
        QImage over(size, QImage::Format_RGB32);
        over.fill(matte);
        QPainter(&over).drawImage(0, 0, source);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (qAlpha(source.pixel(x, y)) > 0 && lightness(over.pixel(x, y)) > lightness(lightest))
                    lightest = over.pixel(x, y);
        flat.append(over);
        alpha.append(source);
    }
    const QColor top = QColor::fromRgb(lightest);
    const int ramp = PaletteSize - 1;
    QByteArray palette;
    palette.append(char(matte.red())).append(char(matte.green())).append(char(matte.blue()));
    for (int i = 0; i < ramp; ++i) {
        const double t = double(i) / (ramp - 1);
        palette.append(char(qRound(matte.red() + (top.red() - matte.red()) * t)));
        palette.append(char(qRound(matte.green() + (top.green() - matte.green()) * t)));
        palette.append(char(qRound(matte.blue() + (top.blue() - matte.blue()) * t)));
    }
    const int low = lightness(matte.rgb());
    const int span = qMax(1, lightness(lightest) - low);

    QByteArray out("GIF89a");
    appendWord(out, size.width());
    appendWord(out, size.height());
    out.append(char(0xf7)); // global table of 256 colours
    out.append('\0');       // background: the transparent index
    out.append('\0');
    out.append(palette);
    // Loop for ever.
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    const int delay = qMax(2, delayMs / 10);
    for (int index = 0; index < flat.size(); ++index) {
        out.append("\x21\xf9\x04", 3);
        out.append(char(0x09)); // restore to background, transparent index given
        appendWord(out, delay);
        out.append('\0');
        out.append('\0');
        out.append(',');
        appendWord(out, 0);
        appendWord(out, 0);
        appendWord(out, size.width());
        appendWord(out, size.height());
        out.append('\0');
        QByteArray indices;
        indices.reserve(size.width() * size.height());
        const QImage& over = flat.at(index);
        const QImage& source = alpha.at(index);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                if (qAlpha(source.pixel(x, y)) < 16) {
                    indices.append('\0');
                    continue;
                }
                const int level = qBound(0, (lightness(over.pixel(x, y)) - low) * (ramp - 1) / span, ramp - 1);
                indices.append(char(1 + level));
            }
        writeLzw(out, indices);
    }
    out.append(';');
    return out;
}

QByteArray GifWriter::encodeFilmStrip(const QImage& strip, int delayMs, const QColor& matte)
{
    const int side = strip.height();
    if (side <= 0 || strip.width() < side)
        return QByteArray();
    QVector<QImage> frames;
    for (int x = 0; x + side <= strip.width(); x += side)
        frames.append(strip.copy(x, 0, side, side));
    return encode(frames, delayMs, matte);
}

} // namespace Artgen
