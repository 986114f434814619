/*
 * Checks the helpers that work out a click position, post a mouse click, test ancestry and look a
 * widget up by class name. In the data-driven test each row gives a point to ask for and the point
 * expected, compared first with the computed position and then with the events a real button
 * receives. The posted events arrive when the test itself runs the event loop.
 */
#include "widgets/app/WidgetEvents.h"

#include "MouseLog.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using BcTest::MouseLog;
using QZWidgets::WidgetEvents;

// The widget helpers without an application object of the shell's.
class TestWidgetEvents : public QObject
{
    Q_OBJECT
private slots:
    // A negative coordinate is the middle; without a widget the point stays.
    void clicksLandWhereAsked_data()
    {
        QTest::addColumn<QPoint>("given");
        QTest::addColumn<QPoint>("received");
        QTest::newRow("middle") << QPoint(-1, -1) << QPoint(60, 20);
        QTest::newRow("given point") << QPoint(5, 7) << QPoint(5, 7);
        QTest::newRow("middle of a row") << QPoint(10, -5) << QPoint(10, 20);
    }
    void clicksLandWhereAsked()
    {
        QFETCH(QPoint, given);
        QFETCH(QPoint, received);
        QCOMPARE(WidgetEvents::clickPosition(nullptr, given.x(), given.y()), given);
        QPushButton button("Press");
        // The odd size gives an exact middle pixel: columns 0 to 120 centre on 60 and rows 0 to 40
        // on 20, as the rows expect.
        button.setFixedSize(121, 41);
        QCOMPARE(WidgetEvents::clickPosition(&button, given.x(), given.y()), received);

        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        MouseLog log;
        button.installEventFilter(&log);
        QSignalSpy clicked(&button, &QPushButton::clicked);
        WidgetEvents::simulateClick(&button, given.x(), given.y());
        QVERIFY2(log.events.isEmpty(), "posted, not sent");
        QCoreApplication::processEvents();
        QCOMPARE(log.events.size(), 2);
        QCOMPARE(log.events[0], qMakePair(QEvent::MouseButtonPress, received));
        QCOMPARE(log.events[1], qMakePair(QEvent::MouseButtonRelease, received));
        QCOMPARE(clicked.count(), 1);
    }

    void descendantsAndClassNames()
    {
        QWidget top;
        auto* middle = new QWidget(&top);
        auto* button = new QPushButton(middle);
        QWidget other;
        QVERIFY(WidgetEvents::isDescendantOf(button, &top));
        QVERIFY(WidgetEvents::isDescendantOf(button, middle));
        // A widget does not count as its own descendant.
        QVERIFY(!WidgetEvents::isDescendantOf(&top, &top));
        QVERIFY(!WidgetEvents::isDescendantOf(button, &other));
        QVERIFY(!WidgetEvents::isDescendantOf(nullptr, &top));
        QVERIFY(!WidgetEvents::isDescendantOf(button, nullptr));

        // The lookup takes no starting widget, so it has to find a button inside a window that was
        // never shown.
        QCOMPARE(WidgetEvents::findWidgetByClassName("QPushButton"), button);
        QCOMPARE(WidgetEvents::findWidgetByClassName("NoSuchWidget"), static_cast<QWidget*>(nullptr));
    }
};

BC_TEST_MAIN(TestWidgetEvents)
#include "tst_widgetevents.moc"
