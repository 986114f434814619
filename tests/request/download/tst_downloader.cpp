#include "request/download/Downloader.h"
#include "request/http/NetworkHttpBackend.h"

#include "ChildProcess.h"
#include "EventOrder.h"
#include "LocalHttpServer.h"
#include "Pipes.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using QZRequest::Downloader;
using QZRequest::HttpRequest;

namespace {
// Set by a call posted now once the event loop has run.
std::shared_ptr<bool> eventLoopRuns(QObject* context)
{
    auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        context, [ran] { *ran = true; }, Qt::QueuedConnection);
    return ran;
}

// Threads of this process: one left running by a request is what an exit
// would have to wait for.
int threadCount()
{
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Whether the server has seen the connection of a request for `path` end.
bool wasClosed(const QSignalSpy& closed, const QString& path)
{
    for (const QList<QVariant>& signal : closed) {
        if (signal.at(0).toString() == path)
            return true;
    }
    return false;
}

// Replies that never end, each from a server that writes as long as the
// client reads, or drips.
void serveEndless(LocalHttpServer& server)
{
    LocalHttpServer::Reply endless;
    endless.raw = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n";
    endless.repeat = QByteArray(64 * 1024, 'x');
    server.setReply("/endless", endless);
    endless.repeat = "x";
    endless.repeatEveryMs = 20;
    server.setReply("/dripping", endless);

    server.setReply("/gzip-bomb", LocalHttpServer::endlessCompressed());
    server.setReply("/deflate-bomb", LocalHttpServer::endlessCompressed(true));

    LocalHttpServer::Reply header;
    header.raw = "HTTP/1.1 200 OK\r\n";
    header.repeat = "X-Filler: " + QByteArray(1000, 'a') + "\r\n";
    server.setReply("/endless-header", header);
    header.raw = "HTTP/1.1 200 OK\r\nX-Filler: ";
    header.repeat = QByteArray(4096, 'a');
    server.setReply("/endless-header-line", header);
    header.raw = "HTTP/1.1 200 OK\r\n";
    header.repeat = "X: y\r\n";
    header.repeatEveryMs = 20;
    server.setReply("/dripping-header", header);
}
} // namespace

class TestDownloader : public QObject
{
    Q_OBJECT

private:
    LocalHttpServer server;

private slots:
    void initTestCase()
    {
        QZRequest::NetworkHttpBackend::installInProcess();
        QVERIFY(server.start());
        server.setBody("/body", "build:1.8.3;date:2030-01-01;windows:all");
        server.setBody("/empty", QByteArray());
        server.setBody("/missing", "gone", 404);
        server.setBody("/broken", "oops", 500);
        server.setRedirect("/moved", "/body");
        server.setDelayed("/slow", "slow body", 500);
        server.setSilent("/silent");
        server.setBody("/large", QByteArray(200000, 'x'));

        LocalHttpServer::Reply huge;
        huge.body = QByteArray(4 * 1024 * 1024, 'x');
        server.setReply("/huge", huge);
        huge.unannounced = true;
        server.setReply("/huge-unannounced", huge);
        LocalHttpServer::Reply bomb;
        // 16 MB of zeros, some 16 kB deflated (qCompress' length prefix off).
        bomb.body = qCompress(QByteArray(16 * 1024 * 1024, '\0'), 9).mid(4);
        bomb.headers = "Content-Encoding: deflate\r\n";
        server.setReply("/small-bomb", bomb);
        LocalHttpServer::Reply packed;
        packed.body = qCompress(QByteArray("build:1.8.3;").repeated(1000), 9).mid(4);
        packed.headers = "Content-Encoding: deflate\r\n";
        server.setReply("/packed", packed);
        serveEndless(server);
    }

