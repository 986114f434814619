/*
 * Checks the artwork of the shell's bar and menus. Most tests compare the style sheet's text and
 * the compiled-in pictures with tables of expected names and sizes. The last one builds a small
 * bar with one button, lets the style sheet paint it, and compares the result with the same
 * pictures put together by hand. Only that test needs the sheet set on the application, which is
 * done before the first test and undone after the last.
 */
#include "AppTestMain.h"
#include "ArtworkTestSupport.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

class TestShellArtwork : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qApp->setStyleSheet(styleSheetText()); }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void barButtonsHaveTheirPicturesAtTwiceTheirSize_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("More") << "MoreButton"
                              << ":/More.png" << QSize(52, 32);
        QTest::newRow("Intro") << "IntroButton"
                               << ":/Help.png" << QSize(52, 32);
        QTest::newRow("Share") << "ShareButton"
                               << ":/share.png" << QSize(52, 32);
        QTest::newRow("Join") << "JoinButton"
                              << ":/join.png" << QSize(52, 32);
        QTest::newRow("App menu") << "AppButton"
                                  << ":/AppButton.png" << QSize(52, 32);
        QTest::newRow("Settings") << "SettingsButton"
                                  << ":/settings.png" << QSize(52, 32);
        // Sized by the bar's code, not by the style sheet.
        QTest::newRow("More Apps") << "MoreAppsButton"
                                   << ":/MoreAppsButton.png" << QSize(60, 32);
        QTest::newRow("Rate") << "RateButton"
                              << ":/RateButton.png" << QSize(60, 32);
    }
    void barButtonsHaveTheirPicturesAtTwiceTheirSize()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, picture);
        QFETCH(QSize, shown);
        // The object name is the only link between a button and its picture, so renaming a button
        // in the code without its rule in the sheet would leave it without artwork.
        QCOMPARE(BcTest::pictureOf("QPushButton#" + objectName), picture);
        // replace() changes the string it is called on, so it works on a copy: ":/More.png" gives
        // ":/More_hover.png" and the normal name stays usable below.
        const QString hoverPicture = QString(picture).replace(".png", "_hover.png");
        QCOMPARE(BcTest::pictureOf("QPushButton#" + objectName + ":hover"), hoverPicture);

        const QImage normal(picture), hover(hoverPicture);
        QCOMPARE(normal.size(), shown * 2);
        QCOMPARE(hover.size(), normal.size());
        // A glyph stands out in the middle; the hover look is plainly lit.
        QVERIFY(BcTest::opaquePixels(normal) > normal.width() * normal.height() / 40);
        // Alpha counts in this mean, so a hover picture that only lights up the clear area around
        // the glyph still differs.
        QVERIFY2(BcTest::meanDifference(normal, hover) >= 20,
                 qPrintable(QString::number(BcTest::meanDifference(normal, hover))));
    }

    void barBackgroundStretchesSideways()
    {
        QCOMPARE(BcTest::pictureOf("QFrame#MenuBar"), QString(":/backgroundbar.png"));
        const QImage bar(":/backgroundbar.png");
        QVERIFY(!bar.isNull());
        // 32-pixel buttons, margins of 5 and the padding of 7, at twice the size.
        QCOMPARE(bar.height(), 2 * 49);
        for (int y = 0; y < bar.height(); ++y) {
            // Checking the first column is enough for the whole picture, since the loop below
            // holds every other pixel of the row to the same value. With each row in one colour,
            // the picture can be stretched to any bar width without a visible change.
            QCOMPARE(qAlpha(bar.pixel(0, y)), 255);
            for (int x = 1; x < bar.width(); ++x)
                QCOMPARE(bar.pixel(x, y), bar.pixel(0, y));
        }
        QVERIFY(qGray(bar.pixel(0, bar.height() / 3)) < 90); // dark, for the light glyphs
    }

    void menuIconsExistAtTheirSizes_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("size");
        // The shop entries' sizes are fixed; the others are drawn for 16-pixel
        // menu icons at twice the size.
        QTest::newRow("must have") << ":/musthave.png" << QSize(16, 16);
        QTest::newRow("nice to have") << ":/nicetohave.png" << QSize(16, 16);
        QTest::newRow("read") << ":/read.png" << QSize(16, 11);
        QTest::newRow("hear") << ":/ohr.png" << QSize(16, 16);
        QTest::newRow("see") << ":/eye.png" << QSize(16, 16);
        QTest::newRow("encyclopedia") << ":/wikipedia.png" << QSize(64, 64);
        QTest::newRow("rate") << ":/star.png" << QSize(32, 32);
        QTest::newRow("more apps") << ":/moreappsicon.png" << QSize(32, 32);
        QTest::newRow("contact") << ":/feedback.png" << QSize(32, 32);
        QTest::newRow("support page") << ":/webpage.png" << QSize(32, 32);
        QTest::newRow("ads bar close") << ":/close.png" << QSize(48, 48);
    }
    void menuIconsExistAtTheirSizes()
    {
        QFETCH(QString, picture);
        QFETCH(QSize, size);
        const QImage icon(picture);
        QCOMPARE(icon.size(), size);
        // The share is kept low enough for thin shapes: a 16 by 11 icon needs more than 35 nearly
        // opaque pixels, a 64 by 64 one more than 819.
        QVERIFY(BcTest::opaquePixels(icon) > size.width() * size.height() / 5);
        QVERIFY(qAlpha(icon.pixel(0, 0)) < 64); // a shape, not a filled square
    }

    void barShowsItsPictures()
    {
        QFrame bar;
        bar.setObjectName("MenuBar");
        auto* layout = new QHBoxLayout(&bar);
        layout->setContentsMargins(5, 5, 5, 5);
        layout->setSpacing(0);
        auto* settings = new QPushButton;
        // The sheet's rules find the bar and this button by object name, so both names must match
        // their selectors or neither picture is painted.
        settings->setObjectName("SettingsButton");
        settings->setFlat(true);
        // The style sheet has to win over this size: once the bar is shown, the button must
        // measure 52 by 32, half of its 104 by 64 picture. The sheet's sizes take effect when the
        // widget is polished, so the check comes after showing.
        settings->setFixedSize(32, 32);
        layout->addStretch();
        layout->addWidget(settings);
        bar.resize(300, 49);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(settings->size(), QSize(52, 32));

        // The bar's picture stretched over it, the button's over that.
        const QImage shown = bar.grab().toImage().convertToFormat(QImage::Format_ARGB32).copy(settings->geometry());
        // The background is stretched to the whole bar first and cut out afterwards, so that its
        // vertical shading lines up with the part behind the button. The button's geometry is
        // relative to the bar, and so fits both pictures.
        QImage expected = QImage(":/backgroundbar.png")
                              .scaled(bar.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32)
                              .copy(settings->geometry());
        QPainter painter(&expected);
        painter.drawImage(
            0, 0, QImage(":/settings.png").scaled(expected.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // Painting must be finished before the image is read for the comparison.
        painter.end();
        QVERIFY2(BcTest::meanDifference(expected, shown) < 8,
                 qPrintable(QString::number(BcTest::meanDifference(expected, shown))));
    }
};

BC_APP_TEST_MAIN(TestShellArtwork)
#include "tst_shellartwork.moc"
