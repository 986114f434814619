/*
 * Gives the file record its empty start, its assignment and its debug print. Assignment leaves the
 * target's uri alone while the copy constructor takes it, so "a = b" and "FileInfo a(b)" give
 * different results.
 */
#include "QZMultiMedia/_QuorvAudio/Common/FileInfo.h"

#include "QZMultiMedia/Logging.h"

#include <QDebug>

namespace QZMultiMedia {

FileInfo::FileInfo()
    : m_uri(QString(), QUrl::TolerantMode)
{
}

FileInfo::~FileInfo() = default;

// Because the uri stays, assigning a fresh FileInfo() clears only the comment and the numbers; a
// full reset also needs setUri. A new field must be added here by hand, or assignment drops it.
FileInfo& FileInfo::operator=(const FileInfo& other)
{
    m_comment = other.m_comment;
    m_dataOffset = other.m_dataOffset;
    m_samples = other.m_samples;
    m_fileSize = other.m_fileSize;
    m_dataSize = other.m_dataSize;
    m_sizeOffset = other.m_sizeOffset;
    m_compression = other.m_compression;
    return *this;
}

void FileInfo::printInfo() const
{
    auto line = [](const QString& text) { qCDebug(lcMedia).noquote() << text; };
    line(QStringLiteral("----- File Info Begin ------"));
    line(QStringLiteral("URI Path = ") + m_uri.toString());
    line(QStringLiteral("Comment = ") + m_comment);
    line(QStringLiteral("Data Offset = ") + QString::number(m_dataOffset));
    line(QStringLiteral("Number Of Samples = ") + QString::number(m_samples));
    line(QStringLiteral("File Size = ") + QString::number(m_fileSize));
    line(QStringLiteral("Data Size = ") + QString::number(m_dataSize));
    line(QStringLiteral("Size Offset = ") + QString::number(m_sizeOffset));
    line(QStringLiteral("Compression = ") + QString::number(m_compression));
    line(QStringLiteral("----- File Info End ------"));
}

} // namespace QZMultiMedia
