/*
 * Checks that the shared default file description is empty and that both default levels are zero.
 */
#include "QZMultiMedia/_QuorvAudio/Common/MediaDefaults.h"

#include "TestEnvironment.h"

#include <QTest>

class TestMediaDefaults : public QObject
{
    Q_OBJECT
private slots:
    void mediaDefaultsAreEmpty()
    {
        const QZMultiMedia::FileInfo& info = QZMultiMedia::MediaDefaults::emptyFileInfo();
        QVERIFY(info.uri().isEmpty());
        QVERIFY(info.comment().isEmpty());
        QCOMPARE(info.dataOffset(), 0);
        QCOMPARE(info.samples(), 0);
        // QCOMPARE's tolerance for floats is relative, so against zero it accepts only zero.
        QCOMPARE(QZMultiMedia::MediaDefaults::firstLevel(), 0.0f);
        QCOMPARE(QZMultiMedia::MediaDefaults::secondLevel(), 0.0f);
    }
};

BC_TEST_CORE_MAIN(TestMediaDefaults)
#include "tst_mediadefaults.moc"
