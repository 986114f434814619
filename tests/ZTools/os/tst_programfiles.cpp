#include "ZTools/os/ProgramFiles.h"

#include "TestCases.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Where the program looks for its files in a build tree and in an installed one.
class TestProgramFiles : public QObject
{
    Q_OBJECT

private slots:
    void locate_data();
    void locate();
};

void TestProgramFiles::locate_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("expected");

    QTest::newRow("build tree") << QStringList{"bin/Resources"} << "bin/Resources/";
    QTest::newRow("installed") << QStringList{"share/app/Resources"} << "share/app/Resources/";
    // A folder beside the program wins, as in a build tree that was also installed.
    QTest::newRow("both") << QStringList{"bin/Resources", "share/app/Resources"} << "bin/Resources/";
    // Nowhere: the place beside the program, so a message names it.
    QTest::newRow("neither") << QStringList{} << "bin/Resources/";
}

void TestProgramFiles::locate()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath("bin"));
    for (const QString& folder : folders)
        QVERIFY(QDir(root.path()).mkpath(folder));

    QCOMPARE(ZTools::ProgramFiles::locate(root.path() + "/bin", "Resources", "../share/app/Resources"),
             root.path() + "/" + expected);
}

BC_TEST_CASE_MAIN
{
    QCoreApplication app(argc, argv);
    TestProgramFiles tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_programfiles.moc"
