#include "widgets/online/StringScrambler.h"

#include "ZCrypt/XorCipher.h"
#include "ZTools/TextEncoding.h"
#include "widgets/online/ScrambledLiteral.h"

#include <QTime>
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

QString StringScrambler::encodeString(const QString& text, const QString& key)
{
    QString reversed = text;
    std::reverse(reversed.begin(), reversed.end());
    return ZTools::toBase64String(ZCrypt::xorEncode(key, reversed.toLatin1()));
}

QString StringScrambler::decodeString(const QString& scrambled, const QString& key)
{
    const QByteArray bytes = ZCrypt::xorDecode(key, ZTools::fromBase64String(scrambled));
    const int end = bytes.indexOf('\0');
    QString text = QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
    std::reverse(text.begin(), text.end());
    return text;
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
