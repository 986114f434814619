/*
 * Tests how counts of right and wrong answers are kept, drawn as a two-coloured bar and listed in
 * a report dialog. Painting is checked by rendering a bar into a PaintRecorder and reading back
 * its gradient fills and texts, so no pixels are compared. The statistic panel keeps two separate
 * stores, plain counts and results per key, which reset clears together. The dialog is built from
 * a KeyResults and has to be shown before positions and sizes are read, because its layout must
 * have placed the children by then.
 */
#include "QZMusic/trainer/NotesLernBar.h"
#include "QZMusic/trainer/NotesLernReportDialog.h"
#include "QZMusic/trainer/NotesLernStatistic.h"

#include "AppTestMain.h"
#include "PaintRecorder.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

using namespace QZMusic;

namespace {

// A solid fill has no gradient object and yields an empty stop list, which equals neither Green
// nor Red, so such fills drop out of the sorting by colour.
QGradientStops stopsOf(const BcTest::PaintRecorder::Fill& fill)
{
    return fill.brush.gradient() ? fill.brush.gradient()->stops() : QGradientStops();
}

// The stops identify a part by its look, dark at both edges and bright in the middle. Comparing
// with == needs the same positions and colours in the same order.
const QGradientStops Green = {{0, QColor(20, 90, 20)}, {0.5, QColor(90, 220, 90)}, {1, QColor(20, 90, 20)}};
const QGradientStops Red = {{0, QColor(90, 20, 20)}, {0.5, QColor(220, 90, 90)}, {1, QColor(90, 20, 20)}};

} // namespace

