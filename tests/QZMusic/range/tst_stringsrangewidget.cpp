/*
 * Checks a picker of six toggle buttons, each with a number label, through its own calls and
 * through mouse clicks. Every test builds a fresh picker, so no selection or count passes from one
 * to the next. A slot whose name ends in _data fills the table of rows that QtTest feeds, one by
 * one, to the slot without that ending. Where visibility or a click matters the picker is shown
 * first, because children of a window not shown report isVisible() as false.
 */
#include "QZMusic/range/StringsRangeWidget.h"

#include "AppTestMain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>

using QZMusic::StringsRangeWidget;

class TestStringsRangeWidget : public QObject
{
    Q_OBJECT
private slots:
    void sixCheckedStrings()
    {
        StringsRangeWidget picker;
        QCOMPARE(picker.objectName(), QString("StringsRangeWidget"));
        QCOMPARE(picker.stringsCount(), 6);
        for (int i = 0; i < 6; ++i) {
            QAbstractButton* button = picker.button(i);
            QVERIFY(button);
            QCOMPARE(button->objectName(), QString("StringButton"));
            QVERIFY(button->isCheckable());
            QVERIFY(button->isChecked());
            QCOMPARE(button->size(), QSize(40, 40));
        }
        // One index past the last gives null, so the six buttons are indexed from 0 to 5.
        QVERIFY(!picker.button(6));
        QStringList texts;
        for (QLabel* label : picker.findChildren<QLabel*>())
            texts << label->text();
        QVERIFY(texts.contains("<H2>Strings:</H2>"));
        for (int i = 1; i <= 6; ++i)
            QVERIFY(texts.contains(QString("<CENTER><H1>%1</H1></CENTER>").arg(i)));
    }

    void countShowsTheFirstStrings_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");
        QTest::newRow("four") << 4 << 4;
        QTest::newRow("more than there are") << 9 << 6;
        QTest::newRow("none") << 0 << 0;
    }
    void countShowsTheFirstStrings()
    {
        QFETCH(int, count);
        QFETCH(int, shown);
        StringsRangeWidget picker;
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        picker.setStringsCount(count);
        // The count is kept as given, not clamped: after setStringsCount(9) the getter answers 9
        // while just the 6 existing buttons show.
        QCOMPARE(picker.stringsCount(), count);
        int visibleButtons = 0;
        for (int i = 0; i < 6; ++i)
            visibleButtons += picker.button(i)->isVisible() ? 1 : 0;
        QCOMPARE(visibleButtons, shown);
        int visibleNumbers = 0;
        for (QLabel* label : picker.findChildren<QLabel*>())
            if (label->text().startsWith("<CENTER>") && label->isVisible())
                ++visibleNumbers;
        QCOMPARE(visibleNumbers, shown);
    }

    void selectionNeedsOneEntryPerString_data()
    {
        QTest::addColumn<QVector<bool>>("selection");
        QTest::addColumn<bool>("taken");
        QTest::newRow("five") << QVector<bool>(5, false) << false;
        QTest::newRow("seven") << QVector<bool>(7, false) << false;
        QTest::newRow("six") << QVector<bool>{false, true, false, true, true, false} << true;
    }
    void selectionNeedsOneEntryPerString()
    {
        QFETCH(QVector<bool>, selection);
        QFETCH(bool, taken);
        StringsRangeWidget picker;
        QSignalSpy spy(&picker, &StringsRangeWidget::selectionChanged);
        picker.setSelection(selection);
        QCOMPARE(spy.count(), taken ? 1 : 0);
        // A selection of the wrong length is refused whole: five or seven false entries leave the
        // six buttons checked, as they started, and no signal goes out.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(picker.button(i)->isChecked(), taken ? selection[i] : true);
        if (taken)
            QCOMPARE(spy.first().first().value<QVector<bool>>(), selection);
    }

    void clickingAStringOnlyToggles()
    {
        StringsRangeWidget picker;
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QSignalSpy spy(&picker, &StringsRangeWidget::selectionChanged);
        QTest::mouseClick(picker.button(2), Qt::LeftButton);
        QVERIFY(!picker.button(2)->isChecked());
        // setSelection() announces itself, a click does not: whoever needs the clicked state has
        // to read the buttons.
        QCOMPARE(spy.count(), 0);
    }
};

BC_APP_TEST_MAIN(TestStringsRangeWidget)
#include "tst_stringsrangewidget.moc"
