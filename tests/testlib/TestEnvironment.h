#pragma once

#include "TestCases.h"

#include <QString>

namespace BcTest {

// Points HOME, the XDG folders and therefore the settings store at a fresh
// temporary folder, so no test ever touches the user's own files. Call it
// before the application object exists; the folder is removed at exit.
// With BC_TEST_HOME set, that existing folder is used (and kept) instead.
QString prepareSandbox();

// The temporary home of this test process.
QString sandboxHome();

// Gives the sandbox's desktop a program for "mailto:" links (a desktop
// entry and its association in mimeapps.list), or takes it away again.
void setMailProgram(bool present);

// The folder that holds the program's Resources/ in the build tree.
QString resourcesDirectory();

// The source tree root (for fixtures).
QString sourceDirectory();

// Whether this build runs under AddressSanitizer (test.sh --sanitize), where
// a sweep through every case may take an even sample instead: every
// `step`-th case there, every case elsewhere.
constexpr int sanitizerSampleStep(int step)
{
#if defined(__SANITIZE_ADDRESS__)
    return step;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return step;
#else
    return 1;
#endif
#else
    return 1;
#endif
}

} // namespace BcTest

// Like QTEST_MAIN, but in a sandboxed home with a plain QApplication.
#define BC_TEST_MAIN(TestObject) \
    BC_TEST_CASE_MAIN \
    { \
        BcTest::prepareSandbox(); \
        QApplication app(argc, argv); \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }

// Console tests that need no GUI.
#define BC_TEST_CORE_MAIN(TestObject) \
    BC_TEST_CASE_MAIN \
    { \
        BcTest::prepareSandbox(); \
        QCoreApplication app(argc, argv); \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }
