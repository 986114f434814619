/*
 * Runs the viewer program as a separate process and judges it from outside, by its exit code, the
 * text it prints and the pictures it saves. Each test passes its arguments through run(), which
 * hands back the text and sets the exit code. The tests share no state: those that need files make
 * them in a temporary folder of their own, so they can run in any order.
 */
#include "TestEnvironment.h"

#include <QProcess>
#include <QTest>

// The viewer opens every page of the library family: each registered page
// is made and shown, and the list names them.
class TestViewer : public QObject
{
    Q_OBJECT
private:
    static QString viewer() { return BcTest::resourcesDirectory() + "/../bc_viewer"; }

    // Sets exitCode to the program's own code, or to -1 when it crashed, could not start or ran
    // past the time limit, so a test expecting 0, 1 or 2 fails in those cases.
    static QByteArray run(const QStringList& arguments, int* exitCode,
                          QProcessEnvironment environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(viewer(), arguments);
        // The limit is two minutes for a whole run, which --smoke needs to fit all its pages into.
        // The wait also returns false at once when the program cannot be started.
        if (!process.waitForFinished(120000)) {
            process.kill();
            *exitCode = -1;
            return QByteArray();
        }
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        // Both streams are joined, errors last, so a test finds a message whichever one it was
        // printed to; the order between the streams is lost.
        return process.readAllStandardOutput() + process.readAllStandardError();
    }

private slots:
    // Listing needs no window, so it runs where there is no display.
    void listsThePages()
    {
        QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            noDisplay.remove(name);
        int code = 0;
        const QByteArray output = run({"--list"}, &code, noDisplay);
        QCOMPARE(code, 0);
        for (const char* page : {"bass-note-finder",
                                 "note-finder-settings",
                                 "about",
                                 "media-search",
                                 "ukulele-note-finder",
                                 "violin-note-finder",
                                 "viola-note-finder",
                                 "balalaika-note-finder",
                                 "banjo-note-finder",
                                 "mandolin-note-finder",
                                 "guitar-note-finder",
                                 "piano-note-finder",
                                 "guitar-chord-book",
                                 "piano-chord-book",
                                 "chord-book-settings",
                                 "guitar-chord-finder",
                                 "piano-chord-finder",
                                 "chord-finder-settings",
                                 "tuners",
                                 "tuner-bass",
                                 "metronome"})
            QVERIFY2(output.contains(page), output.constData());
    }

    void opensEveryPage()
    {
        int code = 0;
        const QByteArray output = run({"--smoke"}, &code);
        QVERIFY2(code == 0, output.constData());
        QVERIFY(!output.contains("NOT SHOWN"));
    }

    void refusesAnUnknownPage()
    {
        int code = 0;
        const QByteArray output = run({"no-such-page"}, &code);
        // A wrong page name gives 2, while an unreadable WAV file gives 1 in
        // feedsATunerFromAWavFile().
        QCOMPARE(code, 2);
        QVERIFY(output.contains("--list"));
    }

    void savesAScreenshot()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("page.png");
        int code = 0;
        const QByteArray output = run({"bass-note-finder", "--screenshot", file, "--size", "900x640"}, &code);
        QVERIFY2(code == 0, output.constData());
        // A missing or unreadable picture loads as a null image of size 0 x 0, so the size check
        // covers that too.
        const QImage shot(file);
        QCOMPARE(shot.size(), QSize(900, 640));
    }

    // A tuner fed from a WAV file shows its note: the dial differs from the
    // same page that hears nothing; a file it cannot read is refused.
    void feedsATunerFromAWavFile()
    {
        QTemporaryDir dir;
        const QString tone = dir.filePath("a4.wav");
        // Three seconds of a 440 Hz sine, 16-bit stereo. Without sox installed, execute() returns
        // -2 and the test fails here.
        QCOMPARE(QProcess::execute(
                     "sox", {"-q", "-n", "-r", "44100", "-c", "2", "-b", "16", tone, "synth", "3", "sine", "440"}),
                 0);
        int code = 0;
        const QString heard = dir.filePath("heard.png");
        QByteArray output = run({"tuner-violin", "--wav", tone, "--screenshot", heard, "--size", "800x640"}, &code);
        QVERIFY2(code == 0, output.constData());
        const QString silent = dir.filePath("silent.png");
        // The size must match the first run's, since images of different sizes compare as unequal
        // whatever they show.
        output = run({"tuner-violin", "--screenshot", silent, "--size", "800x640"}, &code);
        QVERIFY2(code == 0, output.constData());
        QVERIFY(QImage(heard) != QImage(silent));

        output = run({"tuner-violin", "--wav", dir.filePath("none.wav")}, &code);
        QCOMPARE(code, 1);
        QVERIFY(output.contains("none.wav"));
    }
};

BC_TEST_MAIN(TestViewer)
#include "tst_viewer.moc"
