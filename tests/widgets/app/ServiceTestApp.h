#pragma once

#include "widgets/app/App.h"

#include "TestEnvironment.h"

#include <QTest>

// The real application object with the switches a test needs: the build
// kind and whether a promoted application stands in for the link.
class ServiceTestApp : public QZWidgets::App
{
public:
    using App::App;
    void setIndependentBuild(bool independent) { m_independentBuild = independent; }
    bool hasPromotedApp() override { return promoted; }
    bool promoted = false;
};

inline ServiceTestApp* testApp()
{
    return static_cast<ServiceTestApp*>(QZWidgets::App::instance());
}

#define BC_SERVICE_APP_TEST_MAIN(TestObject) \
    BC_TEST_CASE_MAIN \
    { \
        BcTest::prepareSandbox(); \
        ServiceTestApp app(argc, argv, "Lumetra", "BassClefora"); \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }
