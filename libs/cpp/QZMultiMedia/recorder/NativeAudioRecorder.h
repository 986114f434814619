#pragma once

#include "QZMultiMedia/recorder/RecordingSettings.h"

#include <QObject>
#include <QString>

namespace QZMultiMedia {

class NativeAudioRecorderInternal;

// The recording counterpart of NativeAudioPlayer: holds an output path and
// recording settings. This platform records nothing: the slots have no
// effect, no file is written and finished() is never emitted.
class NativeAudioRecorder : public QObject
{
    Q_OBJECT
public:
    explicit NativeAudioRecorder(QObject* parent = nullptr);

    void setFileName(const QString& path);
    QString fileName() const { return filePath; }
    void setSettings(const RecordingSettings& settings);
    RecordingSettings settings() const { return m_settings; }

signals:
    void finished();

public slots:
    void slotStart();
    // Takes the path as the output; records nothing.
    void slotStart(QString path);
    void slotStop();
    void slotSuspend();
    void slotResume();

private:
    NativeAudioRecorderInternal* internal;
    QString filePath;
    RecordingSettings m_settings;
};

} // namespace QZMultiMedia
