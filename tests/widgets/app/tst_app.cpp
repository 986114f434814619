#include "AppTestMain.h"

#include <QDir>
#include <QFile>
#include <QSettings>

using QZWidgets::App;

class TestApp : public QObject
{
    Q_OBJECT
private slots:
    void init() { App::instance()->settings()->clear(); }

    void sandboxIsUsed()
    {
        QCOMPARE(QDir::homePath(), BcTest::sandboxHome());
        QVERIFY(App::instance()->settings()->fileName().startsWith(BcTest::sandboxHome()));
    }

    void settingsCarryTheApplicationPrefix()
    {
        App* app = App::instance();
        QCOMPARE(app->settingsValue("Height", 600).toInt(), 600);
        app->setSettingsValue("Width", 900);
        QCOMPARE(app->settingsValue("Width", 800).toInt(), 900);
        QCOMPARE(app->settings()->value("BassClefora/Width").toInt(), 900);
        QVERIFY(!app->settings()->contains("Width"));
    }
};

BC_APP_TEST_MAIN(TestApp)
#include "tst_app.moc"
