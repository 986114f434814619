#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace QZMultiMedia {

// The Broadcast Wave description chunk "bext" (version 1 layout: 190
// reserved bytes, no loudness fields). Fixed-width texts are held padded
// with NUL characters to their field width; a longer text is kept whole
// and cut when written. Texts are written as UTF-8 (see ChunkText).
class EBUInfo
{
public:
    enum Width {
        DescriptionWidth = 256,
        OriginatorWidth = 32,
        OriginatorReferenceWidth = 32,
        DateWidth = 10,
        TimeWidth = 8,
        UmidSize = 64,
        ReservedSize = 190,
        FixedSize = 602, // the chunk body without coding history
    };

    EBUInfo();
    EBUInfo(quint32 timeReferenceLow, quint32 timeReferenceHigh, float fps);
    EBUInfo(const EBUInfo& other);
    EBUInfo& operator=(const EBUInfo& other);
    virtual ~EBUInfo();

    void setDescription(const QString& text);
    void setOriginator(const QString& text);
    void setOriginatorReference(const QString& text);
    void setOriginationDate(const QString& text);
    void setOriginationTime(const QString& text);
    QString description() const { return m_description; }
    QString originator() const { return m_originator; }
    QString originatorReference() const { return m_originatorReference; }
    QString originationDate() const { return m_originationDate; }
    QString originationTime() const { return m_originationTime; }

    void setTimeReferenceLow(quint32 value) { m_timeReferenceLow = value; }
    void setTimeReferenceHigh(quint32 value) { m_timeReferenceHigh = value; }
    quint32 timeReferenceLow() const { return m_timeReferenceLow; }
    quint32 timeReferenceHigh() const { return m_timeReferenceHigh; }
    void setTimeReference(quint64 value);
    quint64 timeReference() const;
    void setVersion(int version) { m_version = version; }
    int version() const { return m_version; }

    void setUmidByte(int position, unsigned char value);
    int umidByte(int position) const;
    unsigned char* umidBytes() { return m_umid; }
    unsigned char* reservedBytes() { return m_reserved; }

    // The history is text: trailing NULs read from a chunk are its padding
    // and dropped, and no NUL is written inside it.
    void setCodingHistory(const QString& text) { m_codingHistory = text; }
    QString codingHistory() const { return m_codingHistory; }
    // Appends "A=PCM,F=<rate>,W=<bits>,M=<mode>,T=\r\n".
    void addCodingHistory(int sampleRate, int bits, int channels);

    // The size field as the chunk will be written: 602 + coding history bytes.
    int chunkSize() const;
    // The size field of a chunk that readChunk is about to read.
    void setChunkSize(int size) { m_chunkSize = size; }

    float fps() const { return m_fps; }
    QString scene() const { return QString(); }
    QString take() const { return QString(); }
    QString userBits() const { return QString(); }

    static QString replaceBlanks(const QString& text, QChar with);
    void setProductionTags(const QString& fileName);
    void prepareForWriting(const QString& fileName, int sampleRate, int bits, int channels);

    // The whole chunk at the stream's position, with a pad byte when the
    // body is odd; false when any write failed.
    bool writeChunk(std::FILE* stream) const;
    // The body, the stream just after tag and size. False when the stream
    // ended before the body did; fields it did not deliver stay zero.
    bool readChunk(std::FILE* stream);
    // The chunk alone, into a file replaced whole or not at all; `error`
    // (when given) gets the file and the reason of a failure.
    bool save(const char* path, QString* error = nullptr) const;
    bool load(const char* path);

    QString umidText() const;
    void dump() const;

    // The coding history a chunk may carry; a longer one is refused.
    static constexpr int MaxCodingHistory = 1 << 20;

private:
    QByteArray historyBytes() const;

    QString m_description;
    QString m_originator;
    QString m_originatorReference;
    QString m_originationDate;
    QString m_originationTime;
    quint32 m_timeReferenceLow = 0;
    quint32 m_timeReferenceHigh = 0;
    int m_version = 0;
    unsigned char m_umid[UmidSize];
    unsigned char m_reserved[ReservedSize];
    QString m_codingHistory;
    int m_chunkSize = 0;
    float m_fps = -1.0f;
};

} // namespace QZMultiMedia
