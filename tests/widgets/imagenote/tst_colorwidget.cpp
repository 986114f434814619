/*
 * Checks a colour button and its popup of swatches with simulated mouse clicks, hand-made events
 * and a rendered image. A click on the button opens the popup, and a click on a swatch must store
 * the colour, emit colorChanged once and close the popup. Setting the colour from code changes it
 * without a signal. Each test builds its own widget, so no colour or popup state passes from one
 * to the next.
 */
#include "widgets/imagenote/ColorWidget.h"

#include "AppTestMain.h"
#include "ShowAndWait.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSignalSpy>

using namespace QZWidgets;

class TestColorWidget : public QObject
{
    Q_OBJECT
private slots:
    void popupHoldsFortyEightSwatches()
    {
        ColorWidget widget;
        ColorWidgetPopup* popup = widget.popup();
        QCOMPARE(popup->objectName(), QString("ColorWidgetPopup"));
        QCOMPARE(popup->windowType(), Qt::Popup);
        auto* grid = qobject_cast<QGridLayout*>(popup->layout());
        QCOMPARE(grid->rowCount(), 6);
        QCOMPARE(grid->columnCount(), 8);
        QCOMPARE(popup->findChildren<QPushButton*>().size(), 48);
        const QVector<QColor> colors = ColorWidgetPopup::swatchColors();
        QCOMPARE(colors.first(), QColor(255, 255, 255));
        // Swatches are listed row by row, eight to a row, so row 5, column 2 is index 5 * 8 + 2 =
        // 42.
        QCOMPARE(colors.at(5 * 8 + 2), QColor(128, 64, 64));
        QCOMPARE(colors.last(), QColor(64, 0, 64));
        QCOMPARE(widget.color(), QColor(Qt::green));
    }

    void choosingASwatchAnnouncesItsColourOnce_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QColor>("color");
        QTest::newRow("white") << 0 << 0 << QColor(255, 255, 255);
        QTest::newRow("orange") << 2 << 2 << QColor(255, 128, 0);
        QTest::newRow("brown") << 5 << 2 << QColor(128, 64, 64);
        QTest::newRow("black") << 5 << 0 << QColor(0, 0, 0);
    }
    void choosingASwatchAnnouncesItsColourOnce()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QColor, color);
        ColorWidget widget;
        // The popup is expected at the lower left corner, so this height must match the QPoint(0,
        // 22) used below.
        widget.resize(22, 22);
        BcTest::showAndWait(&widget);
        // The spy covers both clicks, so a signal sent merely for opening the popup would also be
        // counted.
        QSignalSpy spy(&widget, &ColorWidget::colorChanged);
        QTest::mouseClick(&widget, Qt::LeftButton);
        ColorWidgetPopup* popup = widget.popup();
        QVERIFY(popup->isVisible());
        // Under the swatch (the platform may add a frame margin).
        QVERIFY((popup->pos() - widget.mapToGlobal(QPoint(0, 22))).manhattanLength() <= 4);
        auto* grid = qobject_cast<QGridLayout*>(popup->layout());
        auto* swatch = qobject_cast<QPushButton*>(grid->itemAtPosition(row, column)->widget());
        QTest::mouseClick(swatch, Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).value<QColor>(), color);
        QCOMPARE(widget.color(), color);
        QVERIFY(!popup->isVisible());
    }

    void setColorIsSilentAndLeavingClosesThePopup()
    {
        ColorWidget widget;
        widget.resize(22, 22);
        BcTest::showAndWait(&widget);
        QSignalSpy spy(&widget, &ColorWidget::colorChanged);
        widget.setColor(Qt::red);
        QCOMPARE(widget.color(), QColor(Qt::red));
        QTest::mouseClick(&widget, Qt::LeftButton);
        QVERIFY(widget.popup()->isVisible());
        // sendEvent() delivers at once, so the hover state can be checked on the next line without
        // running the event loop.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(widget.popup(), &enter);
        QVERIFY(widget.popup()->isHovered());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget.popup(), &leave);
        QVERIFY(!widget.popup()->isVisible());
        QVERIFY(!widget.popup()->isHovered());
        QCOMPARE(spy.size(), 0);
        QCOMPARE(widget.color(), QColor(Qt::red));
    }

    void paintsTheColourTheHighlightAndTheMark()
    {
        ColorWidget widget;
        widget.setColor(QColor(0, 0, 200));
        widget.resize(22, 22);
        const QImage image = widget.grab().toImage();
        // The drop-down mark from (12, 14): white inside.
        QCOMPARE(image.pixelColor(16, 15), QColor(Qt::white));
        // The highlight lightens the top left; the far corner keeps more colour.
        QVERIFY(image.pixelColor(5, 5).lightness() > image.pixelColor(18, 5).lightness());
        // The base colour is (0, 0, 200), so more blue than red shows that this corner still
        // carries it and has not turned grey or white.
        QVERIFY(image.pixelColor(18, 5).blue() > image.pixelColor(18, 5).red());
    }
};

BC_APP_TEST_MAIN(TestColorWidget)
#include "tst_colorwidget.moc"
