#pragma once

#include "widgets/app/App.h"

#include "TestEnvironment.h"

#include <QTest>
#include <QVariant>

namespace BcTest {

// The application object the test runs in.
inline QZWidgets::App* app()
{
    return QZWidgets::App::instance();
}

// What the settings store holds under `key`; invalid when it holds nothing.
inline QVariant stored(const QString& key)
{
    return app()->settingsValue(key, QVariant());
}

} // namespace BcTest

// Runs a test object inside the real application object, in a sandboxed
// home, with the test's own organization and application names.
#define BC_APP_TEST_MAIN_NAMED(TestObject, Organization, Application) \
    BC_TEST_CASE_MAIN \
    { \
        BcTest::prepareSandbox(); \
        QZWidgets::App app(argc, argv, Organization, Application); \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }

#define BC_APP_TEST_MAIN(TestObject) BC_APP_TEST_MAIN_NAMED(TestObject, "Lumetra", "BassClefora")
