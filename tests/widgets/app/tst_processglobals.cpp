/*
 * Checks the state that exists before any test code has run: empty process-wide shell objects and
 * filled math tables.
 */
#include "ZTools/math/Math.h"
#include "widgets/app/ProcessGlobals.h"

#include "TestEnvironment.h"

#include <QTest>

using namespace QZWidgets;

class TestProcessGlobals : public QObject
{
    Q_OBJECT
private slots:
    void shellObjectsStartEmpty()
    {
        QVERIFY(ProcessGlobals::publishedBuild().isEmpty());
        QVERIFY(ProcessGlobals::aboutBoxText().isEmpty());
        QVERIFY(ProcessGlobals::settingsPageName().isEmpty());
        QVERIFY(ProcessGlobals::settingsPages().isEmpty());
    }

    void mathTablesAreBuiltBeforeMain()
    {
        // An instance already counted here was made during static initialization.
        QVERIFY(ZTools::Math::instanceCount() >= 1);
        QCOMPARE(ZTools::Math::epsilon(), 1e-10f);
        // The tables are indexed in degrees: entry 90 is exactly 1, while cos 60 is compared with
        // a tolerance for float rounding.
        QCOMPARE(ZTools::Math::sinTable(90), 1.0f);
        QVERIFY(qAbs(ZTools::Math::cosTable(60) - 0.5f) < 1e-6f);
    }
};

BC_TEST_CORE_MAIN(TestProcessGlobals)
#include "tst_processglobals.moc"
