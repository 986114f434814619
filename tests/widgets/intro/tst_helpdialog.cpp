/*
 * Drives the introduction dialog through its slide show, its skip, close and video buttons, and
 * the static functions that work out video addresses. Slides are added to the dialog, which passes
 * them to a view area holding the numbered buttons, the timer and the display. The timer is
 * triggered by hand instead of waiting for it. The tests share the application object and its
 * settings, so init() resets both the stored values and the promotion flag before each one.
 */
#include "widgets/intro/HelpDialog.h"
#include "widgets/intro/HelpDisplay.h"
#include "widgets/intro/HelpViewArea.h"

#include "AppTestMain.h"
#include "PaintRecorder.h"
#include "ShellStandIn.h"
#include "UrlRecorder.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

using QZWidgets::HelpDialog;
using QZWidgets::HelpViewArea;

namespace {

// Keeps the order of slideButtons(), so a comparison checks the numbering and the sequence
// together.
QStringList buttonTexts(const HelpViewArea* area)
{
    QStringList texts;
    for (QAbstractButton* button : area->slideButtons())
        texts << button->text();
    return texts;
}

// One tick of the slide show, through the timer's own connection.
void tick(HelpViewArea* area)
{
    // Takes the first QTimer found below the area, so the slide show's timer has to be its child.
    // A failing QVERIFY leaves only this helper, and the calling test runs on, although it is
    // already marked as failed.
    QTimer* timer = area->findChild<QTimer*>();
    QVERIFY(timer);
    // QTimer::timeout is a private signal and cannot be emitted from here with a plain call, so it
    // is invoked by name. This also works on a stopped timer and needs no waiting.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

} // namespace

class TestHelpDialog : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and each data row. Without it, the NeverShowItAgain
    // value written by alwaysSkipIntroIsRemembered() would still be there in closeRejects(), where
    // shouldShowIntro() has to be true.
    void init()
    {
        QZWidgets::App::instance()->settings()->clear();
        QZWidgets::App::instance()->setPromotionHidden(false);
    }

    void slidesGetNumberedButtons()
    {
        HelpDialog dialog;
        QCOMPARE(dialog.windowTitle(), QString("BassClefora Introduction"));
        QCOMPARE(dialog.objectName(), QString("Dialog"));
        // These files need not exist, as only the names are compared. A slide that cannot be read
        // is painted black.
        for (const QString& slide : QStringList{"a.jpg", "b.jpg", "c.jpg"})
            dialog.addSlide(slide);

        HelpViewArea* area = dialog.viewArea();
        QCOMPARE(area->slideCount(), 3);
        QCOMPARE(buttonTexts(area), (QStringList{"1", "2", "3"}));
        for (QAbstractButton* button : area->slideButtons()) {
            QCOMPARE(button->objectName(), QString("HelpSlideButton"));
            QCOMPARE(button->size(), QSize(18, 18));
            QVERIFY(button->isCheckable());
            QVERIFY(!button->isChecked());
        }
        // The dialog has not been shown yet. Adding slides neither starts the timer nor selects a
        // slide; both happen on showing.
        QVERIFY(!area->isSlideShowRunning());
        QVERIFY(area->display()->slide().isEmpty());
    }

    void slideShowRunsEveryFiveSecondsAndWraps()
    {
        HelpDialog dialog;
        for (const QString& slide : QStringList{"a.jpg", "b.jpg", "c.jpg"})
            dialog.addSlide(slide);
        HelpViewArea* area = dialog.viewArea();
        dialog.show();
        QVERIFY(area->isSlideShowRunning());
        QCOMPARE(area->slideShowInterval(), 5000);
        // Showing selects the first slide at once, without waiting for a tick.
        QCOMPARE(area->display()->slide(), QString("a.jpg"));

        QStringList shown;
        for (int i = 0; i < 4; ++i) {
            tick(area);
            shown << area->display()->slide();
        }
        // From index 0, four ticks over three slides lead to 1, 2, 0 and 1. The show therefore
        // ends on b.jpg, and the second button is the checked one.
        QCOMPARE(shown, (QStringList{"b.jpg", "c.jpg", "a.jpg", "b.jpg"}));
        QVERIFY(area->slideButtons().at(1)->isChecked());
    }

