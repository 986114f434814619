#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace QZMultiMedia {

// Runs the MP3 encoder lame as a separate program.
class LameTransCoder : public QObject
{
public:
    explicit LameTransCoder(QObject* parent = nullptr);

    // Encodes a one-second tone into "test.mp3" in the user's support
    // folder at 128 kbit/s, waiting up to 30 s each for lame to start and
    // to finish. True when lame ran to a successful end.
    bool test();
    // Where test() writes.
    static QString testOutputPath();

private:
    QString m_strText;
};

// The MPEG-4 audio file type and its data formats. No converter program
// is run.
class AFTransCoder : public QObject
{
public:
    explicit AFTransCoder(QObject* parent = nullptr);

    void setQuality(const int& quality) { m_nQuality = quality; }
    void setBitRate(const int& bitRate) { m_nBitRate = bitRate; }
    int quality() const { return m_nQuality; }
    int bitRate() const { return m_nBitRate; }

    QString fileType() const;
    QString fileTypeName() const;
    QStringList extensions() const;
    QStringList dataFormats() const;
    // Converts nothing yet: always false.
    bool convert(const QString& input, const QString& output);

private:
    QString m_strText;
    int m_nQuality = 127;
    int m_nBitRate = 128000;
};

} // namespace QZMultiMedia
