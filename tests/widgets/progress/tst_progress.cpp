/*
 * Checks the progress widgets by their state, their timers and the pixels they paint. Painting is
 * judged on off-screen renders over black, where the colour helpers tell filled parts from empty
 * ones, and text colours and strings are read from a recording paint device. Cases about time
 * watch the widgets' own timers, and shorten one where the real wait would be long.
 */
#include "widgets/progress/ComboProgress.h"
#include "widgets/progress/RoundProgress.h"
#include "widgets/progress/SimpleProgress.h"
#include "widgets/progress/UpdateIndicationDialog.h"

#include "AppTestMain.h"
#include "EventOrder.h"
#include "PaintRecorder.h"
#include "ShowAndWait.h"

#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace QZWidgets;

namespace {

// Paints the widget into an image of its own size without showing it.
QImage rendered(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    // Without the DrawWindowBackground flag, Qt does not fill in the palette background, so places
    // the widget leaves unpainted stay black and can be recognised.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

bool isGreen(QRgb pixel)
{
    return qGreen(pixel) > 100 && qRed(pixel) < 30 && qBlue(pixel) < 30;
}

// The lower limit of 100 keeps out black and the inner disc at 45, which also have equal channels.
bool isGrey(QRgb pixel)
{
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qRed(pixel) >= 100;
}

} // namespace

class TestProgress : public QObject
{
    Q_OBJECT
private slots:
    void comboProgressTurnsIntoItsLabelWhenIdle()
    {
        ComboProgress progress;
        QCOMPARE(progress.stopButton()->objectName(), QString("ComboProgressStop"));
        QCOMPARE(progress.stopButton()->toolTip(), QString("Stop"));
        QCOMPARE(progress.stopButton()->size(), QSize(20, 20));
        progress.label()->setText("Ready");
        BcTest::showAndWait(&progress);
        QVERIFY(progress.label()->isVisible() && !progress.progressBar()->isVisible());

        // A value below 100 swaps the label for the bar and stop button. 100 swaps them back but
        // is not stored, which is why value() still reads 50 after it.
        progress.slotSetProgress(50);
        QVERIFY(progress.progressBar()->isVisible() && progress.stopButton()->isVisible());
        QVERIFY(!progress.label()->isVisible());
        QCOMPARE(progress.value(), 50);
        progress.slotSetProgress(100);
        QVERIFY(progress.label()->isVisible() && !progress.progressBar()->isVisible());
        QCOMPARE(progress.value(), 50);
        progress.slotSetProgress(10);
        QVERIFY(progress.progressBar()->isVisible());
        QCOMPARE(progress.value(), 10);
    }

    void comboProgressStopStaysUntilTheNextProgress()
    {
        ComboProgress progress;
        BcTest::showAndWait(&progress);
        progress.slotSetProgress(30);
        QTest::mouseClick(progress.stopButton(), Qt::LeftButton);
        QVERIFY(progress.isStopped());
        QVERIFY(!progress.progressBar()->isVisible() && progress.label()->isVisible());
        // A closing 100 does not undo the stop; only a value below 100 counts as new work and
        // brings the bar back.
        progress.slotSetProgress(100);
        QVERIFY(progress.isStopped());
        progress.slotSetProgress(40);
        QVERIFY(!progress.isStopped());
        QVERIFY(progress.progressBar()->isVisible());
    }

    void roundProgressGeometryAndSpan()
    {
        // The gauge is the largest square that fits, centred along the longer side. For 81 by 200
        // the top is (200 - 81) / 2 = 59.5, cut to 59.
        QCOMPARE(RoundProgress::gaugeRect(QSize(200, 100)), QRect(50, 0, 100, 100));
        QCOMPARE(RoundProgress::gaugeRect(QSize(81, 200)), QRect(0, 59, 81, 81));
        // Qt measures arcs in sixteenths of a degree, so a full turn is 5760 and one percent 57.6.
        // Above zero the span is the whole number just below: 42 gives 2419.2 and so 2419, 50
        // gives 2880 and so 2879. Values over 100 are not capped.
        QCOMPARE(RoundProgress::spanFor(100), 5759);
        QCOMPARE(RoundProgress::spanFor(50), 2879);
        QCOMPARE(RoundProgress::spanFor(42), 2419);
        QCOMPARE(RoundProgress::spanFor(0), 0);
        QCOMPARE(RoundProgress::spanFor(150), 8639);
    }

