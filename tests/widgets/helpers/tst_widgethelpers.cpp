#include "widgets/helpers/CommonStyle.h"
#include "widgets/helpers/DesktopGrab.h"
#include "widgets/helpers/WidgetNaming.h"
#include "widgets/helpers/WindowOpacity.h"

#include "AppTestMain.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>

using namespace QZWidgets;

class TestWidgetHelpers : public QObject
{
    Q_OBJECT
private slots:
    void init() { App::instance()->settings()->clear(); }

    void emptyTooltipKeepsTheEarlierOne()
    {
        QWidget widget;
        widget.setToolTip("earlier");
        setNameAndToolTip(&widget, "First", "");
        QCOMPARE(widget.objectName(), QString("First"));
        QCOMPARE(widget.toolTip(), QString("earlier"));
        setNameAndToolTip(&widget, "Second", "later");
        QCOMPARE(widget.objectName(), QString("Second"));
        QCOMPARE(widget.toolTip(), QString("later"));
    }

    void dialogAndToolButtonLooks()
    {
        QPushButton dialogButton("Ok");
        styleDialogButton(&dialogButton);
        QCOMPARE(dialogButton.objectName(), QString("PushButton"));
        QVERIFY(dialogButton.isFlat());
        QCOMPARE(dialogButton.minimumHeight(), 32);

        QPushButton toolButton;
        styleToolButton(&toolButton);
        QVERIFY(toolButton.isFlat());
        QCOMPARE(toolButton.minimumSize(), QSize(32, 32));
        QCOMPARE(toolButton.maximumSize(), QSize(32, 32));
    }

    void opacityFromTheStoredTransparency_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("opacity");
        QTest::newRow("nothing stored") << QVariant() << 0.95;
        QTest::newRow("30 is opaque") << QVariant(30) << 1.0;
        QTest::newRow("60") << QVariant(60) << 0.7;
        QTest::newRow("below 30 is clamped") << QVariant(0) << 1.0;
    }
    void opacityFromTheStoredTransparency()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, opacity);
        if (stored.isValid()) {
            App::instance()->setSettingsValue("TransparencyParameters/ChartDialogs", stored);
            App::instance()->setSettingsValue("TransparencyParameters/ContextMenus", stored);
        }
        // The platform keeps window opacity in steps of 1/255.
        const double step = 1.0 / 255;

        QWidget dialog;
        setDialogOpacity(&dialog);
        QVERIFY2(qAbs(dialog.windowOpacity() - opacity) <= step, qPrintable(QString::number(dialog.windowOpacity())));

        QWidget page;
        auto* holder = new QWidget(&page);
        auto* menu = new QMenu(holder);
        auto* named = new QMenu("Named", &page);
        named->setObjectName("AnyName");
        setContextMenusOpacity(&page);
        QVERIFY(qAbs(page.windowOpacity() - opacity) <= step);
        QVERIFY(qAbs(menu->windowOpacity() - opacity) <= step);
        QVERIFY(qAbs(named->windowOpacity() - opacity) <= step);
    }

    void opacityRuleUsesSinglePrecisionConstants()
    {
        // 1.3 in single precision lies just below 1.3.
        QVERIFY(opacityFromTransparency(30) < 1.0);
        QVERIFY(qAbs(opacityFromTransparency(35) - 0.95) < 1e-6);
    }

    void desktopGrabCoversThePrimaryScreen()
    {
        // The headless platform grabs only what a shown window covers.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QWidget cover;
        cover.setWindowFlags(Qt::FramelessWindowHint);
        cover.setAutoFillBackground(true);
        QPalette palette = cover.palette();
        palette.setColor(QPalette::Window, QColor(12, 34, 56));
        cover.setPalette(palette);
        cover.setGeometry(screen);
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));

        const QPixmap desktop = grabDesktop();
        QCOMPARE(desktop.size(), screen.size());
        QCOMPARE(desktop.toImage().pixelColor(screen.width() / 2, screen.height() / 2), QColor(12, 34, 56));
    }

    void screenRelativeSizeTruncates()
    {
        const int side = App::instance()->shorterScreenSide();
        QCOMPARE(CommonStyle::screenRelativeSize(3.0f), int(side / 3.0f));
        QCOMPARE(CommonStyle().styleSheet(), QString());
    }
};

BC_APP_TEST_MAIN(TestWidgetHelpers)
#include "tst_widgethelpers.moc"
