/*
 * Checks the desktop side of the program: power and session messages, showing a file in the file
 * manager, file dialogs and the autostart entry. Before any test, initTestCase starts a private
 * D-Bus daemon and points the session bus variable at it; files go below the sandbox home, and
 * URLs the desktop would open land in m_opened. Qt Test runs the slots in the order they are
 * declared, and this order counts: the first test needs the Os object not to exist yet. The fake
 * file manager is on the bus only between startFakeFileManager and stopFakeFileManager.
 */
#include "ZDesktop/AutostartEntry.h"
#include "ZDesktop/FileManagerLauncher.h"
#include "ZDesktop/Os.h"

#include "DialogScript.h"
#include "TestEnvironment.h"
#include "UrlRecorder.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMutex>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

namespace {

// Stands in for the desktop's file manager on a private bus.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // Returns a copy made under the lock, because the test thread polls this while ShowItems may
    // be adding to the list in the service thread.
    QList<QStringList> calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }

public slots:
    // Exported over D-Bus as it stands: the slot's name and its parameter types are what a caller
    // addresses, so changing either keeps calls from arriving.
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        QMutexLocker lock(&m_mutex);
        // The startup id goes last, so a call for one file is a list of two strings.
        m_calls << (QStringList(uris) << startupId);
    }

private:
    mutable QMutex m_mutex;
    QList<QStringList> m_calls;
};

// Made at the first call and not at program start, because a QWidget needs the application object
// to exist first.
QWidget* openParent()
{
    static QWidget parent;
    return &parent;
}

// The folder has to exist already. As the file closes on return, a script written here can be
// started right away.
void writeFile(const QString& path, const QByteArray& contents = "x")
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

