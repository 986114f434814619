#pragma once

#include "QZMultiMedia/_QuorvAudio/Common/BaseInput.h"
#include "QZMultiMedia/_QuorvAudio/Common/Buffers.h"
#include "QZMultiMedia/_QuorvAudio/Common/EBUEnvelope.h"
#include "QZMultiMedia/_QuorvAudio/Common/EBUInfo.h"
#include "QZMultiMedia/_QuorvAudio/Common/FileInfo.h"
#include "QZMultiMedia/_QuorvAudio/Common/LTCDecoder.h"
#include "QZMultiMedia/_QuorvAudio/Common/PeakVector.h"
#include "ZTools/Handle.h"

#include <QString>

#include <cstdio>
#include <list>
#include <vector>

namespace QZMultiMedia {

// Everything a reader of a stored audio file needs that does not depend on
// the container: the stream, the file description, samples to float,
// positioning, peak data, the Broadcast Wave record and linear timecode.
// Concrete readers parse their container in open(). Byte positions are
// relative to the first sample unless said otherwise; the data offset is
// the position of the first sample minus 4.
class FileInput : public BaseInput
{
public:
    FileInput();
    ~FileInput() override;

    const char* name() const override;
    void printInfo() override;

    virtual int readChunkHeader(char* header, bool bigEndian);
    virtual bool open(const char* path) = 0;
    virtual void buildPeaks();
    // The pair to draw at a display position for a zoom value; valid until
    // the next call. Positions past either end are clamped.
    virtual const float* peakAt(int position, int channel, float samplesPerPoint);
    // Forgets everything of a file opened before, then opens this one.
    virtual bool openFile(const char* path, bool anyExtension);
    virtual int readBytes(char* buffer, int length);
    virtual int read(const ZTools::Handle<RawBuffer>& buffer);
    virtual int read(const ZTools::Handle<AudioFloatBuffer>& buffer);
    virtual int read(const ZTools::Handle<AudioFloatBuffer>& buffer, qint64 frame);
    virtual int read(float* samples, int count);
    virtual int readChannel(float* values, int count, int channel);
    virtual int seek(qint64 byteOffset);
    virtual qint64 tell();
    virtual int flush();
    virtual int rewind();
    virtual qint64 filePosition();
    virtual int seekFrame(qint64 frame, int channels);
    virtual int seekFrame(qint64 frame);
    virtual int readFrames(qint64 frame, float* samples, int count, int channels);
    virtual int readFrames(float* samples, int count, int channels);
    virtual int saveEnvelope(const char* path, int format);
    virtual void loadEnvelope(const char* path);
    virtual void saveBroadcastInfo(const char* path);
    virtual void loadBroadcastInfo(const char* path);
    virtual ZTools::Handle<EBUInfo> broadcastInfo();
    virtual ZTools::Handle<EBUEnvelope> envelope();
    virtual const FileInfo* fileInfo();
    virtual const char* extensions() const;
    virtual ZTools::Handle<PeakVector> peakVector();
    virtual std::FILE* filePointer();
    virtual int close();
    virtual int timecodeCheck(int channel);
    virtual LTCData timecodeAt(qint64 frame);
    virtual qint64 frameOfTimecode(int hours, int minutes, int seconds, int frames);
    virtual qint64 frameOfTimecode(const QString& text);
    virtual bool hasTimecode();
    virtual int timecodeChannel();
    virtual QString timecodeTextAt(qint64 frame, bool userBits);
    virtual float timecodeFrameRate();

    bool hasExtension(const char* path) const;
    int sampleRate() const { return constSettings().sampleRate(); }
    short channels() const { return constSettings().channels(); }
    short bits() const { return constSettings().bits(); }
    // Why the last open or read failed; empty when it did not.
    QString errorString() const { return m_error; }

    float frameRate();
    QString scene();
    QString take();
    float seconds(float rate);
    QString startText();
    QString endText();
    QString durationText();
    QString timecodeText(qint64 position);
    QString timecodeTextAbsolute(qint64 position);

    // The cache file of this file's peaks, named by a hash of its path,
    // size and modification time; empty without a file.
    QString envelopePath();
    void buildPeakVector(std::FILE* stream, qint64 start);
    void computePeaks();

    QString audioTempDirectory() const;
    QString audioTempPath();

    // Every live reader.
    static std::list<FileInput*>& instances();
    // The folder of the readers' caches: the user's own cache folder
    // unless set. A shared folder such as /tmp is never used by default.
    static void setTempDirectory(const QString& path);
    static QString tempDirectory();

    // Longest file the readers open: positions stay below 2 GiB.
    static constexpr qint64 MaxFileSize = 0x7FFFFFFF;
    // Sample rates the readers open; what the decoders size from a rate
    // stays small for every one of them.
    static constexpr int MinSampleRate = 1;
    static constexpr int MaxSampleRate = 768000;
    // The reason a file's rate is refused, empty when it is supported.
    static QString sampleRateError(double hertz);
    // Most channels a file may have: the count is held in a short.
    static constexpr int MaxChannels = 0x7FFF;
    // The whole bytes a sample of `validBits` (8 to 32) is stored in, in
    // bits. WAV and AIFF keep the valid bits at the top and zeros below, so
    // a 12-bit sample reads right as a 16-bit one (as libsndfile reads it).
    static short containerBits(int validBits) { return short((validBits + 7) / 8 * 8); }

protected:
    int readWord(char* buffer);
    // Opens the stream for a container parser (only a regular file of at
    // most MaxFileSize), or rewinds the one openFile() opened; parsed()
    // closes it again when the parse failed.
    bool openStream(const char* path);
    bool parsed(bool ok);
    void fail(const QString& why);
    // What the container parser found, for the base to use.
    void setLevlChunk(qint64 chunkStart) { m_levlChunkStart = chunkStart; }
    // Where the samples start (at most the file's end) and the bytes the
    // header gives them; what would run past the file's end is not counted
    // (a file cut short, a stream whose header was never finished).
    void setSampleData(qint64 first, qint64 bytes);
    // The number of samples, once the format is known: whole frames only.
    void countSamples();

    FileInfo m_fileInfo;
    ZTools::Handle<EBUInfo> m_broadcastInfo;
    ZTools::Handle<EBUEnvelope> m_envelope;
    ZTools::Handle<LTCDecoder> m_decoder;
    std::FILE* m_stream = nullptr;
    qint64 m_readLimit = 0;
    qint64 m_fileBytes = 0;
    QString m_path;
    QString m_error;

private:
    void forgetFile();
    void ensureDecoder();
    float effectiveFrameRate();
    QString textOfCount(qint64 count);
    bool loadEnvelopeStream(std::FILE* stream);
    bool usableEnvelope(const EBUEnvelope& envelope, qint64 available) const;
    qint64 expectedPeakFrames() const;
    bool writeEnvelopeCache(const QString& path);

    const int m_peakBlockSize = 256;
    ZTools::Handle<PeakVector> m_peakVector;
    float m_last[2] = {0.0f, 0.0f};
    PeakCache m_peakCache{6000};
    QString m_envelopeFolder = QStringLiteral("Envelopes");
    qint64 m_levlChunkStart = -1;
    std::vector<unsigned char> m_bytes;
    std::vector<int> m_values;
    std::vector<float> m_floats;
};

} // namespace QZMultiMedia
