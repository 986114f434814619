/*
 * Checks a set of small widgets one by one: what they draw, which signals and links they give out,
 * and how they cope when an object they know is destroyed. Drawing is read pixel by pixel from an
 * image that a widget is rendered into, without the need for a visible window. Links that get
 * opened are collected by a recorder. The screen locker grabs keyboard and mouse, so its test
 * starts a child process on a virtual X display; the child runs screenLockerProbe and reports
 * named values, which the parent compares.
 */
#include "widgets/small/AdvancedLabel.h"
#include "widgets/small/BubbleWindow.h"
#include "widgets/small/CenterFilter.h"
#include "widgets/small/CommunityButton.h"
#include "widgets/small/EmailEdit.h"
#include "widgets/small/LinkDialog.h"
#include "widgets/small/ListWidgetItem.h"
#include "widgets/small/NoScreenShotWidget.h"
#include "widgets/small/ScreenLocker.h"
#include "widgets/social/MakerInfo.h"

#include "AppTestMain.h"
#include "ChildProcess.h"
#include "DialogButtons.h"
#include "EventOrder.h"
#include "ShowAndWait.h"
#include "UrlRecorder.h"
#include "VirtualScreens.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

using namespace QZWidgets;
using BcTest::app;
using BcTest::buttonWithText;

namespace {

// DrawChildren without DrawWindowBackground leaves out the widget's own window background, so a
// pixel nothing was drawn on keeps alpha 0. The tests use this to tell a painted shape from its
// surroundings.
QImage rendered(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The bottom and right of a QRect are the last row and column inside it, so the loops include
// them: QRect(0, 30, 80, 30) covers rows 30 to 59. The area must lie within the image. Only opaque
// pure white counts, not the grey edges of smoothed letters.
int whitePixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == qRgb(255, 255, 255);
    return count;
}

} // namespace

class TestSmallWidgets : public QObject
{
    Q_OBJECT
private slots:
    // The language is settled on first use; the tests change it after.
    void initTestCase() { app()->language(); }

    // Qt Test calls this after each test function and each data row, so a site or language does
    // not reach the next one.
    void cleanup()
    {
        MakerInfo::setAddress(MakerInfo::WebAddress, QString());
        app()->setLanguage("en");
    }

