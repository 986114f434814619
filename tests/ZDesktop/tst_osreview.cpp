/*
 * Checks when the rating reminder opens its dialog and what it leaves in the settings. A program
 * run is played by a child process: occasion() starts probeOccasion() there, with environment
 * variables choosing the interval, the forcing and the dialog's answer. The parent writes a
 * starting state with store() or storeState(), runs the child, compares the dialog and rating
 * counts it reports, then reads the settings file back through stored(). Tests of the plain
 * queries need no child; they install a FileReviewHost in the parent and take it out again before
 * it is destroyed.
 */
#include "ZDesktop/Os.h"
#include "ZDesktop/ReviewHost.h"

#include "ChildProcess.h"
#include "TestEnvironment.h"

#include <QDate>
#include <QFile>
#include <QSettings>
#include <QTest>

#include <limits>

using Environment = QHash<QString, QString>;
// The alias keeps the comma of QHash<QString, QString> out of the macro call, where it would
// separate two arguments.
Q_DECLARE_METATYPE(Environment)

namespace {

// Parent and child must name the same file, which is why occasion() hands the parent's sandbox
// home down in BC_TEST_HOME.
QString storePath()
{
    return BcTest::sandboxHome() + "/review.ini";
}

// The shell's side of the reminder: a settings file shared by this test and
// its child processes, and a rating dialog whose answer the test chooses.
class FileReviewHost : public ReviewHost
{
public:
    FileReviewHost()
        : m_store(storePath(), QSettings::IniFormat)
    {
    }

    QVariant settingsValue(const QString& key, const QVariant& defaultValue) const override
    {
        return m_store.value(key, defaultValue);
    }
    void setSettingsValue(const QString& key, const QVariant& value) override
    {
        m_store.setValue(key, value);
        // Writes the value out at once instead of waiting for the event loop or the destructor, so
        // that another process opening the file finds it.
        m_store.sync();
    }
    // Only the presence of the variable counts: BC_RATE_DISABLED=0 disables the dialog as well.
    bool isRateDialogDisabled() const override { return qEnvironmentVariableIsSet("BC_RATE_DISABLED"); }
    int runRateDialog() override
    {
        ++dialogs;
        // Without BC_RATE_RESULT the answer is 2, the "later" row of answersOfTheDialog_data(). It
        // stores no AutoReminder, so it does not silence later occasions. A value that is no
        // number would read as 0, the "rate" answer.
        return qEnvironmentVariableIsSet("BC_RATE_RESULT") ? qEnvironmentVariableIntValue("BC_RATE_RESULT") : 2;
    }
    void rateApp() override { ++rated; }

    int dialogs = 0;
    int rated = 0;

private:
    QSettings m_store;
};

QString today()
{
    return QDate::currentDate().toString("yyyy-MM-dd");
}

// A negative argument gives a day in the future: daysAgo(-10) is ten days from now.
QString daysAgo(int days)
{
    return QDate::currentDate().addDays(-days).toString("yyyy-MM-dd");
}

// The fields stay QVariant so that a key never written, which is invalid, can be told from a
// stored 0 or false.
struct Stored
{
    QVariant count, calls, date, autoReminder;
};

Stored stored()
{
    // Opens the file anew for each call, since a child may have written to it after the last look.
    QSettings store(storePath(), QSettings::IniFormat);
    return {store.value("RequestedReviewsCount"), store.value("RequestedReviewsCalls"),
            store.value("RequestedReviewsLastDate"), store.value("AutoReminder")};
}

void store(const QString& key, const QVariant& value)
{
    // The local object writes its change when it is destroyed at the end of the call, so the file
    // is up to date before a child starts.
    QSettings settings(storePath(), QSettings::IniFormat);
    settings.setValue(key, value);
}

void storeState(int count, int calls, const QString& date)
{
    store("RequestedReviewsCount", count);
    store("RequestedReviewsCalls", calls);
    store("RequestedReviewsLastDate", date);
}

} // namespace

