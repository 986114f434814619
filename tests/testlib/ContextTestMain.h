#pragma once

#include "QZContext/AppContext.h"

#include "TestEnvironment.h"

#include <QSettings>
#include <QTest>

// Runs a test object of a library below the shell: a console application
// in a sandboxed home whose settings store is handed to the context, as the
// application object does. Tests using it link QZContext.
#define BC_CONTEXT_TEST_MAIN(TestObject) \
    BC_TEST_CASE_MAIN \
    { \
        BcTest::prepareSandbox(); \
        QCoreApplication app(argc, argv); \
        QCoreApplication::setOrganizationName(QStringLiteral("Lumetra")); \
        QCoreApplication::setApplicationName(QStringLiteral("BassClefora")); \
        QSettings store; \
        QZContext::AppContext::setSettings(&store); \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }
