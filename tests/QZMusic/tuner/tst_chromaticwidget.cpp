#include "QZMusic/tuner/ChromaticWidget.h"

#include "AppTestMain.h"
#include "PaintRecorder.h"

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

    // What is painted: the note in its colour and size, the frequency in
    // gray with six digits; after noSignal() the background alone.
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
        QCOMPARE(recorder.texts().at(1).color, QColor(Qt::gray));
        // Background at 0.8, then the indicator over everything at 1.0.
        QCOMPARE(recorder.pixmaps().size(), 2);
        QCOMPARE(recorder.pixmaps().first().opacity, 0.8);
        QCOMPARE(recorder.pixmaps().last().opacity, 1.0);
        QCOMPARE(recorder.pixmaps().last().target, QRectF(0, 0, 180, 180));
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
