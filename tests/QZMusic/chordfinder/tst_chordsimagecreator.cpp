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

    // The open circles and mute crosses above the nut: apart from each other
    // and from the nut, whether it is thick (first fret 1) or not, and
    // still large enough to tell apart.
    void marksStandClear_data()
    {
        QTest::addColumn<int>("strings");
        QTest::addColumn<QVector<int>>("fingering");
        QTest::newRow("six, thick nut") << 6 << QVector<int>{-1, -1, -1, 0, 1, 0};
        QTest::newRow("six, thin nut") << 6 << QVector<int>{0, -1, 0, 5, 0, -1};
        QTest::newRow("five") << 5 << QVector<int>{-1, 0, -1, 0, 1};
        QTest::newRow("banjo") << 50 << QVector<int>{0, -1, 0, 1, 2};
        QTest::newRow("four") << 4 << QVector<int>{0, 0, -1, 3};
        QTest::newRow("three") << 3 << QVector<int>{0, -1, 1};
    }
    void marksStandClear()
    {
        QFETCH(int, strings);
        QFETCH(QVector<int>, fingering);
        ChordsImageCreator creator;
        QImage image;
        switch (strings) {
        case 6: image = creator.sixStringsImage(fingering, QString()); break;
        case 5: image = creator.fiveStringsImage(fingering, QString()); break;
        case 50: image = creator.banjoImage(fingering, QString()); break;
        case 4: image = creator.fourStringsImage(fingering, QString()); break;
        default: image = creator.threeStringsImage(fingering, QString()); break;
        }
        auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
        // The nut's top edge, between the last two strings (no mark there).
        const QVector<int> lines = darkRuns(image, 100);
        const int between = (lines.at(lines.size() - 2) + lines.last()) / 2;
        int nutTop = 0;
        while (!dark(between, nutTop))
            ++nutTop;
        // A white band of rows over the nut.
        for (int y = nutTop - 3; y < nutTop; ++y)
            for (int x = 0; x < image.width(); ++x)
                QVERIFY2(!dark(x, y), qPrintable(QString("row %1 (nut at %2), x %3").arg(y).arg(nutTop).arg(x)));
        // Above it the marks, one run of columns each, apart.
        QVector<int> columns;
        for (int x = 0; x < image.width(); ++x) {
            bool any = false;
            for (int y = 0; y < nutTop - 3 && !any; ++y)
                any = dark(x, y);
            if (any)
                columns << x;
        }
        QVector<QPair<int, int>> marks;
        for (int x : columns) {
            if (!marks.isEmpty() && marks.last().second == x - 1)
                marks.last().second = x;
            else
                marks.append({x, x});
        }
        QCOMPARE(marks.size(), fingering.count(0) + fingering.count(-1));
        for (int i = 0; i < marks.size(); ++i) {
            QVERIFY2(marks.at(i).second - marks.at(i).first >= 11, "a mark too small to tell");
            if (i > 0)
                QVERIFY2(marks.at(i).first - marks.at(i - 1).second > 4, "marks run together");
        }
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

#include <QSettings>
