#pragma once

#include <QByteArray>
#include <QString>

// Text in chunk fields is written as UTF-8 and read back as UTF-8 when the
// bytes are valid UTF-8, else one character per byte (Latin-1), which is
// what other programs write there.
namespace QZMultiMedia {
namespace ChunkText {

QByteArray encode(const QString& text);

// Exactly `width` bytes: the UTF-8 form cut at a character boundary, the
// rest NUL.
QByteArray field(const QString& text, int width);

// NUL bytes are kept as characters.
QString decode(const char* bytes, int count);
inline QString decode(const QByteArray& bytes)
{
    return decode(bytes.constData(), bytes.size());
}

// A chunk's four-byte identifier for a message: in quotes, with '?' for
// a byte that is no printable ASCII.
QString name(const char* identifier);

// `text` padded on the right with NUL characters to at least `width`.
QString padded(const QString& text, int width, QChar fill = QChar(0));

} // namespace ChunkText
} // namespace QZMultiMedia