    void clickOnASlideStopsTheShowUntilShownAgain()
    {
        HelpDialog dialog;
        // With four slides, the one after c.jpg is d.jpg, so the last check is not confused with a
        // wrap to a.jpg.
        for (const QString& slide : QStringList{"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
            dialog.addSlide(slide);
        HelpViewArea* area = dialog.viewArea();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QTest::mouseClick(area->slideButtons().at(2), Qt::LeftButton);
        QCOMPARE(area->display()->slide(), QString("c.jpg"));
        // A click selects the slide and stops the timer. Only the next showing of the dialog
        // starts it again, and the position is kept.
        QVERIFY(!area->isSlideShowRunning());

        // Hidden and shown again: the show goes on from the chosen slide.
        dialog.hide();
        QVERIFY(!area->isSlideShowRunning());
        dialog.show();
        QVERIFY(area->isSlideShowRunning());
        QCOMPARE(area->display()->slide(), QString("c.jpg"));
        tick(area);
        QCOMPARE(area->display()->slide(), QString("d.jpg"));
    }

    void showsWithoutOrWithOneSlide()
    {
        HelpDialog empty;
        empty.show();
        QVERIFY(empty.viewArea()->isSlideShowRunning());
        // The timer runs even without slides, so a tick has to cope with an empty list and leave
        // the display without a slide.
        tick(empty.viewArea());
        QVERIFY(empty.viewArea()->slideButtons().isEmpty());
        QVERIFY(empty.viewArea()->display()->slide().isEmpty());
        // No slide: nothing painted, not even the black ground.
        QZWidgets::HelpDisplay* display = empty.viewArea()->display();
        BcTest::PaintRecorder recorder(display->size());
        // Passing only DrawChildren leaves out the window background that render() would otherwise
        // draw, so a recorded fill could only come from the widget's own painting.
        display->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY(recorder.fills().isEmpty());

        HelpDialog single;
        single.addSlide("only.jpg");
        single.show();
        // With a single slide each tick wraps from index 0 back to 0, so the picture and its
        // checked button stay.
        tick(single.viewArea());
        tick(single.viewArea());
        QCOMPARE(single.viewArea()->display()->slide(), QString("only.jpg"));
        QVERIFY(single.viewArea()->slideButtons().first()->isChecked());
    }

    void slideIsScaledAndCentredOnBlack()
    {
        QTemporaryDir folder;
        // PNG keeps colours exactly, so the pixels can be compared for equality further down.
        const QString path = folder.filePath("wide.png");
        QImage wide(200, 100, QImage::Format_RGB32);
        wide.fill(QColor(220, 30, 30));
        QVERIFY(wide.save(path));

        QZWidgets::HelpDisplay display;
        display.resize(400, 300);
        display.setSlide(path);
        // The scale is the smaller of 400 / 200 = 2 and 300 / 100 = 3, so the slide grows to 400 x
        // 200. The remaining 100 rows are split evenly. grab() paints the widget without it being
        // shown.
        const QImage shot = display.grab().toImage();
        // 400 x 200 in the middle, black bands of 50 above and below.
        QCOMPARE(shot.pixelColor(200, 20), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(200, 280), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(200, 150), QColor(220, 30, 30));
        // Close to the left edge and ten rows below the upper band, this point shows that the
        // slide fills the full width.
        QCOMPARE(shot.pixelColor(2, 60), QColor(220, 30, 30));
    }

    void missingSlidePaintsAQuietBlackArea()
    {
        QZWidgets::HelpDisplay display;
        display.resize(400, 300);
        // A path is set but cannot be loaded, so the black ground is still painted. This differs
        // from having no slide at all, where nothing is painted.
        display.setSlide("/no/such/folder/SoundSettings1_en.jpg");
        const QImage shot = display.grab().toImage();
        for (const QPoint& at : {QPoint(0, 0), QPoint(200, 150), QPoint(399, 299)})
            QCOMPARE(shot.pixelColor(at), QColor(Qt::black));
    }

    void alwaysSkipIntroIsRemembered()
    {
        QVERIFY(HelpDialog::shouldShowIntro());
        HelpDialog dialog;
        dialog.addSlide("a.jpg");
        dialog.show();
        QVERIFY(dialog.skipButton()->isVisible());

        QTest::mouseClick(dialog.skipButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.viewArea()->isSlideShowRunning());
        // The default passed here is false, so true can only come from a stored value.
        QCOMPARE(QZWidgets::App::instance()->settingsValue("NeverShowItAgain", false).toBool(), true);
        QVERIFY(!HelpDialog::shouldShowIntro());

        // The same dialog is shown a second time, so the choice between the buttons has to be made
        // on each showing and not just in the constructor.
        dialog.show();
        QVERIFY(!dialog.skipButton()->isVisible());
        QVERIFY(dialog.closeButton()->isVisible());
    }

    void closeRejects()
    {
        HelpDialog dialog;
        dialog.show();
        QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        // Closing leaves the setting alone, so the introduction is still due next time.
        QVERIFY(HelpDialog::shouldShowIntro());
    }

    void hiddenSkipButtonStaysHidden()
    {
        HelpDialog dialog;
        // Called before show(), which decides about the button's visibility itself and must not
        // bring it back. The video button is hidden as well, since no link was set.
        dialog.hideSkipIntroButton();
        dialog.show();
        QVERIFY(!dialog.skipButton()->isVisible());
        QVERIFY(!dialog.videoButton()->isVisible());
    }

    void videoButtonOnlyWithALinkAndPromotion()
    {
        HelpDialog noLink;
        noLink.setVideoLink(QString());
        // isVisible() is false for every child of a window that is not shown, so each dialog has
        // to be shown for the negative checks to mean anything.
        noLink.show();
        QVERIFY(!noLink.videoButton()->isVisible());

        QZWidgets::App::instance()->setPromotionHidden(true);
        HelpDialog hidden;
        hidden.setVideoLink("https://youtu.be/abc");
        hidden.show();
        QVERIFY(!hidden.videoButton()->isVisible());
        // With promotion hidden the dialog reports no link at all, even though one was just set.
        QVERIFY(hidden.videoLink().isEmpty());

        QZWidgets::App::instance()->setPromotionHidden(false);
        HelpDialog shown;
        shown.setVideoLink("https://youtu.be/abc");
        shown.show();
        QVERIFY(shown.videoButton()->isVisible());
        QCOMPARE(shown.videoButton()->objectName(), QString("VideoButton"));
    }

    // Screen and promotion come from the shell's services, whoever gives them.
    void smallScreenStacksTheButtons_data()
    {
        QTest::addColumn<bool>("small");
        QTest::addColumn<int>("direction");
        QTest::newRow("small") << true << int(QBoxLayout::TopToBottom);
        QTest::newRow("large") << false << int(QBoxLayout::LeftToRight);
    }
    void smallScreenStacksTheButtons()
    {
        QFETCH(bool, small);
        QFETCH(int, direction);
        // Has to exist before the dialog, whose button layout is compared right after
        // construction.
        BcTest::ShellStandIn shell;
        shell.smallScreen = small;
        HelpDialog dialog;
        // The buttons sit in a nested layout, the second item of the layout around them. If that
        // item is no box layout, the cast gives null and the next check fails. indexOf() would
        // give -1 if the video button were elsewhere.
        auto* buttons = qobject_cast<QBoxLayout*>(dialog.videoButton()->parentWidget()->layout()->itemAt(1)->layout());
        QVERIFY(buttons);
        QVERIFY(buttons->indexOf(dialog.videoButton()) >= 0);
        QCOMPARE(int(buttons->direction()), direction);
    }

    void videoLinksTurnIntoTheVideoPage_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("address");
        const QString prefix = "http://videos.example/video.php?view=";
        // The video id is the path of a short link or the v parameter of a watch page, and it is
        // appended to the prefix. Other addresses come back unchanged, and so does a short link on
        // plain http.
        QTest::newRow("short link") << "https://youtu.be/Xy12" << prefix + "Xy12";
        QTest::newRow("watch page") << "https://www.youtube.com/watch?v=Xy12" << prefix + "Xy12";
        QTest::newRow("other site") << "https://example.org/clip"
                                    << "https://example.org/clip";
        QTest::newRow("plain web youtube") << "http://youtu.be/Xy12"
                                           << "http://youtu.be/Xy12";
    }

    void videoLinksTurnIntoTheVideoPage()
    {
        QFETCH(QString, link);
        QFETCH(QString, address);
        QCOMPARE(HelpDialog::videoPageAddress(link, "http://videos.example/video.php?view="), address);
    }

    void videoSiteFollowsTheLanguage()
    {
        QZWidgets::App* app = QZWidgets::App::instance();
        app->setSettingsValue("VideoSite/default", "videos.example");
        // The language code is the last part of the key. A language without an entry of its own,
        // such as "fr" here, uses the default site.
        app->setSettingsValue("VideoSite/de", "videos.example.de");
        QCOMPARE(HelpDialog::videoPagePrefix("de"), QString("http://videos.example.de/video.php?view="));
        // Case-sensitive: "DE" is not German.
        QCOMPARE(HelpDialog::videoPagePrefix("DE"), QString("http://videos.example/video.php?view="));
        QCOMPARE(HelpDialog::videoPagePrefix("fr"), QString("http://videos.example/video.php?view="));
        // No site set at all (and none built in): no prefix.
        app->settings()->clear();
        app->setSettingsValue("VideoSite/default", "");
        QCOMPARE(HelpDialog::videoPagePrefix("en"), QString());
    }

    void watchVideoOpensTheLinkFirst()
    {
        // The list names the schemes the recorder takes. With https accepted, the link itself
        // opens and the video page is not needed.
        BcTest::UrlRecorder links({"https"});
        HelpDialog dialog;
        dialog.setVideoLink("https://youtu.be/Xy12");
        dialog.show();
        QTest::mouseClick(dialog.videoButton(), Qt::LeftButton);
        QCOMPARE(links.texts(), QStringList{"https://youtu.be/Xy12"});
    }

    void watchVideoFallsBackToTheVideoPage()
    {
        // Without a handler the test platform opens nothing, so the dialog
        // turns to the video page, which is on the plain web scheme.
        QZWidgets::App::instance()->setSettingsValue("VideoSite/default", "videos.example");
        // Only http is taken here, so opening the https link fails and the dialog goes on to the
        // page built from the id Xy12. Just the default site is set, so the test does not depend
        // on the language in use.
        BcTest::UrlRecorder links({"http"});
        HelpDialog dialog;
        dialog.setVideoLink("https://www.youtube.com/watch?v=Xy12");
        dialog.show();
        QTest::mouseClick(dialog.videoButton(), Qt::LeftButton);
        QCOMPARE(links.texts(), QStringList{"http://videos.example/video.php?view=Xy12"});
    }
};

BC_APP_TEST_MAIN(TestHelpDialog)
#include "tst_helpdialog.moc"
