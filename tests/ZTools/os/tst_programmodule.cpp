/*
 * Checks that a module which cannot be used yields a null result and a reason. Each bad path goes
 * through both resolve and create, which hand the reason back in a string, while load turns it
 * into a warning for the logging category it is given.
 */
#include "ZTools/os/ProgramModule.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTemporaryFile>
#include <QTest>

namespace {
Q_LOGGING_CATEGORY(lcModules, "test.modules")

struct Thing
{};
} // namespace

// The one loader of the program's modules: only an existing absolute file
// with the entry asked for is ever called.
class TestProgramModule : public QObject
{
    Q_OBJECT
private:
    // The path is absolute, so it is refused because nothing is there and not because it is
    // relative.
    static QString missing() { return QDir::temp().filePath("no-such-folder/plugins/libThing.so"); }
    // As a member it outlives initTestCase; QTemporaryFile removes its file when destroyed, and
    // the table still needs the name.
    QTemporaryFile notALibrary;

private slots:
    void initTestCase()
    {
        QVERIFY(notALibrary.open());
        notALibrary.write("not a library");
        // Without the flush the bytes could still sit in the buffer, and a loader opening the file
        // by name would find it empty.
        notALibrary.flush();
    }

    void refusesWhatIsNotAModule_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << missing();
        QTest::newRow("relative") << QString("plugins/libThing.so");
        QTest::newRow("empty") << QString();
        QTest::newRow("a folder") << QDir::tempPath();
        QTest::newRow("not a library") << notALibrary.fileName();
        QTest::newRow("a library without the entry")
            << QLibraryInfo::location(QLibraryInfo::LibrariesPath) + "/libQt5Core.so.5";
    }
    void refusesWhatIsNotAModule()
    {
        QFETCH(QString, path);
        QString why;
        QVERIFY(!ZTools::ProgramModule::resolve(path, "bc_thing_create_1", &why));
        QVERIFY(!why.isEmpty());
        // Cleared so that the last check sees a reason written by create, not the one left by
        // resolve.
        why.clear();
        QCOMPARE(ZTools::ProgramModule::create<Thing>(path, "bc_thing_create_1", &why), nullptr);
        QVERIFY(!why.isEmpty());
    }

    void loadSaysWhyInItsCallersCategory()
    {
        // Must come before the call; the test also fails if this exact message never arrives.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("No thing: the module is missing: " + missing()));
        QCOMPARE(ZTools::ProgramModule::load<Thing>(missing(), "bc_thing_create_1", lcModules(), "thing"), nullptr);
    }

    void modulesAreBesideTheProgram()
    {
        QCOMPARE(ZTools::ProgramModule::besideProgram("libThing.so"),
                 QCoreApplication::applicationDirPath() + "/plugins/libThing.so");
    }
};

BC_TEST_CORE_MAIN(TestProgramModule)
#include "tst_programmodule.moc"
