/*
 * Tests the picker of a fret range: a row of fret buttons, a bar with two handles, and a number on
 * each side. Input comes in through setPositions, a click on a fret or a drag on the bar, and must
 * end in the same state everywhere: handles, checked buttons, numbers and the postionsChanged
 * signal. Positions are button indexes from 0, and one step is 20 pixels wide. The left handle
 * stays at least one step before the right, and once a fret count is set, both stay within it.
 */
#include "QZMusic/range/FretboardRangeWidget.h"
#include "QZMusic/range/FretsBar.h"
#include "QZMusic/range/RangeBar.h"

#include "AppTestMain.h"
#include "PaintRecorder.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>

using namespace QZMusic;

using Pair = QPair<int, int>;
// The alias is needed here: the comma in QPair<int, int> would split the macro's argument in two.
Q_DECLARE_METATYPE(Pair)

namespace {

// The recorded signals as pairs, oldest first, so a test can check both the values and how often
// they were sent.
QList<Pair> pairsOf(const QSignalSpy& spy)
{
    QList<Pair> pairs;
    for (const QList<QVariant>& arguments : spy)
        pairs << Pair(arguments.at(0).toInt(), arguments.at(1).toInt());
    return pairs;
}

// The two large numbers left and right of the bars.
QStringList labelsOf(FretboardRangeWidget& picker)
{
    QList<QLabel*> labels = picker.findChildren<QLabel*>();
    // findChildren does not promise an order from left to right, so the labels are sorted by their
    // place on screen.
    std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
    QStringList numbers;
    for (QLabel* label : labels)
        numbers << label->text().remove("<CENTER><H1>").remove("</H1></CENTER>");
    return numbers;
}

// Indexes of the fret buttons that lie outside the range (checked).
QList<int> checkedFrets(FretboardRangeWidget& picker)
{
    QList<int> checked;
    for (int i = 0; i < FretsBar::ButtonCount; ++i)
        if (picker.fretsBar()->button(i)->isChecked())
            checked << i;
    return checked;
}

// Both ends are included, and from > to gives an empty list. The tests rely on that: with the left
// handle at 0, range(0, -1) means no fret is checked on that side.
QList<int> range(int from, int to)
{
    QList<int> values;
    for (int i = from; i <= to; ++i)
        values << i;
    return values;
}

// Sends the event straight to the widget and handles it before returning, so x may lie outside the
// widget, as in a drag that leaves it. As in Qt's own events, a move has no button of its own but
// holds the left one, and a release names the left button but no longer holds it.
void mouse(QWidget* widget, QEvent::Type type, int x)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(x, 20), widget->mapToGlobal(QPoint(x, 20)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Drags from x `from` to x `to` in two steps, as a user would.
void drag(RangeBar* bar, int from, int to)
{
    mouse(bar, QEvent::MouseButtonPress, from);
    mouse(bar, QEvent::MouseMove, (from + to) / 2);
    mouse(bar, QEvent::MouseMove, to);
    mouse(bar, QEvent::MouseButtonRelease, to);
}

} // namespace

// Each test gets a fresh picker with 20 frets and the range 0 to 11, so the handles start at x 0
// and x 220.
class TestFretboardRangeWidget : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_picker = new FretboardRangeWidget("bass");
        m_picker->setFretsCount(20);
        m_picker->setPositions(0, 11);
        m_picker->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_picker));
        // Made after the setup calls, so that the signals they send are not counted by the tests.
        m_spy = new QSignalSpy(m_picker, &FretboardRangeWidget::postionsChanged);
    }
    void cleanup()
    {
        delete m_spy;
        delete m_picker;
    }

    void startsAtTheDefaultRange()
    {
        // A picker of its own, because the shared one has already been given a fret count and
        // positions.
        FretboardRangeWidget picker("bass");
        QCOMPARE(picker.objectName(), QString("FretboardRangeWidget"));
        QCOMPARE(picker.minimumHeight(), 120);
        QCOMPARE(picker.maximumHeight(), 120);
        QCOMPARE(picker.fretsBar()->objectName(), QString("FretsBar"));
        QCOMPARE(picker.rangeBar()->objectName(), QString("RangeBar"));
        QCOMPARE(picker.rangeBar()->maximumHeight(), 40);
        QCOMPARE(picker.fretsCount(), 11);
        // The left number is the left position, the right one is the right position plus 1: the
        // range 0 to 11 reads 0 and 12.
        QCOMPARE(labelsOf(picker), (QStringList{"0", "12"}));
        QCOMPARE(checkedFrets(picker), range(12, 21));
        for (QLabel* label : picker.findChildren<QLabel*>())
            QCOMPARE(label->size(), QSize(48, 80));
    }

    void fretNamesByInstrument_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QList<int>>("dotted");
        // Indexes, not fret numbers: counted from 1 these are frets 3, 5, 7, 9, 12, 15, 17, 19 and
        // 21, the usual places of the dots on a guitar.
        const QList<int> dots = {2, 4, 6, 8, 11, 14, 16, 18, 20};
        QTest::newRow("bass") << "bass" << dots;
        QTest::newRow("guitar") << "guitar" << dots;
        QTest::newRow("violin") << "violin" << QList<int>{};
        QTest::newRow("viola") << "viola" << QList<int>{};
        QTest::newRow("names are case-sensitive") << "Violin" << dots;
    }
    void fretNamesByInstrument()
    {
        QFETCH(QString, instrument);
        QFETCH(QList<int>, dotted);
        FretsBar bar(instrument);
        for (int i = 0; i < FretsBar::ButtonCount; ++i) {
            QAbstractButton* button = bar.button(i);
            const QString expected = i == 0 ? "Fret1" : dotted.contains(i) ? "Fret3" : "Fret2";
            QCOMPARE(button->objectName(), expected);
            QCOMPARE(button->size(), QSize(20, 40));
            QVERIFY(button->isCheckable());
        }
        QCOMPARE(FretsBar::fretWidth(), 20);
    }

    void fretCountHidesTheRest()
    {
        QCOMPARE(m_picker->fretsCount(), 20);
        for (int i = 0; i < FretsBar::ButtonCount; ++i)
            QCOMPARE(m_picker->fretsBar()->button(i)->isVisible(), i < 20);
        // Handle position n lies over fret button n.
        QCOMPARE(m_picker->rangeBar()->width(), 400);
        const QPoint bar = m_picker->rangeBar()->mapTo(m_picker, QPoint());
        for (int n : {0, 7, 19})
            QCOMPARE(m_picker->fretsBar()->button(n)->mapTo(m_picker, QPoint()).x(), bar.x() + 20 * n);
        QVERIFY(m_spy->isEmpty());
    }

    void clickOnAFretMovesTheNearerHandle_data()
    {
        QTest::addColumn<Pair>("start");
        QTest::addColumn<int>("fret");
        QTest::addColumn<Pair>("result");
        QTest::addColumn<QStringList>("labels");
        // The distances decide: from 0 and 11, fret 15 is 15 and 4 steps away, so the right handle
        // moves; fret 5 is 5 and 6 steps away, so the left one does.
        QTest::newRow("right is nearer") << Pair(0, 11) << 15 << Pair(0, 15) << QStringList{"0", "16"};
        QTest::newRow("left is nearer") << Pair(0, 11) << 5 << Pair(5, 11) << QStringList{"5", "12"};
        QTest::newRow("a tie moves the left") << Pair(0, 10) << 5 << Pair(5, 10) << QStringList{"5", "11"};
        QTest::newRow("onto the right handle") << Pair(3, 8) << 8 << Pair(3, 8) << QStringList{"3", "9"};
        QTest::newRow("left stops short of the right") << Pair(3, 4) << 3 << Pair(3, 4) << QStringList{"3", "5"};
    }
    void clickOnAFretMovesTheNearerHandle()
    {
        QFETCH(Pair, start);
        QFETCH(int, fret);
        QFETCH(Pair, result);
        QFETCH(QStringList, labels);
        m_picker->setPositions(start.first, start.second);
        // setPositions sends signals too; they are dropped so that only those of the click remain.
        m_spy->clear();
        QTest::mouseClick(m_picker->fretsBar()->button(fret), Qt::LeftButton);
        // Heard twice: forwarded from the bar, then after the labels changed.
        QCOMPARE(pairsOf(*m_spy), (QList<Pair>{result, result}));
        QCOMPARE(labelsOf(*m_picker), labels);
        QCOMPARE(checkedFrets(*m_picker), range(0, result.first - 1) + range(result.second + 1, 21));
    }

    // Code connected to postionsChanged has to cope with the same pair arriving more than once.
    // The count is fixed here, so a change in how the signals are passed on shows up.
    void setPositionsAnnouncesThreeTimes()
    {
        m_picker->setPositions(2, 7);
        QCOMPARE(pairsOf(*m_spy), (QList<Pair>{{2, 7}, {2, 7}, {2, 7}}));
        QCOMPARE(labelsOf(*m_picker), (QStringList{"2", "8"}));
        QCOMPARE(checkedFrets(*m_picker), range(0, 1) + range(8, 21));
        QCOMPARE(m_picker->rangeBar()->leftHandleX(), 40);
        QCOMPARE(m_picker->rangeBar()->rightHandleX(), 140);
    }

    void draggingAHandle()
    {
        RangeBar* bar = m_picker->rangeBar();
        QSignalSpy moved(bar, &RangeBar::postionsMoved);

        // The right handle from 220 to 100: provisional pairs while moving.
        mouse(bar, QEvent::MouseButtonPress, 220);
        mouse(bar, QEvent::MouseMove, 100);
        // x 100 is position 5. Each move reaches the picker's listeners once, and the numbers and
        // buttons follow before the release.
        QCOMPARE(pairsOf(moved), (QList<Pair>{{0, 5}}));
        QCOMPARE(pairsOf(*m_spy), (QList<Pair>{{0, 5}}));
        QCOMPARE(labelsOf(*m_picker), (QStringList{"0", "6"}));
        QCOMPARE(checkedFrets(*m_picker), range(6, 21));

        // Released at 57: position 2, the handle snaps to 40.
        m_spy->clear();
        // The release counts with its own x, not that of the last move: 57 / 20 is 2.85, cut to 2,
        // and the handle goes to 2 * 20 = 40. It is announced twice, like a click on a fret.
        mouse(bar, QEvent::MouseButtonRelease, 57);
        QCOMPARE(bar->rightPosition(), 2);
        QCOMPARE(bar->rightHandleX(), 40);
        QCOMPARE(pairsOf(*m_spy), (QList<Pair>{{0, 2}, {0, 2}}));
        QCOMPARE(labelsOf(*m_picker), (QStringList{"0", "3"}));
        QCOMPARE(checkedFrets(*m_picker), range(3, 21));
    }

    void handlesStopAtEachOtherAndAtTheEnds()
    {
        RangeBar* bar = m_picker->rangeBar();
        // The left handle onto and past the right stops one step before it.
        drag(bar, 0, 300);
        QCOMPARE(pairsOf(*m_spy).last(), Pair(10, 11));
        QCOMPARE(bar->leftHandleX(), 200);

        // The right handle past the end stops on the last fret.
        drag(bar, 220, 1000);
        // 20 frets have positions 0 to 19, so the last handle place is 19 * 20 = 380.
        QCOMPARE(pairsOf(*m_spy).last(), Pair(10, 19));
        QCOMPARE(bar->rightHandleX(), 380);

        // The left handle past the start stops at 0; the right one cannot
        // pass it either.
        drag(bar, 200, -50);
        QCOMPARE(pairsOf(*m_spy).last(), Pair(0, 19));
        drag(bar, 380, -50);
        QCOMPARE(pairsOf(*m_spy).last(), Pair(0, 1));
    }

    void aWiderBarStillEndsAtTheLastFret()
    {
        // However wide the bar is made, no handle reaches past the frets.
        RangeBar* bar = m_picker->rangeBar();
        bar->setFixedWidth(900);
        m_picker->resize(1100, 120);
        // The layout takes up the new size through the event loop, so the width is waited for.
        QTRY_COMPARE(bar->width(), 900);
        // By width alone x 850 would be position 42; the fret count holds it at 19.
        drag(bar, 220, 850);
        QCOMPARE(pairsOf(*m_spy).last(), Pair(0, 19));
        QTest::mouseClick(m_picker->fretsBar()->button(19), Qt::LeftButton);
        QCOMPARE(pairsOf(*m_spy).last(), Pair(0, 19));
    }

    void storedRangesAreLimitedToTheFrets_data()
    {
        QTest::addColumn<Pair>("stored");
        QTest::addColumn<Pair>("result");
        // With 8 frets the last position is 7. The results fit limiting the right end first and
        // then placing the left at least one before it: 15 to 30 becomes 6 to 7, and the reversed
        // 6 to 2 becomes 1 to 2.
        QTest::newRow("default range on a violin") << Pair(0, 11) << Pair(0, 7);
        QTest::newRow("past the end") << Pair(15, 30) << Pair(6, 7);
        QTest::newRow("negative") << Pair(-3, 5) << Pair(0, 5);
        QTest::newRow("empty range") << Pair(5, 5) << Pair(4, 5);
        QTest::newRow("reversed") << Pair(6, 2) << Pair(1, 2);
        QTest::newRow("in range") << Pair(0, 6) << Pair(0, 6);
    }
    void storedRangesAreLimitedToTheFrets()
    {
        QFETCH(Pair, stored);
        QFETCH(Pair, result);
        FretboardRangeWidget violin("violin");
        violin.setFretsCount(8);
        QSignalSpy spy(&violin, &FretboardRangeWidget::postionsChanged);
        violin.setPositions(stored.first, stored.second);
        // Without this check the loop would pass when no signal came at all. Every pair sent must
        // already be limited, not just the last one.
        QVERIFY(!spy.isEmpty());
        for (const Pair& pair : pairsOf(spy))
            QCOMPARE(pair, result);
        QCOMPARE(labelsOf(violin), (QStringList{QString::number(result.first), QString::number(result.second + 1)}));
    }

    void rangeBarAlone()
    {
        RangeBar bar;
        QCOMPARE(bar.leftPosition(), 0);
        QCOMPARE(bar.rightPosition(), 5);
        QCOMPARE(bar.fretsCount(), 11);
        // Without a fret count any pair is taken as it is.
        QSignalSpy spy(&bar, &RangeBar::postionsChanged);
        // The 11 reported above does not limit the bar; a limit needs a call to setFretsCount.
        // Position 40 is kept, at x 800, and the bar by itself sends one signal where the picker
        // sends three.
        bar.setPositions(3, 40);
        QCOMPARE(pairsOf(spy), (QList<Pair>{{3, 40}}));
        QCOMPARE(bar.rightHandleX(), 800);
        bar.setFretsCount(15);
        QCOMPARE(bar.fretsCount(), 15);
    }

    void rangeBarPaintsHandlesAndStretch()
    {
        RangeBar* bar = m_picker->rangeBar();
        m_picker->setPositions(2, 7);
        BcTest::PaintRecorder recorder(bar->size());
        bar->render(&recorder);
        QVector<QRect> rects;
        for (const auto& fill : recorder.fills())
            rects << fill.rect.toRect();
        QVector<QRect> pictures;
        for (const auto& pixmap : recorder.pixmaps())
            pictures << pixmap.target.toRect();
        // Pictures where the build has them, plain shapes where it has not.
        const QVector<QRect> expected = {QRect(40, 0, 20, 40), QRect(140, 0, 20, 40), QRect(60, 0, 80, 40)};
        for (const QRect& rect : expected)
            QVERIFY2(
                rects.contains(rect) || pictures.contains(rect),
                qPrintable(QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));
    }

private:
    // Both are made in init() and deleted in cleanup(), the spy before the picker it watches.
    FretboardRangeWidget* m_picker = nullptr;
    QSignalSpy* m_spy = nullptr;
};

BC_APP_TEST_MAIN(TestFretboardRangeWidget)
#include "tst_fretboardrangewidget.moc"
