#include "QZContext/AppContext.h"

#include "TestEnvironment.h"

#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

using QZContext::AppContext;

// What the libraries below the shell read of the running program.
class TestAppContext : public QObject
{
    Q_OBJECT
private slots:
    void init() { AppContext::setPlainSettingsKeys(false); }

    void withoutAStoreReadsDefaultsAndDropsWrites()
    {
        AppContext::setSettings(nullptr);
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
        QCOMPARE(store.value("BassClefora/KeyVolume"), QVariant(70));
        QCOMPARE(AppContext::value("KeyVolume", 40).toInt(), 70);

        AppContext::setPlainSettingsKeys(true);
        AppContext::setValue("KeyClef8", false);
        QCOMPARE(store.value("KeyClef8").toBool(), false);
        QCOMPARE(AppContext::settingsKey("KeyClef8"), QString("KeyClef8"));
        AppContext::setSettings(nullptr);
    }

    void aDestroyedStoreIsForgotten()
    {
        auto store = std::make_unique<QSettings>();
        AppContext::setSettings(store.get());
        store.reset();
        QCOMPARE(AppContext::settings(), nullptr);
        QCOMPARE(AppContext::value("KeyVolume", 40), QVariant(40));
    }

    void userFolders()
    {
        AppContext::setCacheDirectory(QString());
        AppContext::setSupportDirectory(QString());
        QCOMPARE(AppContext::cacheDirectory(), QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
        QVERIFY(AppContext::cacheDirectory().startsWith(BcTest::sandboxHome()));
        QCOMPARE(AppContext::supportDirectory(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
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

int main(int argc, char** argv)
{
    BcTest::prepareSandbox();
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Lumetra");
    QCoreApplication::setApplicationName("BassClefora");
    TestAppContext test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appcontext.moc"
