/*
 * Runs the update check against a local HTTP server and watches both ends of it: which addresses
 * are asked and which dialog the user gets. A test cans a reply under an address of its own,
 * points an UpdateCheck at it and makes a ModalWatcher before the check, since an open dialog
 * holds the check up until it is answered. The date stamp in the settings and the published build
 * are shared by the whole process, so init() clears both. The server's request list keeps growing,
 * so tests look only at what came after a remembered count.
 */
#include "request/http/NetworkHttpBackend.h"
#include "widgets/app/ProcessGlobals.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/online/StringScrambler.h"
#include "widgets/update/AppUpdateDialog.h"
#include "widgets/update/BuildsInfo.h"
#include "widgets/update/UpdateCheck.h"

#include "AppTestMain.h"
#include "BuildInfoService.h"
#include "DialogButtons.h"
#include "DialogScript.h"
#include "LocalHttpServer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using BcTest::buildInfo;
using BcTest::kBuildInfoPath;
using QZWidgets::App;
using QZWidgets::UpdateCheck;

namespace {

// Every dialog that opens while the watcher lives: the update dialog is
// answered with "No" or "Ok" (or closed), a message box as told ahead by
// expectMessage(), so no test is left waiting on one.
class ModalWatcher
{
public:
    // Copies of what a dialog showed, because the dialog itself may be gone by the time the test
    // looks.
    struct Seen
    {
        QString className;
        QString texts;
        bool picture = false;
        int width = 0;
    };

    ModalWatcher()
    {
        // The handler captures this, so a watcher has to stay where it was made for as long as
        // dialogs may open.
        dialogs.everyWindow([this](QWidget* modal) {
            Seen entry;
            entry.className = modal->metaObject()->className();
            entry.width = modal->width();
            for (QLabel* label : modal->findChildren<QLabel*>()) {
                entry.texts += label->text() + "\n";
                entry.picture |= !label->pixmap(Qt::ReturnByValue).isNull();
            }
            // Stored before the answer is given, since the answer closes the dialog.
            windows.append(entry);
            BcTest::answerNoOrOk(modal);
        });
    }

    // The next dialog is a message box, answered with its Ok.
    void expectMessage() { dialogs.button(QMessageBox::Ok); }

    // The windows, then the message boxes, that came.
    QList<Seen> seen() const
    {
        QList<Seen> all = windows;
        // A message box answered ahead is known only from the recorded question. Its title and
        // text are joined to look like label texts, an icon counts as the picture, and the width
        // stays 0.
        for (const BcTest::Asked& box : dialogs.asked())
            all.append({"QZWidgets::ZMessageBox", box.title + "\n" + box.text + "\n", box.icon != 0, 0});
        return all;
    }

    // Public so that a test can also ask for the icon and title of the last message box.
    BcTest::DialogScript dialogs;

private:
    QList<Seen> windows;
};

// The stamp as it is stored, without decoding, so a test can see whether it was touched even when
// it cannot be read. It is invalid when there is none.
QVariant rawStamp()
{
    return App::instance()->settingsValue("Stamp5", QVariant());
}

QString today()
{
    return QDate::currentDate().toString("yyyy-MM-dd");
}

} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT

    LocalHttpServer server;
    // Held for the whole run, so no other test takes it meanwhile.
    const ClosedPort refusing;
    // Replies are dated relative to this day, so "newer" and "older" stay true whenever the
    // program was built.
    QDate built;

    // A service address of its own for each canned reply.
    QString serve(const QString& name, const QByteArray& body, int status = 200)
    {
        return BcTest::serveBuildInfo(server, name, body, status);
    }

    // Counts from the start of the run, so a single value means little; the tests use the
    // difference between two.
    int requestCount() const { return server.requests().size(); }

