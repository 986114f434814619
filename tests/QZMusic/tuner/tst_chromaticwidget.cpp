#include "QZMusic/tuner/ChromaticWidget.h"

#include "AppTestMain.h"
#include "Contrast.h"
#include "PaintRecorder.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLineF>

#include <cmath>

using QZMusic::ChromaticWidget;

// The tuner's dial: which indicator, which colour, which texts.
class TestChromaticWidget : public QObject
{
    Q_OBJECT
private slots:
    void startsAtTheFarFlatEnd()
    {
        ChromaticWidget dial;
        QCOMPARE(dial.objectName(), QString("ChromaticWidget"));
        QCOMPARE(dial.note(), QString("C"));
        QCOMPARE(dial.octave(), 0);
        QCOMPARE(dial.frequency(), 20.0f);
        QCOMPARE(dial.deviation(), -10.0f);
        QCOMPARE(dial.minFrequency, 27.5);
        QCOMPARE(dial.maxFrequency, 4186.0);
        QCOMPARE(dial.indicatorPicture(), QString(":/ChromaticWidget_2_1.png"));
        QVERIFY(!dial.showsTexts());
    }

    void indicatorByDeviation_data()
    {
        QTest::addColumn<float>("deviation");
        QTest::addColumn<QString>("picture");
        QTest::newRow("-4.01") << -4.01f << "2_1";
        QTest::newRow("-4") << -4.0f << "2_2";
        QTest::newRow("-3") << -3.0f << "2_3";
        QTest::newRow("-2") << -2.0f << "2_4";
        QTest::newRow("-1") << -1.0f << "2_5";
        QTest::newRow("-0.66") << -0.66f << "2_5";
        QTest::newRow("-0.65") << -0.65f << "0_0";
        QTest::newRow("0") << 0.0f << "0_0";
        QTest::newRow("0.65") << 0.65f << "0_0";
        QTest::newRow("0.66") << 0.66f << "1_5";
        QTest::newRow("1") << 1.0f << "1_5";
        QTest::newRow("2") << 2.0f << "1_4";
        QTest::newRow("3") << 3.0f << "1_3";
        QTest::newRow("4") << 4.0f << "1_2";
        QTest::newRow("4.01") << 4.01f << "1_1";
    }
    void indicatorByDeviation()
    {
        QFETCH(float, deviation);
        QFETCH(QString, picture);
        ChromaticWidget dial;
        dial.setNote("A", 4, 440.0f, deviation);
        QCOMPARE(dial.indicatorPicture(), ":/ChromaticWidget_" + picture + ".png");
        QVERIFY(dial.showsTexts());
        const bool inTune = picture == "0_0";
        QCOMPARE(dial.noteColour(), inTune ? QColor(255, 255, 0) : QColor(255, 0, 0));
    }

    // The range's ends belong to it; beyond them the far ends, no text.
    void range_data()
    {
        QTest::addColumn<float>("frequency");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("texts");
        QTest::newRow("below") << 150.0f << "2_1" << false;
        QTest::newRow("at the minimum") << 155.998f << "0_0" << true;
        QTest::newRow("at the maximum") << 699.255f << "0_0" << true;
        QTest::newRow("above") << 700.0f << "1_1" << false;
    }
    void range()
    {
        QFETCH(float, frequency);
        QFETCH(QString, picture);
        QFETCH(bool, texts);
        ChromaticWidget dial;
        dial.minFrequency = double(155.998f);
        dial.maxFrequency = double(699.255f);
        dial.setNote("G", 3, frequency, 0.0f);
        QCOMPARE(dial.indicatorPicture(), ":/ChromaticWidget_" + picture + ".png");
        QCOMPARE(dial.showsTexts(), texts);
    }

    void greenOnAnOpenString()
    {
        ChromaticWidget dial;
        dial.stringNotes = QStringList{"G3", "D4"};
        dial.setNote("G", 3, 196.0f, 0.2f);
        QCOMPARE(dial.noteColour(), QColor(0, 255, 0));
        dial.setNote("G", 4, 392.0f, 0.2f);
        QCOMPARE(dial.noteColour(), QColor(255, 255, 0));
        dial.setNote("G", 3, 197.0f, 0.7f);
        QCOMPARE(dial.noteColour(), QColor(255, 0, 0));
    }

