#include "request/http/HttpModule.h"
#include "request/http/NetworkHttpBackend.h"
#include "webview/view/NativeWebView.h"

#include "EventOrder.h"
#include "LocalHttpServer.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using QZRequest::HttpRequest;
using QZWebView::NativeWebView;

namespace {

// The real network with a shorter time-out, installed in the module's place
// (HttpModule::install); it keeps the requests it was handed.
class ShortTimeOutBackend : public QZRequest::HttpBackend
{
public:
    ShortTimeOutBackend(QZRequest::HttpBackend* real, int timeout)
        : real(real)
        , timeout(timeout)
    {
    }

    std::unique_ptr<QZRequest::HttpClient> createClient() override
    {
        return std::make_unique<Client>(this, real->createClient());
    }

    QList<HttpRequest> asked;

private:
    class Client : public QZRequest::HttpClient
    {
    public:
        Client(ShortTimeOutBackend* owner, std::unique_ptr<QZRequest::HttpClient> real)
            : owner(owner)
            , real(std::move(real))
        {
        }
        std::unique_ptr<QZRequest::HttpTransfer> get(const HttpRequest& request, QZRequest::HttpEvents events) override
        {
            owner->asked.append(request);
            HttpRequest shorter = request;
            shorter.timeout = owner->timeout;
            return real->get(shorter, std::move(events));
        }

    private:
        ShortTimeOutBackend* owner;
        std::unique_ptr<QZRequest::HttpClient> real;
    };

    QZRequest::HttpBackend* real;
    int timeout;
};

} // namespace

class TestNativeWebView : public QObject
{
    Q_OBJECT

private:
    LocalHttpServer server;
    // Held for the whole run, so no other test takes it meanwhile.
    const ClosedPort refusing;

private slots:
    void initTestCase()
    {
        QZRequest::NetworkHttpBackend::installInProcess();
        QVERIFY(server.start());
        QVERIFY(refusing.port() != 0);
        server.setBody("/", "<html>counted</html>");
        server.setBody("/missing", "gone", 404);
        server.setRedirect("/moved", "/landing");
        server.setBody("/landing", "<html>landed</html>");
        server.setSilent("/silent");
        server.setReply("/gzip-bomb", LocalHttpServer::endlessCompressed());
        server.setReply("/deflate-bomb", LocalHttpServer::endlessCompressed(true));
        LocalHttpServer::Reply endless;
        endless.raw = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n";
        endless.repeat = QByteArray(64 * 1024, 'x');
        server.setReply("/endless", endless);
        endless.raw = "HTTP/1.1 200 OK\r\n";
        endless.repeat = "X-Filler: " + QByteArray(1000, 'a') + "\r\n";
        server.setReply("/endless-header", endless);
    }

    // The view is never shown, as in the running program.
    void loadsWhileHidden()
    {
        NativeWebView view;
        QSignalSpy started(&view, &NativeWebView::loadStarted);
        QSignalSpy finished(&view, &NativeWebView::loadFinished);
        const int before = server.requests().size();
        view.load(QUrl(server.baseUrl() + "/?s=bassclefora"));
        QCOMPARE(started.count(), 1);
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(view.errorString(), QString());
        QCOMPARE(server.requests().mid(before), QStringList{"/?s=bassclefora"});
        QCOMPARE(started.count(), 1);
        QVERIFY(!view.isVisible());
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("requested");
        QTest::newRow("404") << server.baseUrl() + "/missing" << true;
        QTest::newRow("refused") << "http://" + refusing.hostAndPort() + "/" << false;
        QTest::newRow("no host") << "https:///?s=bassclefora" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("local file") << "file:///etc/hostname" << false;
    }

    void failuresAreReported()
    {
        QFETCH(QString, address);
        QFETCH(bool, requested);
        NativeWebView view;
        QSignalSpy started(&view, &NativeWebView::loadStarted);
        QSignalSpy finished(&view, &NativeWebView::loadFinished);
        const int before = server.requests().size();
        view.load(QUrl(address));
        QCOMPARE(started.count(), 1);
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(server.requests().size() > before, requested);
    }