private slots:
    void initTestCase()
    {
        // Installed once, before any test, because the checks send their requests through it.
        QZRequest::NetworkHttpBackend::installInProcess();
        QVERIFY(server.start());
        // Port 0 would mean that no port was obtained, and the "connection refused" row would have
        // no address to fail at.
        QVERIFY(refusing.port() != 0);
        built = App::instance()->buildDate();
        QVERIFY(built.isValid());
    }

    void init()
    {
        App::instance()->settings()->clear();
        // A build published by one test would otherwise still be there for the next.
        QZWidgets::ProcessGlobals::publishedBuild().clear();
    }

    void defaultsComeFromTheBuild()
    {
        UpdateCheck check;
        QCOMPARE(check.serviceBaseUrl(), QZWidgets::StringScrambler::serviceBaseUrl());
        QCOMPARE(check.fallbackServiceBaseUrl(), QZWidgets::StringScrambler::fallbackServiceBaseUrl());
        QCOMPARE(check.requestTimeoutInterval(), 7000);
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("address");
        QTest::newRow("https kept") << "https://updates.example"
                                    << "https://updates.example" + kBuildInfoPath;
        QTest::newRow("scheme in capitals kept") << "HTTPS://updates.example"
                                                 << "HTTPS://updates.example" + kBuildInfoPath;
        QTest::newRow("http kept") << "http://updates.example/svc"
                                   << "http://updates.example/svc" + kBuildInfoPath;
        QTest::newRow("bare host gets http") << "updates.example"
                                             << "http://updates.example" + kBuildInfoPath;
    }

    void addresses()
    {
        QFETCH(QString, base);
        QFETCH(QString, address);
        QCOMPARE(UpdateCheck::buildsInfoAddress(base), address);
    }

    // What the menu's "Check Updates" tells for each answer of the service.
    void checkFromMenu_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("text");

        const QString latest = "You are using the latest version available.";
        const QString failed = "Could not check for updates";
        // No build name is passed here, so the helper's own, 1.9.0, is the one expected in the
        // text.
        QTest::newRow("newer") << buildInfo(built.addDays(30)).toUtf8() << 200 << "AppUpdateDialog"
                               << "The newer version 1.9.0 of BassClefora is available.";
        QTest::newRow("same day") << buildInfo(built).toUtf8() << 200 << "AppUpdateDialog" << latest;
        QTest::newRow("older") << buildInfo(built.addDays(-30)).toUtf8() << 200 << "AppUpdateDialog" << latest;
        // What did not come from the service (a captive portal answers 200)
        // tells nothing about the version.
        QTest::newRow("empty reply") << QByteArray() << 200 << "QZWidgets::ZMessageBox" << failed;
        QTest::newRow("web page") << QByteArray("<html><body>moved</body></html>") << 200 << "QZWidgets::ZMessageBox"
                                  << failed;
        // The page does contain "build:", but the text before that colon is "<html><body>build",
        // which is not the key, so no build item is found.
        QTest::newRow("web page naming a build")
            << QByteArray("<html><body>build: 3</body></html>") << 200 << "QZWidgets::ZMessageBox" << failed;
        // The reply begins with a valid newer build. The 8000 characters after it push it over the
        // limit, and the whole reply is refused rather than its readable start being used.
        QTest::newRow("too long for a reply") << (buildInfo(built.addDays(30)) + ";" + QString(8000, 'x')).toUtf8()
                                              << 200 << "QZWidgets::ZMessageBox" << failed;
        // Even an empty build item marks the reply as builds information. Since nothing in it is
        // newer, the user is told of the latest version and not of a failure.
        QTest::newRow("malformed items") << QByteArray("build:;;date:tomorrow;windows") << 200 << "AppUpdateDialog"
                                         << latest;
        QTest::newRow("nameless build")
            << ("build:;date:" + built.addDays(30).toString("yyyy-MM-dd") + ";windows:all").toUtf8() << 200
            << "AppUpdateDialog" << latest;
        QTest::newRow("build with colons")
            << buildInfo(built.addDays(30), "1.9:beta").toUtf8() << 200 << "AppUpdateDialog"
            << "The newer version 1.9:beta of BassClefora";
        // A failure says what failed: the address asked and the answer.
        QTest::newRow("not found") << QByteArray("gone") << 404 << "QZWidgets::ZMessageBox"
                                   << "/not-found" + kBuildInfoPath + ": the server answered HTTP 404";
        QTest::newRow("server error") << QByteArray("oops") << 500 << "QZWidgets::ZMessageBox"
                                      << "/server-error" + kBuildInfoPath + ": the server answered HTTP 500";
    }

    void checkFromMenu()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, dialog);
        QFETCH(QString, text);

        // The row's name becomes a part of the path: "not found" is served under "/not-found",
        // which is what the failure texts above expect.
        const QString name = QString(QTest::currentDataTag()).replace(' ', '-');
        const QString base = serve(name, body, status);
        UpdateCheck check;
        // No fallback is set, so a failing reply leads to one request and not two.
        check.setServiceBaseUrls(base, QString());
        const QVariant stampBefore = rawStamp();
        const int before = requestCount();
        ModalWatcher watcher;
        // A message box is answered ahead, so the answer has to be in place before the check opens
        // it.
        if (dialog == "QZWidgets::ZMessageBox")
            watcher.expectMessage();
        check.checkOnDemand();

        // Comparing the whole rest of the list proves both the path and that there was a single
        // request.
        QCOMPARE(server.requests().mid(before), QStringList{"/" + name + kBuildInfoPath});
        QCOMPARE(watcher.seen().size(), 1);
        QCOMPARE(watcher.seen().first().className, dialog);
        QVERIFY2(watcher.seen().first().texts.contains(text), qPrintable(watcher.seen().first().texts));
        if (dialog == "AppUpdateDialog")
            QVERIFY(watcher.seen().first().picture);
        // A check from the menu leaves the stamp alone, so it does not put off the next check at
        // start.
        QCOMPARE(rawStamp(), stampBefore);
    }

    // Requests that never get an answer end as "could not check", a silent
    // server at the check's own time-out (the reason names it), a reply that
    // inflates past the check's cap as soon as it does, and without any
    // request when no address is set.
    void unreachableService_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no address set") << "" << 0 << "No update service address is set for this build.";
        const QString refused = refusing.hostAndPort();
        QTest::newRow("connection refused")
            << refused << 0 << "http://" + refused + kBuildInfoPath + ": Connection refused";
        QTest::newRow("silent server") << "silent" << 1 << "/silent" + kBuildInfoPath + ": no answer within 1 second";
        QTest::newRow("gzip bomb") << "bomb" << 1
                                   << "/bomb" + kBuildInfoPath + ": the reply is larger than "
                                          + QString::number(QZWidgets::BuildsInfo::MaximumReplySize) + " bytes";
    }

    void unreachableService()
    {
        QFETCH(QString, base);
        QFETCH(int, requests);
        QFETCH(QString, reason);
        // The two names are turned into paths of the local server here, since each needs a reply
        // of its own. The other rows use their address as it stands.
        if (base == "silent") {
            server.setSilent("/silent" + kBuildInfoPath);
            base = server.baseUrl() + "/silent";
        } else if (base == "bomb") {
            server.setReply("/bomb" + kBuildInfoPath, LocalHttpServer::endlessCompressed());
            base = server.baseUrl() + "/bomb";
        }
        UpdateCheck check;
        check.setServiceBaseUrls(base, QString());
        // Long enough for the request to reach the silent server first on
        // a busy machine, and still "within 1 second".
        check.setRequestTimeout(1000);
        const int before = requestCount();
        // Asked directly first, without a dialog, to get the outcome and the request count.
        // checkOnDemand() below then goes through the same failure again, so the silent server is
        // waited for twice.
        QCOMPARE(check.checkForUpdate(), UpdateCheck::CheckFailed);
        QCOMPARE(requestCount() - before, requests);

        ModalWatcher watcher;
        watcher.expectMessage();
        check.checkOnDemand();
        QCOMPARE(watcher.seen().size(), 1);
        QCOMPARE(watcher.seen().first().className, QString("QZWidgets::ZMessageBox"));
        // Failures come as a warning, in the same wording from the menu for each cause; the reason
        // is what tells them apart.
        QCOMPARE(watcher.dialogs.lastAsked().icon, int(QZWidgets::ZMessageBox::Warning));
        QCOMPARE(watcher.dialogs.lastAsked().title, QCoreApplication::applicationName() + " Updates Notification");
        QVERIFY(watcher.seen().first().texts.contains("Could not check for updates"));
        QVERIFY2(watcher.seen().first().texts.contains(reason), qPrintable(watcher.seen().first().texts));
    }

    // The fallback is asked only when the first address gives no builds
    // information; a reply that is none counts as no answer.
    void fallback_data()
    {
        // The first two columns hold names from the table in fallback(), and "asked" holds the
        // names expected in the server's list, in order.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("first answers") << "newer"
                                       << "older" << int(UpdateCheck::UpdateAvailable) << QStringList{"newer"};
        QTest::newRow("first fails") << "broken"
                                     << "newer" << int(UpdateCheck::UpdateAvailable) << QStringList{"broken", "newer"};
        QTest::newRow("first empty") << "empty"
                                     << "newer" << int(UpdateCheck::UpdateAvailable) << QStringList{"empty", "newer"};
        QTest::newRow("first empty, fallback fails")
            << "empty"
            << "broken" << int(UpdateCheck::CheckFailed) << QStringList{"empty", "broken"};
        QTest::newRow("first a web page")
            << "portal"
            << "newer" << int(UpdateCheck::UpdateAvailable) << QStringList{"portal", "newer"};
        QTest::newRow("both fail") << "broken"
                                   << "missing" << int(UpdateCheck::CheckFailed) << QStringList{"broken", "missing"};
        // An empty first address is passed over without a request, so only the fallback is in the
        // list.
        QTest::newRow("only a fallback set") << ""
                                             << "newer" << int(UpdateCheck::UpdateAvailable) << QStringList{"newer"};
    }

    void fallback()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, outcome);
        QFETCH(QStringList, asked);
        // All six replies are set up for each row, so a request to the wrong one would be answered
        // and would show in the list.
        const QHash<QString, QString> bases = {
            {"newer", serve("newer", buildInfo(built.addDays(3)).toUtf8())},
            {"older", serve("older", buildInfo(built.addDays(-3)).toUtf8())},
            {"empty", serve("empty", QByteArray())},
            {"portal", serve("portal", "<html><body>Sign in first</body></html>")},
            {"broken", serve("broken", "oops", 500)},
            {"missing", serve("missing", "gone", 404)},
        };
        UpdateCheck check;
        // The empty name is not in the table, so value() gives an empty string, which counts as no
        // address set.
        check.setServiceBaseUrls(bases.value(first), bases.value(second));
        const int before = requestCount();
        QCOMPARE(int(check.checkForUpdate()), outcome);
        QStringList expected;
        for (const QString& name : asked)
            expected << "/" + name + kBuildInfoPath;
        // Compares the order as well: the fallback may come only after the first address has
        // failed.
        QCOMPARE(server.requests().mid(before), expected);
    }

    // The build text comes from the network and is shown as text only.
    void buildTextIsEscaped()
    {
        // The second tag has no blank in it because blanks are removed when a reply is read, and
        // the text is compared whole below.
        const QString base = serve("markup", buildInfo(built.addDays(1), "<b>2.0</b><imgsrc=x>").toUtf8());
        UpdateCheck check;
        check.setServiceBaseUrls(base, QString());
        ModalWatcher watcher;
        check.checkOnDemand();
        // The published build keeps the text as it came. Escaping belongs to the dialog, so
        // another place that shows it as rich text has to escape it too.
        QCOMPARE(QZWidgets::ProcessGlobals::publishedBuild(), QString("<b>2.0</b><imgsrc=x>"));
        QCOMPARE(watcher.seen().size(), 1);
        const QString texts = watcher.seen().first().texts;
        QVERIFY2(texts.contains("The newer version &lt;b&gt;2.0&lt;/b&gt;&lt;imgsrc=x&gt; of BassClefora"),
                 qPrintable(texts));
        QVERIFY(!texts.contains("<b>2.0"));
    }

    // A nameless build is nothing to offer.
    void emptyBuildIsNoUpdate()
    {
        // The date is a day after the build's own, so only the empty name can be what keeps this
        // from being an update.
        const QString base = serve("nobuild", buildInfo(built.addDays(1), "").toUtf8());
        UpdateCheck check;
        check.setServiceBaseUrls(base, QString());
        ModalWatcher watcher;
        check.checkOnDemand();
        QCOMPARE(watcher.seen().size(), 1);
        QVERIFY(watcher.seen().first().texts.contains("You are using the latest version available."));
    }

    // A long version text is cut, so the dialog still fits the screen.
    void longBuildTextIsCut()
    {
        // Makes 3002 characters without a place to break the line. Shown whole, they could stretch
        // the dialog far beyond the screen, yet they still fit in a reply.
        const QString build = "1." + QString(3000, '9');
        const QString base = serve("longbuild", buildInfo(built.addDays(1), build).toUtf8());
        UpdateCheck check;
        check.setServiceBaseUrls(base, QString());
        ModalWatcher watcher;
        check.checkOnDemand();
        QCOMPARE(QZWidgets::ProcessGlobals::publishedBuild(), build);
        QCOMPARE(watcher.seen().size(), 1);
        // The last character shown is an ellipsis, so the text keeps one character less of the
        // build and comes to exactly MaximumShownBuildLength.
        const QString shown = build.left(UpdateCheck::MaximumShownBuildLength - 1) + QChar(0x2026);
        QVERIFY2(watcher.seen().first().texts.contains("The newer version " + shown + " of BassClefora"),
                 qPrintable(watcher.seen().first().texts));
        // The width was taken while the dialog was open, and it is compared with the part of the
        // screen that windows may use.
        QVERIFY2(watcher.seen().first().width <= QGuiApplication::primaryScreen()->availableGeometry().width(),
                 qPrintable(QString::number(watcher.seen().first().width)));
    }

    void stampRoundTrip()
    {
        UpdateCheck::setLastUpdateCheckDate("2024-01-02");
        const QString raw = rawStamp().toString();
        QVERIFY(!raw.isEmpty());
        // The date must not be readable in the settings, so the stored text is scrambled and has
        // to be decoded before its parts can be checked.
        QVERIFY(!raw.contains("2024"));
        const QString plain = QZWidgets::StringScrambler::decodeString(raw);
        // The date takes 10 characters, the semicolon 1 and the rest 7. That makes 18 in all, and
        // mid(11) below is the part after the semicolon.
        QCOMPARE(plain.size(), 10 + 1 + 7);
        QVERIFY(plain.startsWith("2024-01-02;"));
        QVERIFY(!plain.mid(11).contains(';'));
        QCOMPARE(UpdateCheck::lastUpdateCheckDate(), QString("2024-01-02"));
    }

    // The check at start: only every sixth day, only a newer build is shown.
    void checkOnStart_data()
    {
        QTest::addColumn<QString>("stamp"); // "none", "garbage" or days ago
        QTest::addColumn<QString>("reply"); // "newer", "latest" or "broken"
        QTest::addColumn<bool>("requested");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("storedAfter"); // "today" or "unchanged"

        // A first start asks nothing and only stores today's date, so the first request comes six
        // days later. A stamp that cannot be read is treated the same way.
        QTest::newRow("first run") << "none"
                                   << "newer" << false << false << "today";
        QTest::newRow("unreadable stamp") << "garbage"
                                          << "newer" << false << false << "today";
        QTest::newRow("5 days") << "5"
                                << "newer" << false << false << "unchanged";
        // Six days is the first distance that counts as due; the row above shows that five is not.
        QTest::newRow("6 days, newer") << "6"
                                       << "newer" << true << true << "today";
        // The stamp moves on only when an update was shown. After "latest" or a failure it stays,
        // so the next start asks again.
        QTest::newRow("6 days, latest") << "6"
                                        << "latest" << true << false << "unchanged";
        QTest::newRow("6 days, service fails") << "6"
                                               << "broken" << true << false << "unchanged";
        // Ten days ahead is less than six days ago, so nothing is due, and the stamp is left as it
        // is.
        QTest::newRow("future date") << "-10"
                                     << "newer" << false << false << "unchanged";
    }

    void checkOnStart()
    {
        QFETCH(QString, stamp);
        QFETCH(QString, reply);
        QFETCH(bool, requested);
        QFETCH(bool, shown);
        QFETCH(QString, storedAfter);

        // The number is subtracted from today: "6" gives a date six days back, and "-10" gives one
        // ten days ahead.
        if (stamp == "garbage")
            App::instance()->setSettingsValue("Stamp5", "%%not*a*stamp==\x01");
        else if (stamp != "none")
            UpdateCheck::setLastUpdateCheckDate(QDate::currentDate().addDays(-stamp.toInt()).toString("yyyy-MM-dd"));
        // Taken after the stamp is in place, so it is the value that "unchanged" is compared with.
        const QVariant before = rawStamp();

        QString base;
        if (reply == "newer")
            base = serve("start-newer", buildInfo(built.addDays(10)).toUtf8());
        else if (reply == "latest")
            base = serve("start-latest", buildInfo(built).toUtf8());
        else
            base = serve("start-broken", "oops", 500);

        UpdateCheck check;
        check.setServiceBaseUrls(base, QString());
        const int requests = requestCount();
        // Also made for the rows that expect no dialog, so an unwanted one is answered and counted
        // instead of holding up the test.
        ModalWatcher watcher;
        check.checkOnStart();

        QCOMPARE(requestCount() > requests, requested);
        QCOMPARE(watcher.seen().size(), shown ? 1 : 0);
        if (shown)
            QVERIFY(watcher.seen().first().texts.contains("is available."));
        // "today" is compared as the decoded date, while "unchanged" compares the stored text,
        // which also works for a stamp that was never rewritten.
        if (storedAfter == "today")
            QCOMPARE(UpdateCheck::lastUpdateCheckDate(), today());
        else
            QCOMPARE(rawStamp(), before);
    }

    // The marker file is only reported; it holds nothing back.
    void markerFileSuppressesNothing()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString previous = QDir::currentPath();
        // The marker is looked for in the current folder, so the test moves to an empty one of its
        // own first.
        QVERIFY(QDir::setCurrent(folder.path()));
        QVERIFY(UpdateCheck::isAutoUpdateAllowed());
        QFile marker("noautoupdate");
        QVERIFY(marker.open(QIODevice::WriteOnly));
        // The file is left empty: that it exists is enough.
        marker.close();
        QVERIFY(!UpdateCheck::isAutoUpdateAllowed());

        // Thirty days back makes the check due, so if no dialog came, the marker would be the
        // cause.
        UpdateCheck::setLastUpdateCheckDate(QDate::currentDate().addDays(-30).toString("yyyy-MM-dd"));
        UpdateCheck check;
        check.setServiceBaseUrls(serve("marker", buildInfo(built.addDays(1)).toUtf8()), QString());
        ModalWatcher watcher;
        check.checkOnStart();
        // Put back before the comparisons, because a failing one returns at once and the temporary
        // folder is removed when the test ends.
        QDir::setCurrent(previous);
        QCOMPARE(watcher.seen().size(), 1);
        QCOMPARE(UpdateCheck::lastUpdateCheckDate(), today());
    }
};

BC_APP_TEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
