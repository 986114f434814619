/*
 * Checks the dialogs' artwork from the resource to the screen. The first tests ask which picture
 * the style sheet names for a widget, whether it loads, and whether the button pictures and logos
 * have the right size, opacity and hover look. The last test shows real widgets and compares what
 * they paint with the picture scaled to their size. It needs the style sheet that is set on the
 * application before the first test; the others read the sheet's text or the resources directly.
 */
#include "widgets/reminders/RateMailDialog.h"
#include "widgets/social/TellWidget.h"

#include "AppTestMain.h"
#include "ArtworkTestSupport.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// Object names of the shell's dialogs and the pictures the style sheet
// gives them.
const QStringList socialPictures = {"facebookshare", "twittershare", "vkontakteshare", "emailshare",    "linkedinshare",
                                    "youtubejoin",   "facebookjoin", "twitterjoin",    "vkontaktejoin", "emailjoin"};

// Mean per pixel of the red, green and blue differences together, 0 to 765.
int difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return INT_MAX;
    // An int is enough for about 2.8 million pixels at the worst 765 each; a 380 by 70 button
    // picture comes to 20 million at most.
    int sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The channels are added, not averaged, so a pixel 10 brighter in all three counts 30.
            // Alpha is left out, so pictures with clear parts must be laid on a background before
            // they are compared with a screen.
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return sum / (a.width() * a.height());
}

} // namespace

class TestDialogArtwork : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qApp->setStyleSheet(styleSheetText()); }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void styleSheetPicturesOfTheDialogsExist_data()
    {
        // A selector must stand in the sheet exactly as written here, with the brace right after
        // it. That keeps the plain rule apart from its :hover rule; without a match pictureOf()
        // returns an empty string and the comparison fails.
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("picture");
        QTest::newRow("logo") << "QLabel#LogoLabel"
                              << ":/app.png";
        QTest::newRow("video") << "QPushButton#VideoButton"
                               << ":/videobutton.png";
        QTest::newRow("video hover") << "QPushButton#VideoButton:hover"
                                     << ":/videobutton_hover.png";
        QTest::newRow("facebook share") << "QPushButton#FaceBookShareButton"
                                        << ":/facebookshare.png";
        QTest::newRow("youtube join hover") << "QPushButton#YouTubeJoinButton:hover"
                                            << ":/youtubejoin_hover.png";
    }
    void styleSheetPicturesOfTheDialogsExist()
    {
        QFETCH(QString, selector);
        QFETCH(QString, picture);
        QCOMPARE(BcTest::pictureOf(selector), picture);
        QVERIFY2(!QImage(picture).isNull(), qPrintable(picture));
    }

    void buttonPicturesHaveTheirButtonsShapeAndAHoverLook_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("widget");
        for (const QString& name : socialPictures)
            QTest::newRow(qPrintable(name)) << name << QSize(190, 35);
        QTest::newRow("videobutton") << "videobutton" << QSize(150, 32);
    }
    void buttonPicturesHaveTheirButtonsShapeAndAHoverLook()
    {
        QFETCH(QString, picture);
        QFETCH(QSize, widget);
        const QImage normal(":/" + picture + ".png");
        const QImage hover(":/" + picture + "_hover.png");
        QVERIFY(!normal.isNull() && !hover.isNull());
        // Twice the widget's size, for sharp high-density screens.
        QCOMPARE(normal.size(), widget * 2);
        QCOMPARE(hover.size(), normal.size());
        // For a 380 by 70 picture more than 19950 of the 26600 pixels must be nearly opaque, which
        // leaves room for clear rounded corners.
        QVERIFY(BcTest::opaquePixels(normal) > normal.width() * normal.height() * 3 / 4);
        QVERIFY2(difference(normal, hover) >= 8, qPrintable(QString::number(difference(normal, hover))));
    }

    void emblemAndMakerLogo()
    {
        const QImage logo(":/app.png");
        QVERIFY(logo.width() >= 290 && logo.width() == logo.height());
        const QImage icon(":/appicon.png");
        QCOMPARE(icon.size(), QSize(128, 128));
        // Opaque in the middle, clear in the very corners of its rounded tile.
        QCOMPARE(qAlpha(logo.pixel(logo.width() / 2, logo.height() / 2)), 255);
        QCOMPARE(qAlpha(logo.pixel(1, 1)), 0);
        QCOMPARE(QImage(":/makerlogo@2x.png").size(), QImage(":/makerlogo.png").size() * 2);
        QVERIFY(QImage(":/makerlogo.png").height() <= 30);
    }

    void framesShowTheirPictures()
    {
        QZWidgets::App::instance()->setFacebookShareUrl("https://www.facebook.com/sharer.php?u=x");
        QZWidgets::TellWidget tell;
        tell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tell));
        auto* button = tell.findChild<QPushButton*>("FaceBookShareButton");
        const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected
            = QImage(":/facebookshare.png").scaled(button->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The button's clear parts show what lies behind it, so the expected picture is painted
        // over the colour found in the corner of the grabbed one. The corner pixel must therefore
        // show background, not button.
        QImage flat(expected.size(), QImage::Format_RGB32);
        flat.fill(shown.pixel(0, 0));
        QPainter(&flat).drawImage(0, 0, expected);
        QVERIFY2(difference(shown, flat) < 12, qPrintable(QString::number(difference(shown, flat))));
        QZWidgets::App::instance()->setFacebookShareUrl(QString());

        QZWidgets::RateMailDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* logo = dialog.findChild<QLabel*>("LogoLabel");
        const QImage logoShown = logo->grab().toImage();
        const QImage logoExpected
            = QImage(":/app.png").scaled(logo->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QPoint centre(logo->width() / 2, logo->height() / 2);
        // The middle of the logo is opaque, so this one pixel can be compared without knowing the
        // dialog's background; the 24 grey levels allow for differences in scaling.
        QVERIFY(qAbs(qGray(logoShown.pixel(centre)) - qGray(logoExpected.pixel(centre))) < 24);
    }
};

BC_APP_TEST_MAIN(TestDialogArtwork)
#include "tst_dialogartwork.moc"