    void linkDialogOpensTheTutorialInTheLanguage_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("de") << "https://www.example.com"
                            << "de" << QStringList{"https://www.example.com/de/tutorial/tutorial.htm"};
        // English has no language folder in the path, while de has one. The slash that ends the
        // site must not be doubled.
        QTest::newRow("en") << "https://www.example.com/"
                            << "en" << QStringList{"https://www.example.com/tutorial/tutorial.htm"};
        QTest::newRow("no site") << ""
                                 << "ru" << QStringList{};
        QTest::newRow("not a web site") << "calc.exe"
                                        << "en" << QStringList{};
    }
    void linkDialogOpensTheTutorialInTheLanguage()
    {
        QFETCH(QString, site);
        QFETCH(QString, language);
        QFETCH(QStringList, opened);
        MakerInfo::setAddress(MakerInfo::WebAddress, site);
        app()->setLanguage(language);
        BcTest::UrlRecorder recorder;
        LinkDialog dialog;
        QCOMPARE(dialog.windowTitle(), QCoreApplication::applicationName() + " Information");
        dialog.show();
        buttonWithText(&dialog, "&Yes")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(recorder.texts(), opened);
    }

    void linkDialogNoRejectsAndStoresTheChoiceAtOnce()
    {
        // The setting says whether to show the dialog and the box says the opposite, so false in
        // the settings starts the box checked.
        app()->setSettingsValue("ShowTutoralDialog", false);
        LinkDialog dialog;
        auto* remember = dialog.findChild<QCheckBox*>();
        QVERIFY(remember->isChecked());
        remember->setChecked(false);
        // Stored before either button is pressed. Both lookups pass the opposite of the expected
        // value as second argument, so getting that argument back would not pass.
        QCOMPARE(app()->settingsValue("ShowTutoralDialog", false).toBool(), true);
        remember->setChecked(true);
        QCOMPARE(app()->settingsValue("ShowTutoralDialog", true).toBool(), false);
        dialog.show();
        buttonWithText(&dialog, "&No")->click();
        // Rejected is 0, which is also the result of a dialog nobody has answered, so the check
        // that it has closed is needed too.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    void emailEditEnablesItsButtonsForAnAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("two letters") << "anna@mail.de" << true;
        QTest::newRow("four letters") << "anna.b-c@mail.info" << true;
        QTest::newRow("three digits") << "anna@10.0.0.123" << true;
        // Four letters after the last dot pass and five do not, so longer endings do not count as
        // an address here.
        QTest::newRow("five letters") << "anna@mail.museum" << false;
        QTest::newRow("no dot after @") << "anna@localhost" << false;
        QTest::newRow("blank inside") << "an na@mail.de" << false;
        QTest::newRow("empty") << "" << false;
    }
    void emailEditEnablesItsButtonsForAnAddress()
    {
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        EmailEdit edit;
        QSignalSpy changed(&edit, &EmailEdit::textChanged);
        // Typed key by key, so textChanged comes once per character: 12 times for the first row
        // and not at all for the empty one.
        QTest::keyClicks(edit.lineEdit(), text);
        QCOMPARE(edit.eCardButton()->isEnabled(), enabled);
        QCOMPARE(edit.emailButton()->isEnabled(), enabled);
        QCOMPARE(changed.count(), text.size());
        edit.setText(QString());
        QVERIFY(!edit.emailButton()->isEnabled());
        edit.setText(text);
        QCOMPARE(edit.emailButton()->isEnabled(), enabled);
    }

    void emailEditSendsTheAddress()
    {
        EmailEdit edit;
        QCOMPARE(edit.eCardButton()->objectName(), QString("CardEditButton"));
        QCOMPARE(edit.emailButton()->toolTip(), QString("Send an email"));
        QCOMPARE(edit.emailButton()->size(), QSize(24, 24));
        QSignalSpy mail(&edit, &EmailEdit::sendEmail);
        QSignalSpy card(&edit, &EmailEdit::sendECard);
        edit.setText("anna@mail.de");
        edit.show();
        QTest::mouseClick(edit.emailButton(), Qt::LeftButton);
        QTest::mouseClick(edit.eCardButton(), Qt::LeftButton);
        QCOMPARE(mail.count(), 1);
        QCOMPARE(mail.first().first().toString(), QString("anna@mail.de"));
        QCOMPARE(card.count(), 1);
    }

    void communityButtonOpensOnlyWebLinks()
    {
        CommunityButton button;
        QStringList texts;
        for (QAction* action : button.communityMenu()->actions())
            texts << (action->isSeparator() ? "-" : action->text());
        QCOMPARE(texts, (QStringList{"Share", "-", "FaceBook", "YouTube", "Xing", "MoiMir"}));
        QCOMPARE(button.menu(), button.communityMenu());

        // The list also names schemes that must not get through, so a link of that kind would turn
        // up in the texts and fail the comparison.
        BcTest::UrlRecorder recorder({"http", "https", "mailto", "file", "ms-windows-store", "javascript", "smb"});
        button.setFaceBookUrl("https://facebook.example/lumetra");
        button.setYouTubeUrl("javascript:alert(1)");
        button.setXingUrl("smb://server/share");
        button.setMoiMirUrl(QString());
        for (QAction* action : button.communityMenu()->actions())
            if (!action->isSeparator() && action->text() != "Share")
                action->trigger();
        QCOMPARE(recorder.texts(), QStringList{"https://facebook.example/lumetra"});
    }

    void menuButtonWritesMenuInItsLowerHalf()
    {
        MenuButton button;
        // With a black ground and no border, white can come only from the lettering.
        button.setStyleSheet("QPushButton { background: black; border: none; }");
        button.resize(80, 60);
        const QImage image = rendered(&button);
        QCOMPARE(whitePixels(image, QRect(0, 0, 80, 30)), 0);
        QVERIFY(whitePixels(image, QRect(0, 30, 80, 30)) > 5);
    }

    void bubbleShapeHasItsArrowAtTheTopOrBottom()
    {
        // contains looks for a corner of the outline here, not for a point inside it: (100, 0) is
        // the arrow's tip, at half the width of 200. The arrow takes 20 rows, so the body's upper
        // edge lies at y 20 and runs from x 3 to 197.
        const QPolygon top = BubbleWindow::shape(QSize(200, 100), false);
        QVERIFY(top.contains(QPoint(100, 0)));
        // The corners reach x 200 and y 100, and the bounding rectangle counts both ends, hence
        // 201 by 101.
        QCOMPARE(top.boundingRect(), QRect(0, 0, 201, 101));
        QCOMPARE(top.at(1), QPoint(3, 20));
        QCOMPARE(top.at(5), QPoint(197, 20));
        const QPolygon bottom = BubbleWindow::shape(QSize(200, 100), true);
        QCOMPARE(bottom.at(4), QPoint(100, 100));
        QCOMPARE(bottom.at(2), QPoint(200, 80));

        BubbleWindow bubble(nullptr, QColor(255, 255, 200));
        bubble.resize(200, 100);
        const QImage image = rendered(&bubble);
        // Row 3 at x 100 is within the arrow and row 60 within the body, so both have the bubble's
        // colour; (20, 5) lies beside the arrow and stays transparent.
        QCOMPARE(image.pixel(100, 3), qRgb(255, 255, 200));
        QCOMPARE(qAlpha(image.pixel(20, 5)), 0);
        QCOMPARE(image.pixel(100, 60), qRgb(255, 255, 200));
    }

    void bubbleRunsTheOwnersAnimationsAndForgetsDestroyedOnes()
    {
        BubbleWindow bubble(nullptr, Qt::yellow);
        bubble.resize(200, 100);
        auto* fadeIn = new QPropertyAnimation(&bubble, "windowOpacity");
        // At 10 seconds the animation is still running when its state is checked.
        fadeIn->setDuration(10000);
        fadeIn->setStartValue(0.0);
        fadeIn->setEndValue(1.0);
        auto* fadeOut = new QPropertyAnimation(&bubble, "windowOpacity");
        bubble.setShowAnimation(fadeIn);
        bubble.setHideAnimation(fadeOut);
        bubble.show();
        QCOMPARE(fadeIn->state(), QAbstractAnimation::Running);
        // Both are deleted while the bubble still knows them, the first in mid run. The hide and
        // show that follow have to do without them; a plain pointer kept by the bubble would be
        // dangling.
        delete fadeIn;
        delete fadeOut;
        bubble.hide();
        bubble.show();
        QVERIFY(bubble.isVisible());
    }

    void bubbleHidesOnAnyMousePress()
    {
        QWidget other;
        other.resize(50, 50);
        BcTest::showAndWait(&other);
        BubbleWindow bubble(nullptr, Qt::yellow);
        bubble.resize(200, 100);
        bubble.hideOnMouseButtonPress();
        bubble.show();
        QTest::mouseClick(&other, Qt::LeftButton);
        QVERIFY(!bubble.isVisible());
        bubble.show();
        QTest::mouseClick(&bubble, Qt::LeftButton, {}, QPoint(100, 50));
        QVERIFY(!bubble.isVisible());
    }

    void advancedLabelDrawsItsPictureInsideTheMarginAndLightsUp()
    {
        AdvancedLabel label;
        label.resize(40, 40);
        label.setMargin(4);
        // A margin of 4 on both sides leaves 40 - 8 = 32, so the picture covers pixels 4 to 35 and
        // 36 is already outside.
        QCOMPARE(label.pictureRect(), QRect(4, 4, 32, 32));
        QImage picture(10, 10, QImage::Format_ARGB32);
        picture.fill(qRgba(200, 40, 250, 255));
        // The lowest row of the picture is transparent. Scaled from 10 rows to 32 it becomes about
        // 3 rows high, which puts row 35 of the label inside it.
        for (int x = 0; x < 10; ++x)
            picture.setPixel(x, 9, qRgba(0, 0, 0, 0));
        label.setPixmap(QPixmap::fromImage(picture));

        QImage image = rendered(&label);
        QCOMPARE(qAlpha(image.pixel(3, 3)), 0);
        QCOMPARE(image.pixel(4, 4), qRgb(200, 40, 250));
        QCOMPARE(image.pixel(35, 20), qRgb(200, 40, 250));
        QCOMPARE(qAlpha(image.pixel(36, 20)), 0);
        QCOMPARE(qAlpha(image.pixel(20, 35)), 0);

        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&label, &enter);
        QVERIFY(label.isHovered());
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
        image = rendered(&label);
        // Hovering adds 30 to each colour channel and stops at 255: 200 becomes 230, 40 becomes
        // 70, and 250 would be 280 but ends at 255.
        QCOMPARE(image.pixel(4, 4), qRgb(230, 70, 255));
        QCOMPARE(qAlpha(image.pixel(20, 35)), 0);

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&label, &leave);
        QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(rendered(&label).pixel(4, 4), qRgb(200, 40, 250));

        QSignalSpy clicked(&label, &AdvancedLabel::clicked);
        label.show();
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    void centerFilterCentresOnShowAndForgetsADestroyedWidget()
    {
        QWidget parent;
        // Odd sizes have their centre on a whole pixel: (200, 150) for the parent and (50, 25) for
        // the child, so the child belongs at (150, 125).
        parent.resize(401, 301);
        auto* child = new QWidget(&parent);
        child->resize(101, 51);
        CenterFilter filter;
        // Installed before the parent is shown, because the filter does its first centring when
        // the child is shown.
        child->installEventFilter(&filter);
        BcTest::showAndWait(&parent);
        QCOMPARE(filter.centredWidget(), child);
        QCOMPARE(child->pos(), QPoint(200 - 50, 150 - 25));
        child->move(0, 0);
        QVERIFY(QMetaObject::invokeMethod(&filter, "slotResized", Q_ARG(int, 0)));
        QCOMPARE(child->pos(), QPoint(150, 125));
        delete child;
        QVERIFY(!filter.centredWidget());
        // There is nothing left to compare: these last two calls pass by not touching the deleted
        // child.
        QVERIFY(QMetaObject::invokeMethod(&filter, "slotResized", Q_ARG(int, 0)));
        filter.centerWidget();
    }

    void noScreenShotWidgetHidesItsContentWhileAnotherProgramIsInFront()
    {
        NoScreenShotWidget guard;
        QVERIFY(guard.text().contains("No!"));
        QCOMPARE(NoScreenShotWidget("Hidden", nullptr).text(), QString("Hidden"));
        auto* secret = new QLineEdit("secret", &guard);
        auto* inner = new QLabel("inner", secret);
        guard.resize(200, 100);
        BcTest::showAndWait(&guard);
        QVERIFY(secret->isVisible() && inner->isVisible());

        // Having no active window stands for another program being in front. The slot gets the
        // same null arguments here and further down, yet must hide once and show once, so it has
        // to go by the active window and not by its arguments.
        QApplication::setActiveWindow(nullptr);
        QVERIFY(
            QMetaObject::invokeMethod(&guard, "slotFocusChanged", Q_ARG(QWidget*, nullptr), Q_ARG(QWidget*, nullptr)));
        QVERIFY(!secret->isVisible());
        // isHidden is not true for a widget that is merely inside a hidden parent, so this shows
        // that nested children are hidden in their own right.
        QVERIFY(inner->isHidden());
        QVERIFY(guard.isVisible());

        QApplication::setActiveWindow(&guard);
        QVERIFY(
            QMetaObject::invokeMethod(&guard, "slotFocusChanged", Q_ARG(QWidget*, nullptr), Q_ARG(QWidget*, nullptr)));
        QVERIFY(secret->isVisible() && inner->isVisible());

        guard.installFilters();
        QSignalSpy typed(secret, &QLineEdit::textEdited);
        // The Print key enters no text, so it is the A after it that shows input is blocked: it
        // would emit textEdited if it reached the line edit.
        QTest::keyClick(secret, Qt::Key_Print);
        QTest::keyClick(secret, Qt::Key_A);
        QCOMPARE(typed.count(), 0);
        QVERIFY(secret->isHidden() && inner->isHidden());
    }

    void listWidgetItemCarriesATagThatACopyDoesNotTake()
    {
        QListWidget list;
        // Passing the list inserts the item and hands it over, so the list deletes it. The copy
        // and iconItem below belong to no list and live on the stack.
        auto* item = new ListWidgetItem("C major", &list);
        QVERIFY(item->tag().isEmpty());
        item->setTag("chord:0");
        QCOMPARE(item->tag(), QString("chord:0"));
        QCOMPARE(list.item(0), static_cast<QListWidgetItem*>(item));
        const ListWidgetItem copy(*item);
        QCOMPARE(copy.text(), QString("C major"));
        QVERIFY(copy.tag().isEmpty());
        ListWidgetItem iconItem(QIcon(), "E minor");
        QCOMPARE(iconItem.text(), QString("E minor"));
    }

    // Grabbing input is tried only on a private X server, never on the
    // desktop the tests run on.
    void screenLockerProbe()
    {
        BC_CHILD_PROBE_ONLY();
        ScreenLocker locker;
        QSignalSpy unlocked(&locker, &ScreenLocker::unlocked);
        ChildProcess::report("grabbedBeforeLock", QWidget::keyboardGrabber() != nullptr);
        locker.slotLock();
        ChildProcess::report("exposed", QTest::qWaitForWindowExposed(&locker));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The window may get its final size some time after it is exposed, so this waits for it
        // before the reports that depend on it.
        QTRY_COMPARE(locker.geometry(), screen);
        ChildProcess::report("fullScreen", locker.isFullScreen());
        ChildProcess::report("geometry", locker.geometry() == screen);
        // The grabs belong to the unlock button and not to the locker, so the input goes to the
        // button.
        ChildProcess::report("keyboard", QWidget::keyboardGrabber() == locker.unlockButton());
        ChildProcess::report("mouse", QWidget::mouseGrabber() == locker.unlockButton());
        // Hidden from outside while still locked: both grabs have to go, or an invisible window
        // would hold all input.
        locker.hide();
        ChildProcess::report("grabbedWhileHidden",
                             QWidget::keyboardGrabber() != nullptr || QWidget::mouseGrabber() != nullptr);
        // Its next check puts it back.
        ChildProcess::report("shownAgain",
                             QTest::qWaitFor([&locker] { return locker.isVisible() && locker.isFullScreen(); }));
        ChildProcess::report("buttonHidden", locker.unlockButton()->isHidden());
        locker.showUnlockButton();
        locker.unlockButton()->click();
        ChildProcess::report("unlocked", unlocked.count());
        ChildProcess::report("releasedKeyboard", QWidget::keyboardGrabber() == nullptr);
        ChildProcess::report("releasedMouse", QWidget::mouseGrabber() == nullptr);
        // The same hide as before, but after unlocking, so this time no check may bring the window
        // back.
        locker.hide();
        ChildProcess::report("checking", locker.isLocking());
        // Past the time its check would have come.
        BcTest::waitPastTimers(10);
        ChildProcess::report("lockedAgain", locker.isVisible());
    }
    void screenLockerTakesInputOnlyWhileShown()
    {
        // The child has this test too, and without the skip it could start a child of its own.
        if (ChildProcess::isChild())
            QSKIP("the parent's part");
        BcTest::VirtualScreens screens({{640, 480}});
        QVERIFY2(screens.isRunning(), "Xvfb (package xvfb) did not start");
        const auto child = ChildProcess::run("screenLockerProbe", screens.environment(0));
        QVERIFY2(child.ok(), child.output.constData());
        // The values come back as text, so flags read true or false and the count of unlocked
        // signals reads 1.
        QCOMPARE(child["exposed"], QString("true"));
        QCOMPARE(child["grabbedBeforeLock"], QString("false"));
        QCOMPARE(child["fullScreen"], QString("true"));
        QCOMPARE(child["geometry"], QString("true"));
        QCOMPARE(child["keyboard"], QString("true"));
        QCOMPARE(child["mouse"], QString("true"));
        QCOMPARE(child["grabbedWhileHidden"], QString("false"));
        QCOMPARE(child["shownAgain"], QString("true"));
        QCOMPARE(child["buttonHidden"], QString("true"));
        QCOMPARE(child["unlocked"], QString("1"));
        QCOMPARE(child["releasedKeyboard"], QString("true"));
        QCOMPARE(child["releasedMouse"], QString("true"));
        QCOMPARE(child["checking"], QString("false"));
        QCOMPARE(child["lockedAgain"], QString("false"));
    }
};

BC_APP_TEST_MAIN(TestSmallWidgets)

#include "tst_smallwidgets.moc"