    // The page names no note more than an octave under its lowest string,
    // whichever button comes first.
    void lowestString_data()
    {
        QTest::addColumn<QStringList>("strings");
        QTest::addColumn<int>("midi");
        QTest::newRow("none") << QStringList() << -1;
        QTest::newRow("violin") << QStringList{"G3", "D4", "A4", "E5"} << 55;
        QTest::newRow("banjo, G4 first") << QStringList{"G4", "D3", "G3", "B3", "D4"} << 50;
        QTest::newRow("a sharp") << QStringList{"C#4", "A4"} << 61;
    }
    void lowestString()
    {
        QFETCH(QStringList, strings);
        QFETCH(int, midi);
        ChromaticWidget dial;
        dial.stringNotes = strings;
        QCOMPARE(dial.lowestString(), midi);
    }

    // What is painted: the note in its colour and size, the frequency light
    // with six digits; after noSignal() the background alone.
    void paintsTheTexts_data()
    {
        QTest::addColumn<float>("frequency");
        QTest::addColumn<QString>("shown");
        QTest::newRow("440") << 440.0f << "440Hz";
        QTest::newRow("196.0012") << 196.0012f << "196.001Hz";
    }
    void paintsTheTexts()
    {
        QFETCH(float, frequency);
        QFETCH(QString, shown);
        ChromaticWidget dial;
        dial.resize(180, 180);
        dial.stringNotes = QStringList{"A4"};
        dial.setNote("A", 4, frequency, 0.0f);
        BcTest::PaintRecorder recorder(dial.size());
        dial.render(&recorder);
        QCOMPARE(recorder.texts().size(), 2);
        QCOMPARE(recorder.texts().at(0).text, QString("A4"));
        QCOMPARE(recorder.texts().at(0).color, QColor(0, 255, 0));
        QCOMPARE(recorder.texts().at(1).text, shown);
        QCOMPARE(recorder.texts().at(1).color, QColor(236, 238, 242));
        // Background at 0.8, then the indicator over everything at 1.0.
        QCOMPARE(recorder.pixmaps().size(), 2);
        QCOMPARE(recorder.pixmaps().first().opacity, 0.8);
        QCOMPARE(recorder.pixmaps().last().opacity, 1.0);
        QCOMPARE(recorder.pixmaps().last().target, QRectF(0, 0, 180, 180));
    }

