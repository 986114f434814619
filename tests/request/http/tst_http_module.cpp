#include "request/download/Downloader.h"
#include "request/http/HttpBackend.h"
#include "request/http/HttpModule.h"

#include "LocalHttpServer.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using QZRequest::Downloader;
using QZRequest::HttpModule;

namespace {

int warnings = 0;
QtMessageHandler previousHandler = nullptr;

void countWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith("No network: "))
        ++warnings;
    previousHandler(type, context, message);
}

} // namespace

// The network as the program gets it: loaded from the network module at the
// first request. Nothing here installs the in-process backend.
class TestHttpModule : public QObject
{
    Q_OBJECT
private:
    static QString missing() { return QDir::temp().filePath("no-such-folder/plugins/libBassCleforaNet.so"); }

    LocalHttpServer server;

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        server.setBody("/body", "build:1.8.3");
        server.setRedirect("/moved", "/body");
        LocalHttpServer::Reply packed;
        packed.body = qCompress(QByteArray("build:1.8.3;").repeated(100), 9).mid(4);
        packed.headers = "Content-Encoding: deflate\r\n";
        server.setReply("/packed", packed);
    }

    // Which files are refused is the module loader's own test; here, that
    // a refusal is said in this library's words.
    void aMissingModuleIsRefused()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^No network: "));
        QCOMPARE(HttpModule::load(missing()), nullptr);
    }

    void modulePathIsBesideTheProgram()
    {
        QCOMPARE(HttpModule::defaultPath(), QCoreApplication::applicationDirPath() + "/plugins/libBassCleforaNet.so");
    }

    // The backend is one per process: the rows run in order, the failed
    // load first, then the module, which a new path lets it try.
    void requestsGoThroughTheModule_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("missing: every request fails") << missing() << false;
        QTest::newRow("the module") << QString(BC_HTTP_MODULE_FILE) << true;
    }

    void requestsGoThroughTheModule()
    {
        QFETCH(QString, module);
        QFETCH(bool, loaded);
        HttpModule::setModulePath(module);
        warnings = 0;
        previousHandler = qInstallMessageHandler(countWarnings);
        Downloader downloader;
        bool ok = false;
        const QByteArray body = downloader.get(server.baseUrl() + "/body", QEventLoop::AllEvents, &ok);
        const QByteArray moved = downloader.get(server.baseUrl() + "/moved");
        const QString movedError = downloader.errorString();
        const QByteArray packed = downloader.get(server.baseUrl() + "/packed");
        qInstallMessageHandler(previousHandler);

        QCOMPARE(HttpModule::backend() != nullptr, loaded);
        if (!loaded) {
            // Tried once, said once; no request reached the server.
            QCOMPARE(warnings, 1);
            QVERIFY(!ok);
            QCOMPARE(movedError, HttpModule::unavailableText());
            QVERIFY(server.requests().isEmpty());
            return;
        }
        QCOMPARE(warnings, 0);
        QVERIFY(ok);
        QCOMPARE(body, QByteArray("build:1.8.3"));
        // Redirects stay unfollowed and say so.
        QCOMPARE(moved, QByteArray());
        QVERIFY2(movedError.startsWith("the server answered HTTP 302"), qPrintable(movedError));
        // A compressed reply is read by the module itself, which counts
        // what it inflates to against the caps.
        QCOMPARE(packed, QByteArray("build:1.8.3;").repeated(100));
        QCOMPARE(server.requests(), QStringList({"/body", "/moved", "/packed"}));
    }
};

BC_TEST_CORE_MAIN(TestHttpModule)
#include "tst_http_module.moc"
