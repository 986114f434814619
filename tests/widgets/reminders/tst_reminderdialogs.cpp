#include "widgets/reminders/JoinReminderDialog.h"
#include "widgets/reminders/RateAppStoreDialog.h"
#include "widgets/reminders/RateMailDialog.h"
#include "widgets/reminders/TellReminderDialog.h"
#include "widgets/social/MakerInfo.h"

#include "AppTestMain.h"
#include "ChildProcess.h"
#include "DialogButtons.h"
#include "DialogScript.h"
#include "ShowAndWait.h"
#include "UrlRecorder.h"
#include "VirtualScreens.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTextDocument>

#include <memory>

using namespace QZWidgets;

namespace {

std::unique_ptr<ReminderDialog> makeReminder(const QString& kind)
{
    if (kind == "appstore")
        return std::make_unique<RateAppStoreDialog>();
    if (kind == "mail")
        return std::make_unique<RateMailDialog>();
    if (kind == "tell")
        return std::make_unique<TellReminderDialog>();
    return std::make_unique<JoinReminderDialog>();
}

// Hidden answers too: each kind of reminder hides the ones it does not offer.
QPushButton* buttonNamed(QWidget* dialog, const QString& text)
{
    return BcTest::firstWithText(BcTest::answerButtons(dialog, false), text);
}

QLabel* logoOf(QWidget* dialog)
{
    return dialog->findChild<QLabel*>("LogoLabel");
}

// The label with the dialog's rich text.
QLabel* textOf(QWidget* dialog)
{
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text().contains("<CENTER>"))
            return label;
    return nullptr;
}

} // namespace

class TestReminderDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        if (!ChildProcess::isChild())
            App::instance()->settings()->clear();
        // The makers' pages are build settings, empty unless set.
        QZWidgets::MakerInfo::setAddress(QZWidgets::MakerInfo::YouTubeAddress,
                                         "https://www.youtube.com/@lumetra.example");
    }

    void eachButtonAnswersItsCode_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("code");
        QTest::newRow("store: rate") << "appstore"
                                     << "&Rate It Now" << 0;
        QTest::newRow("store: later") << "appstore"
                                      << "&Later" << 2;
        QTest::newRow("store: never") << "appstore"
                                      << "&Don't ask me again" << 3;
        QTest::newRow("mail: rate") << "mail"
                                    << "&Rate" << 0;
        QTest::newRow("mail: write") << "mail"
                                     << "&Write email" << 1;
        QTest::newRow("mail: later") << "mail"
                                     << "&Later" << 2;
        QTest::newRow("mail: never") << "mail"
                                     << "&Don't ask me again" << 3;
        // Close is no answer; never is one, as in the rating reminders.
        QTest::newRow("tell: close") << "tell"
                                     << "&Close" << 4;
        QTest::newRow("tell: never") << "tell"
                                     << "&Don't ask me again" << 3;
        QTest::newRow("join: close") << "join"
                                     << "&Close" << 4;
        QTest::newRow("join: never") << "join"
                                     << "&Don't ask me again" << 3;
    }
    void eachButtonAnswersItsCode()
    {
        QFETCH(QString, kind);
        QFETCH(QString, button);
        QFETCH(int, code);
        auto dialog = makeReminder(kind);
        QCOMPARE(dialog->reminderResult(), 4);
        BcTest::UrlRecorder links;
        bool found = false;
        BcTest::DialogScript dialogs;
        dialogs.window("QZWidgets::ReminderDialog", [&](QWidget* shown) {
            QPushButton* target = buttonNamed(shown, button);
            found = target && target->isVisible();
            if (found)
                QTest::mouseClick(target, Qt::LeftButton);
        });
        QCOMPARE(dialog->exec(), int(QDialog::Accepted));
        QVERIFY2(found, qPrintable("no visible button " + button));
        QCOMPARE(dialog->reminderResult(), code);
        // The dialogs only answer; their callers open pages.
        QVERIFY(links.urls.isEmpty());
    }

    void closingWithoutAButtonIsNoAnswer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("escape");
        for (const char* kind : {"appstore", "mail", "tell", "join"}) {
            QTest::newRow(qPrintable(QString(kind) + " escape")) << kind << true;
            QTest::newRow(qPrintable(QString(kind) + " close")) << kind << false;
        }
    }
    void closingWithoutAButtonIsNoAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(bool, escape);
        auto dialog = makeReminder(kind);
        BcTest::DialogScript dialogs;
        dialogs.window("QZWidgets::ReminderDialog", [escape](QWidget* shown) {
            if (escape)
                QTest::keyClick(shown, Qt::Key_Escape);
            else
                shown->close();
        });
        QCOMPARE(dialog->exec(), int(QDialog::Rejected));
        QCOMPARE(dialog->reminderResult(), 4);
    }

    void neverButtonOnlyWhileRemindersAreWanted_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QStringList>("notWanted");
        // Wide desktop: the row reads never, later, rate, mail.
        QTest::newRow("appstore") << "appstore" << QStringList{"&Don't ask me again", "&Later", "&Rate It Now"}
                                  << QStringList{"&Later", "&Rate It Now"};
        QTest::newRow("mail") << "mail" << QStringList{"&Don't ask me again", "&Later", "&Rate", "&Write email"}
                              << QStringList{"&Later", "&Rate", "&Write email"};
        QTest::newRow("tell") << "tell" << QStringList{"&Don't ask me again", "&Close"} << QStringList{"&Close"};
        QTest::newRow("join") << "join" << QStringList{"&Don't ask me again", "&Close"} << QStringList{"&Close"};
    }
    void neverButtonOnlyWhileRemindersAreWanted()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, wanted);
        QFETCH(QStringList, notWanted);
        App* app = App::instance();
        {
            auto dialog = makeReminder(kind);
            BcTest::showAndWait(dialog.get());
            QCOMPARE(BcTest::textsOf(BcTest::answerButtons(dialog.get())), wanted);
        }
        app->setSettingsValue("AutoReminder", false);
        auto dialog = makeReminder(kind);
        BcTest::showAndWait(dialog.get());
        QCOMPARE(BcTest::textsOf(BcTest::answerButtons(dialog.get())), notWanted);
        // The dialogs read the setting, they never write it.
        QCOMPARE(app->settingsValue("AutoReminder", true).toBool(), false);
    }

    void wideDesktopPutsTheLogoLeftOfTheText()
    {
        RateMailDialog dialog;
        BcTest::showAndWait(&dialog);
        QLabel* logo = logoOf(&dialog);
        QLabel* text = textOf(&dialog);
        QVERIFY(logo && text);
        QCOMPARE(logo->size(), QSize(90, 90));
        QVERIFY(logo->geometry().right() < text->x());
        QVERIFY(text->minimumHeight() >= 90);
        const QList<QPushButton*> buttons = BcTest::answerButtons(&dialog);
        for (QPushButton* button : buttons) {
            QCOMPARE(button->y(), buttons.first()->y());
            QVERIFY(button->isFlat());
            QVERIFY(button->minimumHeight() >= 32);
        }
    }

    void titlesAndTexts()
    {
        RateAppStoreDialog store;
        QCOMPARE(store.objectName(), QString("Dialog"));
        QCOMPARE(store.windowTitle(), QString("Rate \"BassClefora\""));
        QCOMPARE(textOf(&store)->text(),
                 QString("<CENTER><H2>Enjoying \"BassClefora\" ?</H2><H3>Please rate the app on the App Store.<br>"
                         "This will help us improve <br>the app's features in the future.<br></H3></CENTER>"));

        RateMailDialog mail;
        QCOMPARE(mail.windowTitle(), QString("Feedback about \"BassClefora\""));
        QCOMPARE(textOf(&mail)->text(),
                 QString("<CENTER><H3>Please rate it on the app store or send us a quick e-mail<br>and tell us what "
                         "you didn't enjoy. <br>Your feedback will help us improve this app.</H3></CENTER>"));

        TellReminderDialog tell;
        QCOMPARE(tell.windowTitle(), QString("Share"));
        JoinReminderDialog join;
        QCOMPARE(join.windowTitle(), QString("Join Us"));

        QVERIFY(!RateAppStoreDialog::isDisabled());
    }

    // The share frame's buttons are bare pictures, so the share reminder
    // says what they are for beside the logo; the follow frame carries its
    // own invitation and the reminder's text stays away.
    void shareAndFollowRemindersShowLogoFrameAndClose_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("frameButton");
        QTest::addColumn<QString>("message");
        QTest::newRow("tell") << "tell"
                              << "EmailShareButton"
                              << "If you like the app,\nShare it with Your Friends.\nThanks!";
        QTest::newRow("join") << "join"
                              << "YouTubeJoinButton" << QString();
    }
    void shareAndFollowRemindersShowLogoFrameAndClose()
    {
        QFETCH(QString, kind);
        QFETCH(QString, frameButton);
        QFETCH(QString, message);
        App::instance()->setSettingsValue("AutoReminder", false);
        auto dialog = makeReminder(kind);
        BcTest::showAndWait(dialog.get());
        QVERIFY(logoOf(dialog.get())->isVisible());
        QVERIFY(dialog->findChild<QPushButton*>(frameButton)->isVisible());
        QCOMPARE(BcTest::textsOf(BcTest::answerButtons(dialog.get())), QStringList{"&Close"});
        QLabel* text = textOf(dialog.get());
        QCOMPARE(text && text->isVisible(), !message.isEmpty());
        if (!message.isEmpty()) {
            QTextDocument shown;
            shown.setHtml(text->text());
            QCOMPARE(shown.toPlainText(), message);
            // Beside the logo, and whole: its lines fit the room it has.
            QVERIFY(!text->geometry().intersects(logoOf(dialog.get())->geometry()));
            QVERIFY(text->sizeHint().width() <= text->width() && text->sizeHint().height() <= text->height());
        }
        QCOMPARE(dialog->focusWidget(), buttonNamed(dialog.get(), "&Close"));
    }

    void tellReminderPassesOnTheMailRequest()
    {
        TellReminderDialog dialog;
        QSignalSpy requests(&dialog, &TellReminderDialog::tellFriendRequested);
        BcTest::showAndWait(&dialog);
        QTest::mouseClick(dialog.findChild<QPushButton*>("EmailShareButton"), Qt::LeftButton);
        QCOMPARE(requests.count(), 1);
        QCOMPARE(dialog.reminderResult(), 4);
        QVERIFY(dialog.isVisible());
    }

    void focusOnTheDialogMovesToItsAnswer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("passedTo");
        QTest::newRow("appstore") << "appstore"
                                  << "&Rate It Now"
                                  << "&Later";
        QTest::newRow("mail") << "mail"
                              << "&Rate"
                              << "&Write email";
    }
    void focusOnTheDialogMovesToItsAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(QString, first);
        QFETCH(QString, passedTo);
        auto dialog = makeReminder(kind);
        BcTest::showAndWait(dialog.get());
        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QCOMPARE(QApplication::focusWidget(), buttonNamed(dialog.get(), first));
        dialog->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), buttonNamed(dialog.get(), passedTo));
    }

    // Reports the layout on the desktop it is given; started by the test below.
    void probeLayout()
    {
        BC_CHILD_PROBE_ONLY();
        ChildProcess::report("small", App::instance()->isSmallScreen());
        RateMailDialog mail;
        BcTest::showAndWait(&mail);
        const QList<QPushButton*> buttons = BcTest::answerButtons(&mail);
        ChildProcess::report("order", BcTest::textsOf(buttons).join('|'));
        bool column = true;
        for (int i = 1; i < buttons.size(); ++i)
            column = column && buttons[i]->x() == buttons[0]->x() && buttons[i]->y() > buttons[i - 1]->y();
        ChildProcess::report("column", column);
        QLabel* logo = logoOf(&mail);
        QLabel* text = textOf(&mail);
        ChildProcess::report("logoAbove", logo->geometry().bottom() < text->y());
        const int logoCentre = logo->mapTo(&mail, logo->rect().center()).x();
        ChildProcess::report("logoCentred", qAbs(logoCentre - mail.width() / 2) <= 2);
        ChildProcess::report("mailText", text->text().left(12));
        RateAppStoreDialog store;
        ChildProcess::report("storeText", textOf(&store)->text().left(12));
    }

    void smallDesktopStacksTheAnswers_data()
    {
        QTest::addColumn<int>("desktop");
        QTest::addColumn<bool>("small");
        QTest::newRow("narrow") << 0 << true;
        QTest::newRow("low") << 1 << true;
        QTest::newRow("large enough") << 2 << false;
    }
    void smallDesktopStacksTheAnswers()
    {
        if (ChildProcess::isChild())
            QSKIP("parent only");
        QFETCH(int, desktop);
        QFETCH(bool, small);
        if (!m_screens)
            m_screens = std::make_unique<BcTest::VirtualScreens>(QList<QSize>{{479, 900}, {900, 479}, {480, 480}});
        QVERIFY2(m_screens->isRunning(), "Xvfb (package xvfb) did not start");
        const auto child = ChildProcess::run("probeLayout", m_screens->environment(desktop));
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["small"], QVariant(small).toString());
        QCOMPARE(child["order"], small ? QString("&Write email|&Rate|&Later|&Don't ask me again")
                                       : QString("&Don't ask me again|&Later|&Rate|&Write email"));
        QCOMPARE(child["column"], QVariant(small).toString());
        QCOMPARE(child["logoAbove"], QVariant(small).toString());
        if (small)
            QCOMPARE(child["logoCentred"], QString("true"));
        QCOMPARE(child["mailText"], small ? QString("<CENTER><H4>") : QString("<CENTER><H3>"));
        QCOMPARE(child["storeText"], small ? QString("<CENTER><H3>") : QString("<CENTER><H2>"));
    }

    void cleanupTestCase() { m_screens.reset(); }

private:
    std::unique_ptr<BcTest::VirtualScreens> m_screens;
};

BC_APP_TEST_MAIN(TestReminderDialogs)
#include "tst_reminderdialogs.moc"