    void roundProgressPaintsRingDiscAndText()
    {
        RoundProgress gauge;
        gauge.resize(200, 100);
        gauge.setValue(25);
        QCOMPARE(gauge.value(), 25);
        const QImage image = rendered(&gauge);
        // Outside the gauge square nothing is painted.
        QCOMPARE(image.pixel(20, 50), qRgb(0, 0, 0));
        // The inner disc is 90 across: from x = 55 to 145.
        QCOMPARE(image.pixel(100, 8), qRgb(45, 45, 45));
        QCOMPARE(image.pixel(100, 92), qRgb(45, 45, 45));
        // The ring: green from 12 to 3 o'clock, grey elsewhere.
        QVERIFY(isGreen(image.pixel(133, 16)));
        // Like the green sample before them, these lie 47 to 48 from the centre, between the
        // disc's edge at 45 and the outer edge at 50. They cover the three quarters that a value
        // of 25 leaves empty.
        QVERIFY(isGrey(image.pixel(52, 50)));
        QVERIFY(isGrey(image.pixel(67, 16)));
        QVERIFY(isGrey(image.pixel(133, 84)));

        // The recorder gives the string and colour as painted, so the check does not depend on the
        // font's shapes.
        BcTest::PaintRecorder recorder(gauge.size());
        gauge.render(&recorder);
        QCOMPARE(recorder.texts().last().text, QString("25%"));
        QCOMPARE(recorder.texts().last().color, QColor(0, 210, 0));
    }

    // The percentage stands clear of the ring, at every size and width of
    // number: a band just inside the inner disc holds nothing but the disc.
    void roundProgressTextKeepsClearOfTheRing_data()
    {
        // The rows vary the length of the number and the size of the gauge; in the 400 by 120 row
        // the height alone sets the diameter.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("value");
        QTest::newRow("72 in 180") << QSize(180, 180) << 72;
        QTest::newRow("100 in 180") << QSize(180, 180) << 100;
        QTest::newRow("8 in 60") << QSize(60, 60) << 8;
        QTest::newRow("100 in a wide 400 x 120") << QSize(400, 120) << 100;
        QTest::newRow("55 in 600") << QSize(600, 600) << 55;
    }
    void roundProgressTextKeepsClearOfTheRing()
    {
        QFETCH(QSize, size);
        QFETCH(int, value);
        RoundProgress gauge;
        gauge.resize(size);
        gauge.setValue(value);
        const QImage image = rendered(&gauge);
        const int s = std::min(size.width(), size.height());
        const QPointF centre(size.width() / 2.0, size.height() / 2.0);
        // The ring takes a twentieth of the size on each side. For 180 the disc radius is (180 -
        // 18) / 2 = 81.
        const double inner = (s - s / 10) / 2.0;
        int text = 0;
        int band = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Half a pixel is added so that the distance is taken from the pixel's middle.
                const double distance = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
                const bool disc = image.pixel(x, y) == qRgb(45, 45, 45);
                if (distance < inner - 2 && !disc)
                    ++text;
                // The band must hold only disc colour. For 180 it runs from 73 to 79 from the
                // centre, for 60 from 23 to 25. The 2 pixels left out at the edge keep the ring's
                // smoothed rim from counting as text.
                if (distance < inner - 2 && distance > inner - 2 - std::max(2.0, s / 30.0) && !disc)
                    ++band;
            }
        // Without any text the band would be empty as well, so the number must be seen to be
        // painted.
        QVERIFY(text > 0);
        QCOMPARE(band, 0);
    }