class TestOsReview : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test row, so rows cannot influence one another through the file. The child
    // runs this same class and must skip the removal, or it would wipe the state its parent has
    // just stored for it.
    void init()
    {
        if (!ChildProcess::isChild())
            QFile::remove(storePath());
    }

    // One occasion of a program run; started by the tests below.
    void probeOccasion()
    {
        BC_CHILD_PROBE_ONLY();
        FileReviewHost host;
        Os::setReviewHost(&host);
        if (qEnvironmentVariableIsSet("BC_REVIEW_INTERVAL"))
            Os::setReviewInterval(qEnvironmentVariableIntValue("BC_REVIEW_INTERVAL"));
        const bool force = qEnvironmentVariableIsSet("BC_REVIEW_FORCE");
        Os::requestReview(force);
        // The second request is forced and would open a dialog if it stood alone. The row
        // expecting a single dialog thus shows that only the first request of a process counts,
        // which is also why an occasion needs a process of its own.
        if (qEnvironmentVariableIsSet("BC_REVIEW_TWICE"))
            Os::requestReview(true);
        ChildProcess::report("dialogs", host.dialogs);
        ChildProcess::report("rated", host.rated);
        // The host lives in this function's frame, so Os has to let go of it before the frame
        // ends.
        Os::setReviewHost(nullptr);
    }

    void occasionsAcrossRunsAndPeriods()
    {
        struct Step
        {
            int dialogs, count, calls;
        };
        // Fresh settings, then each later program run: the dialog comes at the
        // first occasion and then every second one, three times a period.
        const Step steps[] = {{1, 1, 1}, {0, 1, 2}, {1, 2, 3}, {0, 2, 4}, {1, 3, 5}, {0, 3, 5}, {0, 3, 5}};
        // The decision uses the calls stored before this run. The third run finds 2 calls, 2 % 2
        // is 0, so the dialog comes, the count rises to 2 and the calls to 3. From the sixth run
        // on the count is already 3, and neither number moves.
        for (const Step& step : steps) {
            QCOMPARE(occasion()["dialogs"], QString::number(step.dialogs));
            QCOMPARE(stored().count.toInt(), step.count);
            QCOMPARE(stored().calls.toInt(), step.calls);
            QCOMPARE(stored().date.toString(), today());
        }

        // Day 366 still lies inside the period.
        store("RequestedReviewsLastDate", daysAgo(366));
        QCOMPARE(occasion()["dialogs"], QString("0"));
        QCOMPARE(stored().count.toInt(), 3);

        // Past it a new period starts with a dialog.
        store("RequestedReviewsLastDate", daysAgo(367));
        QCOMPARE(occasion()["dialogs"], QString("1"));
        // Count and calls are first set back to 0. The request then finds 0 calls, which makes a
        // dialog due, and both end at 1.
        QCOMPARE(stored().count.toInt(), 1);
        QCOMPARE(stored().calls.toInt(), 1);
        QCOMPARE(stored().date.toString(), today());
    }

    // A dialog is due when the stored calls divide evenly by the interval: at interval 3, 3 calls
    // show it and 4 do not (4 % 3 is 1). Calls go up by one either way, while the count goes up
    // only when a dialog was due or forced.
    void whenTheDialogComes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("calls");
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<int>("storedCalls");
        QTest::addColumn<int>("storedCount");
        const Environment none;
        QTest::newRow("odd occasion is only counted") << 1 << 1 << none << 0 << 2 << 1;
        QTest::newRow("forced") << 1 << 1 << Environment{{"BC_REVIEW_FORCE", "1"}} << 1 << 2 << 2;
        QTest::newRow("interval 1") << 1 << 1 << Environment{{"BC_REVIEW_INTERVAL", "1"}} << 1 << 2 << 2;
        QTest::newRow("interval 3 at 3") << 1 << 3 << Environment{{"BC_REVIEW_INTERVAL", "3"}} << 1 << 4 << 2;
        QTest::newRow("interval 3 at 4") << 1 << 4 << Environment{{"BC_REVIEW_INTERVAL", "3"}} << 0 << 5 << 1;
        QTest::newRow("interval 0 counts as 1") << 1 << 1 << Environment{{"BC_REVIEW_INTERVAL", "0"}} << 1 << 2 << 2;
        QTest::newRow("negative interval counts as 1")
            << 1 << 1 << Environment{{"BC_REVIEW_INTERVAL", "-4"}} << 1 << 2 << 2;
        QTest::newRow("only the first request of a run")
            << 0 << 0 << Environment{{"BC_REVIEW_TWICE", "1"}} << 1 << 1 << 1;
        // Neither -5 nor the largest int divides by 2, so no dialog comes and the count stays at
        // 1. The calls start over at 1, since adding one to the largest int would overflow.
        QTest::newRow("negative calls restart at 1") << 1 << -5 << none << 0 << 1 << 1;
        QTest::newRow("largest calls restart at 1") << 1 << std::numeric_limits<int>::max() << none << 0 << 1 << 1;
        // With 0 calls a dialog is due. The host's refusal keeps it closed, yet it uses up one of
        // the three for the period.
        QTest::newRow("disabled dialog still counts")
            << 0 << 0 << Environment{{"BC_RATE_DISABLED", "1"}} << 0 << 1 << 1;
    }
    void whenTheDialogComes()
    {
        QFETCH(int, count);
        QFETCH(int, calls);
        QFETCH(Environment, environment);
        QFETCH(int, dialogs);
        QFETCH(int, storedCalls);
        QFETCH(int, storedCount);
        // Dated today, so the state lies inside the current period and is not reset before the
        // decision.
        storeState(count, calls, today());
        QCOMPARE(occasion(environment)["dialogs"], QString::number(dialogs));
        QCOMPARE(stored().calls.toInt(), storedCalls);
        QCOMPARE(stored().count.toInt(), storedCount);
    }

    // An invalid QVariant means that the AutoReminder key must be absent afterwards. Only answers
    // 0 and 3 write it, both times as false.
    void answersOfTheDialog_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rated");
        QTest::addColumn<QVariant>("autoReminder");
        QTest::newRow("rate") << 0 << 1 << QVariant(false);
        QTest::newRow("mail") << 1 << 0 << QVariant();
        QTest::newRow("later") << 2 << 0 << QVariant();
        QTest::newRow("never") << 3 << 0 << QVariant(false);
        QTest::newRow("no answer") << 4 << 0 << QVariant();
    }
    void answersOfTheDialog()
    {
        QFETCH(int, answer);
        QFETCH(int, rated);
        QFETCH(QVariant, autoReminder);
        const ChildProcess::Result result = occasion({{"BC_RATE_RESULT", QString::number(answer)}});
        QCOMPARE(result["dialogs"], QString("1"));
        QCOMPARE(result["rated"], QString::number(rated));
        // Validity is compared first because toBool() also gives false for an absent key and would
        // hide the difference.
        QCOMPARE(stored().autoReminder.isValid(), autoReminder.isValid());
        if (autoReminder.isValid())
            QCOMPARE(stored().autoReminder.toBool(), autoReminder.toBool());
        QCOMPARE(stored().count.toInt(), 1);

        // Once the user rated or refused, later occasions show nothing but still count.
        if (!autoReminder.isValid())
            return;
        // With 2 calls and a count of 1 a dialog would be due, so only the stored AutoReminder can
        // hold it back.
        storeState(1, 2, today());
        QCOMPARE(occasion()["dialogs"], QString("0"));
        QCOMPARE(stored().count.toInt(), 2);
    }

    // Remaining is 3 minus the count and stops at 0, so five shown leave 0 and not -2. At 366 days
    // nothing remains even with two shown; at 367 the count falls to 0 and three remain again.
    void limitAndRemainingReviews_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<int>("countAfter");
        QTest::newRow("fresh") << 0 << 0 << false << 3 << 0;
        QTest::newRow("two shown, day 365") << 2 << 365 << false << 1 << 2;
        QTest::newRow("three shown") << 3 << 0 << true << 0 << 3;
        QTest::newRow("two shown, day 366") << 2 << 366 << true << 0 << 2;
        QTest::newRow("three shown, day 366") << 3 << 366 << true << 0 << 3;
        QTest::newRow("three shown, day 367: new period") << 3 << 367 << false << 3 << 0;
        QTest::newRow("date in the future") << 1 << -10 << false << 2 << 1;
        QTest::newRow("more than three, future date") << 5 << -3 << true << 0 << 5;
    }
    void limitAndRemainingReviews()
    {
        QFETCH(int, count);
        QFETCH(int, age);
        QFETCH(bool, reached);
        QFETCH(int, remaining);
        QFETCH(int, countAfter);
        FileReviewHost host;
        Os::setReviewHost(&host);
        // The 7 calls are there to be seen vanishing when a period restarts.
        storeState(count, 7, daysAgo(age));
        QCOMPARE(Os::isReviewLimitReached(), reached);
        QCOMPARE(Os::remainingReviews(), remaining);
        QCOMPARE(Os::reviewCount(), countAfter);
        // Only the row of 367 days gets here. No review was requested, so the queries alone have
        // restarted the period and stored today's date.
        if (countAfter == 0 && count != 0) {
            QCOMPARE(Os::reviewCalls(), 0);
            QCOMPARE(Os::lastReviewDate(), QDate::currentDate());
        }
        Os::setReviewHost(nullptr);
    }

    void lastReviewDate_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("never written") << QVariant() << QDate::currentDate();
        QTest::newRow("empty") << QVariant("") << QDate::currentDate();
        QTest::newRow("a day") << QVariant("2020-02-29") << QDate(2020, 2, 29);
        QTest::newRow("garbage") << QVariant("29.02.2020") << QDate();
    }
    void lastReviewDate()
    {
        QFETCH(QVariant, text);
        QFETCH(QDate, date);
        FileReviewHost host;
        Os::setReviewHost(&host);
        // The "never written" row must leave the key out altogether, which differs from storing an
        // empty text.
        if (text.isValid())
            store("RequestedReviewsLastDate", text);
        QCOMPARE(Os::lastReviewDate(), date);
        // An unreadable date counts as no distance: the period goes on.
        store("RequestedReviewsCount", 1);
        // The row of 2020 passes for another reason: its period is long over, so the count just
        // stored goes back to 0.
        QVERIFY(!Os::isReviewLimitReached());
        Os::setReviewHost(nullptr);
    }

    void withoutHostNothingHappens()
    {
        Os::setReviewHost(nullptr);
        Os::requestReview(true);
        Os::showRateDialog();
        // Even a forced request leaves the count at 0, and the settings file must not come into
        // being.
        QCOMPARE(Os::reviewCount(), 0);
        QVERIFY(!QFile::exists(storePath()));
    }

private:
    // BC_TEST_HOME goes in last and so replaces a value given by the caller. When the child fails,
    // its output is only printed; the verdict is left to the comparisons in the calling test.
    ChildProcess::Result occasion(const QHash<QString, QString>& environment = {})
    {
        QHash<QString, QString> changes = environment;
        changes.insert("BC_TEST_HOME", BcTest::sandboxHome());
        const ChildProcess::Result result = ChildProcess::run("probeOccasion", changes);
        if (!result.ok())
            qWarning("%s", result.output.constData());
        return result;
    }
};

BC_TEST_CORE_MAIN(TestOsReview)
#include "tst_osreview.moc"