    // An empty reply and a failed one are told apart by `ok` only.
    void outcomes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("failure");
        QTest::newRow("body") << "/body" << QByteArray("build:1.8.3;date:2030-01-01;windows:all") << true << "";
        QTest::newRow("empty body") << "/empty" << QByteArray() << true << "";
        QTest::newRow("compressed") << "/packed" << QByteArray("build:1.8.3;").repeated(1000) << true << "";
        QTest::newRow("404") << "/missing" << QByteArray() << false << "the server answered HTTP 404";
        QTest::newRow("500") << "/broken" << QByteArray() << false << "the server answered HTTP 500";
        // Not followed: the redirect's own reply is not the content.
        QTest::newRow("redirect") << "/moved" << QByteArray() << false << "a redirect, which is not followed";
    }

    void outcomes()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, failure);
        Downloader downloader;
        bool succeeded = !ok;
        const int before = server.requests().size();
        QCOMPARE(downloader.get(server.baseUrl() + path, QEventLoop::AllEvents, &succeeded), body);
        QCOMPARE(succeeded, ok);
        // A failure says why; a success leaves nothing behind.
        QVERIFY2(failure.isEmpty() ? downloader.errorString().isEmpty() : downloader.errorString().contains(failure),
                 qPrintable(downloader.errorString()));
        QVERIFY(downloader.isFinished());
        QCOMPARE(server.requests().mid(before), QStringList{path});
        // The plain two-argument form gives the same bytes.
        QCOMPARE(downloader.get(server.baseUrl() + path, QEventLoop::AllEvents), body);
    }

    void refusedConnection()
    {
        const ClosedPort closed;
        QVERIFY(closed.port() != 0);
        Downloader downloader;
        bool ok = true;
        QVERIFY(downloader.get(closed.hostAndPort() + "/body", QEventLoop::AllEvents, &ok).isEmpty());
        QVERIFY(!ok);
        QCOMPARE(downloader.errorString(), QString("Connection refused"));
    }

    void silentServerIsAborted_data()
    {
        QTest::addColumn<bool>("callerAborts");
        QTest::newRow("own timeout") << false;
        QTest::newRow("caller's single shot") << true;
    }

    void silentServerIsAborted()
    {
        QFETCH(bool, callerAborts);
        Downloader downloader;
        QCOMPARE(downloader.timeoutInterval(), 7000);
        QCOMPARE(downloader.activeTimeout(), -1);
        downloader.setTimeout(callerAborts ? 0 : 250);
        // The abort the downloader has in hand, seen once it waits.
        int timeout = -2;
        QTimer::singleShot(0, &downloader, [&] { timeout = downloader.activeTimeout(); });
        // Only stops a hang when nothing else ends the request.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, &downloader, &Downloader::slotAbort);
        guard.start(60000);
        const int before = server.requests().size();
        QMetaObject::Connection callerAbort;
        if (callerAborts) {
            // The caller gives up once the server holds the request.
            callerAbort = connect(&server, &LocalHttpServer::requested, &downloader, &Downloader::slotAbort);
        }
        bool ok = true;
        QVERIFY(downloader.get(server.baseUrl() + "/silent", QEventLoop::AllEvents, &ok).isEmpty());
        disconnect(callerAbort);
        QVERIFY(guard.isActive());
        guard.stop();
        QVERIFY(!ok);
        if (callerAborts) {
            // Without a time-out of its own it still has the one every
            // request has; the caller came first.
            QCOMPARE(timeout, int(HttpRequest::DefaultTimeout));
            QCOMPARE(server.requests().mid(before), QStringList{"/silent"});
            QCOMPARE(downloader.errorString(), QString("the request was aborted"));
        } else {
            // Its own time-out, with the interval it was given.
            QCOMPARE(timeout, 250);
            QCOMPARE(downloader.errorString(), QString("no answer within 1 second"));
        }
        QCOMPARE(downloader.activeTimeout(), -1);

        // The downloader serves the next request as usual.
        QCOMPARE(downloader.get(server.baseUrl() + "/empty", QEventLoop::AllEvents, &ok), QByteArray());
        QVERIFY(ok);
    }

    // A time-out ends everything of the request at once: the connection is
    // closed while the downloader still stands, and no thread of it is left
    // for the exit to wait for (Qt's own kept reading an endless header and
    // held the exit up by five seconds).
    void timeOutLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("failure");
        QTest::newRow("silent") << "/silent"
                                << "no answer within 1 second";
        QTest::newRow("dripping body") << "/dripping"
                                       << "the reply did not end within 1 second";
        QTest::newRow("dripping header") << "/dripping-header"
                                         << "the reply did not end within 1 second";
    }

    void timeOutLeavesNothingBehind()
    {
        QFETCH(QString, path);
        QFETCH(QString, failure);
        const int threads = threadCount();
        QSignalSpy closed(&server, &LocalHttpServer::closed);
        Downloader downloader;
        downloader.setTimeout(300);
        bool ok = true;
        QVERIFY(downloader.get(server.baseUrl() + path, QEventLoop::AllEvents, &ok).isEmpty());
        QVERIFY(!ok);
        QCOMPARE(downloader.errorString(), failure);
        QTRY_VERIFY_WITH_TIMEOUT(wasClosed(closed, path), 60000);
        QCOMPARE(threadCount(), threads);
    }

    // The same in a process of its own, which then ends as usual.
    void exitAfterTimeOut()
    {
        const ChildProcess::Result child = ChildProcess::run("probeExitAfterTimeOut", {});
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["failure"], QString("the reply did not end within 1 second"));
        QCOMPARE(child["threadsLeft"], QString("0"));
    }

    void probeExitAfterTimeOut()
    {
        BC_CHILD_PROBE_ONLY();
        LocalHttpServer own;
        QVERIFY(own.start());
        serveEndless(own);
        const int threads = threadCount();
        Downloader downloader;
        downloader.setTimeout(300);
        downloader.get(own.baseUrl() + "/dripping-header");
        ChildProcess::report("failure", downloader.errorString());
        ChildProcess::report("threadsLeft", threadCount() - threads);
        // Returns, and the process ends with its server still dripping.
    }

    void abortWithNothingInFlight()
    {
        Downloader downloader;
        downloader.slotAbort();
        bool ok = false;
        QCOMPARE(downloader.get(server.baseUrl() + "/body", QEventLoop::AllEvents, &ok).left(6), QByteArray("build:"));
        QVERIFY(ok);
        downloader.slotAbort();
    }

    void httpUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url");
        QTest::newRow("bare host") << "example.org/apps/x"
                                   << "http://example.org/apps/x";
        QTest::newRow("http") << "http://example.org/a"
                              << "http://example.org/a";
        QTest::newRow("upper-case scheme") << "HTTP://example.org/a"
                                           << "HTTP://example.org/a";
        QTest::newRow("https") << "https://example.org/a"
                               << "https://example.org/a";
        QTest::newRow("other scheme") << "ftp://example.org"
                                      << "http://ftp://example.org";
        QTest::newRow("empty") << ""
                               << "http://";
    }

    void httpUrl()
    {
        QFETCH(QString, address);
        QFETCH(QString, url);
        QCOMPARE(Downloader::httpUrl(address), url);
    }

    void addressWithoutSchemeGoesOverHttp()
    {
        Downloader downloader;
        bool ok = false;
        QCOMPARE(downloader.get(server.hostAndPort() + "/body?x=1", QEventLoop::AllEvents, &ok).left(6),
                 QByteArray("build:"));
        QVERIFY(ok);
        QCOMPARE(server.requests().constLast(), QString("/body?x=1"));
    }

    // With no host configured nothing is requested and nothing waits.
    void addressWithoutHost_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << "";
        QTest::newRow("path only") << "/apps/buildsinfo/bassclefora_win";
        QTest::newRow("scheme only") << "http://";
    }

    void addressWithoutHost()
    {
        QFETCH(QString, address);
        Downloader downloader;
        const int before = server.requests().size();
        const auto loopRan = eventLoopRuns(&downloader);
        bool ok = true;
        QVERIFY(downloader.get(address, QEventLoop::AllEvents, &ok).isEmpty());
        QVERIFY(!ok);
        // Answered without waiting in an event loop.
        QVERIFY(!*loopRan);
        QVERIFY(BcTest::deliverPostedEvents());
        QCOMPARE(server.requests().size(), before);
    }

    void secondRequestWhileBusyIsRefused()
    {
        Downloader downloader;
        QByteArray inner = "untouched";
        bool innerOk = true;
        bool innerWaited = true;
        // The second call comes while the first waits for the answer the
        // server holds back.
        const QMetaObject::Connection second
            = connect(&server, &LocalHttpServer::requested, &downloader, [&](const QString& target) {
                  if (target != "/slow")
                      return;
                  const auto loopRan = eventLoopRuns(&downloader);
                  inner = downloader.get(server.baseUrl() + "/body", QEventLoop::AllEvents, &innerOk);
                  innerWaited = *loopRan;
              });
        bool ok = false;
        const int before = server.requests().size();
        QCOMPARE(downloader.get(server.baseUrl() + "/slow", QEventLoop::AllEvents, &ok), QByteArray("slow body"));
        disconnect(second);
        QVERIFY(ok);
        QVERIFY(inner.isEmpty());
        QVERIFY(!innerOk);
        // Refused at once, without an event loop of its own.
        QVERIFY(!innerWaited);
        QCOMPARE(server.requests().mid(before), QStringList{"/slow"});
    }

    void progressIsReported()
    {
        Downloader downloader;
        QSignalSpy bytes(&downloader, &Downloader::progress);
        QSignalSpy percent(&downloader, &Downloader::progressPercent);
        QCOMPARE(downloader.get(server.baseUrl() + "/large").size(), 200000);
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(bytes.constLast().at(0).toInt(), 200000);
        QCOMPARE(percent.constLast().at(0).toInt(), 100);
        for (const QList<QVariant>& step : percent)
            QVERIFY(step.at(0).toInt() >= 0 && step.at(0).toInt() <= 100);
    }

    // A reply past a cap fails at once, however it comes: announced,
    // unannounced and never ending, small on the wire and huge once
    // inflated, or with a header that never ends. The cap fires while the
    // bytes arrive: no more than it is ever reported, and the connection is
    // closed.
    void oversizedRepliesFail_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<QString>("failure");
        const qint64 standard = Downloader::DefaultMaximumSize;
        const QString larger = "the reply is larger than %1 bytes";
        QTest::newRow("announced") << "/huge" << qint64(4096) << larger.arg(4096);
        QTest::newRow("unannounced") << "/huge-unannounced" << qint64(4096) << larger.arg(4096);
        QTest::newRow("never ending") << "/endless" << standard << larger.arg(standard);
        QTest::newRow("deflate bomb") << "/small-bomb" << qint64(4096) << larger.arg(4096);
        QTest::newRow("endless gzip bomb") << "/gzip-bomb" << standard << larger.arg(standard);
        QTest::newRow("endless deflate bomb") << "/deflate-bomb" << standard << larger.arg(standard);
        const QString header
            = QString("the reply's header is larger than %1 bytes").arg(HttpRequest::DefaultMaximumHeaderSize);
        QTest::newRow("endless header lines") << "/endless-header" << standard << header;
        QTest::newRow("one endless header line") << "/endless-header-line" << standard << header;
    }

    void oversizedRepliesFail()
    {
        QFETCH(QString, path);
        QFETCH(qint64, cap);
        QFETCH(QString, failure);
        Downloader downloader;
        QCOMPARE(downloader.maximumSize(), Downloader::DefaultMaximumSize);
        downloader.setMaximumSize(cap);
        QSignalSpy progress(&downloader, &Downloader::progress);
        QSignalSpy closed(&server, &LocalHttpServer::closed);
        bool ok = true;
        const int before = server.requests().size();
        QCOMPARE(downloader.get(server.baseUrl() + path, QEventLoop::AllEvents, &ok), QByteArray());
        QVERIFY(!ok);
        QCOMPARE(downloader.errorString(), failure);
        QCOMPARE(server.requests().mid(before), QStringList{path});
        for (const QList<QVariant>& step : qAsConst(progress))
            QVERIFY(step.at(0).toLongLong() <= cap);
        QTRY_VERIFY_WITH_TIMEOUT(wasClosed(closed, path), 60000);
    }

    // Up to the cap is fine.
    void capIsInclusive()
    {
        Downloader downloader;
        downloader.setMaximumSize(200000);
        bool ok = false;
        QCOMPARE(downloader.get(server.baseUrl() + "/large", QEventLoop::AllEvents, &ok).size(), 200000);
        QVERIFY(ok);
        // 0 is no way round the caps: it means the default.
        downloader.setMaximumSize(0);
        QCOMPARE(downloader.get(server.baseUrl() + "/endless", QEventLoop::AllEvents, &ok), QByteArray());
        QVERIFY(!ok);
        QCOMPARE(downloader.errorString(),
                 QString("the reply is larger than %1 bytes").arg(Downloader::DefaultMaximumSize));
    }

    void getToFile()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath("info.txt");
        Downloader downloader;
        bool ok = false;
        downloader.getToFile(server.baseUrl() + "/body", fileName, QEventLoop::AllEvents, &ok);
        QVERIFY(ok);
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().left(6), QByteArray("build:"));
        file.close();

        // A failed download keeps what the file held.
        downloader.getToFile(server.baseUrl() + "/missing", fileName, QEventLoop::AllEvents, &ok);
        QVERIFY(!ok);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().left(6), QByteArray("build:"));
        file.close();

        // An empty reply is a success and empties the file.
        downloader.getToFile(server.baseUrl() + "/empty", fileName, QEventLoop::AllEvents, &ok);
        QVERIFY(ok);
        QCOMPARE(QFileInfo(fileName).size(), 0);

        // A failed write names the file and the system's reason.
        const QString missing = dir.filePath("no/such/folder/x");
        downloader.getToFile(server.baseUrl() + "/body", missing, QEventLoop::AllEvents, &ok);
        QVERIFY(!ok);
        QCOMPARE(downloader.errorString(), missing + " could not be written: No such file or directory");
        downloader.getToFile(server.baseUrl() + "/body", "/dev/full", QEventLoop::AllEvents, &ok);
        QVERIFY(!ok);
        QCOMPARE(downloader.errorString(), QString("/dev/full could not be written: No space left on device"));
        const QString pipe = dir.filePath("pipe");
        QVERIFY(BcTest::makePipe(pipe));
        {
            const BcTest::PipeWatchdog watchdog(pipe);
            downloader.getToFile(server.baseUrl() + "/body", pipe, QEventLoop::AllEvents, &ok);
            QVERIFY(!watchdog.fired());
        }
        QVERIFY(!ok);
        QCOMPARE(downloader.errorString(), pipe + " could not be written: No program is reading from this pipe");
    }
};

BC_TEST_CORE_MAIN(TestDownloader)
#include "tst_downloader.moc"
