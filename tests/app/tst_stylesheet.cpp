/*
 * Renders widgets under the text of styleSheetText() and reads pixels, palettes and sizes back to
 * see which rule took effect. Start-up paints one plain picture per entry of pictures(), has Qt's
 * rcc pack them and registers the result, so that the sheet's ":/" paths lead to known colours.
 * The sheet is then set on the whole application, and the tests rely on that shared state until
 * the clean-up takes it off. A message handler put in place before the sheet collects Qt's
 * complaints about styles for the parsing test.
 */
#include "QZMusic/staff/DecoratedNotesWidget.h"

#include "AppTestMain.h"
#include "StyleSheet.h"

#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLibraryInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QResource>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// Stand-in pictures, one plain colour each, so a rendering shows which
// picture a rule chose.
const QMap<QString, QColor>& pictures()
{
    // One map for the whole run: initTestCase() takes cbegin() and cend() from separate calls, and
    // both must belong to the same map. A new colour should differ from the others by more than
    // near() tolerates in at least one channel, or a wrong picture would pass for the right one.
    static const QMap<QString, QColor> colours = {
        {"ViolinItem.png", QColor(10, 200, 10)},
        {"ViolinItem_checked.png", QColor(200, 10, 10)},
        {"ViolinItem_hover.png", QColor(10, 10, 200)},
        {"MandolinItem.png", QColor(200, 200, 10)},
        {"MandolinItem_checked.png", QColor(10, 200, 200)},
        {"Fret1.png", QColor(40, 40, 40)},
        {"Fret1_hlt.png", QColor(230, 230, 230)},
        {"Fret3.png", QColor(60, 20, 0)},
        {"Fret3_hlt.png", QColor(250, 180, 90)},
        {"Key.png", QColor(250, 250, 250)},
        {"Key_disabled.png", QColor(150, 150, 150)},
        {"Keyd.png", QColor(5, 5, 5)},
        {"Keyd_disabled.png", QColor(70, 70, 70)},
        {"RoundButton.png", QColor(0, 120, 0)},
        {"RoundButton_checked.png", QColor(120, 0, 0)},
        {"More.png", QColor(33, 66, 99)},
        {"basspaper.jpg", QColor(240, 230, 200)},
    };
    return colours;
}

