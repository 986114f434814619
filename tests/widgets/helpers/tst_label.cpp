/*
 * Checks how Label scales, places and fades its picture on a screen with two device pixels to each
 * logical one. Several cases render the label into a BcTest::PaintRecorder and compare the
 * recorded pixmap size, target rectangle and opacity, while another grabs a window and reads
 * single device pixels. The repaint case counts paint events instead, as it is about when the
 * label paints and not what it draws. The main function sets the scale factor before the
 * application object exists, and the sizes expected in device pixels rest on it.
 */
#include "widgets/helpers/Label.h"

#include "AppTestMain.h"
#include "PaintRecorder.h"

#include <QHash>
#include <QPainter>

using QZWidgets::Label;

namespace {

// A square picture whose quarters have different colours, so a wrong
// placement or a mirrored picture shows.
QPixmap quarters(int side)
{
    QPixmap pixmap(side, side);
    QPainter painter(&pixmap);
    // A new pixmap holds undefined pixels, so the four rectangles must cover it fully. The right
    // and lower ones take side - side / 2 for that: a side of 5 splits into 2 and 3.
    painter.fillRect(0, 0, side / 2, side / 2, Qt::red);
    painter.fillRect(side / 2, 0, side - side / 2, side / 2, Qt::green);
    painter.fillRect(0, side / 2, side / 2, side - side / 2, Qt::blue);
    painter.fillRect(side / 2, side / 2, side - side / 2, side - side / 2, Qt::yellow);
    return pixmap;
}

QColor devicePixel(const QImage& image, int x, int y)
{
    // pixelColor counts raw image pixels and ignores the image's device pixel ratio, so x and y
    // are not logical coordinates.
    return image.pixelColor(x, y);
}

} // namespace

// Runs on a screen of device pixel ratio 2 (see main below).
class TestLabel : public QObject
{
    Q_OBJECT
private slots:
    void screenHasRatioTwo() { QCOMPARE(QZWidgets::App::instance()->devicePixelRatio(), 2.0); }

    void placesThePictureByMode_data()
    {
        // scaledSize is in device pixels and target in logical ones: at ratio 2 a pixmap 200 wide
        // fills a target 100 wide.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("scaledSize");
        QTest::addColumn<QRect>("target");
        // Fit: 400x200 device pixels hold a 200x200 square, centred.
        QTest::newRow("fit") << 0 << QSize(200, 200) << QRect(50, 0, 100, 100);
        // Cover: 400x400, from the top-left corner; the lower half is clipped.
        QTest::newRow("cover") << 1 << QSize(400, 400) << QRect(0, 0, 200, 200);
        QTest::newRow("any other value covers") << 7 << QSize(400, 400) << QRect(0, 0, 200, 200);
    }
    void placesThePictureByMode()
    {
        QFETCH(int, mode);
        QFETCH(QSize, scaledSize);
        QFETCH(QRect, target);

        Label label;
        // The label is 400x200 device pixels. The 100x100 source fits by height, 200 / 100 = 2,
        // and covers by width, 400 / 100 = 4.
        label.resize(200, 100);
        label.setPixmap(quarters(100));
        label.setScaleMode(mode);

        BcTest::PaintRecorder recorder(label.size());
        label.render(&recorder);
        QCOMPARE(recorder.pixmaps().size(), 1);
        QCOMPARE(recorder.pixmaps().first().size, scaledSize);
        QCOMPARE(recorder.pixmaps().first().target, QRectF(target));
    }

    void fitDrawsSharpAndCentredOnTheScreen()
    {
        QWidget window;
        // The black window shows wherever the label paints nothing, which makes both side edges of
        // the picture visible.
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::black);
        window.setPalette(palette);
        auto* label = new Label(&window);
        label->setGeometry(0, 0, 200, 100);
        label->setPixmap(quarters(100));
        window.resize(200, 100);

