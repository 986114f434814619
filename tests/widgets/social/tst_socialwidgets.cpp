/*
 * Drives the share and follow frames and their dialogs with real mouse clicks and key presses, and
 * checks which buttons show, which links open and what the dialogs say. The links come from the
 * application object and from MakerInfo's static addresses, which outlive a single test, so init()
 * puts them back before each test and each data row. A UrlRecorder collects the links a click
 * opens, and a DialogScript answers the dialogs that would otherwise wait for a user. The layout
 * for a small desktop is probed in a child process, which reports what it finds to the parent
 * test.
 */
#include "widgets/app/App.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/social/JoinDialog.h"
#include "widgets/social/JoinWidget.h"
#include "widgets/social/MakerInfo.h"
#include "widgets/social/TellDialog.h"
#include "widgets/social/TellWidget.h"

#include "ChildProcess.h"
#include "DialogScript.h"
#include "ShowAndWait.h"
#include "TestEnvironment.h"
#include "UrlRecorder.h"
#include "VirtualScreens.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace QZWidgets;

namespace {

// The real application object; only a test may switch the build kind.
class SocialTestApp : public App
{
public:
    using App::App;
    // Writes the inherited flag directly, so the build kind can change between data rows while the
    // one application object lives on.
    void setIndependentBuild(bool independent) { m_independentBuild = independent; }
};

// The downcast is unchecked. It holds because the main at the end of the file creates a
// SocialTestApp as the application object.
SocialTestApp* app()
{
    return static_cast<SocialTestApp*>(App::instance());
}

// Gives the object names from top to bottom, so comparing the list checks the order on screen as
// well as the choice of buttons. isVisible() is false below a hidden parent, so the frame must be
// shown first. The dialogs' close button is named "PushButton" and is left out.
QStringList visibleButtons(QWidget* frame)
{
    QList<QPushButton*> buttons;
    for (QPushButton* button : frame->findChildren<QPushButton*>())
        if (button->isVisible() && button->objectName() != "PushButton")
            buttons << button;
    // y() is relative to the parent, so this order means something only for buttons that share a
    // parent widget.
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->y() < b->y(); });
    QStringList names;
    for (QPushButton* button : buttons)
        names << button->objectName();
    return names;
}

// The check comes before the click because the button may be null. When it fails it returns from
// this helper only, and the calling test goes on with its next line.
void click(QWidget* frame, const QString& name)
{
    auto* button = frame->findChild<QPushButton*>(name);
    QVERIFY2(button, qPrintable("no button " + name));
    QTest::mouseClick(button, Qt::LeftButton);
}

// findChild() searches the whole tree below the dialog and gives null when no button has that
// name.
QPushButton* closeButtonOf(QWidget* dialog)
{
    return dialog->findChild<QPushButton*>("PushButton");
}

