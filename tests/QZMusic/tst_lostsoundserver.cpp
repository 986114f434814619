#include "QZContext/AppContext.h"
#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMultiMedia/player/SoundBackend.h"
#include "QZMultiMedia/player/SoundOutput.h"
#include "QZMusic/metronome/Metronome.h"
#include "QZMusic/notefinder/BassBoard.h"
#include "QZMusic/notefinder/BassClefora.h"
#include "QZMusic/notefinder/PictureBoard.h"

#include "AppTestMain.h"
#include "ChildProcess.h"
#include "MetronomeRun.h"
#include "PrivateSoundServer.h"
#include "TestEnvironment.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QProcess>

#include <memory>

using BcTest::app;

namespace {

QZMultiMedia::SoundBackend* backend()
{
    return QZMultiMedia::AudioPoolPlayer::instance()->backend();
}

// The sound system as the program has it: from its module, on the machine's
// own answer whether there is a device.
bool loadSoundModule()
{
    QZMultiMedia::AudioPoolPlayer::instance()->setModulePath(QStringLiteral(BC_SOUND_MODULE_FILE));
    QZMultiMedia::SoundOutput::setProbe({});
    return backend() && QZMultiMedia::SoundOutput::isAvailable();
}

// The child's side: says a line the parent waits for.
void tell(const char* key, const QVariant& value = 1)
{
    ChildProcess::report(key, value);
}

} // namespace

// When the sound server goes away under a page that is sounding (PulseAudio
// restarted, or died), the page says the device is gone and the program
// still quits at once: nothing waits without a bound on a server that is
// not there any more. Each row runs the page in a child process of this
// test with a sound server of the test's own, stops the server while the
// page sounds, and times the child's way out from the moment it quits.
class TestLostSoundServer : public QObject
{
    Q_OBJECT
private slots:
    void quitsAfterTheServerWentAway_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("killed");
        QTest::newRow("metronome, server stopped") << "metronomeChild" << false;
        QTest::newRow("metronome, server killed") << "metronomeChild" << true;
        QTest::newRow("note finder, server stopped") << "noteFinderChild" << false;
        QTest::newRow("note finder, server killed") << "noteFinderChild" << true;
    }
    void quitsAfterTheServerWentAway()
    {
        if (ChildProcess::isChild())
            QSKIP("the parent's side");
        QFETCH(QString, page);
        QFETCH(bool, killed);
        auto server = std::make_unique<BcTest::PrivateSoundServer>(44100);
        if (!server->isRunning())
            QSKIP(qPrintable("no PulseAudio daemon of the test's own: " + server->error()));

        QProcessEnvironment env = server->clientEnvironment();
        env.remove(QStringLiteral("BC_TEST_HOME"));
        env.insert(QStringLiteral("BC_CHILD_PROBE"), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        QByteArray said;
        // Reads what the child said until `line` is among it, or the child
        // ended, or a minute passed.
        const auto waitFor = [&](const QByteArray& line) {
            const QDeadlineTimer deadline(60000);
            while (!said.contains("@@" + line + "\n") && !deadline.hasExpired()) {
                if (child.state() == QProcess::NotRunning)
                    break;
                child.waitForReadyRead(200);
                said += child.readAll();
            }
            return said.contains("@@" + line + "\n");
        };
        child.start(QCoreApplication::applicationFilePath(), {page});
        QVERIFY(child.waitForStarted(10000));
        const bool sounding = waitFor("sounding=1");
        if (sounding)
            server->stop(killed);
        const bool quitting = sounding && waitFor("quitting=1");
        // From the page's close on, the child has 5 s to be gone.
        const bool ended = quitting && child.waitForFinished(5000);
        if (!ended) {
            child.kill();
            child.waitForFinished(5000);
        }
        said += child.readAll();
        QVERIFY2(sounding, "the page never sounded:\n" + said);
        QVERIFY2(quitting, "the page never closed:\n" + said);
        QVERIFY2(ended, "the child was not gone 5 s after it quit:\n" + said);
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, said);
        QVERIFY2(said.contains("@@notice=1\n"), "the page's notice did not show:\n" + said);
    }

    // The metronome ticks on the stream, the server goes, the next tick
    // shows the page's notice.
    void metronomeChild()
    {
        BC_CHILD_PROBE_ONLY();
        QVERIFY(loadSoundModule());
        QZContext::AppContext::setResourcesDirectory(BcTest::resourcesDirectory() + QLatin1Char('/'));
        QVERIFY(BcTest::decodeMetronomeSounds());
        auto metronome = std::make_unique<QZMusic::Metronome>();
        metronome->resize(400, 400);
        metronome->show();
        metronome->controlsWidget()->setTempo(208);
        const int before = backend()->tally().started;
        QVERIFY(QTest::qWaitFor([&] { return backend()->tally().started - before >= 3; }, 30000));
        QVERIFY(metronome->soundNotice()->isHidden());
        tell("sounding");
        // The parent stops the server now; the ticks go on meanwhile.
        QVERIFY(QTest::qWaitFor([&] { return metronome->soundNotice()->isVisible(); }, 30000));
        tell("notice");
        metronome->close();
        metronome.reset();
        tell("quitting");
    }

    // A note rings when the server goes; the next click shows the finder's
    // notice.
    void noteFinderChild()
    {
        BC_CHILD_PROBE_ONLY();
        QVERIFY(loadSoundModule());
        // As in the program: shown, the board has its samples decoded.
        QZMusic::PictureBoard::setWarmsSoundWhenShown(true);
        auto finder = std::make_unique<QZMusic::BassClefora>();
        finder->resize(1000, 660);
        finder->show();
        QVERIFY(QTest::qWaitForWindowExposed(finder.get()));
        // The samples decoded, as shortly after the program's start.
        QVERIFY(QTest::qWaitFor([] { return backend()->isPrepared(); }, 30000));
        QZMusic::BassBoard* board = finder->fretboard();
        const auto click = [&](int fret) {
            QTest::mouseClick(board, Qt::LeftButton, {}, board->toWidget(board->table().markerPoint(1, fret)));
        };
        const int before = backend()->tally().started;
        click(3);
        QVERIFY(backend()->tally().started > before);
        QVERIFY(finder->soundNotice()->isHidden());
        tell("sounding");
        // A user clicks again and again while the server is gone.
        int fret = 4;
        QVERIFY(QTest::qWaitFor(
            [&] {
                click(fret++ % 12 + 1);
                return finder->soundNotice()->isVisible();
            },
            30000));
        QCOMPARE(finder->soundNotice()->text(), QString("No sound device was found: the notes cannot be heard."));
        tell("notice");
        finder->close();
        finder.reset();
        tell("quitting");
    }
};

BC_APP_TEST_MAIN(TestLostSoundServer)
#include "tst_lostsoundserver.moc"
