#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>

namespace QZMultiMedia {

// Where an audio file lives, its comment, and the offsets and sizes that
// readers find and writers patch.
class FileInfo
{
public:
    FileInfo();
    FileInfo(const FileInfo& other) = default;
    virtual ~FileInfo();

    // Takes everything but the uri: readers assign a description and then
    // set the uri of their own file.
    FileInfo& operator=(const FileInfo& other);

    const QUrl& uri() const { return m_uri; }
    void setUri(const QUrl& uri) { m_uri = uri; }
    const QString& comment() const { return m_comment; }
    void setComment(const QString& comment) { m_comment = comment; }
    qint64 dataOffset() const { return m_dataOffset; }
    void setDataOffset(qint64 value) { m_dataOffset = value; }
    qint64 samples() const { return m_samples; }
    void setSamples(qint64 value) { m_samples = value; }
    qint64 fileSize() const { return m_fileSize; }
    void setFileSize(qint64 value) { m_fileSize = value; }
    qint64 dataSize() const { return m_dataSize; }
    void setDataSize(qint64 value) { m_dataSize = value; }
    qint64 sizeOffset() const { return m_sizeOffset; }
    void setSizeOffset(qint64 value) { m_sizeOffset = value; }
    qint64 compression() const { return m_compression; }
    void setCompression(qint64 value) { m_compression = value; }

    // One debug message per field between a begin and an end line.
    void printInfo() const;

private:
    QUrl m_uri;
    QString m_comment;
    qint64 m_dataOffset = 0;
    qint64 m_samples = 0;
    qint64 m_fileSize = 0;
    qint64 m_dataSize = 0;
    qint64 m_sizeOffset = 0;
    qint64 m_compression = 0;
};

} // namespace QZMultiMedia
