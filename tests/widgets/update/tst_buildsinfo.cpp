/*
 * Checks how a builds information reply is read: items of the form key:value, separated by
 * semicolons, that give a build, its date and the Windows versions it is for. Each row hands
 * parse() a reply and the code of a system, and states whether the build counts as newer, whether
 * a build item was found and what the build is called.
 */
#include "widgets/update/BuildsInfo.h"

#include "TestEnvironment.h"

#include <QTest>

using QZWidgets::BuildsInfo;

// The rows compare with the fixed date 2024-06-15, so 2024-06-16 is the first day that counts as
// newer and the results do not depend on when the test runs.
class TestBuildsInfo : public QObject
{
    Q_OBJECT

    const QDate buildDate{2024, 6, 15};

private slots:
    void decision_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("osCode");
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("hasBuild");
        QTest::addColumn<QString>("build");

        const QString win10 = "00_C0";
        QTest::newRow("newer, all systems")
            << "build:1.9.0;date:2024-06-16;windows:all" << win10 << true << true << "1.9.0";
        QTest::newRow("same day is not newer")
            << "build:1.9.0;date:2024-06-15;windows:all" << win10 << false << true << "1.9.0";
        QTest::newRow("older") << "build:1.8.0;date:2023-01-01;windows:all" << win10 << false << true << "1.8.0";
        // The marker is looked for before the blanks are removed.
        QTest::newRow("blank before the colon")
            << "build :1.9.0;date:2024-06-16;windows:all" << win10 << false << false << "";
        QTest::newRow("blanks and line ends removed") << "build: 1.9.0 ;\r\n date : 2024-06-16 ;\twindows : all\n"
                                                      << win10 << true << true << "1.9.0";
        // A windows code is a lower limit: 00_90 lets in a system with 00_90 or 00_C0, but not one
        // with 00_80.
        QTest::newRow("00_90 on Windows 7") << "build:2;date:2024-06-16;windows:00_90"
                                            << "00_90" << true << true << "2";
        QTest::newRow("00_90 on Windows 10") << "build:2;date:2024-06-16;windows:00_90" << win10 << true << true << "2";
        QTest::newRow("00_90 on Vista") << "build:2;date:2024-06-16;windows:00_90"
                                        << "00_80" << false << true << "2";
        QTest::newRow("code without underscore")
            << "build:2;date:2024-06-16;windows:win10" << win10 << false << true << "2";
        QTest::newRow("ALL is not all") << "build:2;date:2024-06-16;windows:ALL" << win10 << false << true << "2";
        QTest::newRow("no windows item") << "build:2;date:2024-06-16" << win10 << false << true << "2";
        QTest::newRow("no date") << "build:2;windows:all" << win10 << false << true << "2";
        QTest::newRow("unparsable date") << "build:2;date:2024-13-40;windows:all" << win10 << false << true << "2";
        // The last date counts even when it is the earlier one: 2024-06-01 replaces 2024-06-16 and
        // lies before the build date.
        QTest::newRow("later date replaces earlier")
            << "build:2;date:2024-06-16;date:2024-06-01;windows:all" << win10 << false << true << "2";
        // Unlike a date, a windows item takes nothing back. 00_FF alone would leave out 00_C0, but
        // "all" has already let it in.
        QTest::newRow("qualified system stays qualified")
            << "build:2;date:2024-06-16;windows:all;windows:00_FF" << win10 << true << true << "2";
        QTest::newRow("several colons: the value keeps them")
            << "build:1.9:beta;date:2024-06-16;windows:all" << win10 << true << true << "1.9:beta";
        // The value is all that follows the first colon, here "x:2024-06-16", which is no date.
        QTest::newRow("several colons in a date")
            << "build:2;date:x:2024-06-16;windows:all" << win10 << false << true << "2";
        // A build without a name is no update, however new.
        QTest::newRow("empty build value") << "build:;date:2024-06-16;windows:all" << win10 << false << true << "";
        QTest::newRow("last build item wins")
            << "build:1;build:2;date:2024-06-16;windows:all" << win10 << true << true << "2";
        QTest::newRow("items without colon and empty items ignored")
            << "hello;;build:3;;date:2024-06-16;;windows:all;" << win10 << true << true << "3";
        QTest::newRow("keys are case-sensitive")
            << "build:3;Date:2024-06-16;windows:all" << win10 << false << true << "3";
        QTest::newRow("empty reply") << "" << win10 << false << false << "";
        QTest::newRow("web page") << "<html><body>Not here</body></html>" << win10 << false << false << "";
        // The padding alone is as long as the limit, so the items in front push the reply over it.
        // Nothing of it is read then, and the build item goes unseen.
        QTest::newRow("longer than a reply")
            << "build:2;date:2024-06-16;windows:all;" + QString(BuildsInfo::MaximumReplySize, ' ') << win10 << false
            << false << "";
        // hasBuild() tells only that a build item was there, so it is true even though the name is
        // empty.
        QTest::newRow("garbage around the marker")
            << QString::fromLatin1("\x01\xff::;build:;;:::;date:;windows:") << win10 << false << true << "";
    }

    void decision()
    {
        QFETCH(QString, reply);
        QFETCH(QString, osCode);
        QFETCH(bool, newer);
        QFETCH(bool, hasBuild);
        QFETCH(QString, build);

        const BuildsInfo info = BuildsInfo::parse(reply, osCode);
        QCOMPARE(info.isNewerThan(buildDate), newer);
        QCOMPARE(info.hasBuild(), hasBuild);
        QCOMPARE(info.build(), build);
        // The marker has no column because it follows from the raw reply: "build :" with a blank
        // does not count, nor does a reply over the limit.
        QCOMPARE(info.hasBuildMarker(), reply.size() <= BuildsInfo::MaximumReplySize && reply.contains("build:"));
    }

    void invalidBuildDateIsNeverOlder()
    {
        const BuildsInfo info = BuildsInfo::parse("build:1;date:2024-06-16;windows:all", "00_C0");
        QVERIFY(info.isNewerThan(buildDate));
        // A null QDate sorts before any valid date, so a plain comparison would call this build
        // newer. The line above shows that the same reply is newer than a valid date.
        QVERIFY(!info.isNewerThan(QDate()));
    }
};

BC_TEST_CORE_MAIN(TestBuildsInfo)
#include "tst_buildsinfo.moc"
