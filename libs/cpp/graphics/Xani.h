#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

namespace ZGraphX {

// One frame of an animation: its picture, name, encoding format, duration
// and background flag as the container file stores them.
class XaniFrame
{
public:
    QImage image() const { return m_image; }
    void setImage(const QImage& image) { m_image = image; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString format() const { return m_format; }
    void setFormat(const QString& format) { m_format = format; }
    int duration() const { return m_duration; }
    void setDuration(int duration) { m_duration = duration; }
    bool background() const { return m_background; }
    void setBackground(bool background) { m_background = background; }
    qint64 dataStart() const { return m_dataStart; }
    void setDataStart(qint64 start) { m_dataStart = start; }
    qint64 dataSize() const { return m_dataSize; }
    void setDataSize(qint64 size) { m_dataSize = size; }

    // The name up to its first ".".
    QString baseName() const;

private:
    QImage m_image;
    QString m_name;
    QString m_format = QStringLiteral("PNG");
    int m_duration = -1;
    bool m_background = false;
    qint64 m_dataStart = -1;
    qint64 m_dataSize = -1;
};

// A frame animation and its container file: "XANI" and the file length,
// "BIND" and the length T of the frame data, the encoded frames back to
// back, "XMLD" and the length of a descriptor that names each frame's
// place. The image part of the object is the frame shown last; the timer
// shows one frame a second, round and round.
class Xani
    : public QObject
    , public QImage
{
    Q_OBJECT
public:
    explicit Xani(QObject* parent = nullptr);
    Xani(const Xani& other);
    Xani& operator=(const Xani& other);

    int frameCount() const { return m_frames.size(); }
    int addFrame(const XaniFrame& frame);
    void setFrame(int index, const XaniFrame& frame);
    XaniFrame frame(int index) const;
    void clearFrames() { m_frames.clear(); }

    int loop() const { return m_loop; }
    void setLoop(int loop) { m_loop = loop; }
    int frameDuration() const { return m_frameDuration; }
    void setFrameDuration(int duration) { m_frameDuration = duration; }

    // Replaces the file whole or not at all; false, with errorString(), when
    // it cannot be written (an older file then stays as it was).
    bool save(const QString& fileName, int quality = -1);
    // Reads every frame, checking each size and place against the file's
    // own length. False, with errorString(), for a file that cannot be
    // read, is cut short or inconsistent, or holds no frame; the animation
    // is then left as it was.
    bool load(const QString& fileName);
    QString errorString() const { return m_error; }
    QString fileName() const { return m_fileName; }

    int counter() const { return m_counter; }
    bool isRunning() const { return m_timer.isActive(); }

signals:
    void frameChanged();

public slots:
    void start();
    void stop();
    void nextFrame();
    void setCurrentIndex(int index);

private:
    bool fail(const QString& error);

    QString m_fileName;
    QTimer m_timer;
    int m_counter = 0;
    int m_loop = 1;
    int m_frameDuration = 1000;
    QVector<XaniFrame> m_frames;
    QString m_error;
};

// Plays an animation over its whole area.
class XaniWidget : public QWidget
{
    Q_OBJECT
public:
    explicit XaniWidget(QWidget* parent = nullptr);
    void setAnimation(const Xani& animation);
    Xani& animation() { return m_animation; }

public slots:
    void play();
    void stop();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Xani m_animation;
};

} // namespace ZGraphX
