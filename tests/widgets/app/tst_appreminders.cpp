/*
 * Tests when the application asks the user to rate, tell a friend or join, and what each answer
 * leaves behind. Two stored settings drive this: "AutoReminderCount", which moves on with the
 * checks, and "AutoReminder", which ends the questions once it is false. Quitting is tested in
 * child processes that share a settings directory, since one process can quit only once; the other
 * tests call the application's slots directly. In both cases a ReminderAnswerer must exist before
 * the question comes up, because the dialogs are modal, and a UrlRecorder collects the links that
 * would be opened. All tests in a process share one application object.
 */
#include "ZDesktop/Os.h"
#include "widgets/social/MakerInfo.h"

#include "ChildProcess.h"
#include "DialogButtons.h"
#include "DialogScript.h"
#include "ServiceTestApp.h"
#include "TestEnvironment.h"
#include "UrlRecorder.h"

#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <limits>

using namespace QZWidgets;

namespace {

// Begins with the service address that init() sets; change both together.
const QString ratingPage = "https://apps.example.test/rate.php?appname=bassclefora";

// Answers every modal dialog shown while it lives, the same way each time,
// and notes what it saw. Scoped, so no answer is left for a later test; a
// message box, which no reminder shows, fails the test.
class ReminderAnswerer
{
public:
    // The callback captures this object, so it has to stay where it was created for as long as
    // dialogs may appear.
    explicit ReminderAnswerer(const QString& answer)
        : m_answer(answer)
    {
        m_script.everyWindow([this](QWidget* dialog) { this->answer(dialog); });
    }

    // Lists class names in the order the dialogs appeared, whereas the two fields below describe
    // only the latest one.
    QStringList dialogs;
    QWidget* parent = nullptr;
    bool parentVisible = false;

private:
    // Notes everything before replying, because the reply may close the dialog. Visibility of the
    // parent in particular has to be read while the dialog is still up.
    void answer(QWidget* dialog)
    {
        // The meta object reports the class name with its namespace; the tests compare the short
        // name.
        dialogs << QString::fromLatin1(dialog->metaObject()->className()).remove("QZWidgets::");
        parent = dialog->parentWidget();
        parentVisible = parent && parent->isVisible();
        if (m_answer == "mail") {
            QMetaObject::invokeMethod(dialog, "slotMail");
        } else if (m_answer == "tellmail") {
            // Sharing by mail is not an answer to the reminder, so Close is clicked afterwards to
            // end the dialog.
            QTest::mouseClick(dialog->findChild<QPushButton*>("EmailShareButton"), Qt::LeftButton);
            clickAnswer(dialog, "&Close");
        } else if (m_answer == "escape" || m_answer.isEmpty()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            // The texts include the "&" that marks the shortcut key, as the buttons carry it.
            const QHash<QString, QString> texts = {
                {"later", "&Later"}, {"never", "&Don't ask me again"}, {"rate", "&Rate It Now"}, {"close", "&Close"}};
            clickAnswer(dialog, texts.value(m_answer));
        }
    }

    // Falls back to Escape when the dialog has no such button, so that the modal loop ends and the
    // test gets to its comparisons.
    static void clickAnswer(QWidget* dialog, const QString& text)
    {
        if (QPushButton* button = BcTest::firstWithText(BcTest::answerButtons(dialog), text))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    }

    // Members are destroyed in reverse order, so the script goes before the answer and the notes
    // its callback uses.
    QString m_answer;
    BcTest::DialogScript m_script;
};

QString storedValue(const QString& key)
{
    const QVariant value = App::instance()->settings()->value("BassClefora/" + key);
    return value.isValid() ? value.toString() : QString("<none>");
}

} // namespace

