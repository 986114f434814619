#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMultiMedia/player/SoundBackend.h"
#include "QZMultiMedia/player/SoundModule.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using QZMultiMedia::AudioPoolPlayer;
using QZMultiMedia::SoundBackend;
using QZMultiMedia::SoundModule;

// The sound system as the program gets it: loaded from the sound module at
// the first sound. Nothing here installs the in-process backend.
class TestSoundModule : public QObject
{
    Q_OBJECT
private:
    // Where no module is, and a sound to play.
    static QString missing() { return QDir::temp().filePath("no-such-folder/plugins/libBassCleforaSound.so"); }
    static QString sample() { return BcTest::resourcesDirectory() + "/bass_440_E1.mp3"; }

private slots:
    // Which files are refused is the module loader's own test; here, that
    // a refusal is said in this library's words.
    void aMissingModuleIsRefused()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^No sound: "));
        QCOMPARE(SoundModule::load(missing()), nullptr);
    }

    void modulePathIsBesideTheProgram()
    {
        QCOMPARE(SoundModule::defaultPath(),
                 QCoreApplication::applicationDirPath() + "/plugins/libBassCleforaSound.so");
    }

    // The facade is one per process: the rows run in order, the failed load
    // first, then the module, which a new path lets the facade try.
    void facadeLoadsTheModuleAtTheFirstSound_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("missing: silent") << missing() << false;
        QTest::newRow("the module") << QString(BC_SOUND_MODULE_FILE) << true;
    }

    void facadeLoadsTheModuleAtTheFirstSound()
    {
        QFETCH(QString, module);
        QFETCH(bool, loaded);
        const QString sample = TestSoundModule::sample();
        QVERIFY2(QFile::exists(sample), qPrintable(sample));
        AudioPoolPlayer* facade = AudioPoolPlayer::instance();
        facade->setModulePath(module);
        facade->setVolume(0);
        if (!loaded) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^No sound: "));
            facade->warmUp(sample);
            facade->play(sample);
            facade->prepare({sample});
            QCOMPARE(facade->backend(), nullptr);
            return;
        }
        facade->play(sample);
        SoundBackend* backend = facade->backend();
        QVERIFY(backend);
        QTRY_VERIFY_WITH_TIMEOUT(backend->tally().ended + backend->tally().failed > 0, 20000);
        QCOMPARE(backend->tally().started, 1);
        QCOMPARE(backend->tally().failed, 0);
        QCOMPARE(backend->tally().ended, 1);
        // The idle work: without a device nothing is decoded, but it ends.
        facade->prepare({sample});
        QTRY_VERIFY_WITH_TIMEOUT(backend->isPrepared(), 20000);
    }
};

BC_TEST_CORE_MAIN(TestSoundModule)
#include "tst_sound_module.moc"