class TestOs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A private session bus: the tests must not reach a real file manager.
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        QByteArray address;
        // The address may arrive in pieces, so it is read up to the end of its line. The loop also
        // ends when the daemon can't start or is silent for ten seconds, which leaves the address
        // empty.
        while (!address.contains('\n') && m_bus.waitForReadyRead(10000))
            address += m_bus.readAllStandardOutput();
        m_address = QString::fromUtf8(address.trimmed());
        // Set before the tests use the session bus, because Qt keeps that connection once it is
        // open. Without a daemon the variable leads nowhere, so the tests still can't reach the
        // user's own bus.
        if (!m_address.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    }

    void cleanupTestCase()
    {
        // Still running only when a check failed before stopFakeFileManager was reached.
        // Destroying a running QThread would abort the program.
        if (m_serviceThread.isRunning()) {
            m_serviceThread.quit();
            m_serviceThread.wait();
        }
        m_bus.terminate();
        m_bus.waitForFinished(5000);
    }

    // Runs first: before anything created the platform object.
    void messagesWithoutTheObjectDoNothing()
    {
        Os::Message suspend{Os::PowerBroadcastMessage, Os::PowerSuspend};
        QVERIFY(!Os::nativeMessageFilter(&suspend));
        QVERIFY(!Os::nativeMessageFilter(nullptr));
        // The object comes into being here, so the filter calls above have to stay ahead of this
        // line.
        QCOMPARE(Os::instance(), Os::instance());
        // The earlier suspend left no trace: a resume now is not paired with it.
        QSignalSpy wake(Os::instance(), &Os::atWakeUpFromStandBy);
        Os::Message resume{Os::PowerBroadcastMessage, Os::PowerResumeAutomatic};
        QVERIFY(!Os::nativeMessageFilter(&resume));
        QCOMPARE(wake.count(), 0);
    }

    void powerAndSessionMessages_data()
    {
        QTest::addColumn<QList<quint64>>("messages"); // message << 32 | wParam
        QTest::addColumn<QStringList>("expected");
        // The shift binds tighter than the bar: the message sits in the upper 32 bits, wParam in
        // the lower, and the test takes them apart again with the same shift and mask.
        const quint64 suspend = quint64(Os::PowerBroadcastMessage) << 32 | Os::PowerSuspend;
        const quint64 resume = quint64(Os::PowerBroadcastMessage) << 32 | Os::PowerResumeAutomatic;
        const quint64 otherPower = quint64(Os::PowerBroadcastMessage) << 32 | 7;
        const quint64 endSession = quint64(Os::EndSessionMessage) << 32;
        const quint64 unrelated = quint64(15) << 32;
        QTest::newRow("suspend then resume") << QList<quint64>{suspend, resume} << QStringList{"standby", "wake"};
        QTest::newRow("a second suspend is ignored")
            << QList<quint64>{suspend, suspend, resume} << QStringList{"standby", "wake"};
        QTest::newRow("resume without suspend") << QList<quint64>{resume} << QStringList{};
        QTest::newRow("two resumes") << QList<quint64>{suspend, resume, resume} << QStringList{"standby", "wake"};
        QTest::newRow("end of session") << QList<quint64>{endSession} << QStringList{"logout"};
        QTest::newRow("other power events and messages") << QList<quint64>{otherPower, unrelated} << QStringList{};
    }
    void powerAndSessionMessages()
    {
        QFETCH(QList<quint64>, messages);
        QFETCH(QStringList, expected);
        Os* os = Os::instance();
        QStringList heard;
        QMetaObject::Connection a = connect(os, &Os::atSwitchToStandBy, [&] { heard << "standby"; });
        QMetaObject::Connection b = connect(os, &Os::atWakeUpFromStandBy, [&] { heard << "wake"; });
        QMetaObject::Connection c = connect(os, &Os::atUserLogout, [&] { heard << "logout"; });
        // No row expects "workspace", so a signal sent by mistake makes the lists differ.
        QMetaObject::Connection d = connect(os, &Os::atWorkspaceChanged, [&] { heard << "workspace"; });
        for (quint64 packed : messages) {
            const Os::Message message{unsigned(packed >> 32), quintptr(packed & 0xffffffff)};
            // The filter returns false even for a message it acts on.
            QVERIFY(!Os::nativeMessageFilter(&message));
        }
        // The handlers write to heard, a local, while the Os object lives on. Left connected, they
        // would write to a dead list when a later row sends messages.
        disconnect(a);
        disconnect(b);
        disconnect(c);
        disconnect(d);
        QCOMPARE(heard, expected);
    }

    void platformConstants()
    {
        QCOMPARE(Os::screenScaleFactor(), 1.0);
        QCOMPARE(Os::sharedLibraryName("ZCrypt"), QString("ZCrypt.so"));
        // The ending is added without a look at the name, even where it is there already.
        QCOMPARE(Os::sharedLibraryName("ZCrypt.so"), QString("ZCrypt.so.so"));
    }

    void fileManagerShowsTheFileSelected()
    {
        if (m_address.isEmpty())
            QSKIP("dbus-daemon is not available");
        startFakeFileManager();
        // Blanks, quotes, a dollar sign and a semicolon: a path that went through a shell or lost
        // its URL encoding would not come out the same at the other end.
        const QString folder = BcTest::sandboxHome() + "/shots it's \"odd\" $HOME;rm -rf x";
        QVERIFY(QDir().mkpath(folder));
        writeFile(folder + "/a b.png");

        m_opened.urls.clear();
        // The doubled slash is deliberate, as the URL checked below has a single one.
        QVERIFY(Os::showInExplorer(folder + "//a b.png"));
        // The call is recorded in another thread, so the test waits for it instead of looking
        // once.
        QTRY_COMPARE(m_fileManager->calls().size(), 1);
        const QStringList call = m_fileManager->calls().first();
        QCOMPARE(call.size(), 2);
        QCOMPARE(QUrl(call[0]), QUrl::fromLocalFile(folder + "/a b.png"));
        QCOMPARE(QUrl(call[0]).toLocalFile(), folder + "/a b.png");
        QCOMPARE(call[1], QString());
        // The default handler is only the fallback and must not open the folder as well.
        QVERIFY(m_opened.urls.isEmpty());
        stopFakeFileManager();
    }

    void withoutFileManagerTheFolderOpens()
    {
        // No file manager on the bus: the folder goes to the default handler.
        m_opened.urls.clear();
        const QString folder = BcTest::sandboxHome() + "/plain";
        QVERIFY(QDir().mkpath(folder));
        // The file b.png is never created: the folder is what gets opened, and only that has to
        // exist.
        QVERIFY(Os::showInExplorer(folder + "//b.png"));
        QCOMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(folder)});
        QCOMPARE(m_opened.urls.first().scheme(), QString("file"));
    }

    void launcherReportsAnUnreachableBus()
    {
        const QDBusConnection none = QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "none");
        // The launcher itself doesn't fall back to the folder. It reports false and leaves that to
        // its caller.
        QVERIFY(!FileManagerLauncher(none).showItem("/tmp/a.png"));
        QDBusConnection::disconnectFromBus("none");
    }

    void cancelledDialogsGiveNothing_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("withParent");
        for (bool parent : {true, false}) {
            const char* suffix = parent ? " with parent" : " without parent";
            QTest::newRow(qPrintable(QString("open") + suffix)) << 0 << parent;
            QTest::newRow(qPrintable(QString("save") + suffix)) << 1 << parent;
            QTest::newRow(qPrintable(QString("open many") + suffix)) << 2 << parent;
            QTest::newRow(qPrintable(QString("folder") + suffix)) << 3 << parent;
        }
    }
    void cancelledDialogsGiveNothing()
    {
        // Real dialogs, answered from their own event loop: the program's
        // other tests answer ahead and never open one.
        QFETCH(int, which);
        QFETCH(bool, withParent);
        QWidget* parent = withParent ? openParent() : nullptr;
        QString caption;
        BcTest::DialogScript dialogs;
        dialogs.window("QFileDialog", [&caption](QWidget* dialog) {
            caption = dialog->windowTitle();
            // Escape rejects the dialog, which ends the event loop inside the Os function.
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        const QString folder = BcTest::sandboxHome();
        if (which == 0)
            QCOMPARE(Os::getOpenFileName(parent, "Open", folder, "Pictures (*.png)"), QString());
        else if (which == 1)
            QCOMPARE(Os::getSaveFileName(parent, "Save", folder, "Pictures (*.png)"), QString());
        else if (which == 2)
            QCOMPARE(Os::getOpenFileNames(parent, "Open", folder, "Pictures (*.png)"), QStringList());
        else
            QCOMPARE(Os::getExistingDirectory(parent, "Folder", folder), QString());
        // An empty result alone would also fit a dialog that never opened. The caption is set only
        // by the handler, so it proves that one was shown.
        QVERIFY(!caption.isEmpty());
    }

    void acceptedDialogsGiveTheChoice()
    {
        const QString folder = BcTest::sandboxHome() + "/choices";
        QVERIFY(QDir().mkpath(folder + "/album"));
        writeFile(folder + "/one.png");
        writeFile(folder + "/two.png");

        // The name is typed into the box, not selected: Qt fills the box from
        // a selection only while the box has no focus, and the focus comes
        // whenever the window is activated.
        BcTest::DialogScript dialogs;
        // Queues the answer for the next dialog only, so it is called before each one. The text is
        // captured by value because the handler runs after this function has returned.
        auto choose = [&dialogs](const QString& text) {
            dialogs.window("QFileDialog", [text](QWidget* dialog) {
                // This is the object name inside Qt's own file dialog. A native dialog has no such
                // child, and the check below would fail.
                QLineEdit* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                QVERIFY(name);
                name->setText(text);
                // QFileDialog::accept is protected, so it is called by name. Queued, it runs only
                // after this handler has returned, not while the script is still inside it.
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            });
        };

        choose("one.png");
        QCOMPARE(Os::getOpenFileName(openParent(), "Open", folder, "Pictures (*.png)"), folder + "/one.png");
        // The file doesn't exist, which a save dialog accepts without asking about overwriting.
        choose("new.png");
        QCOMPARE(Os::getSaveFileName(openParent(), "Save", folder, "Pictures (*.png)"), folder + "/new.png");
        // Several names are typed each in quotes with a blank between them, the form the dialog
        // splits into separate files.
        choose("\"one.png\" \"two.png\"");
        QStringList many = Os::getOpenFileNames(openParent(), "Open", folder, "Pictures (*.png)");
        // Sorted because the order of the chosen files is not part of the check.
        many.sort();
        QCOMPARE(many, (QStringList{folder + "/one.png", folder + "/two.png"}));
        choose("album");
        QCOMPARE(Os::getExistingDirectory(openParent(), "Folder", folder), folder + "/album");
    }

    void startWithTheSystem()
    {
        const QString entry = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart/"
                              + QCoreApplication::applicationName() + ".desktop";
        // Comes before anything is written: if the sandbox were not in force, the lines below
        // would change the user's real autostart folder.
        QVERIFY(entry.startsWith(BcTest::sandboxHome()));
        QVERIFY(!Os::isStartWithSystem());

        Os::setStartWithSystem(true);
        QVERIFY(Os::isStartWithSystem());
        QVERIFY(QFile::exists(entry));
        validateDesktopFile(entry);

        Os::setStartWithSystem(false);
        QVERIFY(!Os::isStartWithSystem());
        QVERIFY(!QFile::exists(entry));
        // Turning it off twice is harmless.
        Os::setStartWithSystem(false);
        QVERIFY(!Os::isStartWithSystem());
    }

    void autostartEntryStartsExactlyTheProgram()
    {
        // Every character that means something to a shell or to the Exec quoting.
        const QString folder = BcTest::sandboxHome() + "/odd dir $HOME \"q\" `id` back\\slash; it's";
        QVERIFY(QDir().mkpath(folder));
        const QString program = folder + "/run me.sh";
        const QString marker = BcTest::sandboxHome() + "/started-as.txt";
        // The script writes the path it was started by, $0, into the marker file. Comparing that
        // with program shows that every odd character came through the Exec line unchanged.
        writeFile(program, "#!/bin/sh\nprintf '%s' \"$0\" > '" + marker.toUtf8() + "'\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        AutostartEntry entry("odd test");
        // The blank in the name becomes an underscore in the file name.
        QVERIFY(entry.filePath().endsWith("/autostart/odd_test.desktop"));
        QVERIFY(entry.enable(program));
        QVERIFY(entry.isEnabled());
        validateDesktopFile(entry.filePath());

        if (QStandardPaths::findExecutable("gio").isEmpty())
            QSKIP("gio is not available");
        QProcess launcher;
        launcher.setProcessChannelMode(QProcess::MergedChannels);
        launcher.start("gio", {"launch", entry.filePath()});
        QVERIFY(launcher.waitForFinished(20000));
        // The launcher may finish before the script has run, so the marker is waited for.
        QTRY_VERIFY2(QFile::exists(marker), launcher.readAll().constData());
        const auto startedAs = [&marker] {
            QFile started(marker);
            return started.open(QIODevice::ReadOnly) ? QString::fromUtf8(started.readAll()) : QString();
        };
        // Waits a second time, for the contents: the shell creates the marker before printf fills
        // it, so the file can exist and still be empty.
        QTRY_COMPARE(startedAs(), program);
        QVERIFY(entry.disable());
        QVERIFY(!entry.isEnabled());
    }

    void autostartEntryWritesPercentAsLiteral()
    {
        // "%" starts a field code; a literal one is written twice. (GLib's
        // launcher cannot start such a path at all, so only the file is checked.)
        AutostartEntry entry("percent");
        // The program doesn't exist, and enable accepts it all the same. The path is absolute and
        // on one line, unlike those refused in the next test.
        QVERIFY(entry.enable("/opt/100% sure/app"));
        validateDesktopFile(entry.filePath());
        QFile file(entry.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("Exec=\"/opt/100%% sure/app\"\n"));
        QVERIFY(entry.disable());
    }

    void autostartEntryRefusesAndRejects_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("written entry") << QByteArray("[Desktop Entry]\nType=Application\nExec=\"/bin/true\"\n") << true;
        // The Exec line alone would count as enabled; Hidden=true overrides it.
        QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nExec=/bin/true\nHidden=true\n") << false;
        QTest::newRow("no program") << QByteArray("[Desktop Entry]\nExec=\n") << false;
        QTest::newRow("other group") << QByteArray("[Other]\nExec=/bin/true\n") << false;
        QTest::newRow("garbage") << QByteArray("\x01\x02 not a desktop file") << false;
    }
    void autostartEntryRefusesAndRejects()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, enabled);
        AutostartEntry entry("garbage");
        // The contents are written past enable, so the folder has to be made here.
        QVERIFY(QDir().mkpath(QFileInfo(entry.filePath()).absolutePath()));
        writeFile(entry.filePath(), contents);
        QCOMPARE(entry.isEnabled(), enabled);
        // Removes the file whatever it holds. The last check relies on this: a file found there
        // could then only come from one of the refused calls.
        QVERIFY(entry.disable());

        // Nothing is written for a program that could not be started reliably.
        QVERIFY(!entry.enable("relative/program"));
        QVERIFY(!entry.enable("/bin/with\nnewline"));
        QVERIFY(!entry.enable(QString()));
        QVERIFY(!QFile::exists(entry.filePath()));
    }

