#pragma once

#include <QObject>
#include <QString>

namespace QZMultiMedia {

// What an encoder is asked to produce.
struct EncoderSettings
{
    QString codec;
    int sampleRate = 44100;
    int channels = 2;
    int bits = 16;
    int bitRate = 128000;
    int option = 3;
};

class EncoderBase;

// Makes the encoder of a kind. No kind is built in yet, so it makes none.
class EncoderFactory
{
public:
    EncoderFactory() = default;
    virtual ~EncoderFactory();

    // The encoder for `type` (see setEncoderType), owned by the caller;
    // null when there is none.
    virtual EncoderBase* createEncoder(int type);

    // The kind of encoder the program asks for; 0 until set.
    static void setEncoderType(int type);
    static int encoderType();
};

// The settings an external encoder runs with, and its error reporting.
class EncoderBase : public QObject
{
    Q_OBJECT
public:
    explicit EncoderBase(QObject* parent = nullptr);
    ~EncoderBase() override;

    // Negative after a failure.
    virtual int errorStatus() const;
    // Free texts a concrete encoder may use, such as a title and a source.
    virtual void setText2(const QString& text);
    virtual void setText1(const QString& text);
    virtual void setSettings(const EncoderSettings& settings);
    virtual void setFlag(bool flag);
    // Writes the status when it is negative. The arguments name where and
    // why, for a concrete encoder to use.
    virtual void reportErrorStatus(const QString& operation, int code, const QString& detail);
    // Encodes; the base has nothing to run.
    virtual void run();

    QString codec() const { return m_strCodec; }
    int sampleRate() const { return m_nSampleRate; }
    int channels() const { return m_nChannels; }
    int bits() const { return m_nBits; }
    int bitRate() const { return m_nBitRate; }
    int option() const { return m_nOption; }
    bool flag() const { return m_bFlag; }
    QString text1() const { return m_strText1; }
    QString text2() const { return m_strText2; }

signals:
    // Error text meant for a log.
    void errorsLog(const QString& text);

protected:
    QString m_strText1;
    QString m_strText2;
    int m_nErrorStatus = 0;
    QString m_strCodec = QStringLiteral("WAV");
    int m_nSampleRate = 44100;
    int m_nChannels = 2;
    int m_nBits = 16;
    int m_nBitRate = 128000;
    int m_nOption = 3;
    bool m_bFlag = false;
};

} // namespace QZMultiMedia
