/*
 * Finds how a file's bytes were written and converts between those bytes and text with "\n" line
 * ends. of() inspects the bytes and fills a format object; decode() and encode() then read its
 * codec name, mark, tail and line end without changing them. To write a file back as it was,
 * encode with the object that of() made from its bytes.
 */
#include "ZTools/text/TextFileFormat.h"

#include <QTextCodec>

namespace ZTools {

namespace {

struct Mark
{
    const char* bytes;
    int size;
    const char* codec;
};

// Longer marks first: the UTF-32LE mark begins like the UTF-16LE one.
const Mark kMarks[] = {
    {"\x00\x00\xFE\xFF", 4, "UTF-32BE"}, {"\xFF\xFE\x00\x00", 4, "UTF-32LE"}, {"\xEF\xBB\xBF", 3, "UTF-8"},
    {"\xFE\xFF", 2, "UTF-16BE"},         {"\xFF\xFE", 2, "UTF-16LE"},
};

QTextCodec* codecNamed(const QByteArray& name)
{
    QTextCodec* codec = QTextCodec::codecForName(name);
    return codec ? codec : QTextCodec::codecForName("ISO-8859-1");
}

// Whether `codec` reads the bytes without a fault.
bool readsCleanly(QTextCodec* codec, const QByteArray& bytes)
{
    // IgnoreHeader keeps the codec from treating a leading byte order mark specially.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    codec->toUnicode(bytes.constData(), bytes.size(), &state);
    // A sequence cut off at the end, such as a lone 0xC3 in UTF-8, counts as a fault too.
    return state.invalidChars == 0 && state.remainingChars == 0;
}

bool isAscii(const QByteArray& bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) > 127)
            return false;
    }
    return true;
}

} // namespace

TextFileFormat::TextFileFormat()
    : m_codec(QTextCodec::codecForLocale()->name())
{
}

TextFileFormat TextFileFormat::of(const QByteArray& bytes)
{
    TextFileFormat format;
    for (const Mark& mark : kMarks) {
        // The size is passed along because some marks contain zero bytes, where a plain C string
        // would end.
        if (bytes.startsWith(QByteArray::fromRawData(mark.bytes, mark.size))) {
            format.m_codec = mark.codec;
            format.m_mark = QByteArray(mark.bytes, mark.size);
            break;
        }
    }
    if (format.m_mark.isEmpty()) {
        QTextCodec* locale = QTextCodec::codecForLocale();
        QTextCodec* utf8 = QTextCodec::codecForName("UTF-8");
        // ASCII is tested first: it is valid UTF-8 as well and would otherwise be taken for that.
        if (isAscii(bytes))
            format.m_codec = locale->name();
        else if (readsCleanly(utf8, bytes))
            format.m_codec = utf8->name();
        else if (readsCleanly(locale, bytes))
            format.m_codec = locale->name();
        else
            format.m_codec = "ISO-8859-1";
    }

    const int unit = format.m_codec.startsWith("UTF-32") ? 4 : format.m_codec.startsWith("UTF-16") ? 2 : 1;
    // With a 2-byte UTF-16 mark and 7 bytes in all, (7 - 2) % 2 leaves 1 stray byte.
    const int stray = (bytes.size() - format.m_mark.size()) % unit;
    format.m_tail = bytes.right(stray);

    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    // 64 KiB is a multiple of 4, so the sample cuts no UTF-16 or UTF-32 unit.
    const QByteArray body = bytes.mid(format.m_mark.size(), 64 * 1024);
    const QString raw = codecNamed(format.m_codec)->toUnicode(body.constData(), body.size(), &state);
    for (int i = 0; i < raw.size(); ++i) {
        if (raw.at(i) == QLatin1Char('\r')) {
            format.m_lineEnd = i + 1 < raw.size() && raw.at(i + 1) == QLatin1Char('\n') ? QStringLiteral("\r\n")
                                                                                        : QStringLiteral("\r");
            break;
        }
        if (raw.at(i) == QLatin1Char('\n'))
            break;
    }
    return format;
}

QString TextFileFormat::decode(const QByteArray& bytes) const
{
    const QByteArray body = bytes.startsWith(m_mark) ? bytes.mid(m_mark.size()) : bytes;
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString text = codecNamed(m_codec)->toUnicode(body.constData(), body.size(), &state);
    // The pairs must go first, or each CR LF would become two line ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool TextFileFormat::encode(const QString& text, QByteArray* bytes, QChar* unfit) const
{
    QString lines = text;
    if (m_lineEnd != QLatin1String("\n"))
        lines.replace(QLatin1Char('\n'), m_lineEnd);
    QTextCodec* codec = codecNamed(m_codec);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QByteArray body = codec->fromUnicode(lines.constData(), lines.size(), &state);
    // On failure `bytes` is left untouched.
    if (state.invalidChars == 0) {
        *bytes = m_mark + body + m_tail;
        return true;
    }
    if (unfit) {
        // The first one the encoding cannot hold (a broken surrogate pair
        // shows as the replacement character).
        *unfit = QChar(QChar::ReplacementCharacter);
        for (const QChar c : lines) {
            // Half a surrogate pair cannot be tested alone, so an emoji that Latin-1 lacks is also
            // reported as the replacement character.
            if (!c.isSurrogate() && !codec->canEncode(c)) {
                *unfit = c;
                break;
            }
        }
    }
    return false;
}

} // namespace ZTools