class TestAppReminders : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        ServiceTestApp* app = testApp();
        // A child must keep the settings that earlier runs left in its home directory. Cleared
        // here, each run would look like the first one and the counter would never get past 2.
        if (!ChildProcess::isChild())
            app->settings()->clear();
        // Later tests change the build kind and the delay on the shared application, so both are
        // put back before each test.
        app->setIndependentBuild(true);
        app->setReminderDelay(4000);
        MakerInfo::setServiceAddress("https://apps.example.test");
        MakerInfo::setAddress(MakerInfo::ContactMail, "support@lumetra.example");
        app->setAppPageUrl("http://www.lumetra.org/bassclefora");
        BcTest::setMailProgram(true);
    }

    // One run of the program from the reminder's point of view: armed as at
    // start, then quit; started by the tests below.
    void quitRun()
    {
        BC_CHILD_PROBE_ONLY();
        ServiceTestApp* app = testApp();
        // Never shown by this function. When a reminder comes up, its parent is nevertheless
        // expected to be visible, so the application has to show the window for the dialog.
        QWidget window;
        window.resize(320, 200);
        app->setMainWidget(&window);
        // init() has run in the child as well and has set the address, so the run without a rating
        // page has to clear it here.
        if (qEnvironmentVariableIsSet("BC_NO_RATING_PAGE"))
            MakerInfo::setServiceAddress(QString());
        // Arming twice must not ask or count twice: the row with two setups expects the same
        // counters, 2, 3, 4, 5, as a single setup gives.
        for (int i = 0; i < qEnvironmentVariableIntValue("BC_SETUPS"); ++i)
            app->setupReminder(2, 1);
        ReminderAnswerer answerer(qEnvironmentVariable("BC_ANSWER"));
        BcTest::UrlRecorder links;
        // Queued, so that quit() is called once the event loop runs; called before exec() it would
        // have no effect. The answerer and the recorder are already in place, as the question
        // comes up while quitting.
        QTimer::singleShot(0, app, &QCoreApplication::quit);
        app->exec();
        ChildProcess::report("dialogs", answerer.dialogs.join(","));
        ChildProcess::report("windowShown", answerer.parentVisible && answerer.parent == &window);
        ChildProcess::report("count", storedValue("AutoReminderCount"));
        ChildProcess::report("auto", storedValue("AutoReminder"));
        ChildProcess::report("links", links.texts().join(" "));
    }

    // The interval is 2 and a missing counter counts as 1. Run 1 finds 1, asks nothing and stores
    // 2; run 2 finds 2, a multiple of the interval, so it asks and stores 3; run 4 finds 4 and
    // asks again. "never" and "rate" store false, after which the counter stands still. "later"
    // and Escape store nothing, so the question returns.
    void quitsAskEverySecondRunUntilAnswered_data()
    {
        QTest::addColumn<int>("setups");
        QTest::addColumn<QStringList>("answers");
        // Per run: dialogs shown, counter and "AutoReminder" afterwards, links opened.
        QTest::addColumn<QStringList>("expected");
        // Without a rating page the counter stays at 2: a due run that cannot ask does not count
        // either, so the question remains due.
        QTest::addColumn<bool>("ratingPage");
        QTest::newRow("later, then never") << 1 << QStringList{"later", "later", "later", "never", "later", "later"}
                                           << QStringList{"|2|<none>|", "RateAppStoreDialog|3|<none>|",
                                                          "|4|<none>|", "RateAppStoreDialog|5|false|",
                                                          "|5|false|",  "|5|false|"}
                                           << true;
        QTest::newRow("rated") << 1 << QStringList{"rate", "rate", "rate", "rate"}
                               << QStringList{"|2|<none>|", "RateAppStoreDialog|3|false|" + ratingPage, "|3|false|",
                                              "|3|false|"}
                               << true;
        QTest::newRow("closed without an answer, armed twice")
            << 2 << QStringList{"escape", "escape", "escape", "escape"}
            << QStringList{"|2|<none>|", "RateAppStoreDialog|3|<none>|", "|4|<none>|", "RateAppStoreDialog|5|<none>|"}
            << true;
        // "Rate It Now" would open nothing: the question is never asked.
        QTest::newRow("no rating page") << 1 << QStringList{"rate", "rate", "rate"}
                                        << QStringList{"|2|<none>|", "|2|<none>|", "|2|<none>|"} << false;
    }
    void quitsAskEverySecondRunUntilAnswered()
    {
        if (ChildProcess::isChild())
            QSKIP("parent only");
        QFETCH(int, setups);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, expected);
        // Hides the file's string of the same name: in this function it is a flag, not the
        // address.
        QFETCH(bool, ratingPage);
        // One directory per data row: its runs build on each other's settings, while other rows
        // start from nothing.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        for (int run = 0; run < answers.size(); ++run) {
            QHash<QString, QString> environment
                = {{"BC_TEST_HOME", home.path()}, {"BC_SETUPS", QString::number(setups)}, {"BC_ANSWER", answers[run]}};
            if (!ratingPage)
                environment.insert("BC_NO_RATING_PAGE", "1");
            const auto child = ChildProcess::run("quitRun", environment);
            QVERIFY2(child.ok(), child.output.constData());
            const QString seen = child["dialogs"] + "|" + child["count"] + "|" + child["auto"] + "|" + child["links"];
            // The message gives the run, counted from 1, which a plain comparison would not. Both
            // texts go in through one arg() call, so a percent sign in a recorded link is not
            // taken for a place marker.
            QVERIFY2(seen == expected[run],
                     qPrintable(QString("run %1: %2, expected %3").arg(run + 1).arg(seen, expected[run])));
            // Without a dialog there was no parent to note, and the child reports false.
            if (!child["dialogs"].isEmpty())
                QCOMPARE(child["windowShown"], QString("true"));
        }
    }

    // A question is due when the counter found is a multiple of the interval: 4 with interval 2,
    // or 6 with interval 3. The counter is then stored one higher, whatever the answer. Kind 1 is
    // the rating dialog, 2 tell-a-friend and 4 joining.
    void reminderCheck_data()
    {
        QTest::addColumn<QVariant>("count");
        QTest::addColumn<QVariant>("autoReminder");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("countAfter");
        QTest::addColumn<QString>("autoAfter");
        QTest::addColumn<QString>("link");
        // An invalid QVariant means the key is not written at all, which differs from storing a
        // default.
        const QVariant none;
        // Only the beginning of the link is compared, so the subject is left open here.
        const QString mail = "mailto:support@lumetra.example?subject=";
        QTest::newRow("first quit") << none << none << 2 << 1 << ""
                                    << ""
                                    << "2"
                                    << "<none>"
                                    << "";
        QTest::newRow("due, later") << QVariant(4) << none << 2 << 1 << "later"
                                    << "RateAppStoreDialog"
                                    << "5"
                                    << "<none>"
                                    << "";
        QTest::newRow("due, never") << QVariant(4) << none << 2 << 1 << "never"
                                    << "RateAppStoreDialog"
                                    << "5"
                                    << "false"
                                    << "";
        QTest::newRow("due, rate") << QVariant(4) << none << 2 << 1 << "rate"
                                   << "RateAppStoreDialog"
                                   << "5"
                                   << "false" << ratingPage;
        // Writing to the maker settles the rating question just as rating does: "AutoReminder"
        // becomes false.
        QTest::newRow("due, mail") << QVariant(4) << none << 2 << 1 << "mail"
                                   << "RateAppStoreDialog"
                                   << "5"
                                   << "false" << mail;
        // Closing the dialog leaves a stored true as it was.
        QTest::newRow("due, closed") << QVariant(4) << QVariant(true) << 2 << 1 << "escape"
                                     << "RateAppStoreDialog"
                                     << "5"
                                     << "true"
                                     << "";
        // 4 would be due, but false wins: no dialog, and the counter is not touched.
        QTest::newRow("finished") << QVariant(4) << QVariant(false) << 2 << 1 << "later"
                                  << ""
                                  << "4"
                                  << "false"
                                  << "";
        // One more than the largest int would overflow, so the counter starts again at 1. Interval
        // 1 makes the question due at this value.
        QTest::newRow("largest counter") << QVariant(std::numeric_limits<int>::max()) << none << 1 << 1 << "later"
                                         << "RateAppStoreDialog"
                                         << "1"
                                         << "<none>"
                                         << "";
        // Text that is no number is treated like a missing counter: taken as 1, stored as 2.
        QTest::newRow("garbage counter") << QVariant("many") << none << 2 << 1 << ""
                                         << ""
                                         << "2"
                                         << "<none>"
                                         << "";
        // Interval 0 must not end in a division by zero. It asks at 7, a value that interval 2
        // would pass over.
        QTest::newRow("interval 0") << QVariant(7) << none << 0 << 1 << "later"
                                    << "RateAppStoreDialog"
                                    << "8"
                                    << "<none>"
                                    << "";
        QTest::newRow("tell, closed") << QVariant(6) << none << 3 << 2 << "close"
                                      << "TellReminderDialog"
                                      << "7"
                                      << "<none>"
                                      << "";
        QTest::newRow("tell, never") << QVariant(6) << none << 3 << 2 << "never"
                                     << "TellReminderDialog"
                                     << "7"
                                     << "false"
                                     << "";
        // A mail to a friend opens a link but leaves "AutoReminder" unset, so this reminder will
        // come again, unlike the rating dialog after its mail.
        QTest::newRow("tell, mail to a friend") << QVariant(3) << none << 3 << 2 << "tellmail"
                                                << "TellReminderDialog"
                                                << "4"
                                                << "<none>"
                                                << "mailto:?subject=Check%20out%20the%20cool%20BassClefora";
        QTest::newRow("join, closed") << QVariant(3) << none << 3 << 4 << "escape"
                                      << "JoinReminderDialog"
                                      << "4"
                                      << "<none>"
                                      << "";
    }
    void reminderCheck()
    {
        QFETCH(QVariant, count);
        QFETCH(QVariant, autoReminder);
        QFETCH(int, interval);
        QFETCH(int, kind);
        QFETCH(QString, answer);
        QFETCH(QString, dialog);
        QFETCH(QString, countAfter);
        QFETCH(QString, autoAfter);
        QFETCH(QString, link);
        ServiceTestApp* app = testApp();
        if (count.isValid())
            app->setSettingsValue("AutoReminderCount", count);
        if (autoReminder.isValid())
            app->setSettingsValue("AutoReminder", autoReminder);
        app->setupReminder(interval, kind);
        QCOMPARE(app->reminderKind(), kind);
        QWidget window; // hidden, as after the last window closed
        app->setMainWidget(&window);
        {
            ReminderAnswerer answerer(answer);
            BcTest::UrlRecorder links;
            // The slot is reached by name and runs within this call, modal dialog and answer
            // included, so the results can be checked right after it. The returned bool only says
            // that the slot was found and called.
            QVERIFY(QMetaObject::invokeMethod(app, "slotCallRateReminderInternal"));
            QCOMPARE(answerer.dialogs.join(","), dialog);
            if (!dialog.isEmpty()) {
                QCOMPARE(answerer.parent, &window);
                QVERIFY(answerer.parentVisible);
            }
            QCOMPARE(links.urls.size(), link.isEmpty() ? 0 : 1);
            // Compared in encoded form, since the expected text contains "%20".
            if (!link.isEmpty())
                QVERIFY2(links.urls.first().toString(QUrl::FullyEncoded).startsWith(link),
                         qPrintable(links.urls.first().toString(QUrl::FullyEncoded)));
        }
        // The window is a local variable, so the application has to let go of it before it is
        // destroyed.
        app->setMainWidget(nullptr);
        QCOMPARE(storedValue("AutoReminderCount"), countAfter);
        QCOMPARE(storedValue("AutoReminder"), autoAfter);
        // The dialog is gone once answered.
        QCOMPARE(window.findChildren<QDialog*>().size(), 0);
    }

    // The kinds are bits that can be combined: 5 is 1 + 4, rate or join. 8 leaves the choice to
    // the build kind: tell-a-friend for the independent build, rating for the store build.
    void kindChoice_data()
    {
        QTest::addColumn<int>("kinds");
        QTest::addColumn<bool>("independent");
        QTest::addColumn<QList<int>>("picked");
        QTest::newRow("rate") << 1 << true << QList<int>{1};
        QTest::newRow("tell") << 2 << true << QList<int>{2};
        QTest::newRow("join") << 4 << true << QList<int>{4};
        QTest::newRow("rate or tell") << 3 << true << QList<int>{1, 2};
        QTest::newRow("rate or join") << 5 << true << QList<int>{1, 4};
        QTest::newRow("tell or join") << 6 << true << QList<int>{2, 4};
        QTest::newRow("any") << 7 << true << QList<int>{1, 2, 4};
        QTest::newRow("by build, independent") << 8 << true << QList<int>{2};
        QTest::newRow("by build, store") << 8 << false << QList<int>{1};
    }
    void kindChoice()
    {
        QFETCH(int, kinds);
        QFETCH(bool, independent);
        QFETCH(QList<int>, picked);
        ServiceTestApp* app = testApp();
        app->setIndependentBuild(independent);
        QSet<int> seen;
        // Each setup picks one kind at random, so many rounds are needed to see them all. With an
        // even pick among three kinds, the chance of missing one is about 3 * (2/3)^300, too small
        // to matter. The set also reveals a kind that should not be picked.
        for (int i = 0; i < 300; ++i) {
            app->setupReminder(10, kinds);
            seen.insert(app->reminderKind());
        }
        QCOMPARE(seen, QSet<int>(picked.begin(), picked.end()));
        QCOMPARE(app->reminderInterval(), 10);
    }

    void scheduledRemindersWaitTheDelay()
    {
        ServiceTestApp* app = testApp();
        // With interval 1 the missing counter, taken as 1, is already due, so the first check
        // asks.
        app->setReminderInterval(1);
        QCOMPARE(app->reminderDelay(), 4000);
        QVERIFY(QMetaObject::invokeMethod(app, "slotCallTellReminder"));
        auto* timer = app->findChild<QTimer*>("ReminderTimer");
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 4000);
        QCOMPARE(app->reminderKind(), 2);
        // A second request while the first waits: one question, the latest kind.
        QVERIFY(QMetaObject::invokeMethod(app, "slotCallJoinReminder"));
        QCOMPARE(app->reminderKind(), 4);
        QCOMPARE(app->findChildren<QTimer*>("ReminderTimer").size(), 1);

        ReminderAnswerer answerer("escape");
        // Restarts the waiting timer without a delay, which spares the test four seconds. The
        // answerer has to exist by now, since the dialog opens from the event loop that the next
        // line runs.
        timer->start(0);
        QTRY_COMPARE(storedValue("AutoReminderCount"), QString("2"));
        QCOMPARE(answerer.dialogs, QStringList{"JoinReminderDialog"});
        QVERIFY(!timer->isActive());

        app->setReminderDelay(1500);
        QVERIFY(QMetaObject::invokeMethod(app, "slotCallRateReminder"));
        // The same timer object is used again and takes the new delay, not the 0 set above.
        QCOMPARE(timer->interval(), 1500);
        QCOMPARE(app->reminderKind(), 1);
        // The application outlives this test; a timer left running could open a modal dialog in a
        // later one, with nobody to answer it.
        timer->stop();
    }

    void immediateRatingAsksWhateverTheCounter_data()
    {
        QTest::addColumn<QVariant>("autoReminder");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("autoAfter");
        QTest::addColumn<int>("links");
        QTest::newRow("never") << QVariant() << "never"
                               << "false" << 0;
        // An earlier "never" only silences the automatic reminders; a direct request still asks
        // and opens the page.
        QTest::newRow("rate, after saying never") << QVariant(false) << "rate"
                                                  << "false" << 1;
        QTest::newRow("later") << QVariant(true) << "later"
                               << "true" << 0;
    }
    void immediateRatingAsksWhateverTheCounter()
    {
        QFETCH(QVariant, autoReminder);
        QFETCH(QString, answer);
        QFETCH(QString, autoAfter);
        QFETCH(int, links);
        ServiceTestApp* app = testApp();
        // Everything here speaks against a rating question: the kind is joining, and the counter 3
        // is not a multiple of 2. The rating dialog must appear anyway and leave the counter at 3.
        app->setupReminder(2, 4);
        app->setSettingsValue("AutoReminderCount", 3);
        if (autoReminder.isValid())
            app->setSettingsValue("AutoReminder", autoReminder);
        ReminderAnswerer answerer(answer);
        BcTest::UrlRecorder opened;
        QVERIFY(QMetaObject::invokeMethod(app, "slotImmediatelyRate"));
        QCOMPARE(answerer.dialogs, QStringList{"RateAppStoreDialog"});
        QCOMPARE(storedValue("AutoReminder"), autoAfter);
        QCOMPARE(storedValue("AutoReminderCount"), QString("3"));
        QCOMPARE(opened.urls.size(), links);
    }

    void platformRatingReminderUsesTheApplication()
    {
        ServiceTestApp* app = testApp();
        // The application has to be registered as the review host, or the calls below would not
        // reach its dialog.
        QVERIFY(Os::reviewHost());
        QWidget window;
        window.show();
        app->setMainWidget(&window);
        {
            ReminderAnswerer answerer("never");
            Os::requestReview(true);
            QCOMPARE(answerer.dialogs, QStringList{"RateAppStoreDialog"});
            QCOMPARE(answerer.parent, &window);
        }
        QCOMPARE(storedValue("AutoReminder"), QString("false"));
        // Requests through the platform have a counter of their own, separate from
        // "AutoReminderCount".
        QCOMPARE(storedValue("RequestedReviewsCount"), QString("1"));

        // Set back to true, so that the false checked at the end can only come from the "rate"
        // answer.
        app->setSettingsValue("AutoReminder", true);
        {
            ReminderAnswerer answerer("rate");
            BcTest::UrlRecorder links;
            Os::showRateDialog();
            QCOMPARE(links.texts(), QStringList{ratingPage});
        }
        QCOMPARE(storedValue("AutoReminder"), QString("false"));
        app->setMainWidget(nullptr);
    }
};

// The moc code below needs the complete class, so it stays at the end.
BC_SERVICE_APP_TEST_MAIN(TestAppReminders)
#include "tst_appreminders.moc"