// Compared channel by channel, since a JPEG may not give back the exact colour saved. With the
// tolerance of 6, (240,230,200) matches (235,232,206) but not (240,230,207).
bool near(const QColor& a, const QColor& b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor& colour)
{
    return QString("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QColor centreOf(QWidget* widget)
{
    // grab() renders the widget even when it was never shown. A button of 40 by 40 is read at (20,
    // 20).
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The brightest grey level inside the widget, away from its border: the text.
int brightestInside(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    int brightest = 0;
    // Four pixels are skipped on each side, so a bright border is not taken for text. A widget of
    // 8 pixels or fewer in either direction has nothing left to scan and gives 0.
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            brightest = qMax(brightest, qGray(image.pixel(x, y)));
    return brightest;
}

QtMessageHandler previousHandler = nullptr;
// Grows for the whole run and is not emptied between tests.
QStringList& styleWarnings()
{
    static QStringList warnings;
    return warnings;
}
void recordWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Matches the wording in any case, so "stylesheet" and "Style" both count; debug messages are
    // left out.
    if (type != QtDebugMsg && message.contains("style", Qt::CaseInsensitive))
        styleWarnings() << message;
    // Passed on whether recorded or not, so the handler that was there before still sees the whole
    // output.
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

class TestStyleSheet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Compile the stand-in pictures into a resource file and load it.
        QVERIFY(m_pictures.isValid());
        QString qrc = "<RCC><qresource prefix=\"/\">";
        for (auto it = pictures().cbegin(); it != pictures().cend(); ++it) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(it.value());
            // The null format lets Qt choose PNG or JPEG by the suffix of the name. Quality 100
            // keeps the .jpg picture within the tolerance of near().
            QVERIFY(image.save(m_pictures.filePath(it.key()), nullptr, 100));
            qrc += "<file>" + it.key() + "</file>";
        }
        qrc += "</qresource></RCC>";
        // rcc looks up the listed names relative to the .qrc file, so it is written into the same
        // folder as the pictures.
        QFile qrcFile(m_pictures.filePath("pictures.qrc"));
        QVERIFY(qrcFile.open(QIODevice::WriteOnly));
        qrcFile.write(qrc.toUtf8());
        // Closed before rcc starts, as text still in the buffer would be missing from what it
        // reads.
        qrcFile.close();
        QProcess rcc;
        rcc.setWorkingDirectory(m_pictures.path());
        rcc.start(QLibraryInfo::location(QLibraryInfo::BinariesPath) + "/rcc",
                  {"--binary", "pictures.qrc", "-o", "pictures.rcc"});
        // False as well when rcc could not be started, so the exit code below is read only after a
        // real run.
        QVERIFY(rcc.waitForFinished(30000));
        QVERIFY2(rcc.exitCode() == 0, rcc.readAllStandardError().constData());
        QVERIFY(QResource::registerResource(m_pictures.filePath("pictures.rcc")));
        QVERIFY(QFile::exists(":/ViolinItem_checked.png"));

        // Installed before the sheet is set: a complaint made earlier would be lost to
        // textIsOneLineAndParses().
        previousHandler = qInstallMessageHandler(recordWarnings);
        qApp->setStyleSheet(styleSheetText());
    }

    void cleanupTestCase()
    {
        qApp->setStyleSheet(QString());
        qInstallMessageHandler(previousHandler);
    }

    void textIsOneLineAndParses()
    {
        const QString text = styleSheetText();
        QVERIFY(!text.contains('\n'));
        QCOMPARE(text.count('{'), text.count('}'));
        // A parse error shows as a warning when the first widget is polished.
        QPushButton button("probe");
        button.ensurePolished();
        // Covers whatever was recorded since initTestCase(), not only what the probe button
        // caused.
        QVERIFY2(styleWarnings().isEmpty(), qPrintable(styleWarnings().join("\n")));
    }

    void everyPictureIsAResource()
    {
        // Each url names a compiled-in resource: ":/" and a .png or .jpg picture.
        const QString text = styleSheetText();
        // Matches a url followed by four zeros, and captures the path between the brackets.
        QRegularExpression url("url\\(([^)]*)\\)\\s*0 0 0 0");
        int found = 0;
        for (auto it = url.globalMatch(text); it.hasNext(); ++found) {
            const QString path = it.next().captured(1);
            QVERIFY2(path.startsWith(":/") && (path.endsWith(".png") || path.endsWith(".jpg")), qPrintable(path));
        }
        // Fails if some "url(" lacks the four zeros, as the pattern above skips it while the plain
        // count does not.
        QCOMPARE(found, text.count("url("));
        // A floor, so that a sheet which lost its picture rules cannot pass with two equal small
        // counts.
        QVERIFY(found > 100);
    }

    void dialogButtonStates()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // The second button gives the focus somewhere else to be; alone, the button under test
        // could take it on showing and never be seen at rest.
        auto* other = new QPushButton("Other");
        auto* button = new QPushButton("Ok");
        button->setObjectName("PushButton");
        other->setObjectName("PushButton");
        layout->addWidget(other);
        layout->addWidget(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A widget only gets the keyboard focus in the active window, and that may take a few
        // events, hence the QTRY_VERIFY after each setFocus().
        QApplication::setActiveWindow(&window);
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());

        // Light grey text and a grey border at rest.
        QCOMPARE(brightestInside(button), QColor("lightgray").red());
        // Column 0 at half height lies on the left border, clear of the corners and the text.
        const QImage rest = button->grab().toImage();
        QVERIFY2(near(rest.pixelColor(0, rest.height() / 2), QColor("gray")),
                 qPrintable(describe(rest.pixelColor(0, rest.height() / 2))));

        // White text and a white border with focus.
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        QCOMPARE(brightestInside(button), 255);
        const QImage focused = button->grab().toImage();
        QCOMPARE(focused.pixelColor(0, focused.height() / 2), QColor(Qt::white));

        // Grey text when disabled.
        button->setEnabled(false);
        // The grey levels compare directly with red(): qGray() of equal channels is that channel,
        // so "gray" gives 128 on both sides.
        QCOMPARE(brightestInside(button), QColor("gray").red());
        QCOMPARE(button->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor("gray"));
    }

    void dialogGetsTheDarkDiagonalBackground()
    {
        QDialog dialog;
        dialog.resize(200, 200);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // Read after showing, because the sheet reaches the palette only when the dialog is
        // polished.
        const QBrush background = dialog.palette().brush(QPalette::Window);
        QVERIFY(background.gradient());
        QCOMPARE(background.gradient()->type(), QGradient::LinearGradient);
        const auto* gradient = static_cast<const QLinearGradient*>(background.gradient());
        QCOMPARE(gradient->stops(), (QGradientStops{{0, QColor(10, 10, 10)}, {1, QColor(80, 80, 80)}}));
        QCOMPARE(dialog.palette().color(QPalette::WindowText), QColor(Qt::white));

        // Lighter at the top left, darker at the bottom right, inside a grey ridge.
        const QImage image = dialog.grab().toImage();
        // The two points mirror each other, 199 - 6 = 193. On a gradient from corner to corner
        // between 80 and 10 they come to about 78 and 12, which leaves the limits some room.
        const int topLeft = qGray(image.pixel(6, 6));
        const int bottomRight = qGray(image.pixel(193, 193));
        QVERIFY2(topLeft > 70 && bottomRight < 20, qPrintable(QString("%1 %2").arg(topLeft).arg(bottomRight)));
        // A ridge is drawn in shades of its colour, so only a neutral grey above 60 is asked for,
        // not an exact value.
        const QColor border = image.pixelColor(0, 100);
        QVERIFY2(border.red() == border.green() && border.green() == border.blue() && border.red() > 60,
                 qPrintable(describe(border)));
    }

    void namedButtonsShowTheirPictures_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("picture");
        QTest::newRow("violin item") << "ViolinItem" << false << true << "ViolinItem.png";
        QTest::newRow("checked violin item is not the mandolin")
            << "ViolinItem" << true << true << "ViolinItem_checked.png";
        QTest::newRow("mandolin item checked") << "MandolinItem" << true << true << "MandolinItem_checked.png";
        // Frets turn the usual meaning round: checked shows the plain picture, unchecked the
        // highlighted one.
        QTest::newRow("fret outside the range") << "Fret1" << true << true << "Fret1.png";
        QTest::newRow("fret inside the range is highlighted") << "Fret1" << false << true << "Fret1_hlt.png";
        QTest::newRow("dotted fret inside") << "Fret3" << false << true << "Fret3_hlt.png";
        QTest::newRow("dotted fret outside") << "Fret3" << true << true << "Fret3.png";
        QTest::newRow("key") << "Key" << false << true << "Key.png";
        QTest::newRow("disabled key") << "Key" << false << false << "Key_disabled.png";
        QTest::newRow("sharp key") << "Keyd" << false << true << "Keyd.png";
        QTest::newRow("disabled sharp key") << "Keyd" << false << false << "Keyd_disabled.png";
        QTest::newRow("start") << "RoundButton" << false << true << "RoundButton.png";
        QTest::newRow("started") << "RoundButton" << true << true << "RoundButton_checked.png";
    }
    void namedButtonsShowTheirPictures()
    {
        QFETCH(QString, objectName);
        QFETCH(bool, checked);
        QFETCH(bool, enabled);
        QFETCH(QString, picture);
        QPushButton button;
        button.setObjectName(objectName);
        button.setFlat(true);
        // Must come before setChecked(), which does nothing on a button that is not checkable.
        button.setCheckable(true);
        button.setChecked(checked);
        button.setEnabled(enabled);
        button.setFixedSize(40, 40);
        const QColor shown = centreOf(&button);
        // The picture column must name a key of pictures(): an unknown name gives an invalid
        // colour whose channels read 0, and near() would compare with black.
        QVERIFY2(near(shown, pictures().value(picture)),
                 qPrintable(describe(shown) + " instead of " + describe(pictures().value(picture))));
    }

    void staffPaperAndFixedSizes()
    {
        // The staff panel: white from the sheet, its paper painted by the
        // panel over it.
        QZMusic::DecoratedNotesWidget panel;
        panel.setObjectName("DecoratedNotesWidgetBass");
        panel.resize(400, 300);
        panel.setPaperPicture(":/basspaper.jpg");
        QVERIFY(near(panel.grab().toImage().pixelColor(5, 5), pictures().value("basspaper.jpg")));
        // With no paper the sheet's white shows, and exactly so, since no JPEG is involved.
        panel.setPaperPicture(QString());
        QCOMPARE(panel.grab().toImage().pixelColor(5, 5), QColor(Qt::white));

        // The rule's size wins over the size the constructor fixed.
        QPushButton more;
        more.setObjectName("MoreButton");
        more.setFixedSize(60, 32);
        more.ensurePolished();
        // The width goes from 60 to the rule's 52, while the height of 32 is the same in both.
        QCOMPARE(more.minimumSize(), QSize(52, 32));
        QCOMPARE(more.maximumSize(), QSize(52, 32));

        QLabel report;
        report.setObjectName("ReportLabel");
        report.ensurePolished();
        QCOMPARE(report.font().pixelSize(), 24);
    }

private:
    // A member, not a local of initTestCase(), so the folder with the registered resource file
    // lasts through the tests and is removed with this object.
    QTemporaryDir m_pictures;
};

BC_APP_TEST_MAIN(TestStyleSheet)
#include "tst_stylesheet.moc"