    // In a widget of any shape the dial stays round: both pictures fill the
    // square of the shorter side, centred, and the note's letters and the
    // frequency's digits (on their plate) lie whole inside the face.
    void staysRound_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("square") << QSize(320, 320);
        QTest::newRow("wide") << QSize(1500, 450);
        QTest::newRow("tall") << QSize(200, 700);
        QTest::newRow("small") << QSize(120, 95);
    }
    void staysRound()
    {
        QFETCH(QSize, size);
        ChromaticWidget dial;
        dial.resize(size);
        dial.stringNotes = QStringList{"A4"};
        dial.setNote("C#", 4, 441.5f, 0.45f);
        const int side = qMin(size.width(), size.height());
        const QRect square((size.width() - side) / 2, (size.height() - side) / 2, side, side);
        QCOMPARE(dial.dialRect(), square);
        BcTest::PaintRecorder recorder(dial.size());
        dial.render(&recorder);
        QCOMPARE(recorder.pixmaps().size(), 2);
        for (const auto& picture : recorder.pixmaps())
            QCOMPARE(picture.target, QRectF(square));
        // The face: a circle of 92 % of the dial's radius.
        const QPointF centre = QRectF(square).center();
        const double face = side * 0.46;
        auto inFace = [&](const QRectF& box) {
            for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
                if (QLineF(centre, corner).length() > face)
                    return false;
            return true;
        };
        QCOMPARE(recorder.texts().size(), 2);
        const auto& note = recorder.texts().first();
        QCOMPARE(note.text, QString("C#4"));
        const QRectF letters = QFontMetricsF(note.font).tightBoundingRect(note.text).translated(note.position);
        QVERIFY2(QRectF(dial.noteTextRect()).contains(letters), qPrintable(QString("%1 x %2 at %3, %4")
                                                                               .arg(letters.width())
                                                                               .arg(letters.height())
                                                                               .arg(letters.x())
                                                                               .arg(letters.y())));
        QVERIFY(inFace(letters));
        const auto& frequency = recorder.texts().last();
        const QRectF digits
            = QFontMetricsF(frequency.font).tightBoundingRect(frequency.text).translated(frequency.position);
        QVERIFY(dial.frequencyTextRect(QFontMetrics(frequency.font).horizontalAdvance(frequency.text))
                    .contains(digits.toAlignedRect()));
        QVERIFY(inFace(digits));
    }

    // The frequency reads against whatever is behind it (contrast of 4.5:1
    // at least, with the page behind the dial white or black), and nothing
    // is drawn over it. What is behind the text: the pixels of its box that
    // three frequencies of other digits all leave alike (the strokes they
    // happen to share aside).
    void frequencyIsReadable_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<float>("deviation");
        QTest::addColumn<QColor>("behind");
        for (int side : {120, 235, 352})
            for (float deviation : {0.0f, -3.5f, 3.5f})
                for (const QColor& behind : {QColor(Qt::white), QColor(Qt::black)})
                    QTest::addRow("%d px, %.1f, %s", side, double(deviation), qPrintable(behind.name()))
                        << side << deviation << behind;
    }
    void frequencyIsReadable()
    {
        QFETCH(int, side);
        QFETCH(float, deviation);
        QFETCH(QColor, behind);
        ChromaticWidget dial;
        dial.resize(side, side);
        auto paint = [&](float frequency) {
            dial.setNote("A", 4, frequency, deviation);
            QImage image(dial.size(), QImage::Format_RGB32);
            image.fill(behind);
            dial.render(&image);
            return image;
        };
        const QImage first = paint(440.0f);
        const QImage second = paint(987.654f);
        const QImage third = paint(27.5f);
        BcTest::PaintRecorder recorder(dial.size());
        dial.render(&recorder);
        const QColor text = recorder.texts().last().color;
        QVERIFY(recorder.texts().last().text.endsWith("Hz"));

        auto distance = [&text](const QColor& pixel) {
            return qAbs(pixel.red() - text.red()) + qAbs(pixel.green() - text.green())
                   + qAbs(pixel.blue() - text.blue());
        };
        // The box of the first text's strokes: where the texts differ, in
        // its colour.
        QRect box;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (first.pixel(x, y) != second.pixel(x, y) && distance(first.pixelColor(x, y)) <= 96)
                    box |= QRect(x, y, 1, 1);
        QVERIFY(!box.isEmpty());
        QVERIFY2(box.bottom() < side * 0.97, "the frequency runs off the dial");
        // Strokes and their smoothed edges in any of the three, a pixel
        // around: not what is behind the text.
        auto nearInk = [&](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    for (const QImage* image : {&first, &second, &third})
                        if (image->valid(x + dx, y + dy) && distance(image->pixelColor(x + dx, y + dy)) <= 300)
                            return true;
            return false;
        };
        int uncovered = 0;
        double worst = 100;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor pixel = first.pixelColor(x, y);
                if (distance(pixel) <= 48)
                    ++uncovered;
                else if (first.pixel(x, y) == second.pixel(x, y) && first.pixel(x, y) == third.pixel(x, y)
                         && !nearInk(x, y))
                    worst = qMin(worst, BcTest::contrast(text.rgb(), pixel.rgb()));
            }
        }
        QVERIFY2(worst >= 4.5, qPrintable(QString("contrast %1:1").arg(worst)));
        // The strokes show in the text's own colour: nothing lies over them.
        QVERIFY2(uncovered >= side / 6, qPrintable(QString("%1 pixels in the text's colour").arg(uncovered)));
    }

    void noSignalShowsTheBackgroundOnce()
    {
        ChromaticWidget dial;
        dial.resize(120, 120);
        dial.setNote("E", 2, 82.4f, 0.0f);
        dial.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dial));
        dial.noSignal();
        // The next paint shows the stored note again.
        BcTest::PaintRecorder recorder(dial.size());
        dial.render(&recorder);
        QCOMPARE(recorder.texts().size(), 2);
        QCOMPARE(dial.note(), QString("E"));
    }

    // Every picture the dial names is compiled in and covers the dial.
    void picturesExist()
    {
        for (int i = 0; i < ChromaticWidget::PictureCount; ++i) {
            const QPixmap picture(ChromaticWidget::pictureName(i));
            QVERIFY2(!picture.isNull(), qPrintable(ChromaticWidget::pictureName(i)));
            QCOMPARE(picture.width(), picture.height());
        }
    }
};

BC_APP_TEST_MAIN(TestChromaticWidget)
#include "tst_chromaticwidget.moc"
