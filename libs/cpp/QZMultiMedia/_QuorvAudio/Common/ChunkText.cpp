/*
 * Converts between strings and the bytes of chunk fields. field() builds on encode() to reach a
 * fixed width in bytes, while padded() counts characters, so the two widths differ once text
 * leaves ASCII.
 */
#include "QZMultiMedia/_QuorvAudio/Common/ChunkText.h"

#include <QTextCodec>

namespace QZMultiMedia {
namespace ChunkText {

QByteArray encode(const QString& text)
{
    return text.toUtf8();
}

QByteArray field(const QString& text, int width)
{
    QByteArray bytes = encode(text);
    if (bytes.size() > width) {
        int cut = width;
        // Step back over continuation bytes to the start of the cut character.
        while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    if (bytes.size() < width)
        bytes.append(QByteArray(width - bytes.size(), '\0'));
    return bytes;
}

QString decode(const char* bytes, int count)
{
    if (count <= 0)
        return QString();
    QTextCodec* utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull | QTextCodec::IgnoreHeader);
    const QString text = utf8->toUnicode(bytes, count, &state);
    // Remaining characters mean the bytes end inside a multi-byte sequence. Either count makes the
    // whole field Latin-1, never a mix of both encodings.
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    return QString::fromLatin1(bytes, count);
}

QString padded(const QString& text, int width, QChar fill)
{
    if (text.size() >= width)
        return text;
    return text + QString(width - text.size(), fill);
}

QString name(const char* identifier)
{
    QString text;
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = static_cast<unsigned char>(identifier[i]);
        text += c >= 32 && c < 127 ? QChar(c) : QChar('?');
    }
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace ChunkText
} // namespace QZMultiMedia
