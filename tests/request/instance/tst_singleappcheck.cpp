#include "request/instance/SingleAppCheck.h"

#include "TestEnvironment.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>

using QZRequest::SingleAppCheck;

namespace {
// Connects to an instance's server and writes raw bytes, as some other
// program might, leaving the connection open.
bool connectAndWrite(QLocalSocket& socket, const QString& serverName, const QByteArray& bytes)
{
    socket.connectToServer(serverName, QIODevice::WriteOnly);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(bytes);
    return socket.waitForBytesWritten(1000);
}

// The same, closing the connection after the bytes: a whole message.
bool sendRaw(const QString& serverName, const QByteArray& bytes)
{
    QLocalSocket socket;
    const bool written = connectAndWrite(socket, serverName, bytes);
    socket.disconnectFromServer();
    return written;
}

// The connections an instance has taken and not yet done with.
int openConnections(const SingleAppCheck& instance)
{
    return instance.findChildren<QLocalSocket*>().size();
}
} // namespace

class TestSingleAppCheck : public QObject
{
    Q_OBJECT

private slots:
    void firstInstance()
    {
        SingleAppCheck first("first-key");
        QVERIFY(!first.isRunning());
        QVERIFY(!first.sendMessage("anyone?"));

        // The socket is reachable by its own user only.
        const QFileInfo socketFile(first.serverName());
        QVERIFY2(socketFile.exists(), qPrintable(first.serverName()));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(socketFile.permissions() & others, QFile::Permissions());
    }

    void laterInstanceSends_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("received");
        QTest::newRow("ascii") << "open /tmp/song.mid"
                               << "open /tmp/song.mid";
        QTest::newRow("unicode") << QString::fromUtf8("Grüße ✓ Ж") << QString::fromUtf8("Grüße ✓ Ж");
        QTest::newRow("zero character") << QString("ab") + QChar(0) + "cd"
                                        << "ab";
    }

    void laterInstanceSends()
    {
        QFETCH(QString, message);
        QFETCH(QString, received);
        SingleAppCheck first("send-key");
        SingleAppCheck later("send-key");
        QVERIFY(!first.isRunning());
        QVERIFY(later.isRunning());
        QSignalSpy spy(&first, &SingleAppCheck::messageAvailable);
        QVERIFY(later.sendMessage(message));
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), received);
    }

    void malformedMessagesAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not utf-8") << QByteArray("\xff\xfe\x80 hi");
        QTest::newRow("cut utf-8") << QByteArray("caf\xc3");
        QTest::newRow("too long") << QByteArray(SingleAppCheck::MaxMessageSize + 1, 'a');
        QTest::newRow("nothing") << QByteArray();
    }

    void malformedMessagesAreIgnored()
    {
        QFETCH(QByteArray, bytes);
        SingleAppCheck first("malformed-key");
        SingleAppCheck later("malformed-key");
        QSignalSpy spy(&first, &SingleAppCheck::messageAvailable);
        QVERIFY(sendRaw(first.serverName(), bytes) || bytes.isEmpty());
        // A good message after it arrives alone.
        QVERIFY(later.sendMessage("after"));
        QTRY_COMPARE(spy.count(), 1);
        // Both connections are done with, the bad one no message.
        QTRY_COMPARE(openConnections(first), 0);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("after"));
    }

    // A sender that pauses: the message is taken whole once it has closed
    // its end, and the window's thread keeps running meanwhile.
    void slowSenderIsReadWhole()
    {
        SingleAppCheck first("slow-key");
        QSignalSpy spy(&first, &SingleAppCheck::messageAvailable);
        QLocalSocket sender;
        QVERIFY(connectAndWrite(sender, first.serverName(), "open /tmp/so"));

        // The server has taken the connection, and the event loop goes on
        // turning while it waits for the rest: the rest comes from this same
        // thread, so a server that waited for it here would never get it.
        QTRY_COMPARE(openConnections(first), 1);
        int turns = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&turns] { ++turns; });
        ticker.start(0);
        QTRY_VERIFY(turns >= 100);
        ticker.stop();
        QCOMPARE(spy.count(), 0);
        QCOMPARE(sender.state(), QLocalSocket::ConnectedState);
        QCOMPARE(openConnections(first), 1);

        sender.write("ng.mid");
        QVERIFY(sender.waitForBytesWritten(1000));
        sender.disconnectFromServer();
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("open /tmp/song.mid"));
    }

    // A sender that never finishes is dropped, not taken for a message.
    void unfinishedMessageIsDropped()
    {
        SingleAppCheck first("unfinished-key");
        QSignalSpy spy(&first, &SingleAppCheck::messageAvailable);
        QLocalSocket sender;
        QVERIFY(connectAndWrite(sender, first.serverName(), "half a mess"));
        // Only a guard against a hang: the drop comes at the time-out.
        QTRY_COMPARE_WITH_TIMEOUT(sender.state(), QLocalSocket::UnconnectedState,
                                  SingleAppCheck::MessageTimeoutMs + 60000);
        QTRY_COMPARE(openConnections(first), 0);
        QCOMPARE(spy.count(), 0);
    }

    void keysAreSeparate()
    {
        SingleAppCheck one("key-one");
        SingleAppCheck two("key-two");
        QVERIFY(!one.isRunning());
        QVERIFY(!two.isRunning());
        QVERIFY(one.serverName() != two.serverName());
    }

    void quittingFreesTheKey()
    {
        auto first = std::make_unique<SingleAppCheck>("quit-key");
        QVERIFY(!first->isRunning());
        first.reset();

        SingleAppCheck next("quit-key");
        QVERIFY(!next.isRunning());
        SingleAppCheck later("quit-key");
        QVERIFY(later.isRunning());
        QSignalSpy spy(&next, &SingleAppCheck::messageAvailable);
        QVERIFY(later.sendMessage("hello"));
        QTRY_COMPARE(spy.count(), 1);
    }

    // An instance that died without cleaning up leaves its segment and socket
    // behind; the next start must still become the first instance.
    void crashedInstanceDoesNotBlock()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BC_TEST_HOME", BcTest::sandboxHome());
        env.insert("BC_CRASHING_INSTANCE", "1");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"crashingInstance"});
        QVERIFY(child.waitForFinished(30000));
        QVERIFY2(child.readAllStandardOutput().contains("@@holding"), "the child did not take the key");

        SingleAppCheck next("crash-key");
        QVERIFY(!next.isRunning());
        SingleAppCheck later("crash-key");
        QVERIFY(later.isRunning());
        QSignalSpy spy(&next, &SingleAppCheck::messageAvailable);
        QVERIFY(later.sendMessage("still here"));
        QTRY_COMPARE(spy.count(), 1);
    }

    void crashingInstance()
    {
        if (!qEnvironmentVariableIsSet("BC_CRASHING_INSTANCE"))
            QSKIP("runs only in the child of crashedInstanceDoesNotBlock");
        auto* held = new SingleAppCheck("crash-key");
        if (!held->isRunning())
            std::printf("@@holding\n");
        std::fflush(stdout);
        std::_Exit(0);
    }
};

BC_TEST_CORE_MAIN(TestSingleAppCheck)
#include "tst_singleappcheck.moc"
