#pragma once

#include <QObject>
#include <QString>

namespace QZMultiMedia {

// The working part of NativeAudioRecorder. This platform has no recording
// back end, so it does nothing and never finishes.
class NativeAudioRecorderInternal : public QObject
{
    Q_OBJECT
public:
    explicit NativeAudioRecorderInternal(QObject* parent = nullptr);

signals:
    void finished();

public slots:
    void slotStart(const QString& path);
    void slotStop();
    void slotSuspend();
    void slotResume();
};

} // namespace QZMultiMedia
