#include "widgets/online/StringScrambler.h"

#include "ZCrypt/XorCipher.h"
#include "ZTools/TextEncoding.h"
#include "widgets/online/ScrambledLiteral.h"

#include <QTime>
#include <QVector>
#include <QtGlobal>

#include <algorithm>

#if !defined(BC_SCRAMBLE_KEY_SOURCE) || !defined(BC_SERVICE_BASE_URL) || !defined(BC_FALLBACK_SERVICE_BASE_URL)
#error "The build settings of the online services are missing (see cmake/ServiceSettings.cmake)."
#endif

namespace QZWidgets {

namespace {
constexpr char kKeySource[] = BC_SCRAMBLE_KEY_SOURCE;
static_assert(sizeof(kKeySource) == 33, "the scramble key source holds 32 characters");

// Only the scrambled forms of the addresses are compiled in.
constexpr auto kServiceBase = scrambleLiteral(BC_SCRAMBLE_KEY_SOURCE, BC_SERVICE_BASE_URL);
constexpr auto kFallbackServiceBase = scrambleLiteral(BC_SCRAMBLE_KEY_SOURCE, BC_FALLBACK_SERVICE_BASE_URL);

// Digits, letters and 26 punctuation characters: 88 in all.
constexpr char kFiller[] = "0123456789"
                           "abcdefghijklmnopqrstuvwxyz"
                           "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                           "!$%&()*+,-./:<=>?@[]^_{|}~";
constexpr int kFillerSize = sizeof(kFiller) - 1;
static_assert(kFillerSize == 88, "the filler alphabet has 88 characters");
} // namespace

QString StringScrambler::keyFromSource(const QString& source)
{
    QString key;
    key.reserve(source.size());
    for (int i = source.size() - 1; i >= 0; --i) {
        const ushort code = source.at(i).unicode();
        key.append(QChar(ushort((code > 0xFF ? 0 : code) + 1)));
    }
    return key;
}

QString StringScrambler::scrambleKey()
{
    return keyFromSource(QString::fromLatin1(kKeySource));
}

QString StringScrambler::encodeString(const QString& text)
{
    return encodeString(text, scrambleKey());
}

QString StringScrambler::decodeString(const QString& scrambled)
{
    return decodeString(scrambled, scrambleKey());
}

namespace {
// Character order reversed, a pair of UTF-16 halves kept as one character.
QString reversed(const QString& text)
{
    QVector<uint> characters = text.toUcs4();
    std::reverse(characters.begin(), characters.end());
    // Not fromUcs4(): it drops a byte-order mark that comes first.
    QString result;
    result.reserve(text.size());
    for (const uint c : qAsConst(characters)) {
        if (QChar::requiresSurrogates(c)) {
            result.append(QChar(QChar::highSurrogate(c)));
            result.append(QChar(QChar::lowSurrogate(c)));
        } else {
            result.append(QChar(c));
        }
    }
    return result;
}
} // namespace

// UTF-8 both ways: the same bytes as before for the ASCII texts stored so
// far, and any other text comes back as it went in.
QString StringScrambler::encodeString(const QString& text, const QString& key)
{
    return ZTools::toBase64String(ZCrypt::xorEncode(key, reversed(text).toUtf8()));
}

QString StringScrambler::decodeString(const QString& scrambled, const QString& key)
{
    const QByteArray bytes = ZCrypt::xorDecode(key, ZTools::fromBase64String(scrambled));
    const int end = bytes.indexOf('\0');
    QByteArray text = end < 0 ? bytes : bytes.left(end);
    // fromUtf8 drops a byte-order mark at the start; here marks there are
    // the text's last characters, reversed to the front, and belong to it.
    static const QByteArray mark("\xEF\xBB\xBF");
    QString marks;
    while (text.startsWith(mark)) {
        marks += QChar(0xFEFF);
        text.remove(0, mark.size());
    }
    return reversed(marks + QString::fromUtf8(text));
}

QString StringScrambler::junk(int nLength)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    qsrand(uint(QTime::currentTime().msec()));
    QString filler;
    for (int i = 0; i < nLength; ++i)
        filler.append(QLatin1Char(kFiller[qrand() % kFillerSize]));
    QT_WARNING_POP
    return filler;
}

QString StringScrambler::fillerAlphabet()
{
    return QString::fromLatin1(kFiller);
}

QString StringScrambler::serviceBaseUrl()
{
    return decodeString(QString::fromLatin1(kServiceBase.data()));
}

QString StringScrambler::fallbackServiceBaseUrl()
{
    return decodeString(QString::fromLatin1(kFallbackServiceBase.data()));
}

} // namespace QZWidgets
