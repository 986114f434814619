#pragma once

#include "QZMultiMedia/_QuorvAudio/Output/FileOutput.h"

#include <vector>

namespace QZMultiMedia {

// Records float audio into a RIFF/WAVE file: an optional Broadcast Wave
// "bext" chunk, an optional comment (LIST/INFO/ICMT), "fmt ", the samples
// as 8-, 16-, 24- or 32-bit PCM, and at close a "levl" peak envelope. The
// sizes are patched at close. The file is replaced whole at close
// (ZTools::FileReplacement): until then, and after any failure, an older
// file of that name stays as it was. Every failure makes its call fail and
// leaves the reason in errorString().
class WaveOutput : public FileOutput
{
public:
    WaveOutput(const char* path, const Settings& settings, const QString& comment = QString(),
               const ZTools::Handle<EBUInfo>& ebuInfo = ZTools::Handle<EBUInfo>(), bool makeBext = false);
    ~WaveOutput() override;

    void printInfo() override;
    const char* name() const override;
    bool writeBytes(const void* data, unsigned length) override;
    int write(const float* samples, int count) override;
    virtual bool open(const char* path);
    virtual bool close();
    virtual int waveVersion() const;
    virtual QString durationTimecode() const;
    virtual QString positionTimecode(int samplePosition) const;
    virtual QString startTimecode() const;

    bool isOpen() const { return m_stream != nullptr; }
    // 1 for 8-bit, 2 for 16-bit peak values; anything else is refused.
    bool setLevlFormat(int format);
    int levlFormat() const { return m_levlFormat; }
    bool saveEnvelope(const char* path);

    // Whether a stream of these settings can be written: 1 to 65535
    // channels, 8, 16, 24 or 32 bits, a positive rate whose byte rate fits
    // the header. Gives the reason when not.
    static bool isSupported(const Settings& settings, QString* why = nullptr);

private:
    bool writeHeader();
    bool fits(qint64 moreBytes) const;
    float timecodeRate() const;
    QString timecodeAt(double units) const;
    bool finish();
    void dropFile();
    void failNotOpen();

    int m_levlFormat = 2;
    int m_bytesPerSample = 0;
    bool m_writeFailed = false;
    // Why the last open() failed: the reason every later call gives.
    QString m_openError;
    std::vector<int> m_values;
    std::vector<unsigned char> m_bytes;
};

} // namespace QZMultiMedia
