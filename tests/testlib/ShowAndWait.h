#pragma once

#include <QTest>
#include <QWidget>

namespace BcTest {

// Shows `widget` and waits until it is on screen, so that geometry, focus
// and painting are those a user would meet.
inline void showAndWait(QWidget* widget)
{
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
}

} // namespace BcTest
