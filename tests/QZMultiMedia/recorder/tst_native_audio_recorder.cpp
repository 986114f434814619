/*
 * Checks that the recorder stores its file name and settings and hands them back unchanged. Its
 * start, suspend, resume and stop slots are run in turn, and afterwards no file may exist and no
 * finished signal may have been sent.
 */
#include "QZMultiMedia/recorder/NativeAudioRecorder.h"

#include "EventOrder.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using QZMultiMedia::NativeAudioRecorder;
using QZMultiMedia::RecordingSettings;

namespace {

// Puts the six settings into a list so that one QCOMPARE covers them all; an expected list has to
// keep this order.
QVariantList fields(const RecordingSettings& s)
{
    return {s.format, s.sampleRate, s.channelCount, s.sampleSize, s.bitRate, s.quality};
}

} // namespace

// The recording facade keeps what it is given; this platform records
// nothing, so no device is touched and no file appears.
class TestNativeAudioRecorder : public QObject
{
    Q_OBJECT
private slots:
    void startsEmptyWithDefaults()
    {
        NativeAudioRecorder recorder;
        QCOMPARE(recorder.fileName(), QString());
        QCOMPARE(fields(recorder.settings()), (QVariantList{"WAV", 44100, 2, 16, 128000, 3}));
    }

    void settingsComeBackUnchecked()
    {
        NativeAudioRecorder recorder;
        // Values no device could use: the recorder must neither correct nor refuse them.
        RecordingSettings odd;
        odd.format = "nonsense";
        odd.sampleRate = -1;
        odd.channelCount = 0;
        odd.sampleSize = 7;
        odd.bitRate = -128000;
        odd.quality = 99;
        recorder.setSettings(odd);
        QCOMPARE(fields(recorder.settings()), fields(odd));
        // A copy: changing it leaves the recorder's alone.
        RecordingSettings copy = recorder.settings();
        copy.quality = 1;
        QCOMPARE(recorder.settings().quality, 99);
    }

    void startStoresThePathAndRecordsNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("take.wav");
        NativeAudioRecorder recorder;
        QSignalSpy finished(&recorder, &NativeAudioRecorder::finished);

        recorder.setFileName(dir.filePath("first.wav"));
        QCOMPARE(recorder.fileName(), dir.filePath("first.wav"));
        recorder.slotStart(path);
        QCOMPARE(recorder.fileName(), path);
        recorder.slotSuspend();
        recorder.slotResume();
        recorder.slotStop();
        // A start without a path has to keep the one given to the earlier start, as the check of
        // fileName() below shows.
        recorder.slotStart();
        recorder.slotStop();
        // Posted events are delivered before counting, so a finished signal sent by way of the
        // event loop would be noticed as well.
        QVERIFY(BcTest::deliverPostedEvents());

        QCOMPARE(finished.count(), 0);
        QCOMPARE(recorder.fileName(), path);
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }
};

BC_TEST_CORE_MAIN(TestNativeAudioRecorder)
#include "tst_native_audio_recorder.moc"
