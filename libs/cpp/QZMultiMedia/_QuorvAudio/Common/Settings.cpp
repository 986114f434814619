/*
 * Describes a stream's sample layout by rate, channel count, format code and bits per sample, and
 * can compare two such descriptions or log one. The format is kept as a plain short, so it can
 * hold numbers outside the enum; these are still stored and compared, and are printed as "Unknown"
 * beside their number. The fields are independent: changing the format does not adjust the bits.
 */
#include "QZMultiMedia/_QuorvAudio/Common/Settings.h"

#include "QZMultiMedia/Logging.h"

#include <QDebug>

namespace QZMultiMedia {

Settings::Settings(int sampleRate, short channels, short format, short bits)
    : m_sampleRate(sampleRate)
    , m_channels(channels)
    , m_format(format)
    , m_bits(bits)
{
}

Settings::~Settings() = default;

bool Settings::operator==(const Settings& other) const
{
    return m_sampleRate == other.m_sampleRate && m_channels == other.m_channels && m_format == other.m_format
           && m_bits == other.m_bits;
}

// Matches one exact code, so a combination such as 24 gives "Unknown". The result is a string
// literal, which the caller must not free.
const char* Settings::formatText(short format)
{
    switch (format) {
    case Query: return "Query";
    case MuLaw: return "Mu-Law";
    case ALaw: return "A-Law";
    case ImaAdpcm: return "Ima ADPCM";
    case Unsigned8: return "Unsigned 8";
    case SignedLittle: return "Little endian signed 16 or 32";
    case SignedBig: return "Big endian signed 16 or 32";
    case Signed8: return "Signed 8";
    case UnsignedLittle: return "Little endian unsigned 16 or 32";
    case UnsignedBig: return "Big endian unsigned 16 or 32";
    case Mpeg: return "MPEG";
    case Ac3: return "AC3";
    case Signed24Normal: return "Signed 24 Normal";
    case Signed24Swapped: return "Signed 24 Swapped";
    default: return "Unknown";
    }
}

void Settings::printInfo() const
{
    auto line = [](const QString& text) { qCDebug(lcMedia).noquote() << text; };
    line(QStringLiteral("---- Settings Info Begin -----"));
    line(QStringLiteral("Channels = ") + QString::number(m_channels));
    line(QStringLiteral("Bits Per Sample = ") + QString::number(m_bits));
    line(QStringLiteral("Sample Rate = ") + QString::number(m_sampleRate));
    line(QStringLiteral("Format = ") + QString::number(m_format) + QStringLiteral(" (")
         + QLatin1String(formatText(m_format)) + QStringLiteral(")"));
    line(QStringLiteral("---- Settings Info End-----"));
}

} // namespace QZMultiMedia
