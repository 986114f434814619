/*
 * Puts one FileInput in front of the readers for single formats, so a caller such as LTCDecoder,
 * which takes a plain FileInput pointer, can work with a file whose format is not known
 * beforehand. An open call comes first, because it settles which reader sits in m_reader. Reading,
 * seeking, peaks, envelope, broadcast data and timecode calls then go through that reader.
 */
#pragma once

#include "QZMultiMedia/_QuorvAudio/Common/FileInput.h"

namespace QZMultiMedia {

// Opens a WAV or AIFF file by its content and forwards every reader
// operation to the reader that accepted it.
class GeneralFileInput : public FileInput
{
public:
    // Broadcast Wave is a WAVE file with extra chunks, yet it has a value of its own beside WAVE.
    enum FileType { BWF = 0, WAVE = 1, AIFF = 2, UNKNOWN = 3 };

    GeneralFileInput();
    ~GeneralFileInput() override;

    QString typeName() const;
    FileType type() const;
    int sampleRate() const;
    short channels() const;
    short bits() const;

    // A failed open forgets the file opened before.
    bool openFile(const char* path, bool anyExtension) override;
    bool open(const char* path) override;

    const char* name() const override;
    void printInfo() override;
    short formatCode() override;
    void buildPeaks() override;
    const float* peakAt(int position, int channel, float samplesPerPoint) override;
    int readBytes(char* buffer, int length) override;
    int read(const ZTools::Handle<RawBuffer>& buffer) override;
    int read(const ZTools::Handle<AudioFloatBuffer>& buffer) override;
    int read(const ZTools::Handle<AudioFloatBuffer>& buffer, qint64 frame) override;
    int read(float* samples, int count) override;
    // Counts in bytes, where seekFrame counts in audio frames of one sample per channel: with 2
    // channels of 16 bits, 10 frames are 40 bytes.
    int seek(qint64 byteOffset) override;
    qint64 tell() override;
    int flush() override;
    int rewind() override;
    qint64 filePosition() override;
    int seekFrame(qint64 frame, int channels) override;
    int seekFrame(qint64 frame) override;
    int readFrames(qint64 frame, float* samples, int count, int channels) override;
    int readFrames(float* samples, int count, int channels) override;
    int saveEnvelope(const char* path, int format) override;
    void loadEnvelope(const char* path) override;
    void saveBroadcastInfo(const char* path) override;
    void loadBroadcastInfo(const char* path) override;
    ZTools::Handle<EBUInfo> broadcastInfo() override;
    ZTools::Handle<EBUEnvelope> envelope() override;
    const FileInfo* fileInfo() override;
    ZTools::Handle<PeakVector> peakVector() override;
    std::FILE* filePointer() override;
    int close() override;
    int timecodeCheck(int channel) override;
    LTCData timecodeAt(qint64 frame) override;
    qint64 frameOfTimecode(int hours, int minutes, int seconds, int frames) override;
    qint64 frameOfTimecode(const QString& text) override;
    bool hasTimecode() override;
    int timecodeChannel() override;
    float timecodeFrameRate() override;

private:
    // The reader that accepted the open file. What it answers is valid only for that file, so it
    // must not outlive a failed open.
    ZTools::Handle<FileInput> m_reader;
};

} // namespace QZMultiMedia