    void simpleProgressPaintsTheBarOrStripes()
    {
        SimpleProgress bar;
        QCOMPARE(bar.minimumHeight(), 20);
        QCOMPARE(bar.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        bar.resize(200, 20);
        bar.setValue(50);
        QImage image = rendered(&bar);
        // Half of 200 is 100, so column 99 is the last green one and column 100 the first grey
        // one.
        QVERIFY(isGreen(image.pixel(50, 10)));
        QVERIFY(isGreen(image.pixel(99, 10)));
        QVERIFY(isGrey(image.pixel(100, 10)));
        QVERIFY(isGrey(image.pixel(150, 10)));

        // A value of 0 switches from the bar to the stripes.
        bar.setValue(0);
        image = rendered(&bar);
        // Stripes 10 wide with gaps of 10, leaning: at the top of the first
        // stripe (x0 = 20) green from 10 to 20, at the bottom from 0 to 10.
        QVERIFY(isGreen(image.pixel(15, 1)));
        QVERIFY(isGrey(image.pixel(25, 1)));
        QVERIFY(isGreen(image.pixel(16, 18)));
        QVERIFY(isGrey(image.pixel(5, 18)));

        bar.setText("Loading the samples");
        BcTest::PaintRecorder recorder(bar.size());
        bar.render(&recorder);
        QCOMPARE(recorder.texts().last().color, QColor(255, 250, 255));
    }

    // The text stays inside the bar at any height: neither its light glyphs
    // nor their dark rim touch the top or bottom row.
    void simpleProgressTextFitsTheBar_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("minimum") << 20;
        QTest::newRow("taller") << 34;
    }

    void simpleProgressTextFitsTheBar()
    {
        QFETCH(int, height);
        SimpleProgress bar;
        bar.setFixedSize(240, height);
        // Any value but 0 will do here, since 0 would paint stripes behind the text.
        bar.setValue(1);
        bar.setText("Waiting");
        const QImage image = rendered(&bar);
        // The first test finds the light glyphs, the second their dark rim. Green fits neither,
        // being low in blue and high in green. Unpainted black counts as dark, so the edge rows
        // must also be covered by the bar.
        auto isText = [](QRgb rgb) { return qMin(qRed(rgb), qBlue(rgb)) > 200 || qMax(qRed(rgb), qGreen(rgb)) < 60; };
        int inkRows = 0;
        for (int y = 0; y < height; ++y) {
            int ink = 0;
            for (int x = 0; x < image.width(); ++x)
                ink += isText(image.pixel(x, y)) ? 1 : 0;
            if (y == 0 || y == height - 1)
                QCOMPARE(ink, 0);
            inkRows += ink > 0 ? 1 : 0;
        }
        // Text must cover more than half of the rows, over 17 of 34, so it has to grow with the
        // bar and cannot pass by being tiny or missing.
        QVERIFY(inkRows > height / 2);
    }