    // A page nobody reads is still counted as it arrives, after decoding:
    // past a cap the load fails, and says why.
    void oversizedPagesFail_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("failure");
        const QString larger = QString("the reply is larger than %1 bytes").arg(HttpRequest::DefaultMaximumSize);
        QTest::newRow("gzip bomb") << "/gzip-bomb" << larger;
        QTest::newRow("deflate bomb") << "/deflate-bomb" << larger;
        QTest::newRow("never ending") << "/endless" << larger;
        QTest::newRow("endless header")
            << "/endless-header"
            << QString("the reply's header is larger than %1 bytes").arg(HttpRequest::DefaultMaximumHeaderSize);
    }

    void oversizedPagesFail()
    {
        QFETCH(QString, path);
        QFETCH(QString, failure);
        NativeWebView view;
        QSignalSpy finished(&view, &NativeWebView::loadFinished);
        view.load(QUrl(server.baseUrl() + path));
        QVERIFY(!finished.isEmpty() || finished.wait(60000));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(view.errorString(), failure);
    }

    // Every load has the time-out of any request; here a short one, handed
    // in through the network's seam, against a server that never answers.
    void silentServerTimesOut()
    {
        ShortTimeOutBackend shorter(QZRequest::NetworkHttpBackend::installInProcess(), 300);
        QZRequest::HttpModule::install(&shorter);
        NativeWebView view;
        QSignalSpy finished(&view, &NativeWebView::loadFinished);
        view.load(QUrl(server.baseUrl() + "/silent"));
        const bool ended = !finished.isEmpty() || finished.wait(60000);
        QZRequest::HttpModule::install(QZRequest::NetworkHttpBackend::installInProcess());
        QVERIFY(ended);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(view.errorString(), QString("no answer within 1 second"));
        // The view asked with the caps and time-out every request has.
        QCOMPARE(shorter.asked.size(), 1);
        QCOMPARE(shorter.asked.at(0).timeout, int(HttpRequest::DefaultTimeout));
        QCOMPARE(shorter.asked.at(0).maximumSize, HttpRequest::DefaultMaximumSize);
        QCOMPARE(shorter.asked.at(0).maximumHeaderSize, HttpRequest::DefaultMaximumHeaderSize);
    }

    void followsRedirects()
    {
        NativeWebView view;
        QSignalSpy finished(&view, &NativeWebView::loadFinished);
        QSignalSpy changed(&view, &NativeWebView::urlChanged);
        view.load(QUrl(server.baseUrl() + "/moved"));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), server.baseUrl() + "/landing");
        QCOMPARE(server.requests().constLast(), QString("/landing"));
    }

    // A new load replaces one still under way; only the last one reports.
    void newLoadReplacesPending()
    {
        server.setDelayed("/slow", QByteArray(), 400);
        NativeWebView view;
        QSignalSpy finished(&view, &NativeWebView::loadFinished);
        view.load(QUrl(server.baseUrl() + "/slow"));
        view.load(QUrl(server.baseUrl() + "/missing"));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        // The server, in this thread, has had the first request if it was
        // sent at all; its held answer goes out (or finds no one) now. A
        // last load, which fails, reports after anything that answer, a
        // success, could still bring.
        QVERIFY(BcTest::waitPastTimers(400));
        view.load(QUrl(server.baseUrl() + "/missing"));
        QTRY_COMPARE(finished.count(), 2);
        QCOMPARE(finished.at(1).at(0).toBool(), false);
        QVERIFY(BcTest::deliverPostedEvents());
        QCOMPARE(finished.count(), 2);
    }

    // Shown at one size, then resized: the frame fills the view at either,
    // even below its own layout's margins.
    void frameFollowsSize_data()
    {
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QSize>("resized");
        QTest::newRow("as shown") << QSize(320, 200) << QSize(320, 200);
        QTest::newRow("larger") << QSize(320, 200) << QSize(1000, 700);
        QTest::newRow("smaller than the margins") << QSize(320, 200) << QSize(10, 10);
    }
    void frameFollowsSize()
    {
        QFETCH(QSize, shown);
        QFETCH(QSize, resized);
        NativeWebView view;
        view.resize(shown);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.resize(resized);
        QCOMPARE(view.size(), resized);
        const QList<QWidget*> frames = view.findChildren<QWidget*>("", Qt::FindChildrenRecursively);
        bool found = false;
        for (QWidget* child : frames) {
            if (child->inherits("QZWebView::WebViewInQt")) {
                QCOMPARE(child->geometry(), QRect(QPoint(0, 0), resized));
                found = true;
            }
        }
        QVERIFY(found);
    }
};

BC_TEST_MAIN(TestNativeWebView)
#include "tst_nativewebview.moc"