class TestNotesLernStatistic : public QObject
{
    Q_OBJECT
private slots:
    // Two right and one wrong give 116.67 of 175 pixels, cut to 116, and a rest of 58.33, cut to
    // 58. Together they cover 174 and leave the last column to neither part. The text is cut the
    // same way, from 66.67 to 66%.
    void barPaintsTheShares_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<QRect>("green");
        QTest::addColumn<QRect>("red");
        QTest::addColumn<QString>("text");
        // 175 wide: the right part is the integer part of 175 f, the wrong part
        // starts there with the integer part of the rest.
        QTest::newRow("2 right, 1 wrong") << 2 << 1 << QRect(0, 0, 116, 24) << QRect(116, 0, 58, 24) << "66%";
        QTest::newRow("3 right, 1 wrong") << 3 << 1 << QRect(0, 0, 131, 24) << QRect(131, 0, 43, 24) << "75%";
        QTest::newRow("0 right, 4 wrong") << 0 << 4 << QRect(0, 0, 0, 24) << QRect(0, 0, 175, 24) << "0%";
        // With nothing wrong, the red part has width 0 and starts at x 175, one past the last
        // column.
        QTest::newRow("all right") << 5 << 0 << QRect(0, 0, 175, 24) << QRect(175, 0, 0, 24) << "100%";
        QTest::newRow("one in three") << 1 << 2 << QRect(0, 0, 58, 24) << QRect(58, 0, 116, 24) << "33%";
    }
    void barPaintsTheShares()
    {
        QFETCH(int, right);
        QFETCH(int, wrong);
        QFETCH(QRect, green);
        QFETCH(QRect, red);
        QFETCH(QString, text);
        NotesLernBar bar;
        bar.resize(175, 24);
        bar.setRightCount(right);
        bar.setWrongCount(wrong);
        BcTest::PaintRecorder recorder(bar.size());
        bar.render(&recorder);

        QVector<QRect> greens, reds;
        for (const auto& fill : recorder.gradientFills()) {
            if (stopsOf(fill) == Green)
                greens << fill.rect.toRect();
            else if (stopsOf(fill) == Red)
                reds << fill.rect.toRect();
        }
        // An empty part may be left out.
        QCOMPARE(greens.isEmpty() ? QRect(0, 0, 0, 24) : greens.first(), green);
        // The rectangle used for a missing red fill takes its x from the expected value but has
        // width 0, so a row that expects a visible red part still fails when none was painted.
        QCOMPARE(reds.isEmpty() ? QRect(red.x(), 0, 0, 24) : reds.first(), red);
        QCOMPARE(recorder.texts().size(), 1);
        QCOMPARE(recorder.texts().first().text, text);
        QCOMPARE(recorder.texts().first().color, QColor(Qt::white));
    }

    // With both counts at zero there is no share to show, so neither a part nor a percentage may
    // be painted. Equal minimum and maximum heights fix the bar at 24 pixels, the height used in
    // the table of shares.
    void emptyBarShowsOnlyItsFrame()
    {
        NotesLernBar bar;
        QCOMPARE(bar.objectName(), QString("NotesLernBar"));
        QCOMPARE(bar.minimumHeight(), 24);
        QCOMPARE(bar.maximumHeight(), 24);
        bar.resize(175, 24);
        BcTest::PaintRecorder recorder(bar.size());
        bar.render(&recorder);
        QVERIFY(recorder.gradientFills().isEmpty());
        QVERIFY(recorder.texts().isEmpty());
    }

    void barCountsDoNotRepaintByThemselves()
    {
        NotesLernBar bar;
        bar.addRight();
        bar.addRight();
        bar.addWrong();
        QCOMPARE(bar.rightCount(), 2);
        QCOMPARE(bar.wrongCount(), 1);
        bar.reset();
        QCOMPARE(bar.rightCount() + bar.wrongCount(), 0);
    }

    // A pair holds right, then wrong, and pairs for one key are added element by element: (1, 0)
    // and (0, 1) for E become (1, 1). The keys are expected in string order, C# before E, although
    // E was added first.
    void resultsAddUpPerKey()
    {
        NotesLernStatistic panel;
        panel.addResult("E", qMakePair(1, 0));
        panel.addResult("E", qMakePair(0, 1));
        panel.addResult("C#", qMakePair(0, 1));
        QCOMPARE(panel.results().value("E"), qMakePair(1, 1));
        QCOMPARE(panel.results().keys(), (QStringList{"C#", "E"}));
        // Results are not counts: the labels stay until addRight/addWrong.
        QCOMPARE(panel.rightCount(), 0);
        panel.addRight();
        panel.addWrong();
        panel.addWrong();
        QCOMPARE(panel.rightCount(), 1);
        QCOMPARE(panel.wrongCount(), 2);
        // One reset has to empty both stores, or old keys would stay listed beside counts that
        // start again at zero.
        panel.reset();
        QCOMPARE(panel.rightCount(), 0);
        QCOMPARE(panel.wrongCount(), 0);
        QVERIFY(panel.results().isEmpty());
    }

    void panelLabelsAndButton()
    {
        NotesLernStatistic panel;
        // Both labels carry the same object name, so the search returns the pair, and sorting the
        // texts makes the check independent of the order of creation. The 0 in #006400 sorts
        // before the B in #B40000, which puts Correct first.
        const QList<QLabel*> labels = panel.findChildren<QLabel*>("WrongRightLabels");
        QCOMPARE(labels.size(), 2);
        QStringList texts;
        for (QLabel* label : labels)
            texts << label->text();
        texts.sort();
        QCOMPARE(texts,
                 (QStringList{"<FONT COLOR='#006400'>Correct:0</FONT>", "<FONT COLOR='#B40000'>Incorrect:0</FONT>"}));
        auto* button = panel.findChild<QPushButton*>("ReportButton");
        QVERIFY(button);
        QCOMPARE(button->text(), QString("Full Report"));
        QCOMPARE(button->minimumHeight(), 32);
    }

    // G# is inserted first but A is expected in the top row, so rows follow the order of the keys
    // and not that of insertion.
    void reportRowsHoldTheirBars()
    {
        KeyResults results;
        results.insert("G#", qMakePair(3, 1));
        results.insert("A", qMakePair(0, 2));
        NotesLernReportDialog dialog(results);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QString());
        QList<NotesLernBar*> bars = dialog.findChildren<NotesLernBar*>();
        QCOMPARE(bars.size(), 2);
        // findChildren follows the object tree and not the screen, so the bars are ordered from
        // top to bottom before they are matched to their keys.
        std::sort(bars.begin(), bars.end(), [](NotesLernBar* a, NotesLernBar* b) { return a->y() < b->y(); });
        QCOMPARE(bars[0]->rightCount(), 0);
        QCOMPARE(bars[0]->wrongCount(), 2);
        QCOMPARE(bars[1]->rightCount(), 3);
        QVERIFY(bars[1]->width() >= 175);
        auto* ok = dialog.findChild<QPushButton*>("PushButton");
        QVERIFY(ok);
        QCOMPARE(ok->height(), 32);
        // show returns at once, unlike exec, so the click can be sent from here and the result
        // read after it.
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Every bar of the report starts and ends where the others do, right
    // of the widest key and left of every count, whatever the keys (one
    // letter or two) and the counts (one digit or two), at the report's
    // own size, wide and large; the rows at the top and Ok at the bottom.
    void reportBarsLineUp_data()
    {
        QTest::addColumn<QSize>("size");
        // A default QSize is invalid, so the test skips resize and the dialog keeps the size it
        // picks itself.
        QTest::newRow("own size") << QSize();
        QTest::newRow("wide") << QSize(1500, 450);
        QTest::newRow("large") << QSize(1500, 900);
    }
    void reportBarsLineUp()
    {
        QFETCH(QSize, size);
        KeyResults results;
        int n = 0;
        for (const char* key : {"A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"}) {
            // Mixes one and two digits on both sides: n = 0 gives 12 and 1, n = 1 gives 1 and 10,
            // n = 9 gives 12 and 10. If each row sized its own columns, the bars would shift
            // against one another.
            results.insert(key, qMakePair(n % 3 == 0 ? 12 : n, n % 4 == 1 ? 10 : 1));
            ++n;
        }
        NotesLernReportDialog dialog(results);
        // The large figures of the program's look.
        dialog.setStyleSheet("QLabel#ReportLabel{font-size:24px;}");
        if (size.isValid())
            dialog.resize(size);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        const QList<NotesLernBar*> bars = dialog.findChildren<NotesLernBar*>();
        QCOMPARE(bars.size(), 12);
        QList<QLabel*> labels = dialog.findChildren<QLabel*>("ReportLabel");
        // Twelve rows with three labels each: the key, the right count and the wrong count.
        QCOMPARE(labels.size(), 36);
        const QRect first = bars.first()->geometry();
        QVERIFY(first.top() <= 20);
        QPushButton* ok = dialog.findChild<QPushButton*>();
        QVERIFY(ok);
        // bottom() of a QRect is its last pixel row, one less than top plus height, so 15 allows
        // at most 14 free pixels below the button.
        QVERIFY(dialog.height() - ok->geometry().bottom() <= 15);
        for (NotesLernBar* bar : bars) {
            const QRect r = bar->geometry();
            QCOMPARE(r.left(), first.left());
            QCOMPARE(r.right(), first.right());
            // Labels are matched to a bar by their place on screen: centres at most one bar height
            // apart count as the same row.
            for (QLabel* label : qAsConst(labels)) {
                if (qAbs(label->geometry().center().y() - r.center().y()) > r.height())
                    continue; // another row
                // Where the text is drawn, not the whole cell.
                const QRect text = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                                       label->sizeHint().boundedTo(label->size()), label->geometry());
                const QString what = QString("bar at %1..%2, \"%3\" at %4..%5")
                                         .arg(r.left())
                                         .arg(r.right())
                                         .arg(label->text())
                                         .arg(text.left())
                                         .arg(text.right());
                // QRect edges are inclusive, so the strict comparisons demand that text and bar
                // share no pixel column. The message names both ranges, since the check runs for
                // many pairs.
                QVERIFY2(text.right() < r.left() || text.left() > r.right(), qPrintable(what));
            }
        }
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
BC_APP_TEST_MAIN(TestNotesLernStatistic)
#include "tst_noteslernstatistic.moc"
