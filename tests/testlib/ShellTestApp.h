#pragma once

#include "widgets/app/App.h"

#include "TestEnvironment.h"

#include <QTest>

namespace BcTest {

// The real application object with the switches the page and menu tests
// need: the build kind, the store hook of the program's own application
// class (links come back unchanged) or the base class's (store pages only),
// and a count of update checks asked for.
class ShellTestApp : public QZWidgets::App
{
public:
    using App::App;

    void setIndependentBuild(bool independent) { m_independentBuild = independent; }
    QString storeProductUrl(const QString& link) override { return linksUnchanged ? link : App::storeProductUrl(link); }

    bool linksUnchanged = true;
    int updateChecks = 0;

    // Reached through the menus' connections by virtual dispatch.
    void slotCheckUpdate() override { ++updateChecks; }
};

inline ShellTestApp* shellApp()
{
    return static_cast<ShellTestApp*>(QZWidgets::App::instance());
}

} // namespace BcTest

#define BC_SHELL_APP_TEST_MAIN(TestObject) \
    BC_TEST_CASE_MAIN \
    { \
        BcTest::prepareSandbox(); \
        BcTest::ShellTestApp app(argc, argv, "Lumetra", "BassClefora"); \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }
