/*
 * Runs one application object through its online side: web metrics, update checks, the
 * cross-promotion page and the scrambled strings. Its two start timers are recorded and then
 * stopped in initTestCase; tests fire them again with a 1 ms interval and look at what reaches the
 * local server. What a start arms depends on the home folder, so whatAStartArms launches this
 * program again as a child, where probe reports its values back. The tests share the object, its
 * settings and its addresses, so init and cleanup reset these around each test.
 */
#include "request/http/NetworkHttpBackend.h"
#include "webview/view/NativeWebView.h"
#include "widgets/app/ProcessGlobals.h"
#include "widgets/appmenu/AppMenu.h"
#include "widgets/online/OnlineApp.h"
#include "widgets/online/StringScrambler.h"

#include "BuildInfoService.h"
#include "ChildProcess.h"
#include "DialogButtons.h"
#include "DialogScript.h"
#include "EventOrder.h"
#include "LocalHttpServer.h"
#include "MenuActions.h"
#include "TestEnvironment.h"
#include "UrlRecorder.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using BcTest::buildInfo;
using BcTest::kBuildInfoPath;
using QZWidgets::App;
using QZWidgets::OnlineApp;

namespace {

// The handler in force right after the application object was built, before
// the test framework installs its own.
QtMessageHandler handlerAfterConstruction = nullptr;

// The object lives on the stack of the main function below until qExec has returned, so tests may
// use the pointer freely but must not delete it.
OnlineApp* onlineApp()
{
    return OnlineApp::instance();
}

// A copy of the values rather than a pointer, because the tests later stop the timers and restart
// them with another interval, which would wipe out what construction had set.
struct TimerState
{
    bool exists = false;
    bool active = false;
    bool singleShot = false;
    int interval = 0;
};

// A null timer gives the defaults, so a timer that was never created reads as not active instead
// of crashing the caller.
TimerState stateOf(const QTimer* timer)
{
    TimerState state;
    if (timer) {
        state.exists = true;
        state.active = timer->isActive();
        state.singleShot = timer->isSingleShot();
        state.interval = timer->interval();
    }
    return state;
}

// Closes the update dialog with its "No" button (or closes it) and keeps
// what its labels said.
struct DialogAnswer
{
    QString className;
    QString texts;
    BcTest::DialogScript dialogs;

    // Must be called before the step that opens the dialog. The callback keeps a pointer to this
    // object, so the object must not be copied or moved afterwards and has to outlive the dialog.
    // Label texts are appended, one per line, so a second dialog would add to the first one's
    // text.
    void arm()
    {
        dialogs.window("AppUpdateDialog", [this](QWidget* dialog) {
            className = dialog->metaObject()->className();
            for (QLabel* label : dialog->findChildren<QLabel*>())
                texts += label->text() + "\n";
            BcTest::answerNoOrOk(dialog);
        });
    }
};

} // namespace

class TestOnlineApp : public QObject
{
    Q_OBJECT

    LocalHttpServer server;
    TimerState metricsAtStart;
    TimerState updateAtStart;

    // Stays outside the private slots, where Qt Test would run it as a test. Empty strings leave
    // the object without a host: the metrics address is then empty and the app menu has no update
    // entry.
    void restoreAddresses()
    {
        onlineApp()->setWebMetricsBaseUrl(QString());
        onlineApp()->setServiceBaseUrls(QString(), QString());
    }

private slots:
    // The timer states have to be read first, before the stop calls below and before an event loop
    // can let the 2 and 4 second single shots fire. The child needs them too, since probe reports
    // them, so the early return comes after them.
    void initTestCase()
    {
        metricsAtStart = stateOf(onlineApp()->webMetricsTimer());
        updateAtStart = stateOf(onlineApp()->updateCheckTimer());
        if (ChildProcess::isChild())
            return;
        // Driven by the tests below instead of the clock.
        if (onlineApp()->webMetricsTimer())
            onlineApp()->webMetricsTimer()->stop();
        if (onlineApp()->updateCheckTimer())
            onlineApp()->updateCheckTimer()->stop();
        QVERIFY(server.start());
    }

    // Clearing the settings brings "checkupdates" back to its default and removes the date of the
    // last check. The child skips this and keeps the store that whatAStartArms prepared for it.
    void init()
    {
        if (ChildProcess::isChild())
            return;
        restoreAddresses();
        onlineApp()->settings()->clear();
        QZWidgets::ProcessGlobals::publishedBuild().clear();
    }

    void cleanup() { restoreAddresses(); }

    // Reports what a program start in a prepared home arms; started below.
    void probe()
    {
        BC_CHILD_PROBE_ONLY();
        // A fixed base makes the reported address comparable: the part after the question mark,
        // "f=" or "s=" and the name, is what the start decided.
        onlineApp()->setWebMetricsBaseUrl("https://metrics.example/?");
        ChildProcess::report("address", onlineApp()->webMetricsAddress());
        ChildProcess::report("metricsArmed", metricsAtStart.active);
        ChildProcess::report("updateArmed", updateAtStart.active);
    }

    void constructionSetsUpTheOnlineServices()
    {
        OnlineApp* app = onlineApp();
        QVERIFY(app);
        QVERIFY(app->isIndependentBuild());
        QVERIFY(!App::isStoreBuild());
        // Compares with the handler saved in the main function; asking for it here would return
        // the one Qt Test has installed meanwhile.
        QVERIFY(handlerAfterConstruction == &App::silentMessageHandler);

        QZWebView::NativeWebView* view = app->webMetricsView();
        QVERIFY(view);
        QVERIFY(!view->parent());
        QVERIFY(!view->isVisible());

        QVERIFY(metricsAtStart.active);
        QVERIFY(metricsAtStart.singleShot);
        QCOMPARE(metricsAtStart.interval, 4000);
        // "checkupdates" is true in a fresh store.
        QVERIFY(updateAtStart.active);
        QVERIFY(updateAtStart.singleShot);
        QCOMPARE(updateAtStart.interval, 2000);
    }

    // The scrambler's encoder and filler can be called by name.
    void scramblerIsPublished()
    {
        QString scrambled;
        // invokeMethod finds the method by its name at run time and returns false if it isn't
        // known to the meta-object, so a rename that still compiles fails here.
        QVERIFY(QMetaObject::invokeMethod(onlineApp(), "encodeString", Q_RETURN_ARG(QString, scrambled),
                                          Q_ARG(QString, QString("2030-01-31;x7"))));
        QCOMPARE(scrambled, QZWidgets::StringScrambler::encodeString("2030-01-31;x7"));
        QCOMPARE(onlineApp()->decodeString(scrambled), QString("2030-01-31;x7"));

        QString filler;
        QVERIFY(QMetaObject::invokeMethod(onlineApp(), "junk", Q_RETURN_ARG(QString, filler), Q_ARG(int, 7)));
        QCOMPARE(filler.size(), 7);
        // A semicolon separates the date from the filler in stored text, so the filler must not
        // bring one of its own.
        QVERIFY(!filler.contains(';'));

        // The metrics slot is not for others to call.
        const QMetaObject* meta = onlineApp()->metaObject();
        // indexOfSlot gives -1 for an unknown signature, so the index has to be checked before it
        // is passed to method().
        const int metrics = meta->indexOfSlot("slotDoWebMetrics()");
        QVERIFY(metrics >= 0);
        QCOMPARE(meta->method(metrics).access(), QMetaMethod::Private);
        QVERIFY(meta->indexOfSlot("nop_cuos()") >= 0);
    }

    // The single shot sends one request to the metrics service and nothing
    // more than the query names: first start or not, and the application.
    void webMetricsRequestWhenTheTimerFires()
    {
        OnlineApp* app = onlineApp();
        QVERIFY(app->isFirstStart());
        server.setBody("/", "<html>counted</html>");
        // The base ends in "/?" because the object appends just the query, giving
        // "/?f=bassclefora" at the server.
        app->setWebMetricsBaseUrl(server.baseUrl() + "/?");
        QSignalSpy started(app->webMetricsView(), &QZWebView::NativeWebView::loadStarted);
        // The server keeps the requests of earlier tests too, so the new ones are those from this
        // index on.
        const int before = server.requests().size();

        // Starting with 1 replaces the 4000 ms interval, and the timer remains a single shot, so
        // one request is expected.
        app->webMetricsTimer()->start(1);
        QTRY_COMPARE(server.requests().mid(before), QStringList{"/?f=bassclefora"});
        QCOMPARE(started.count(), 1);
        QVERIFY(!app->webMetricsView()->isVisible());

        // The index taken before the start also picks the matching head. Lower case makes the
        // comparison independent of how header names are written, and the line break in front ties
        // each name to the start of a header line, so "x-" matches any header beginning that way
        // but not one such as "max-age".
        const QByteArray head = server.requestHeads().at(before).toLower();
        for (const char* header : {"cookie:", "referer:", "authorization:", "x-"})
            QVERIFY2(!head.contains(QByteArray("\r\n") + header), head.constData());
    }

    void webMetricsAddressNamesTheApplication_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("program") << "BassClefora"
                                 << "https://m.example/?f=bassclefora";
        // Both the single and the double blank must vanish and the capitals become small, so this
        // name ends up the same as the one above.
        QTest::newRow("blanks and capitals") << "Bass Clef  ORA"
                                             << "https://m.example/?f=bassclefora";
    }

    void webMetricsAddressNamesTheApplication()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        onlineApp()->setWebMetricsBaseUrl("https://m.example/?");
        QCoreApplication::setApplicationName(name);
        const QString built = onlineApp()->webMetricsAddress();
        // The name is put back before the comparison, since a failing QCOMPARE leaves the function
        // at once and later tests would run under the wrong name.
        QCoreApplication::setApplicationName("BassClefora");
        QCOMPARE(built, address);
    }

    void noWebMetricsWithoutAHost()
    {
        OnlineApp* app = onlineApp();
        app->setWebMetricsBaseUrl(QString());
        QCOMPARE(app->webMetricsAddress(), QString());
        QSignalSpy started(app->webMetricsView(), &QZWebView::NativeWebView::loadStarted);
        const int before = server.requests().size();
        app->webMetricsTimer()->start(1);
        // A single shot turns inactive when it fires, so this waits for the firing itself. Posted
        // events are delivered next, so that a load that was merely queued would still be counted.
        QTRY_VERIFY(!app->webMetricsTimer()->isActive());
        QVERIFY(BcTest::deliverPostedEvents());
        QCOMPARE(started.count(), 0);
        QCOMPARE(server.requests().size(), before);
    }

    // A later start says "s=", and "checkupdates" switched off arms no check.
    void whatAStartArms_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<QVariant>("checkUpdates");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("updateArmed");
        // The invalid variant means that no settings file is written, so this row shows the
        // default for "checkupdates"; the other rows store a value.
        QTest::newRow("first start") << false << QVariant() << "https://metrics.example/?f=bassclefora" << true;
        QTest::newRow("later start") << true << QVariant(true) << "https://metrics.example/?s=bassclefora" << true;
        QTest::newRow("no checks at start")
            << true << QVariant(false) << "https://metrics.example/?s=bassclefora" << false;
    }

    void whatAStartArms()
    {
        QFETCH(bool, started);
        QFETCH(QVariant, checkUpdates);
        QFETCH(QString, address);
        QFETCH(bool, updateArmed);

        QTemporaryDir home;
        if (started) {
            // Folders of an earlier run, under the names in effect when the
            // application object looks for them.
            QVERIFY(QDir(home.path()).mkpath(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
        }
        if (checkUpdates.isValid()) {
            // The path and the key prefix repeat the organization and application names passed in
            // the main function; if those change, the child no longer finds this value. The block
            // matters as well: its end destroys the QSettings object, which writes the file before
            // the child starts.
            QSettings store(home.path() + "/.config/Lumetra/BassClefora.conf", QSettings::IniFormat);
            store.setValue("BassClefora/checkupdates", checkUpdates);
        }
        const auto child = ChildProcess::run("probe", {{"BC_TEST_HOME", home.path()}});
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["address"], address);
        QCOMPARE(child["metricsArmed"], QString("true"));
        // Child values arrive as text, and QVariant turns a bool into "true" or "false" in the
        // same form.
        QCOMPARE(child["updateArmed"], QVariant(updateArmed).toString());
    }

    // At start a newer build is offered once the last notice is old enough.
    void updateCheckWhenTheTimerFires()
    {
        OnlineApp* app = onlineApp();
        const QDate newer = app->buildDate().addDays(30);
        // The build on offer is 30 days newer than the running one, and with the second address
        // empty the request has to go to the first.
        app->setServiceBaseUrls(BcTest::serveBuildInfo(server, "start", buildInfo(newer, "9.9.9").toUtf8()), QString());
        OnlineApp::setLastUpdateCheckDate(QDate::currentDate().addDays(-10).toString("yyyy-MM-dd"));
        const int before = server.requests().size();

        DialogAnswer answer;
        // Armed before the timer starts, as the dialog may open as soon as events are processed.
        answer.arm();
        QVERIFY(app->updateCheckTimer());
        app->updateCheckTimer()->start(1);
        // Waits until the stamp moves from ten days ago to today. Nothing after this waits again,
        // so the request and the dialog must be finished by the time the stamp changes.
        QTRY_COMPARE(OnlineApp::lastUpdateCheckDate(), QDate::currentDate().toString("yyyy-MM-dd"));
        QCOMPARE(server.requests().mid(before), QStringList{"/start" + kBuildInfoPath});
        QCOMPARE(answer.className, QString("AppUpdateDialog"));
        QVERIFY2(answer.texts.contains("The newer version 9.9.9 of BassClefora is available."),
                 qPrintable(answer.texts));
    }

    // "Check Updates" in the app menu reaches the check of this class, even
    // with checks at start switched off, and leaves the stamp alone.
    void checkUpdatesFromTheMenu()
    {
        OnlineApp* app = onlineApp();
        app->setSettingsValue("checkupdates", false);
        // Without any service address there is nothing to ask: no entry.
        app->setServiceBaseUrls(QString(), QString());
        QVERIFY(!BcTest::actionNamed(QZWidgets::AppMenu().actions(), "Check Updates"));
        // Here the first address is empty and the second alone must be enough for both the menu
        // entry and the request. The served date equals the running build's, which leads to the
        // "latest version" text.
        app->setServiceBaseUrls(QString(),
                                BcTest::serveBuildInfo(server, "menu", buildInfo(app->buildDate(), "1.0").toUtf8()));
        const int before = server.requests().size();

        // Built after the addresses were set, because the temporary menu above, built without
        // them, has no such entry.
        QZWidgets::AppMenu menu;
        QAction* check = BcTest::actionNamed(menu.actions(), "Check Updates");
        QVERIFY(check);
        DialogAnswer answer;
        answer.arm();
        // The comparisons follow without any wait, so the test relies on trigger() returning after
        // the request is answered and the dialog closed.
        check->trigger();
        QCOMPARE(server.requests().mid(before), QStringList{"/menu" + kBuildInfoPath});
        QCOMPARE(answer.className, QString("AppUpdateDialog"));
        QVERIFY2(answer.texts.contains("You are using the latest version available."), qPrintable(answer.texts));
        // init emptied the store, so an invalid variant proves that the check from the menu wrote
        // no stamp.
        QCOMPARE(app->settingsValue("Stamp5", QVariant()), QVariant());
    }

    void moreAppsOpensTheCrossPromotionPage_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("opened");
        QTest::newRow("service") << "https://svc.example"
                                 << "https://svc.example/apps/crosspromo.php?appname=%22%22";
        // The scheme changes while port 8080 stays, and the slash at the end must not be doubled
        // before "apps".
        QTest::newRow("plain http made secure") << "http://svc.example:8080/"
                                                << "https://svc.example:8080/apps/crosspromo.php?appname=%22%22";
        // Without a service the entry is still in the menu, but triggering it opens nothing.
        QTest::newRow("no service") << ""
                                    << "";
    }

    void moreAppsOpensTheCrossPromotionPage()
    {
        QFETCH(QString, service);
        QFETCH(QString, opened);
        onlineApp()->setServiceBaseUrls(service, QString());
        BcTest::UrlRecorder recorder;
        QZWidgets::AppMenu menu;
        QAction* moreApps = BcTest::actionNamed(menu.actions(), "More Apps");
        QVERIFY(moreApps);
        moreApps->trigger();
        if (opened.isEmpty()) {
            QVERIFY(recorder.urls.isEmpty());
            return;
        }
        QCOMPARE(recorder.urls.size(), 1);
        QCOMPARE(recorder.urls.first().toString(), opened);
        // %22 is the encoded double quote, so the decoded value is a pair of quotes with nothing
        // between them.
        QCOMPARE(recorder.urls.first().query(QUrl::FullyDecoded), QString("appname=\"\""));
    }

    void storeLinksComeBackUnchanged_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("own slug") << "bassclefora";
        QTest::newRow("web page") << "https://apps.example/bassclefora/";
        QTest::newRow("unknown") << "nosuchapp";
        QTest::newRow("empty") << "";
    }

    void storeLinksComeBackUnchanged()
    {
        QFETCH(QString, link);
        App* app = onlineApp();
        QCOMPARE(app->storeProductUrl(link), link);
    }
};

// The sandbox is prepared before the application object exists, because its constructor already
// looks at the home folder and the settings. Qt hands out the current message handler only as the
// return value of installing another, hence the swap to null and back, which has to be done before
// qExec.
BC_TEST_CASE_MAIN
{
    BcTest::prepareSandbox();
    OnlineApp app(argc, argv, "Lumetra", "BassClefora");
    QZRequest::NetworkHttpBackend::installInProcess();
    handlerAfterConstruction = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(handlerAfterConstruction);
    TestOnlineApp tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_onlineapp.moc"
