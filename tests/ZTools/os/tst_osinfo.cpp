/*
 * Checks how kernel version numbers become Windows version values and how those values are printed
 * as a code and a name. The table test maps a major and minor pair once and hands the result to
 * both formatters, so a row fails if either the mapping or a formatter is off. The remaining tests
 * leave the mapping out: one gives the formatters raw values, the other asks about the running
 * system, where the expected name depends on the platform.
 */
#include "ZTools/os/OsInfo.h"

#include "TestEnvironment.h"

#include <QSysInfo>
#include <QTest>

class TestOsInfo : public QObject
{
    Q_OBJECT
private slots:
    void windowsVersions_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("2000") << 5 << 0 << "00_20"
                              << "2000";
        QTest::newRow("XP") << 5 << 1 << "00_30"
                            << "XP";
        QTest::newRow("Server 2003") << 5 << 2 << "00_40"
                                     << "2003";
        QTest::newRow("Vista") << 6 << 0 << "00_80"
                               << "Vista";
        QTest::newRow("7") << 6 << 1 << "00_90"
                           << "7";
        QTest::newRow("8") << 6 << 2 << "00_A0"
                           << "8";
        QTest::newRow("8.1") << 6 << 3 << "00_B0"
                             << "8.1";
        QTest::newRow("10") << 10 << 0 << "00_C0"
                            << "10";
        // For major 10 the minor number must not change the result, even one as large as 22000.
        QTest::newRow("11 counts as 10") << 10 << 22000 << "00_C0"
                                         << "10";
        // A pair outside the table maps to 0, which the code shows after 00_ and the name shows in
        // parentheses.
        QTest::newRow("unknown") << 4 << 0 << "00_0"
                                 << "(0)";
        QTest::newRow("6.4") << 6 << 4 << "00_0"
                             << "(0)";
    }
    void windowsVersions()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, code);
        QFETCH(QString, name);
        const int value = OsInfo::windowsVersionFromKernel(major, minor);
        QCOMPARE(OsInfo::windowsVersionCode(value), code);
        QCOMPARE(OsInfo::windowsVersionName(value), name);
    }

    void valuesNoWindowsHasUsed()
    {
        // Unknown values are printed in upper-case hexadecimal without padding in the code, but in
        // decimal in the name: 0x0A gives 00_A and (10), and 0xD0 gives (208).
        QCOMPARE(OsInfo::windowsVersionCode(0x1F5), QString("00_1F5"));
        QCOMPARE(OsInfo::windowsVersionCode(0x0A), QString("00_A"));
        QCOMPARE(OsInfo::windowsVersionName(0x0A), QString("(10)"));
        QCOMPARE(OsInfo::windowsVersionName(0xD0), QString("(208)"));
    }

    void thisSystem()
    {
        const QString name = OsInfo::systemName();
        QVERIFY(!name.isEmpty());
        QVERIFY(!name.contains('\n'));
#ifdef Q_OS_WIN
        QVERIFY(name.startsWith("Win "));
#else
        // What the system says of itself, never a Windows name.
        QCOMPARE(name, QSysInfo::prettyProductName().simplified());
        QVERIFY(!name.startsWith("Win "));
        // Not shut out by the update service's oldest-Windows rule.
        QCOMPARE(OsInfo::windowsVersion(), int(OsInfo::Windows10));
#endif
        QVERIFY(OsInfo::windowsVersionCode(OsInfo::windowsVersion()).startsWith("00_"));
    }
};

BC_TEST_CORE_MAIN(TestOsInfo)
#include "tst_osinfo.moc"