private:
    // Does nothing where the tool isn't installed, so the tests run without it. A failed check
    // returns only from this function, and the calling test goes on.
    void validateDesktopFile(const QString& path)
    {
        if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
            return;
        QProcess validator;
        validator.start("desktop-file-validate", {path});
        QVERIFY(validator.waitForFinished(20000));
        const QByteArray output = validator.readAll();
        // Warnings and hints may appear in the output. Only a bad exit code or the word "error"
        // fails the check.
        QVERIFY2(validator.exitCode() == 0 && !output.contains("error"), output.constData());
    }

    void startFakeFileManager()
    {
        m_fileManager = new FakeFileManager;
        // In a thread of its own the object can take the call while the test thread is busy inside
        // Os::showInExplorer. It has no parent, which moveToThread requires.
        m_fileManager->moveToThread(&m_serviceThread);
        // The object lives in the service thread and is deleted there as the thread ends, so
        // nothing else may delete it.
        connect(&m_serviceThread, &QThread::finished, m_fileManager, &QObject::deleteLater);
        m_serviceThread.start();
        // A second, separately named connection, so that the call really travels over the bus like
        // one between two programs.
        QDBusConnection service = QDBusConnection::connectToBus(m_address, "fileManagerService");
        QVERIFY(service.isConnected());
        QVERIFY(
            service.registerObject("/org/freedesktop/FileManager1", m_fileManager, QDBusConnection::ExportAllSlots));
        // The name is claimed last: whoever finds it on the bus also finds the object behind it.
        QVERIFY(service.registerService("org.freedesktop.FileManager1"));
    }

    void stopFakeFileManager()
    {
        // Asking again by the same name gives the connection that startFakeFileManager opened, not
        // a new one.
        QDBusConnection service = QDBusConnection::connectToBus(m_address, "fileManagerService");
        service.unregisterService("org.freedesktop.FileManager1");
        service.unregisterObject("/org/freedesktop/FileManager1");
        QDBusConnection::disconnectFromBus("fileManagerService");
        m_serviceThread.quit();
        // The fake file manager is gone after this, so its calls must have been read before. The
        // next test depends on the name having left the bus.
        m_serviceThread.wait();
    }

    QProcess m_bus;
    // Empty when no daemon could be started; the test that needs a file manager then skips itself.
    QString m_address;
    // What the desktop would have been asked to open.
    BcTest::UrlRecorder m_opened{{"file"}};
    QThread m_serviceThread;
    FakeFileManager* m_fileManager = nullptr;
};

BC_TEST_MAIN(TestOs)
#include "tst_os.moc"
