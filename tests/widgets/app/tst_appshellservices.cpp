/*
 * Follows the address of the current shell services before, during and after the life of an App,
 * and checks that a value set on the App is read through them.
 */
#include "widgets/app/App.h"

#include "TestEnvironment.h"

#include <QTest>

using QZContext::ShellServices;
using QZWidgets::App;

// The application object is the pages' shell services while it lives, from
// its start-up callbacks on; the defaults stand again once it is gone.
class TestAppShellServices : public QObject
{
    Q_OBJECT
private slots:
    void installedForTheApplicationsLifetime()
    {
        // Static, so that the lambda can write it without a capture.
        static const ShellServices* seenAtStartup = nullptr;
        App::addStartupCallback([] { seenAtStartup = &ShellServices::current(); });
        const ShellServices* defaults = &ShellServices::current();
        {
            // QApplication keeps referring to argc and argv, so both are declared before the App
            // and outlive it.
            int argc = 1;
            char name[] = "tst_appshellservices";
            char* argv[] = {name, nullptr};
            App app(argc, argv, "Lumetra", "BassClefora");
            // Converted to the base first, so that addresses of the same type are compared.
            const ShellServices* asServices = &app;
            QCOMPARE(seenAtStartup, asServices);
            QCOMPARE(&ShellServices::current(), asServices);
            app.setPromotionHidden(true);
            QVERIFY(ShellServices::current().isPromotionHidden());
            QCOMPARE(ShellServices::current().workDirectory(), app.workDirectory());
        }
        QCOMPARE(&ShellServices::current(), defaults);
        QCOMPARE(ShellServices::current().language(), QString("en"));
        QVERIFY(!ShellServices::current().isPromotionHidden());
    }
};

BC_TEST_CASE_MAIN
{
    BcTest::prepareSandbox();
    TestAppShellServices test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appshellservices.moc"
