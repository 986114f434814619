/*
 * Runs the rate, tell and join questions against a real settings store and answers their modal
 * dialogs by script. A check row seeds the stored counter and switch, lets an Answerer react while
 * check() runs, then compares the store and the emitted signals. All tests share one store:
 * initTestCase hands it to the context, init empties it before each test and data row, and
 * cleanupTestCase takes it out again. An Answerer has to exist before the call that opens a
 * dialog, because the dialog is answered inside that call.
 */
#include "QZContext/AppContext.h"
#include "widgets/app/AppReminders.h"

#include "DialogButtons.h"
#include "DialogScript.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <limits>
#include <memory>

using QZWidgets::AppReminders;

namespace {

// Answers every modal window shown while it lives, the same way each time,
// and notes which dialogs came and over what.
class Answerer
{
public:
    // The callback captures this and writes the public fields, so the object has to stay where it
    // was built.
    explicit Answerer(const QString& answer)
    {
        m_script.everyWindow([this, answer](QWidget* dialog) {
            // The class name comes with its namespace, so "QZWidgets::RateAppStoreDialog" is noted
            // as "RateAppStoreDialog", the form the rows use.
            dialogs << QString::fromLatin1(dialog->metaObject()->className()).remove("QZWidgets::");
            parent = dialog->parentWidget();
            // Read while the dialog is open. The window of check() starts hidden, so true means
            // the reminder showed it first.
            parentVisible = parent && parent->isVisible();
            if (answer == "tellmail") {
                // As its mail button does, which shows only with a link to tell.
                QVERIFY(QMetaObject::invokeMethod(dialog, "tellFriendRequested"));
                // Escape rejects a QDialog, so the modal call can return to the test.
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else if (answer == "mail") {
                // Called by name through the meta-object, so the dialog's class need not be known
                // here.
                QMetaObject::invokeMethod(dialog, "slotMail");
            } else {
                // The ampersands are part of the button texts and have to match them. An answer
                // not listed here looks up an empty text.
                const QHash<QString, QString> texts
                    = {{"later", "&Later"}, {"never", "&Don't ask me again"}, {"rate", "&Rate It Now"}};
                click(dialog, texts.value(answer));
            }
        });
    }

    QStringList dialogs;
    QPointer<QWidget> parent;
    bool parentVisible = false;

private:
    static void click(QWidget* dialog, const QString& text)
    {
        // Without a matching button the dialog is still closed, so the test goes on to its
        // comparisons.
        if (QPushButton* button = BcTest::firstWithText(BcTest::answerButtons(dialog), text))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    }

    // Declared last and so destroyed first, while the fields its callback writes still exist.
    BcTest::DialogScript m_script;
};

QString stored(const QString& key)
{
    // An invalid variant means the key is missing. The marker keeps that apart from a stored empty
    // string, and a stored false reads as "false".
    const QVariant value = QZContext::AppContext::value(key);
    return value.isValid() ? value.toString() : QString("<none>");
}

} // namespace

// The reminders without an application object of the shell's: the settings
// store is the context's, the main widget a function, and what the user
// asks for comes out as signals.
class TestAppRemindersPart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The default QSettings constructor takes its location from these two names, so they are
        // set before it runs.
        QCoreApplication::setOrganizationName("Lumetra");
        QCoreApplication::setApplicationName("BassClefora");
        m_store = std::make_unique<QSettings>();
        // The context gets a plain pointer; m_store keeps the ownership.
        QZContext::AppContext::setSettings(m_store.get());
    }
    void init() { m_store->clear(); }
    void cleanupTestCase()
    {
        // Taken out of the context before the store is deleted, so no dangling pointer stays
        // behind.
        QZContext::AppContext::setSettings(nullptr);
        m_store.reset();
    }

    void kindChoice_data()
    {
        // The kinds add up as bits: 1 rate, 2 tell, 4 join, so 5 allows rate or join. The value 8
        // leaves the choice to the build: rate for a store build, tell otherwise.
        QTest::addColumn<int>("kinds");
        QTest::addColumn<bool>("storeBuild");
        QTest::addColumn<QList<int>>("picked");
        QTest::newRow("rate") << 1 << false << QList<int>{1};
        QTest::newRow("join") << 4 << true << QList<int>{4};
        QTest::newRow("rate or tell") << 3 << false << QList<int>{1, 2};
        QTest::newRow("rate or join") << 5 << false << QList<int>{1, 4};
        QTest::newRow("tell or join") << 6 << false << QList<int>{2, 4};
        QTest::newRow("any") << 7 << false << QList<int>{1, 2, 4};
        QTest::newRow("by build, independent") << 8 << false << QList<int>{2};
        QTest::newRow("by build, store") << 8 << true << QList<int>{1};
    }
    void kindChoice()
    {
        QFETCH(int, kinds);
        QFETCH(bool, storeBuild);
        QFETCH(QList<int>, picked);
        AppReminders reminders(nullptr);
        QSet<int> seen;
        // The pick may differ from call to call, so one call proves little. With an even pick
        // among three kinds, 300 rounds miss a given one with a chance of (2/3)^300, about 1e-53.
        for (int i = 0; i < 300; ++i) {
            reminders.setup(3, kinds, storeBuild);
            seen.insert(reminders.kind());
        }
        // Comparing sets fails both for a kind that should not come and for one that never came.
        QCOMPARE(seen, QSet<int>(picked.begin(), picked.end()));
        QCOMPARE(reminders.interval(), 3);
    }

    // One check: counted every time, asked when due, and done for good once
    // the user rated, mailed or said never.
    void check_data()
    {
        // The two stored values are variants so that a row can leave a key out: an invalid one is
        // not written.
        QTest::addColumn<QVariant>("count");
        QTest::addColumn<QVariant>("autoReminder");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("countAfter");
        QTest::addColumn<QString>("autoAfter");
        QTest::addColumn<QString>("asked"); // the signal the answer gave
        const QVariant none;
        // A missing counter behaves as 1: not due at interval 2, and saved as 2.
        QTest::newRow("first quit") << none << none << 2 << 1 << ""
                                    << ""
                                    << "2"
                                    << "<none>"
                                    << "";
        // Later leaves the switch unset, so the questions go on; only the counter moves, from 4 to
        // 5.
        QTest::newRow("due, later") << QVariant(4) << none << 2 << 1 << "later"
                                    << "RateAppStoreDialog"
                                    << "5"
                                    << "<none>"
                                    << "";
        QTest::newRow("due, rate") << QVariant(4) << none << 2 << 1 << "rate"
                                   << "RateAppStoreDialog"
                                   << "5"
                                   << "false"
                                   << "rate";
        QTest::newRow("due, mail") << QVariant(4) << none << 2 << 1 << "mail"
                                   << "RateAppStoreDialog"
                                   << "5"
                                   << "false"
                                   << "contact";
        QTest::newRow("due, never") << QVariant(6) << none << 3 << 4 << "never"
                                    << "JoinReminderDialog"
                                    << "7"
                                    << "false"
                                    << "";
        // A switch stored as false ends the check before counting: 4 stays 4 and no dialog comes.
        QTest::newRow("finished") << QVariant(4) << QVariant(false) << 2 << 1 << "later"
                                  << ""
                                  << "4"
                                  << "false"
                                  << "";
        // Adding 1 to the largest int would overflow, so the counter starts again at 1. The
        // question is still asked.
        QTest::newRow("largest counter") << QVariant(std::numeric_limits<int>::max()) << none << 1 << 1 << "later"
                                         << "RateAppStoreDialog"
                                         << "1"
                                         << "<none>"
                                         << "";
        // "many" is no number and is treated like a missing counter, hence 2.
        QTest::newRow("garbage counter") << QVariant("many") << none << 2 << 1 << ""
                                         << ""
                                         << "2"
                                         << "<none>"
                                         << "";
        // An interval of 0 cannot serve as a divisor; here the question comes at counter 7 all the
        // same.
        QTest::newRow("interval 0") << QVariant(7) << none << 0 << 2 << "later"
                                    << "TellReminderDialog"
                                    << "8"
                                    << "<none>"
                                    << "";
        // Unlike rating or mailing, telling a friend does not end the reminders: the switch stays
        // unset.
        QTest::newRow("tell, mail to a friend") << QVariant(3) << none << 3 << 2 << "tellmail"
                                                << "TellReminderDialog"
                                                << "4"
                                                << "<none>"
                                                << "tell";
    }
    void check()
    {
        QFETCH(QVariant, count);
        QFETCH(QVariant, autoReminder);
        QFETCH(int, interval);
        QFETCH(int, kind);
        QFETCH(QString, answer);
        QFETCH(QString, dialog);
        QFETCH(QString, countAfter);
        QFETCH(QString, autoAfter);
        QFETCH(QString, asked);
        if (count.isValid())
            QZContext::AppContext::setValue("AutoReminderCount", count);
        if (autoReminder.isValid())
            QZContext::AppContext::setValue("AutoReminder", autoReminder);
        QWidget window; // hidden, as after the last window closed
        // The window is declared before the reminders and so outlives the function that refers to
        // it.
        AppReminders reminders([&window] { return &window; });
        reminders.setup(interval, kind, false);
        // The spies are connected before check(), because the signals come while it runs.
        QSignalSpy rate(&reminders, &AppReminders::rateRequested);
        QSignalSpy contact(&reminders, &AppReminders::contactRequested);
        QSignalSpy tell(&reminders, &AppReminders::tellFriendRequested);
        {
            Answerer answerer(answer);
            reminders.check();
            // No dialog joins to an empty string, which is what the rows without a question
            // expect. A second dialog would add a comma and a name and fail.
            QCOMPARE(answerer.dialogs.join(","), dialog);
            if (!dialog.isEmpty()) {
                QCOMPARE(answerer.parent.data(), &window);
                QVERIFY2(answerer.parentVisible, "the question needs a window behind it");
            }
        }
        QCOMPARE(stored("AutoReminderCount"), countAfter);
        QCOMPARE(stored("AutoReminder"), autoAfter);
        // All three spies are compared in each row, so a wrong or repeated signal fails as well as
        // a missing one.
        QCOMPARE(rate.count(), asked == "rate" ? 1 : 0);
        QCOMPARE(contact.count(), asked == "contact" ? 1 : 0);
        QCOMPARE(tell.count(), asked == "tell" ? 1 : 0);
        // The dialog was a child of the window, so one left over would show up here.
        QCOMPARE(window.findChildren<QDialog*>().size(), 0);
    }

    void withoutAMainWidgetTheQuestionStandsAlone()
    {
        AppReminders reminders(nullptr);
        reminders.setup(1, 1, false);
        Answerer answerer("later");
        reminders.check();
        QCOMPARE(answerer.dialogs, QStringList{"RateAppStoreDialog"});
        QVERIFY(!answerer.parent);
        // The missing counter behaves as 1, which is due at interval 1, and is saved as 2.
        QCOMPARE(stored("AutoReminderCount"), QString("2"));
    }

    // A scheduled question waits the delay on one timer; a second request
    // while it waits asks once, the latest kind.
    void scheduledQuestionsShareOneTimer()
    {
        AppReminders reminders(nullptr);
        reminders.setInterval(1);
        reminders.setDelay(1500);
        reminders.schedule(AppReminders::TellKind);
        // The timer is found by its object name among the children, as the test has no other
        // access to it.
        auto* timer = reminders.findChild<QTimer*>("ReminderTimer");
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 1500);
        // The second request replaces the kind but reuses the waiting timer, so Join is asked and
        // Tell is dropped.
        reminders.schedule(AppReminders::JoinKind);
        QCOMPARE(reminders.kind(), int(AppReminders::JoinKind));
        QCOMPARE(reminders.findChildren<QTimer*>().size(), 1);

        Answerer answerer("later");
        // Restarted with 0 ms to spare the test the delay of 1500 ms; the timer stays single-shot.
        timer->start(0);
        // Waiting runs the event loop, which lets the timer fire and the dialog be answered.
        QTRY_COMPARE(stored("AutoReminderCount"), QString("2"));
        QCOMPARE(answerer.dialogs, QStringList{"JoinReminderDialog"});
    }

    void askingToRateNowLeavesTheCounter()
    {
        // Both values and the kind below speak against a rate question: reminders are switched off
        // and Join is set. askToRate() asks regardless and leaves the stored values as they were.
        QZContext::AppContext::setValue("AutoReminderCount", 3);
        QZContext::AppContext::setValue("AutoReminder", false);
        AppReminders reminders(nullptr);
        reminders.setup(2, AppReminders::JoinKind, false);
        QSignalSpy rate(&reminders, &AppReminders::rateRequested);
        Answerer answerer("rate");
        reminders.askToRate();
        QCOMPARE(answerer.dialogs, QStringList{"RateAppStoreDialog"});
        QCOMPARE(rate.count(), 1);
        QCOMPARE(stored("AutoReminderCount"), QString("3"));
        QCOMPARE(stored("AutoReminder"), QString("false"));
    }

private:
    // Owned here from initTestCase to cleanupTestCase, while the context only points to it.
    std::unique_ptr<QSettings> m_store;
};

// The moc output is included below because the Q_OBJECT class is defined in a source file.
BC_TEST_MAIN(TestAppRemindersPart)
#include "tst_appreminderspart.moc"
