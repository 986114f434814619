#pragma once

#include "QZMultiMedia/_QuorvAudio/Common/FileInput.h"

namespace QZMultiMedia {

// RIFF/WAVE files, Broadcast Wave "bext" and "levl" chunks included.
// PCM only: float, extensible and compressed files are refused with their
// reason. A file cut short, or streamed with its sizes never filled in, is
// read as far as it holds its samples, as libsndfile reads it.
class WaveInput : public FileInput
{
public:
    WaveInput();
    ~WaveInput() override;

    const char* name() const override;
    const char* extensions() const override;
    short formatCode() override;
    bool open(const char* path) override;

private:
    bool walk();
    bool readFormat(quint32 size);
    bool readList(quint32 size);
    bool readBroadcastInfo(quint32 size);
    bool readEnvelope(quint32 size, qint64 chunkStart);

    char m_chunkHeader[8] = {};
    char m_formType[4] = {};
};

// Big-endian AIFF files (not AIFF-C), read as far as they hold their
// samples as the WAV reader reads its files.
class AiffInput : public FileInput
{
public:
    AiffInput();
    ~AiffInput() override;

    const char* name() const override;
    const char* extensions() const override;
    short formatCode() override;
    bool open(const char* path) override;

private:
    bool walk();
};

} // namespace QZMultiMedia
