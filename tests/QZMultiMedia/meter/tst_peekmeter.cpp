/*
 * Feeds levels to the meter and reads the result back as value, percent and painted pixels. The
 * bar is judged from a grabbed image by counting fully red rows from the bottom edge. A subclass
 * counts the draw calls to show that a new level is painted synchronously.
 */
#include "QZMultiMedia/meter/Peekmeter.h"

#include "TestEnvironment.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using QZMultiMedia::Peekmeter;

namespace {

// Counts the red rows at the bottom and checks that no other row is red.
int redRowsFromBottom(const QImage& image, bool* onlyAtBottom)
{
    auto rowIsRed = [&image](int y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::red))
                return false;
        }
        return true;
    };
    // The height test comes first, so a completely red image ends the loop before row -1 is read.
    int rows = 0;
    while (rows < image.height() && rowIsRed(image.height() - 1 - rows))
        ++rows;
    *onlyAtBottom = true;
    // A row that is only partly red ends the count above and is then found here.
    for (int y = 0; y < image.height() - rows; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(Qt::red))
                *onlyAtBottom = false;
        }
    }
    return rows;
}

// Still calls the base painter, so counting does not change what is drawn.
class CountingMeter : public Peekmeter
{
public:
    void drawMeter(QPainter* painter) override
    {
        ++draws;
        Peekmeter::drawMeter(painter);
    }
    int draws = 0;
};

} // namespace

// The level meter: limits, percent and the painted bar.
class TestPeekmeter : public QObject
{
    Q_OBJECT
private slots:
    void levelBecomesABar_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("redRows");
        QTest::newRow("top") << 10 << 100 << 10 << 100 << 100;
        QTest::newRow("far above") << 500 << 100 << 10 << 100 << 100;
        QTest::newRow("bottom") << -70 << 100 << -70 << 0 << 0;
        QTest::newRow("far below") << -100 << 100 << -70 << 0 << 0;
        QTest::newRow("half") << -30 << 100 << -30 << 50 << 50;
        QTest::newRow("one percent on 50 px") << -69 << 50 << -69 << 1 << 0;
        QTest::newRow("odd height truncates") << -30 << 33 << -30 << 50 << 16;
        // Shows that the bar follows the truncated percent: 79 of 80 steps are 98.75, cut to 98,
        // and 98% of 80 px is 78.4, so 78 rows. Scaling the level directly would give 79.
        QTest::newRow("9") << 9 << 80 << 9 << 98 << 78;
    }

    void levelBecomesABar()
    {
        QFETCH(int, level);
        QFETCH(int, height);
        Peekmeter meter;
        QCOMPARE(meter.value(), -70);
        meter.resize(12, height);
        meter.slotSetValue(level);
        QTEST(meter.value(), "value");
        QTEST(meter.percent(), "percent");

        bool onlyAtBottom = false;
        const int rows = redRowsFromBottom(meter.grab().toImage(), &onlyAtBottom);
        QTEST(rows, "redRows");
        QVERIFY(onlyAtBottom);
    }

    void newLevelIsPaintedAtOnce()
    {
        CountingMeter meter;
        meter.resize(10, 40);
        meter.show();
        // Qt does not repaint a widget that is not visible, so the window must be up before the
        // count is taken.
        QVERIFY(QTest::qWaitForWindowExposed(&meter));
        const int before = meter.draws;
        meter.slotSetValue(0);
        // No event processing in between: painted inside the call.
        QCOMPARE(meter.draws, before + 1);
    }
};

BC_TEST_MAIN(TestPeekmeter)
#include "tst_peekmeter.moc"