// The box layout that holds `widget`, searched from `layout` down.
QBoxLayout* boxHolding(QLayout* layout, QWidget* widget)
{
    // itemAt(i)->layout() is null for an item that is a widget or a spacer, so the recursion ends
    // here for those.
    if (!layout)
        return nullptr;
    // indexOf() knows only the direct items of a layout. The box returned is therefore the one
    // whose direction places the widget, not some outer box around it.
    if (auto* box = qobject_cast<QBoxLayout*>(layout); box && box->indexOf(widget) >= 0)
        return box;
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* found = boxHolding(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

// This link has a "?" and a "&" of its own, so a redirect that escaped or cut it would show up in
// the comparisons.
const QString facebookShare = "https://www.facebook.com/sharer.php?u=http://lumetra.org/bassclefora&x=1";
const QString twitterShare = "https://twitter.com/home?status=http://lumetra.org/bassclefora";

} // namespace

// QTest runs the private slots as tests. A slot ending in _data fills a table, and the slot with
// the same name without that ending then runs once for each row.
class TestSocialWidgets : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // With the share links empty at the start, a frame offers only the targets that the test
        // itself has set.
        app()->setFacebookShareUrl(QString());
        app()->setTwitterShareUrl(QString());
        app()->setVKontakteShareUrl(QString());
        app()->setAppPageUrl(QString());
        MakerInfo::setAddress(MakerInfo::WebAddress, QString());
        // A store build in English is the starting point; tests that need another build kind or
        // language set it themselves.
        app()->setIndependentBuild(false);
        app()->setLanguage("en");
        MakerInfo::setServiceAddress("https://apps.example.test/");
        MakerInfo::setAddress(MakerInfo::YouTubeAddress, "https://www.youtube.com/@lumetra.example");
        MakerInfo::setAddress(MakerInfo::FacebookAddress, "https://www.facebook.com/lumetra.example");
        MakerInfo::setAddress(MakerInfo::TwitterAddress, "https://twitter.com/lumetra_example");
        MakerInfo::setAddress(MakerInfo::VKontakteAddress, "https://vk.com/lumetra_example");
    }

    void shareButtonsFollowTheShareLinks_data()
    {
        QTest::addColumn<QString>("facebook");
        QTest::addColumn<QString>("twitter");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("shown");
        const QString page = "http://lumetra.org/bassclefora";
        // Nothing to point a friend to: nothing offered, and the bar and
        // the app menu leave Share out.
        QTest::newRow("no links") << ""
                                  << ""
                                  << "" << QStringList{};
        // Each button hangs on one link: the page address brings the mail button, and the Facebook
        // and Twitter links bring their own. One of them is enough for hasShareTargets() to be
        // true.
        QTest::newRow("mail only") << ""
                                   << "" << page << QStringList{"EmailShareButton"};
        QTest::newRow("facebook only") << facebookShare << ""
                                       << "" << QStringList{"FaceBookShareButton"};
        QTest::newRow("all") << facebookShare << twitterShare << page
                             << QStringList{"FaceBookShareButton", "TwitterShareButton", "EmailShareButton"};
    }
    void shareButtonsFollowTheShareLinks()
    {
        QFETCH(QString, facebook);
        QFETCH(QString, twitter);
        QFETCH(QString, page);
        QFETCH(QStringList, shown);
        // (A store build would point a friend to its store page.)
        app()->setIndependentBuild(true);
        app()->setFacebookShareUrl(facebook);
        app()->setTwitterShareUrl(twitter);
        app()->setAppPageUrl(page);
        // Asked before the VKontakte link is set, so the answer rests on the other three links.
        // The expected list serves twice: when it is empty, there must be no share targets either.
        QCOMPARE(TellWidget::hasShareTargets(), !shown.isEmpty());
        // Set, but never offered.
        app()->setVKontakteShareUrl("https://vk.com/share.php?url=x");
        TellWidget frame;
        BcTest::showAndWait(&frame);
        QCOMPARE(visibleButtons(&frame), shown);
        // The frame makes all five buttons in each row and hides those it does not offer. In the
        // "no links" row none shows, yet the count is still 5.
        QCOMPARE(frame.findChildren<QPushButton*>().size(), 5);
        for (QPushButton* button : frame.findChildren<QPushButton*>()) {
            // The hidden buttons are checked too, so the 190 by 35 size cannot come from the
            // layout of the visible ones.
            QVERIFY(button->isFlat());
            QVERIFY(button->isCheckable());
            QCOMPARE(button->size(), QSize(190, 35));
            QVERIFY(button->text().isEmpty());
        }
    }

    void shareButtonsOpenTheirLinks_data()
    {
        QTest::addColumn<bool>("independent");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("opened");
        const QString redirect = "https://apps.example.test/social/share.php?link=";
        QTest::newRow("store build, facebook") << false << "https://apps.example.test"
                                               << "FaceBookShareButton" << facebookShare;
        QTest::newRow("store build, twitter") << false << "https://apps.example.test"
                                              << "TwitterShareButton" << twitterShare;
        // The whole link follows "link=" as it is, "&" and "?" included.
        QTest::newRow("independent, facebook") << true << "https://apps.example.test/"
                                               << "FaceBookShareButton" << redirect + facebookShare;
        QTest::newRow("independent, twitter") << true << "https://apps.example.test"
                                              << "TwitterShareButton" << redirect + twitterShare;
        // Without a service address the redirect would have no host to go to, so even an
        // independent build opens the plain link.
        QTest::newRow("independent without a service") << true << ""
                                                       << "FaceBookShareButton" << facebookShare;
    }
    void shareButtonsOpenTheirLinks()
    {
        QFETCH(bool, independent);
        QFETCH(QString, service);
        QFETCH(QString, button);
        QFETCH(QString, opened);
        app()->setIndependentBuild(independent);
        MakerInfo::setServiceAddress(service);
        app()->setFacebookShareUrl(facebookShare);
        app()->setTwitterShareUrl(twitterShare);
        TellWidget frame;
        BcTest::showAndWait(&frame);
        BcTest::UrlRecorder links;
        click(&frame, button);
        QCOMPARE(links.urls, QList<QUrl>{QUrl(opened, QUrl::TolerantMode)});
        // The comparison above shows that exactly one link was opened. This one compares the text,
        // so a change in how the part after "link=" is encoded is noticed as well.
        QCOMPARE(links.urls.first().toString(), opened);
    }

    void hiddenShareButtonsStillOpenTheirOwnLinks()
    {
        app()->setIndependentBuild(true);
        app()->setVKontakteShareUrl("https://vk.com/share.php?url=http://lumetra.org");
        TellWidget frame;
        BcTest::UrlRecorder links;
        // The buttons of these slots are hidden and cannot be clicked, so the slots are called by
        // name through the meta-object.
        QMetaObject::invokeMethod(&frame, "slotVKontakteClicked");
        QMetaObject::invokeMethod(&frame, "slotLinkedinClicked");
        // The build is independent and init() has set a service, yet the VKontakte link opens
        // without the redirect in front. The second slot adds nothing to the list.
        QCOMPARE(links.urls, QList<QUrl>{QUrl("https://vk.com/share.php?url=http://lumetra.org")});
    }

    void mailButtonAsksForAMailToAFriend()
    {
        app()->setAppPageUrl("http://lumetra.org/bassclefora");
        TellDialog dialog;
        // The spy has to exist before the click, as it records only what is emitted while it is
        // connected. The mail button opens no link itself: the request leaves the dialog as a
        // signal, and the dialog stays open.
        QSignalSpy requests(&dialog, &TellDialog::tellFriendRequested);
        BcTest::showAndWait(&dialog);
        BcTest::UrlRecorder links;
        click(&dialog, "EmailShareButton");
        QCOMPARE(requests.count(), 1);
        QVERIFY(links.urls.isEmpty());
        QVERIFY(dialog.isVisible());
    }

    void followButtonsDependOnTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("shown");
        const QStringList three{"YouTubeJoinButton", "FaceBookJoinButton", "TwitterJoinButton"};
        QTest::newRow("en") << "en" << three;
        // The fourth button is expected below the other three, since visibleButtons() lists from
        // top to bottom.
        QTest::newRow("ru") << "ru" << (three + QStringList{"VKontakteJoinButton"});
        QTest::newRow("RU is not ru") << "RU" << three;
    }
    void followButtonsDependOnTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, shown);
        app()->setLanguage(language);
        JoinWidget frame;
        BcTest::showAndWait(&frame);
        QCOMPARE(visibleButtons(&frame), shown);
        // The mail button exists but is in none of the expected lists, so it must stay hidden in
        // each language.
        QVERIFY(frame.findChild<QPushButton*>("EmailJoinButton"));
        // Without a name findChild() takes the first label it meets. The frame has just one, which
        // followDialogTitleAndClose() relies on too.
        QLabel* invitation = frame.findChild<QLabel*>();
        QCOMPARE(invitation->text(),
                 QString("<H3>Follow us and stay informed<br>about our</H3><H3>   1. Important News<br>"
                         "   2. New APPs<br>   3. APP Updates<br>   and more...</H3>"));
        // The lower edge of the text must lie above the first button, so the invitation is not
        // covered by it.
        QVERIFY(invitation->geometry().bottom() < frame.findChild<QPushButton*>("YouTubeJoinButton")->y());
    }

    void followButtonsOpenTheMakersPages_data()
    {
        QTest::addColumn<bool>("independent");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("opened");
        const QString redirect = "https://apps.example.test/social/join.php?link=";
        // The expected links use MakerInfo's getters rather than the plain addresses, because
        // youTubeChannel() adds a query to the address that was set.
        QTest::newRow("youtube") << false << "YouTubeJoinButton" << MakerInfo::youTubeChannel();
        QTest::newRow("youtube, independent") << true << "YouTubeJoinButton" << redirect + MakerInfo::youTubeChannel();
        QTest::newRow("twitter") << false << "TwitterJoinButton" << MakerInfo::twitterPage();
        QTest::newRow("twitter, independent") << true << "TwitterJoinButton" << redirect + MakerInfo::twitterPage();
        // VKontakte gets no redirect even in an independent build, unlike YouTube and Twitter.
        // Facebook has no row here because its button shows a notice first, which has a test of
        // its own.
        QTest::newRow("vkontakte, independent") << true << "VKontakteJoinButton" << MakerInfo::vkontaktePage();
    }
    void followButtonsOpenTheMakersPages()
    {
        QFETCH(bool, independent);
        QFETCH(QString, button);
        QFETCH(QString, opened);
        QVERIFY(MakerInfo::youTubeChannel().endsWith("sub_confirmation=1"));
        app()->setIndependentBuild(independent);
        // Russian for all rows, because the VKontakte button is shown, and so can be clicked, in
        // that language only.
        app()->setLanguage("ru");
        JoinWidget frame;
        BcTest::showAndWait(&frame);
        BcTest::UrlRecorder links;
        click(&frame, button);
        QCOMPARE(links.urls, QList<QUrl>{QUrl(opened, QUrl::TolerantMode)});
    }

    void pagesTheBuildDoesNotNameGetNoButton()
    {
        MakerInfo::setAddress(MakerInfo::YouTubeAddress, QString());
        MakerInfo::setAddress(MakerInfo::TwitterAddress, QString());
        app()->setIndependentBuild(true);
        app()->setLanguage("ru");
        JoinWidget frame;
        BcTest::showAndWait(&frame);
        QCOMPARE(visibleButtons(&frame), (QStringList{"FaceBookJoinButton", "VKontakteJoinButton"}));
        QVERIFY(JoinWidget::hasFollowPages());
        // VKontakte alone, for a user who is offered it in Russian only.
        MakerInfo::setAddress(MakerInfo::FacebookAddress, QString());
        QVERIFY(JoinWidget::hasFollowPages());
        // The VKontakte address is still set here. hasFollowPages() turns false because the page
        // is not offered in English, so it counts what this user would see and not what is filled
        // in.
        app()->setLanguage("en");
        QVERIFY(!JoinWidget::hasFollowPages());
        app()->setLanguage("ru");

        // Reached anyway, they open nothing, not even the bare redirect.
        MakerInfo::setAddress(MakerInfo::FacebookAddress, QString());
        MakerInfo::setAddress(MakerInfo::VKontakteAddress, QString());
        BcTest::UrlRecorder links;
        BcTest::DialogScript dialogs;
        // The frame was built while Facebook and VKontakte still had addresses. That nothing opens
        // now shows that the slots read the address when they run, not when the frame is made.
        for (const char* slot :
             {"slotYouTubeClicked", "slotFaceBookClicked", "slotTwitterClicked", "slotVKontakteClicked"})
            QMetaObject::invokeMethod(&frame, slot);
        QVERIFY(links.urls.isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
        // The Facebook slot shows a notice before it opens its page. With no page to open, the
        // notice has to stay away too.
        QVERIFY(dialogs.asked().isEmpty());
    }

    // The query is added with "?" to an address that has none and with "&" to one that has:
    // "m?x=1" becomes "m?x=1&sub_confirmation=1". An address that already asks is left alone, and
    // an empty one stays empty, so an unset channel can still be recognised.
    void youTubeChannelGetsTheSubscriptionPrompt_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("link");
        QTest::newRow("plain") << "https://www.youtube.com/@m"
                               << "https://www.youtube.com/@m?sub_confirmation=1";
        QTest::newRow("with a query") << "https://www.youtube.com/c/m?x=1"
                                      << "https://www.youtube.com/c/m?x=1&sub_confirmation=1";
        QTest::newRow("already prompting") << "https://www.youtube.com/@m?sub_confirmation=1"
                                           << "https://www.youtube.com/@m?sub_confirmation=1";
        QTest::newRow("none") << ""
                              << "";
    }
    void youTubeChannelGetsTheSubscriptionPrompt()
    {
        QFETCH(QString, channel);
        QFETCH(QString, link);
        MakerInfo::setAddress(MakerInfo::YouTubeAddress, channel);
        QCOMPARE(MakerInfo::youTubeChannel(), link);
    }

    void facebookFollowShowsTheNoticeFirst()
    {
        app()->setIndependentBuild(true);
        QWidget mainWidget;
        // The notice must be shown over the application's main widget, not over the frame whose
        // button was clicked, so the two are kept apart here.
        app()->setMainWidget(&mainWidget);
        JoinWidget frame;
        BcTest::showAndWait(&frame);
        BcTest::UrlRecorder links;
        QString title, text;
        // Stays at -1 if the handler below never runs, so a notice that does not come cannot pass
        // for one with no links opened before it closed.
        int openedBeforeClose = -1;
        QWidget* parent = nullptr;
        // The real box: what it is shown over, and that the page waits for
        // it, are not part of the question a box asks ahead.
        BcTest::DialogScript dialogs;
        // The click further down does not return until the notice is closed, so this handler notes
        // what holds only while it is open. The comparisons wait until afterwards, because a
        // failing one in here would return from the lambda only and leave the box open.
        dialogs.window("QZWidgets::ZMessageBox", [&](QWidget* box) {
            title = box->windowTitle();
            parent = box->parentWidget();
            // Labels without text are passed over, so what remains in `text` is the message.
            for (QLabel* label : box->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    text = label->text();
            openedBeforeClose = links.urls.size();
            QTest::mouseClick(box->findChild<QPushButton*>("PushButton"), Qt::LeftButton);
        });
        click(&frame, "FaceBookJoinButton");
        // Reset before the comparisons: a failing one returns at once, and the application would
        // be left with a pointer to a local widget that is gone.
        app()->setMainWidget(nullptr);
        QCOMPARE(dialogs.asked().size(), 1);
        QCOMPARE(dialogs.lastAsked().icon, int(ZMessageBox::Information));
        QCOMPARE(dialogs.lastAsked().buttons, int(QMessageBox::Ok));
        QCOMPARE(title, QString("Information"));
        QCOMPARE(text, QString("<H3>\"Like\" Lumetra on Facebook to join us!<br>Thank you!</H3>"));
        QCOMPARE(dialogs.lastAsked().text, text);
        QCOMPARE(parent, &mainWidget);
        // No link while the notice was open and one link afterwards: together these two
        // comparisons prove that the page waits for the notice.
        QCOMPARE(openedBeforeClose, 0);
        QCOMPARE(links.urls,
                 QList<QUrl>{QUrl("https://apps.example.test/social/join.php?link=" + MakerInfo::facebookPage(),
                                  QUrl::TolerantMode)});
    }

    void shareDialogTitleTextAndClose()
    {
        TellDialog dialog;
        QCOMPARE(dialog.objectName(), QString("Dialog"));
        QCOMPARE(dialog.windowTitle(), QString("Share BassClefora"));
        QLabel* text = dialog.findChild<QLabel*>();
        QCOMPARE(text->text(), QString("<CENTER><H2>If you like the app<br>please share it with<br>your friends.<br>"
                                       "Thanks!</H2></CENTER>"));
        QPushButton* close = closeButtonOf(&dialog);
        QCOMPARE(close->text(), QString("&Close"));
        QVERIFY(close->isFlat());
        QVERIFY(close->minimumHeight() >= 32);
        // On a desktop of ordinary size the close button lies in a row.
        // smallDesktopShrinksHeadingsAndStacksClose() checks the column used on a small one.
        QCOMPARE(boxHolding(dialog.layout(), close)->direction(), QBoxLayout::LeftToRight);
        BcTest::DialogScript dialogs;
        // exec() does not return before the dialog closes, so the click has to be arranged ahead
        // of it.
        dialogs.window("QZWidgets::TellDialog",
                       [](QWidget* shown) { QTest::mouseClick(closeButtonOf(shown), Qt::LeftButton); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }

    void followDialogTitleAndClose_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close button") << false;
        QTest::newRow("escape") << true;
    }
    void followDialogTitleAndClose()
    {
        QFETCH(bool, escape);
        JoinDialog dialog;
        QCOMPARE(dialog.windowTitle(), QString("Join us"));
        QCOMPARE(dialog.objectName(), QString("Dialog"));
        // Only the frame's invitation: the dialog has no text of its own.
        QCOMPARE(dialog.findChildren<QLabel*>().size(), 1);
        QVERIFY(dialog.findChild<JoinWidget*>());
        BcTest::DialogScript dialogs;
        dialogs.window("QZWidgets::JoinDialog", [escape](QWidget* shown) {
            if (escape)
                QTest::keyClick(shown, Qt::Key_Escape);
            else
                QTest::mouseClick(closeButtonOf(shown), Qt::LeftButton);
        });
        // The two ways out differ for the caller: the close button accepts the dialog, while
        // Escape rejects it.
        QCOMPARE(dialog.exec(), escape ? int(QDialog::Rejected) : int(QDialog::Accepted));
    }

    // Reports headings and the close button's box; started by the test below.
    void probeLayout()
    {
        BC_CHILD_PROBE_ONLY();
        // Nothing in this probe is shown. The headings and the box directions are already settled
        // when the constructors return.
        TellDialog tell;
        // The text begins with "<CENTER>", which is 8 characters long, so the 4 characters from
        // position 8 are the heading tag, such as "<H2>".
        ChildProcess::report("tellHeading", tell.findChild<QLabel*>()->text().mid(8, 4));
        QBoxLayout* box = boxHolding(tell.layout(), closeButtonOf(&tell));
        ChildProcess::report("closeColumn", box->direction() == QBoxLayout::TopToBottom);
        // Three items with spacers at 0 and 2 leave position 1 for the button, so the stretches on
        // both sides keep it in the middle.
        ChildProcess::report("stretches",
                             box->count() == 3 && box->itemAt(0)->spacerItem() && box->itemAt(2)->spacerItem());
        JoinWidget join;
        ChildProcess::report("joinText", join.findChild<QLabel*>()->text());
        JoinDialog joinDialog;
        ChildProcess::report("joinCloseColumn", boxHolding(joinDialog.layout(), closeButtonOf(&joinDialog))->direction()
                                                    == QBoxLayout::TopToBottom);
    }

    void smallDesktopShrinksHeadingsAndStacksClose()
    {
        // The child runs this same program, so without the guard it could start a child of its
        // own.
        if (ChildProcess::isChild())
            QSKIP("parent only");
        BcTest::VirtualScreens screens({{800, 470}});
        QVERIFY2(screens.isRunning(), "Xvfb (package xvfb) did not start");
        const auto child = ChildProcess::run("probeLayout", screens.environment(0));
        // Checked before the values: when the child fails they may be missing, and its output
        // tells more than a failed comparison.
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["tellHeading"], QString("<H4>"));
        QCOMPARE(child["closeColumn"], QString("true"));
        QCOMPARE(child["stretches"], QString("true"));
        QCOMPARE(child["joinCloseColumn"], QString("true"));
        // Both parts of the invitation are H3 on a larger desktop. They do not shrink alike: the
        // first becomes H5 and the second H4.
        QVERIFY(child["joinText"].startsWith("<H5>Follow us and stay informed<br>about our</H5><H4>"));
        QVERIFY(child["joinText"].endsWith("and more...</H4>"));
    }
};

// The application is made here by hand because app() needs it to be a SocialTestApp. The test
// object is declared after it and so is destroyed before it.
BC_TEST_CASE_MAIN
{
    BcTest::prepareSandbox();
    SocialTestApp application(argc, argv, "Lumetra", "BassClefora");
    TestSocialWidgets tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_socialwidgets.moc"