        const QImage image = window.grab().toImage();
        QCOMPARE(image.size(), QSize(400, 200));
        // The picture spans logical x 50 to 150, that is device pixels 100 to 299.
        QCOMPARE(devicePixel(image, 99, 50), QColor(Qt::black));
        // The black samples at 99 and 300 lie just outside the picture, so a shift by one pixel
        // either way colours one of them.
        QCOMPARE(devicePixel(image, 101, 10), QColor(Qt::red));
        QCOMPARE(devicePixel(image, 298, 10), QColor(Qt::green));
        QCOMPARE(devicePixel(image, 101, 190), QColor(Qt::blue));
        QCOMPARE(devicePixel(image, 298, 190), QColor(Qt::yellow));
        QCOMPARE(devicePixel(image, 300, 50), QColor(Qt::black));
    }

    void nullPictureLeavesOnlyWhatQLabelPaints()
    {
        Label label;
        label.resize(120, 40);
        label.setText("caption");
        BcTest::PaintRecorder recorder(label.size());
        label.render(&recorder);
        QVERIFY(recorder.pixmaps().isEmpty());
        QCOMPARE(recorder.texts().size(), 1);
        QCOMPARE(recorder.texts().first().text, QString("caption"));
    }

    void qlabelKeepsNoPicture()
    {
        Label label;
        // A picture handed on to QLabel would change its size hint and so the layout. Label has a
        // pixmap() of its own that returns the picture, hence the qualified call for the one of
        // the base class.
        const QSize before = label.sizeHint();
        label.setPixmap(quarters(300));
        QVERIFY(label.QLabel::pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(label.sizeHint(), before);
        QCOMPARE(label.pixmap().size(), QSize(300, 300));
    }

    void opacityBelowOneOnly_data()
    {
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("painted");
        QTest::newRow("half") << 0.5 << 0.5;
        QTest::newRow("full") << 1.0 << 1.0;
        QTest::newRow("above full") << 1.7 << 1.0;
    }
    void opacityBelowOneOnly()
    {
        QFETCH(double, opacity);
        QFETCH(double, painted);
        Label label;
        label.resize(50, 50);
        label.setPixmap(quarters(10));
        label.setOpacity(opacity);
        BcTest::PaintRecorder recorder(label.size());
        label.render(&recorder);
        QCOMPARE(recorder.pixmaps().size(), 1);
        QCOMPARE(recorder.pixmaps().first().opacity, painted);
    }

    void settersDoNotRepaintButPixmapDoes()
    {
        QWidget window;
        auto* label = new Label(&window);
        label->resize(40, 40);
        // The window paints all its pending updates in one go: once this one
        // has been painted on request, an update the label had asked for
        // before has been painted too.
        auto* witness = new QWidget(&window);
        // Placed from x 50 on, clear of the label's 40 pixels, so that updating the witness does
        // not make the label paint as well.
        witness->setGeometry(50, 0, 10, 10);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Count paints through an event filter.
        struct PaintCounter : QObject
        {
            // Keyed by the watched object, so one filter serves both widgets.
            QHash<QObject*, int> paints;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    ++paints[watched];
                return false;
            }
        } counter;
        label->installEventFilter(&counter);
        witness->installEventFilter(&counter);
        // Remembers the witness's count, asks for an update and waits until the count has grown.
        // It gives false if that does not happen in time.
        const auto paintPending = [&] {
            const int before = counter.paints.value(witness);
            witness->update();
            return QTest::qWaitFor([&] { return counter.paints.value(witness) > before; });
        };
        // Lets the paints left over from showing the window pass, so that the cleared counts start
        // from rest.
        QVERIFY(paintPending());
        counter.paints.clear();

        label->setScaleMode(1);
        label->setOpacity(0.3);
        QVERIFY(paintPending());
        QCOMPARE(counter.paints.value(label), 0);
        QCOMPARE(label->currentScaleMode(), 1);
        QCOMPARE(label->currentOpacity(), 0.3);

        label->setPixmap(quarters(8));
        // The paint comes later from the event loop, so the count is polled and not read once.
        QTRY_VERIFY(counter.paints.value(label) > 0);
    }
};

BC_TEST_CASE_MAIN
{
    BcTest::prepareSandbox();
    qputenv("QT_SCALE_FACTOR", "2");
    QZWidgets::App app(argc, argv, "Lumetra", "BassClefora");
    TestLabel tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_label.moc"
