#pragma once

namespace QZMultiMedia {

// How the samples of a stream are laid out. Format codes 0 to 1024 follow
// the Open Sound System sample formats; 2048 and 4096 are our codes for
// 24-bit samples in little- and big-endian order.
class Settings
{
public:
    enum FormatCode : short {
        Query = 0,
        MuLaw = 1,
        ALaw = 2,
        ImaAdpcm = 4,
        Unsigned8 = 8,
        SignedLittle = 16,
        SignedBig = 32,
        Signed8 = 64,
        UnsignedLittle = 128,
        UnsignedBig = 256,
        Mpeg = 512,
        Ac3 = 1024,
        Signed24Normal = 2048,
        Signed24Swapped = 4096,
    };

    Settings(int sampleRate = 48000, short channels = 2, short format = MuLaw, short bits = 16);
    Settings(const Settings& other) = default;
    Settings& operator=(const Settings& other) = default;
    virtual ~Settings();

    int sampleRate() const { return m_sampleRate; }
    void setSampleRate(int rate) { m_sampleRate = rate; }
    short channels() const { return m_channels; }
    void setChannels(short channels) { m_channels = channels; }
    short format() const { return m_format; }
    void setFormat(short format) { m_format = format; }
    short bits() const { return m_bits; }
    void setBits(short bits) { m_bits = bits; }

    bool operator==(const Settings& other) const;
    bool operator!=(const Settings& other) const { return !(*this == other); }

    static const char* formatText(short format);
    void printInfo() const;

private:
    int m_sampleRate;
    short m_channels;
    short m_format;
    short m_bits;
};

} // namespace QZMultiMedia
