#include "QZMusic/chordfinder/ChordsImageCreator.h"

#include "AppTestMain.h"

using BcTest::app;
using QZMusic::ChordsImageCreator;

namespace {

// The dark runs of a row, by the line each is drawn along (a pen of width
// w at x covers x - w/2 to x + w/2).
QVector<int> darkRuns(const QImage& image, int y)
{
    QVector<int> middles;
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
        const bool dark = x < image.width() && qGray(image.pixel(x, y)) < 128;
        if (dark && start < 0)
            start = x;
        if (!dark && start >= 0) {
            middles << (start + x) / 2;
            start = -1;
        }
    }
    return middles;
}

int darkRows(const QImage& image, int x, int fromY, int toY)
{
    int rows = 0;
    for (int y = fromY; y <= toY; ++y)
        rows += qGray(image.pixel(x, y)) < 128;
    return rows;
}

} // namespace

// The chord finder's diagrams: geometry, first fret, dots and the left hand.
class TestChordsImageCreator : public QObject
{
    Q_OBJECT
private slots:
    void init() { app()->settings()->clear(); }

    void sixStringGeometry()
    {
        ChordsImageCreator creator;
        const QImage image = creator.sixStringsImage({-1, 3, 2, 0, 1, 0}, QString());
        QCOMPARE(image.size(), QSize(256, 256));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        // Strings at 53, 88, 124, 160, 195 and 231, between the frets.
        QCOMPARE(darkRuns(image, 190), QVector<int>({53, 88, 124, 160, 195, 231}));
        // The nut is three pens thick with the first fret at 1; "1" stands at (16, 27).
        QVERIFY(darkRows(image, 140, 20, 40) >= 13);
        QVERIFY(darkRows(image, 140, 70, 80) <= 6);
        int digit = 0;
        for (int y = 27; y < 70; ++y)
            for (int x = 16; x < 40; ++x)
                digit += qGray(image.pixel(x, y)) < 128;
        QVERIFY(digit > 20);
    }

    void highFretsAndDotsOutOfReach()
    {
        ChordsImageCreator creator;
        // First fret 10: the number starts at the left edge, the nut is thin.
        const QImage image = creator.fourStringsImage({10, 12, 14, 12}, QString());
        int leftEdge = 0;
        for (int y = 27; y < 70; ++y)
            for (int x = 0; x < 12; ++x)
                leftEdge += qGray(image.pixel(x, y)) < 128;
        QVERIFY(leftEdge > 10);
        QVERIFY(darkRows(image, 150, 20, 40) <= 7);
        // 14 is four frets above 10: no dot in any row for that string.
        const QImage without = creator.fourStringsImage({10, 12, -1, 12}, QString());
        const QImage muted = creator.fourStringsImage({10, 12, 14, 12}, QString());
        const int x = int(1.5 * 53.333 + 2 * 53.333);
        QCOMPARE(darkRows(muted, x, 60, 240), darkRows(without, x, 60, 240));
    }

    void leftHandMirrorsTheMarksOnly_data()
    {
        QTest::addColumn<int>("strings");
        QTest::addColumn<QVector<int>>("fingering");
        QTest::addColumn<QVector<int>>("mirrored");
        QTest::newRow("six") << 6 << QVector<int>{-1, 3, 2, 0, 1, 0} << QVector<int>{0, 1, 0, 2, 3, -1};
        QTest::newRow("banjo keeps its short string")
            << 50 << QVector<int>{0, 2, 0, 1, 2} << QVector<int>{0, 2, 1, 0, 2};
        QTest::newRow("three") << 3 << QVector<int>{5, 0, 4} << QVector<int>{4, 0, 5};
    }
    void leftHandMirrorsTheMarksOnly()
    {
        QFETCH(int, strings);
        QFETCH(QVector<int>, fingering);
        QFETCH(QVector<int>, mirrored);
        ChordsImageCreator creator;
        auto draw = [&](const QVector<int>& values) {
            switch (strings) {
            case 6: return creator.sixStringsImage(values, "C");
            case 3: return creator.threeStringsImage(values, "C");
            default: return creator.banjoImage(values, "C");
            }
        };
        const QImage right = draw(mirrored);
        app()->setSettingsValue("KeyLeftHand", true);
        QCOMPARE(draw(fingering), right);
    }

    void anEmptyFingeringDrawsAnEmptyDiagram()
    {
        ChordsImageCreator creator;
        const QImage image = creator.sixStringsImage({}, QString());
        QCOMPARE(image.size(), QSize(256, 256));
        QCOMPARE(darkRuns(image, 128), QVector<int>());
        QCOMPARE(creator.tabImage({}, QString()).size(), QSize(256, 256));
        const QImage tab = creator.tabImage({-1, 0, 2}, "Tab");
        QVERIFY(!darkRuns(tab, 100).isEmpty());
    }
};

BC_APP_TEST_MAIN(TestChordsImageCreator)
#include "tst_chordsimagecreator.moc"
