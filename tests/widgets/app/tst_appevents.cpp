/*
 * Drives the shared application object and the static helpers around it with real Qt events, files
 * and log messages, and checks what comes out as signals, widgets, files or log lines. The tests
 * share one application object, one log file and the process-wide Qt message handler. For that
 * reason init() removes the log and returns to a store build before each test, and cleanup() puts
 * the test framework's handler back afterwards. Fatal messages end the process, so they run in a
 * child started by a second test, which reads the log the child leaves behind. Tests that change
 * global state, such as the main widget or the current folder, put it back before they end.
 */
#include "widgets/app/BlenderWidget.h"
#include "widgets/cssedit/CssEditor.h"

#include "ChildProcess.h"
#include "MouseLog.h"
#include "ServiceTestApp.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileOpenEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/resource.h>

using namespace QZWidgets;
using BcTest::MouseLog;

namespace {

// Splits the log into lines. A log that cannot be opened gives an empty list, so "no file" and
// "nothing written" look alike to the callers. Empty parts are skipped, so the line end after the
// last message does not count as another line.
QStringList logLines()
{
    QFile file(App::logFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The time stamps a line written between `before` and now may carry.
QStringList stampsSince(const QDateTime& before)
{
    // The stamp goes down to the minute, so two values are enough: a test that starts at 10:59 and
    // writes at 11:00 finds its line under one of them.
    const QString format = "dd.MM.yy-hh:mm";
    return {before.toString(format), QDateTime::currentDateTime().toString(format)};
}

// QVERIFY returns from this helper, not from the test calling it; a failed open marks the test as
// failed while its remaining steps still run. The bytes are on disk once the helper returns,
// because the file object closes as it goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The marker text keeps a file that cannot be opened apart from one that is merely empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Does nothing when called; its address is what the callback test looks for in the list.
void noCallback() {}

} // namespace

class TestAppEvents : public QObject
{
    Q_OBJECT
private slots:
    // Tests count the exact number of log lines, so lines left by an earlier test would break
    // them. A child process leaves the log as it finds it.
    void init()
    {
        if (!ChildProcess::isChild())
            QFile::remove(App::logFilePath());
        testApp()->setIndependentBuild(false);
    }
    void initTestCase()
    {
        // Qt hands out the current handler only in exchange for a new one. Passing null installs
        // Qt's default and returns the framework's handler, which the next line puts straight
        // back.
        m_testHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(m_testHandler);
    }
    // The test framework's own handler, which the handlers under test replace.
    void cleanup() { qInstallMessageHandler(m_testHandler); }

    void fileOpenBecomesASignal()
    {
        QSignalSpy requests(testApp(), &App::fileOpenRequest);
        QFileOpenEvent event("C:/tmp/a.mid");
        // sendEvent() returns the receiver's answer, so true means the application took the event
        // as handled. Delivery is immediate, so the signal can be counted on the next line without
        // an event loop.
        QVERIFY(QCoreApplication::sendEvent(testApp(), &event));
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.first().first().toString(), QString("C:/tmp/a.mid"));
    }

    void activationIsFollowed()
    {
        App* app = testApp();
        QSignalSpy activated(app, &App::applicationActivated);
        QSignalSpy deactivated(app, &App::applicationDeactivated);
        // Deactivation comes first, so that the activation after it is a real change of state.
        // Each signal is counted right after its own event.
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(app, &deactivate);
        QVERIFY(app->isInactive());
        QCOMPARE(deactivated.count(), 1);
        QEvent activate(QEvent::ApplicationActivate);
        QCoreApplication::sendEvent(app, &activate);
        QVERIFY(!app->isInactive());
        QCOMPARE(activated.count(), 1);
    }

    void clicksAndExposuresAreSignalled()
    {
        QSignalSpy presses(testApp(), &App::mouseButtonPress);
        QSignalSpy exposures(testApp(), &App::applicationExposed);
        QSignalSpy docks(testApp(), &App::dockClicked);
        QPushButton button("press");
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        // The exposure may be reported a little later than the window system shows the window, so
        // this check keeps trying while events are processed.
        QTRY_VERIFY(exposures.count() > 0);
        QTest::mouseClick(&button, Qt::LeftButton);
        // A lower bound, so more than one signal for the same click also passes. The click lands
        // on an ordinary button, hence no dock signal at all.
        QVERIFY(presses.count() >= 1);
        QCOMPARE(docks.count(), 0);
    }

    void overlayDimsTheMainWidget()
    {
        App* app = testApp();
        app->setMainWidget(nullptr);
        app->slotSetBlendMainWidget(true); // nothing to dim yet
        app->slotSetBlendMainWidget(false);

        QWidget window;
        window.resize(1024, 700);
        // The label covers the whole window, so childAt(500, 350) answers with the label while the
        // overlay is hidden and with the overlay while it is shown above it.
        auto* content = new QLabel("content", &window);
        content->setGeometry(0, 0, 1024, 700);
        app->setMainWidget(&window);
        // setMainWidget() is what puts the overlay into the window; it is found here by its object
        // name.
        auto* overlay = window.findChild<BlenderWidget*>("MainWidgetBlender");
        QVERIFY(overlay);
        QCOMPARE(overlay->parentWidget(), &window);
        QVERIFY(overlay->autoFillBackground());
        QVERIFY(overlay->isHidden());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Checked again after show(), because showing a window also shows those children that were
        // not hidden explicitly.
        QVERIFY(overlay->isHidden());

        app->slotSetBlendMainWidget(true);
        QVERIFY(overlay->isVisible());
        QCOMPARE(overlay->size(), QSize(1024, 700));
        // Equal minimum and maximum sizes mean that the overlay is fixed at the size measured for
        // this request.
        QCOMPARE(overlay->minimumSize(), overlay->maximumSize());
        QCOMPARE(window.childAt(500, 350), overlay);

        // Later size changes wait for the next request.
        window.resize(900, 650);
        QCOMPARE(overlay->size(), QSize(1024, 700));
        // A request while the overlay is already shown measures the window anew: 1024x700 becomes
        // 900x650. The point (500, 350) lies inside both sizes.
        app->slotSetBlendMainWidget(true);
        QCOMPARE(overlay->size(), QSize(900, 650));

        app->slotSetBlendMainWidget(false);
        QVERIFY(overlay->isHidden());
        QCOMPARE(window.childAt(500, 350), content);
        // The window lives on the stack, so the application lets go of it before it is destroyed.
        app->setMainWidget(nullptr);
    }

    // The column "written" holds all that follows the time stamp. It ends in a comma and a blank
    // because the messages carry no source file name to put there.
    void logLinesOneMessageEach_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("written");
        QTest::newRow("warning") << int(QtWarningMsg) << "disk is full"
                                 << " Warning: disk is full, ";
        QTest::newRow("debug") << int(QtDebugMsg) << "hello"
                               << " Debug: hello, ";
        QTest::newRow("critical") << int(QtCriticalMsg) << "bad"
                                  << " Critical: bad, ";
        // The line break inside the message is written as a backslash and an "n". The whole
        // message stays on one line, and its second half cannot pass for an entry of its own.
        QTest::newRow("forged line") << int(QtWarningMsg) << "x\n01.01.24-10:00 Critical: forged"
                                     << " Warning: x\\n01.01.24-10:00 Critical: forged, ";
        QTest::newRow("carriage return") << int(QtWarningMsg) << "a\r\nb\rc"
                                         << " Warning: a\\r\\nb\\rc, ";
        // The message is the four characters C, colon, backslash, n. Doubling the backslash keeps
        // this text different from a real line break, which is written with a single one.
        QTest::newRow("backslash") << int(QtWarningMsg) << "C:\\n"
                                   << " Warning: C:\\\\n, ";
        QTest::newRow("other breaks") << int(QtWarningMsg) << QString("a") + QChar(0x2028) + "b" + QChar(0x0b) + "\tc"
                                      << " Warning: a\\u2028b\\u000b\tc, ";
    }
    void logLinesOneMessageEach()
    {
        QFETCH(int, type);
        QFETCH(QString, message);
        QFETCH(QString, written);
        const QDateTime before = QDateTime::currentDateTime();
        App::installLogFileMessageHandler();
        // A logger without a context: a debug build of Qt's macros would add
        // this file's name, which the line then ends with.
        const QMessageLogger logger;
        // noquote() matters: without it QDebug would put quotes around the text and escape it
        // itself, which would hide what the handler does.
        switch (type) {
        case QtDebugMsg: logger.debug().noquote() << message; break;
        case QtWarningMsg: logger.warning().noquote() << message; break;
        default: logger.critical().noquote() << message; break;
        }
        // Sent while the log handler is still installed, so the count of one line below shows that
        // this message was dropped.
        qInfo() << "informational messages are not written";
        // Put back before the log is read, so that messages raised by the checks cannot add a line
        // to it.
        qInstallMessageHandler(m_testHandler);
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 1);
        const QString line = lines.first();
        QVERIFY2(line.endsWith(written), qPrintable(line));
        // Cutting the known ending off leaves just the stamp, 14 characters in the form of
        // "01.01.24-10:00".
        QVERIFY2(stampsSince(before).contains(line.left(line.size() - written.size())), qPrintable(line));
        QVERIFY(App::logFilePath().startsWith(testApp()->supportDirectory() + "/"));
        QVERIFY(App::logFilePath().endsWith("/protocol.log"));
    }

    void logLineNamesTheSourceFile()
    {
        // The context is built by hand because Qt's macros fill in file names depending on the
        // build. The handlers are called directly, without being installed. Two lines at the end
        // show that the second message is appended and the silent one leaves no trace.
        const QMessageLogContext context("widgets/app/App.cpp", 12, "f", "default");
        App::messageHandler(QtWarningMsg, context, "first");
        App::messageHandler(QtDebugMsg, context, "second");
        App::silentMessageHandler(QtWarningMsg, context, "silent");
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith(" Warning: first, widgets/app/App.cpp"));
        QVERIFY(lines[1].endsWith(" Debug: second, widgets/app/App.cpp"));
    }

    void silentHandlerWritesNothing()
    {
        App::installSilentMessageHandler();
        qWarning("not written");
        qCritical("nor this");
        qInstallMessageHandler(m_testHandler);
        QVERIFY(logLines().isEmpty());
    }

    // A fatal message through the log-file handler; started by the test below.
    void fatalProbe()
    {
        BC_CHILD_PROBE_ONLY();
        // A fatal message aborts the process. With the limit at zero the abort leaves no core file
        // behind.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        const QMessageLogContext context;
        // Reaching the report is the result here: the silent handler has to return even for a
        // fatal message called directly.
        if (qEnvironmentVariable("BC_HANDLER") == "silent") {
            App::silentMessageHandler(QtFatalMsg, context, "ignored");
            ChildProcess::report("survived", true);
            return;
        }
        App::installLogFileMessageHandler();
        QMessageLogger().fatal("the end\nforged");
    }

    void fatalMessageIsLoggedThenEndsTheProgram()
    {
        // The child runs this same test class, so without the skip it could start children of its
        // own.
        if (ChildProcess::isChild())
            QSKIP("parent only");
        QTemporaryDir home;
        const auto fatal = ChildProcess::run("fatalProbe", {{"BC_TEST_HOME", home.path()}});
        QVERIFY(!fatal.finished); // aborted
        // Spelled out by hand, since App::logFilePath() in this process points into the parent's
        // home and not into the child's temporary one.
        const QString log = home.path() + "/.local/share/Lumetra/BassClefora/protocol.log";
        const QStringList lines = QString::fromUtf8(readFile(log)).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().endsWith(" Fatal: the end\\nforged, "), qPrintable(lines.first()));

        const auto silent = ChildProcess::run("fatalProbe", {{"BC_TEST_HOME", home.path()}, {"BC_HANDLER", "silent"}});
        QVERIFY2(silent.ok(), silent.output.constData());
        QCOMPARE(silent["survived"], QString("true"));
    }

    void widgetsAreFoundByClassName()
    {
        QMainWindow window;
        window.setObjectName("window");
        // setCentralWidget() hands the frame to the window and the button belongs to the frame, so
        // all go with the window. None of them is shown, so the search has to find hidden widgets
        // too.
        auto* frame = new QFrame;
        window.setCentralWidget(frame);
        auto* button = new QPushButton(frame);
        QCOMPARE(App::findWidgetByClassName("QMainWindow"), &window);
        QCOMPARE(App::findWidgetByClassName("QPushButton"), button);
        // The class name has to match as a whole and in its case: neither a longer name nor a
        // lower-case part of it finds the button.
        QCOMPARE(App::findWidgetByClassName("QPushButtonX"), nullptr);
        QCOMPARE(App::findWidgetByClassName("pushbutton"), nullptr);

        QVERIFY(App::isDescendantOf(button, &window));
        QVERIFY(App::isDescendantOf(button, frame));
        // A widget does not count as its own descendant, and a null on either side gives false.
        QVERIFY(!App::isDescendantOf(&window, &window));
        QVERIFY(!App::isDescendantOf(frame, button));
        QVERIFY(!App::isDescendantOf(nullptr, &window));
        QVERIFY(!App::isDescendantOf(button, nullptr));
    }

    // A negative coordinate stands for the middle of that side, each side for itself. On the
    // 100x40 button (-1, -1) arrives as (50, 20), and (10, -5) keeps its 10 and arrives as (10,
    // 20).
    void simulatedClicks_data()
    {
        QTest::addColumn<QPoint>("given");
        QTest::addColumn<QPoint>("received");
        QTest::newRow("middle") << QPoint(-1, -1) << QPoint(50, 20);
        QTest::newRow("middle across") << QPoint(10, -5) << QPoint(10, 20);
        QTest::newRow("as given") << QPoint(7, 3) << QPoint(7, 3);
    }
    void simulatedClicks()
    {
        QFETCH(QPoint, given);
        QFETCH(QPoint, received);
        QPushButton button;
        button.resize(100, 40);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        MouseLog log;
        button.installEventFilter(&log);
        QSignalSpy clicked(&button, &QPushButton::clicked);
        App::simulateClick(&button, given.x(), given.y());
        QVERIFY(log.events.isEmpty()); // posted, not sent
        QCoreApplication::processEvents();
        QCOMPARE(log.events.size(), 2);
        QCOMPARE(log.events[0].first, QEvent::MouseButtonPress);
        QCOMPARE(log.events[1].first, QEvent::MouseButtonRelease);
        QCOMPARE(log.events[0].second, received);
        QCOMPARE(log.events[1].second, received);
        // Press and release both fall inside the button, which Qt turns into one click.
        QCOMPARE(clicked.count(), 1);

        // With a null target nothing is posted, so the count of recorded events stays at two.
        App::simulateClick(nullptr, 1, 1);
        App::postMousePress(nullptr, 1, 1, Qt::LeftButton, Qt::LeftButton);
        App::postMouseRelease(nullptr, 1, 1, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
        QCOMPARE(log.events.size(), 2);
    }

    void filesAreCopiedOnce()
    {
        QTemporaryDir dir;
        const QString source = dir.path() + "/take1.wav";
        writeFile(source, "RIFF new");

        // Neither "a" nor "b" exists yet, so the copy has to make both levels. An empty name keeps
        // the name of the source.
        const QString folder = dir.path() + "/a/b";
        QVERIFY(App::copyFileToFolder(source, folder, ""));
        QCOMPARE(readFile(folder + "/take1.wav"), QByteArray("RIFF new"));
        QVERIFY(App::copyFileToFolder(source, folder, "renamed.wav"));
        QCOMPARE(readFile(folder + "/renamed.wav"), QByteArray("RIFF new"));

        // A file of that name stays as it is.
        writeFile(source, "RIFF newer");
        // True although nothing is copied: the result tells that a file of that name is there, not
        // that its contents are new.
        QVERIFY(App::copyFileToFolder(source, folder, ""));
        QCOMPARE(readFile(folder + "/take1.wav"), QByteArray("RIFF new"));

        QVERIFY(!App::copyFileToFolder(dir.path() + "/missing.wav", folder, "missing.wav"));
        QVERIFY(!QFile::exists(folder + "/missing.wav"));

        // A "folder" that is a file: nothing can be written there.
        writeFile(dir.path() + "/plain", "x");
        QVERIFY(!App::copyFileToFolder(source, dir.path() + "/plain", "take1.wav"));
        QCOMPARE(readFile(dir.path() + "/plain"), QByteArray("x"));

        // This relies on the support folder having no take1.wav yet, as an existing one would be
        // kept. The source was rewritten above, hence "RIFF newer".
        QVERIFY(testApp()->copyFileToSupportDirectory(source, ""));
        QCOMPARE(readFile(testApp()->supportDirectory() + "/take1.wav"), QByteArray("RIFF newer"));
    }

    void startCountOnlyOutsideTheStore()
    {
        ServiceTestApp* app = testApp();
        // The key is cleared first so that a value from an earlier run cannot stand in for the
        // result. The full key carries the application's name, which settingsValue() below does
        // without.
        app->settings()->remove("BassClefora/Initialized");
        app->scheduleStartCount();
        QVERIFY(!app->settings()->contains("BassClefora/Initialized"));
        app->setIndependentBuild(true);
        app->scheduleStartCount();
        QCOMPARE(app->settingsValue("Initialized", false).toBool(), true);
    }

    void autoUpdateMarkerInTheWorkingFolder()
    {
        QTemporaryDir dir;
        // The marker is looked up in the current folder, a setting of the whole process, so the
        // old one is kept and restored. Restoring it also moves the process out of the temporary
        // folder before that is deleted.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        QVERIFY(App::isAutoUpdateAllowed());
        writeFile(dir.path() + "/noautoupdate", "");
        QVERIFY(!App::isAutoUpdateAllowed());
        QDir::setCurrent(previous);
    }

    void directoriesAreListedNotMade()
    {
        App* app = testApp();
        const QStringList labels
            = {"supportDirectory:",  "dataDirectory:",  "cachesDirectory:", "documentsDirectory:", "workDirectory:",
               "picturesDirectory:", "musicDirectory:", "moviesDirectory:", "downloadsDirectory:"};
        const QStringList paths = {app->supportDirectory(),   app->dataDirectory(),   app->cachesDirectory(),
                                   app->documentsDirectory(), app->workDirectory(),   app->picturesDirectory(),
                                   app->musicDirectory(),     app->moviesDirectory(), app->downloadsDirectory()};
        // Each announced message has to arrive word for word or the test fails, so this loop also
        // checks that all nine lines are printed. It runs before the dump, as a message must be
        // announced ahead of time.
        for (int i = 0; i < labels.size(); ++i)
            QTest::ignoreMessage(QtDebugMsg, qPrintable(labels[i] + " " + paths[i]));
        QVERIFY(!QFileInfo::exists(app->moviesDirectory()));
        QLoggingCategory::setFilterRules("qzwidgets.debug=true");
        app->dumpDirectories();
        QLoggingCategory::setFilterRules("qzwidgets.debug=false");
        QVERIFY(!QFileInfo::exists(app->moviesDirectory()));
    }

    void styleSheetEditorOpensOnItsOwn()
    {
        // The editor is made inside the slot and not handed out, so it is searched for among the
        // top-level windows. Hidden ones are passed over.
        testApp()->slotShowCssEditor();
        CssEditor* editor = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<CssEditor*>(widget); found && found->isVisible())
                editor = found;
        QVERIFY(editor);
        QVERIFY(!editor->parentWidget());
        QPointer<CssEditor> watched = editor;
        editor->close();
        // Closing schedules the deletion for the event loop, which does not run here. Sending the
        // deferred deletions by hand carries it out, and the guarded pointer then turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!watched);
    }

    void startupCallbacksCanBeAdded()
    {
        const int before = App::startupCallbacks().size();
        App::addStartupCallback(noCallback);
        QCOMPARE(App::startupCallbacks().size(), before + 1);
        QVERIFY(App::startupCallbacks().last() == &noCallback);
        // startupCallbacks() gives access to the shared list itself, so the added entry is taken
        // out again for the tests that follow.
        App::startupCallbacks().removeLast();
    }

private:
    // Filled in by initTestCase(), which Qt Test runs before the first cleanup().
    QtMessageHandler m_testHandler = nullptr;
};

BC_SERVICE_APP_TEST_MAIN(TestAppEvents)
#include "tst_appevents.moc"