    void simpleProgressStripeTimers()
    {
        SimpleProgress bar;
        bar.resize(200, 20);
        // A new bar stands at 0 and already has its stripe timer running.
        QCOMPARE(bar.runningTimers(), 1);
        // The offset as each tick of the bar's timers finds it.
        struct TickRecorder : QObject
        {
            SimpleProgress* bar = nullptr;
            QVector<int> offsets;
            // An event filter sees the tick before the bar does, so the offset noted is the one
            // from before this tick moves it. Returning false lets the event go on to the bar.
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Timer)
                    offsets.append(bar->stripeOffset());
                return false;
            }
        } ticks;
        ticks.bar = &bar;
        bar.installEventFilter(&ticks);

        // Each tick moves the offset on by one through 0 to w / 20, then
        // starts it over.
        QTRY_VERIFY(ticks.offsets.size() >= 14);
        QCOMPARE(ticks.offsets.first(), 0);
        int wraps = 0;
        for (int i = 1; i < ticks.offsets.size(); ++i) {
            const int before = ticks.offsets.at(i - 1);
            const int after = ticks.offsets.at(i);
            QVERIFY2(after == before + 1 || (before == 10 && after == 0),
                     qPrintable(QString("%1 after %2").arg(after).arg(before)));
            wraps += after < before;
        }
        const QSet<int> seen(ticks.offsets.cbegin(), ticks.offsets.cend());
        QCOMPARE(seen.size(), 11);
        QCOMPARE(*std::max_element(seen.cbegin(), seen.cend()), 10);
        QVERIFY(wraps >= 1);

        // Each setValue(0) adds a timer; a value stops them all at their next tick.
        bar.setValue(0);
        QCOMPARE(bar.runningTimers(), 2);
        bar.setValue(30);
        // The timers end only when they next fire, so the count is awaited.
        QTRY_COMPARE(bar.runningTimers(), 0);
        const int offset = bar.stripeOffset();
        // Both the number of ticks and the offset are kept, to show that nothing fires or moves
        // any more.
        const int ticked = ticks.offsets.size();
        QVERIFY(BcTest::waitPastTimers(100));
        QCOMPARE(ticks.offsets.size(), ticked);
        QCOMPARE(bar.stripeOffset(), offset);
    }

    void updateIndicationClosesTenSecondsAfterEachShow()
    {
        UpdateIndicationDialog dialog;
        QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(qAbs(dialog.windowOpacity() - 0.8) <= 1.0 / 255);
        QVERIFY(dialog.minimumHeight() >= 70);
        QVERIFY2(dialog.movie()->isValid(), "the loading animation is missing");
        QCOMPARE(dialog.movie()->speed(), 300);
        dialog.setText("Checking for updates");
        QCOMPARE(dialog.textLabel()->text(), QString("Checking for updates"));
        // Sized for its animation before it first shows: a window shown at
        // this hint need not grow at once, squeezing the text on X.
        const QSize hint = dialog.sizeHint();

        // Showing the dialog starts the animation and the closing timer, and hiding it stops both,
        // so a hidden dialog is not closed by an old countdown.
        dialog.show();
        QCOMPARE(dialog.sizeHint(), hint);
        QCOMPARE(dialog.movie()->state(), QMovie::Running);
        QCOMPARE(dialog.animationLabel()->size(), dialog.movie()->currentPixmap().size());
        QVERIFY(dialog.closeTimer()->isActive());
        QCOMPARE(dialog.closeTimer()->interval(), 10000);
        dialog.hide();
        QCOMPARE(dialog.movie()->state(), QMovie::NotRunning);
        QVERIFY(!dialog.closeTimer()->isActive());
        // Started again by the show, for the whole time.
        dialog.show();
        QVERIFY(dialog.closeTimer()->isActive());
        QCOMPARE(dialog.closeTimer()->interval(), 10000);

        QSignalSpy accepted(&dialog, &QDialog::accepted);
        // Shortened so that the test need not wait ten seconds; the timer's own timeout still does
        // the closing, through accept.
        dialog.closeTimer()->setInterval(50);
        dialog.closeTimer()->start();
        QTRY_COMPARE(accepted.count(), 1);
        QVERIFY(!dialog.isVisible());
    }

    void waitLabelShowsTheAnimationUnderItsText()
    {
        WaitLabel label("Please wait");
        QCOMPARE(label.text(), QString("Please wait"));
        QVERIFY(label.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(label.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(qAbs(label.windowOpacity() - 0.5) <= 1.0 / 255);
        QCOMPARE(label.height(), 300);
        QVERIFY(label.minimumHeight() == 300 && label.maximumHeight() == 300);
        QMovie* movie = label.animationLabel()->movie();
        QVERIFY(movie && movie->isValid());
        // The animation runs from construction, without waiting for the label to be shown.
        QCOMPARE(movie->state(), QMovie::Running);
        // The animation's label is 5 pixels larger than the frame in each direction.
        QCOMPARE(label.animationLabel()->size(), movie->currentPixmap().size() + QSize(5, 5));
        // A single frame would be a still picture.
        QVERIFY(movie->frameCount() > 1);
    }
};

BC_APP_TEST_MAIN(TestProgress)

#include "tst_progress.moc"
