/*
 * Checks AppContext, the static state through which libraries reach the settings store, the cache,
 * support and resources folders and the pixel ratio. That state outlives a test case, so init()
 * resets the key style before each one, and cases put back the stores and folders they set. The
 * main function prepares the sandbox first and then names the organization and application,
 * because a default-constructed QSettings and QStandardPaths build their paths from those names.
 */
#include "QZContext/AppContext.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using QZContext::AppContext;

// What the libraries below the shell read of the running program.
class TestAppContext : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before every case and data row. keysUnderTheApplicationName() leaves plain
    // keys switched on, and the later cases that look up "BassClefora/Key" would fail without the
    // reset.
    void init() { AppContext::setPlainSettingsKeys(false); }

    void withoutAStoreReadsDefaultsAndDropsWrites()
    {
        AppContext::setSettings(nullptr);
        // The write has nowhere to go, so the read below gives the caller's default of 40 and not
        // 70.
        AppContext::setValue("KeyVolume", 70);
        QCOMPARE(AppContext::value("KeyVolume", 40), QVariant(40));
        QCOMPARE(AppContext::value("Missing"), QVariant());
    }

    void keysUnderTheApplicationName()
    {
        QSettings store;
        store.clear();
        AppContext::setSettings(&store);
        AppContext::setValue("KeyVolume", 70);
        // Asks the store directly, past AppContext, to see the key as written: "KeyVolume" is kept
        // under the group "BassClefora".
        QCOMPARE(store.value("BassClefora/KeyVolume"), QVariant(70));
        QCOMPARE(AppContext::value("KeyVolume", 40).toInt(), 70);

        AppContext::setPlainSettingsKeys(true);
        AppContext::setValue("KeyClef8", false);
        QCOMPARE(store.value("KeyClef8").toBool(), false);
        QCOMPARE(AppContext::settingsKey("KeyClef8"), QString("KeyClef8"));
        // The store is a local of this case, so it is let go before it is destroyed.
        AppContext::setSettings(nullptr);
    }

    // Each row has a value that is written twice and another that must replace it. An INI file
    // holds only text, so a number or a switch read from one may differ in type from the value
    // being set.
    void aValueAlreadyStoredIsNotWrittenAgain_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("other");
        QTest::newRow("text") << QVariant("en") << QVariant("de");
        QTest::newRow("number") << QVariant(70) << QVariant(71);
        QTest::newRow("switch") << QVariant(false) << QVariant(true);
        QTest::newRow("list") << QVariant(QStringList{"a", "b"}) << QVariant(QStringList{"a"});
    }
    void aValueAlreadyStoredIsNotWrittenAgain()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, other);
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.conf");
        // The file is replaced, never edited in place, when written.
        const auto fileIdentity = [&path] {
            // The inode number tells a replaced file from an untouched one, even when both have
            // the same content. A missing file gives -1.
            struct stat info = {};
            return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_ino) : -1;
        };
        {
            // The store lives in its own scope because the QSettings destructor writes pending
            // changes, so the file is on disk before its identity is taken.
            QSettings store(path, QSettings::IniFormat);
            AppContext::setSettings(&store);
            AppContext::setValue("Key", value);
        }
        const qint64 written = fileIdentity();
        QVERIFY(written >= 0);
        {
            // As read back from the file, in a later run.
            QSettings store(path, QSettings::IniFormat);
            AppContext::setSettings(&store);
            AppContext::setValue("Key", value);
        }
        QCOMPARE(fileIdentity(), written);
        {
            QSettings store(path, QSettings::IniFormat);
            AppContext::setSettings(&store);
            // The counterpart to the check above: a different value does change the inode, which
            // shows that the comparison can notice a write.
            AppContext::setValue("Key", other);
            QCOMPARE(AppContext::value("Key"), other);
        }
        QVERIFY(fileIdentity() != written);
        QSettings store(path, QSettings::IniFormat);
        QCOMPARE(store.value("BassClefora/Key"), other);
        AppContext::setSettings(nullptr);
    }

    void aDestroyedStoreIsForgotten()
    {
        auto store = std::make_unique<QSettings>();
        AppContext::setSettings(store.get());
        // The store goes away without setSettings(nullptr) being called. AppContext must notice
        // this itself, or the reads below would follow a dangling pointer.
        store.reset();
        QCOMPARE(AppContext::settings(), nullptr);
        QCOMPARE(AppContext::value("KeyVolume", 40), QVariant(40));
    }

    void userFolders()
    {
        // A null folder takes back one set earlier, so the platform's standard location applies
        // again.
        AppContext::setCacheDirectory(QString());
        AppContext::setSupportDirectory(QString());
        QCOMPARE(AppContext::cacheDirectory(), QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
        QVERIFY(AppContext::cacheDirectory().startsWith(BcTest::sandboxHome()));
        QCOMPARE(AppContext::supportDirectory(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        // The trailing slash is dropped from this folder, whereas resourcesFolder() expects one to
        // be added to the resources folder.
        AppContext::setCacheDirectory("/home/a/.cache/bc/");
        QCOMPARE(AppContext::cacheDirectory(), QString("/home/a/.cache/bc"));
        AppContext::setSupportDirectory("/home/a/support");
        QCOMPARE(AppContext::supportDirectory(), QString("/home/a/support"));
        AppContext::setCacheDirectory(QString());
        AppContext::setSupportDirectory(QString());
    }

    void resourcesFolder()
    {
        AppContext::setResourcesDirectory(QString());
        QCOMPARE(AppContext::resourcesDirectory(), QCoreApplication::applicationDirPath() + "/Resources/");
        AppContext::setResourcesDirectory("/opt/bc/Resources");
        QCOMPARE(AppContext::resourcesDirectory(), QString("/opt/bc/Resources/"));
        QCOMPARE(AppContext::resourcePath("bass_440_E1.mp3"), QString("/opt/bc/Resources/bass_440_E1.mp3"));
        AppContext::setResourcesDirectory(QString());
    }

    void pixelRatioWithoutScreens()
    {
        // A console application has none to ask.
        QCOMPARE(AppContext::devicePixelRatio(), 1.0);
    }
};

BC_TEST_CASE_MAIN
{
    BcTest::prepareSandbox();
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Lumetra");
    QCoreApplication::setApplicationName("BassClefora");
    TestAppContext test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appcontext.moc"
