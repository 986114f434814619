/*
 * Plays the notes trainer as a user would: a test queues notes in the TrainerProbe, clicks Start,
 * presses keys, then compares labels, bar text, report rows and the probe's log. During a run the
 * trainer asks for a note at the start and again after an answer, so one answered note logs need,
 * started, need. A fresh trainer and probe are built before a test and deleted after it, so counts
 * do not carry over. Report contents come from openReport, which reads the dialog while it is open
 * and returns a copy.
 */
#include "QZMusic/trainer/NotesLernReportDialog.h"
#include "QZMusic/trainer/NotesLernStatistic.h"

#include "AppTestMain.h"
#include "DialogButtons.h"
#include "DialogScript.h"
#include "EventOrder.h"
#include "TrainerProbe.h"

#include <QDialog>
#include <QLoggingCategory>

#include <memory>

using BcTest::TrainerProbe;
using QZMusic::NotesTrainerWidget;

namespace {

using Note = QPair<QString, int>;

// Builds the expected cells of one report row in the order key, right, wrong. The colours differ
// from the #006400 and #B40000 of the panel's labels, so the two kinds of text cannot be compared
// with each other.
QStringList row(const QString& key, int right, int wrong)
{
    return {key, QString("<FONT COLOR='#33FF33'>%1</FONT>").arg(right),
            QString("<FONT COLOR='#FF6A6A'>%1</FONT>").arg(wrong)};
}

// A copy of what the report dialog showed, so tests can compare it after the dialog has closed.
struct Report
{
    QList<QStringList> rows;
    bool emptyNotice = false;
    int minimumWidth = 0;
    QString okText;
};

// Opens the report with the user's click and closes it with its Ok button.
Report openReport(TrainerProbe& probe)
{
    // Declared before dialogs, so it outlives the handler that captures it by reference.
    Report report;
    BcTest::DialogScript dialogs;
    // The handler has to be in place before the click further down, because report is returned
    // straight after that click.
    dialogs.window("QZMusic::NotesLernReportDialog", [&report](QWidget* dialog) {
        report.rows = BcTest::reportRows(dialog);
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text() == "<CENTER><H3>No report data is available</H3></CENTER>")
                report.emptyNotice = true;
        report.minimumWidth = dialog->minimumWidth();
        QPushButton* ok = dialog->findChild<QPushButton*>("PushButton");
        // A missing button leaves okText empty, so tests that compare the text fail, while close
        // below still ends the dialog.
        report.okText = ok ? ok->text() : QString();
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            dialog->close();
    });
    QTest::mouseClick(probe.reportButton(), Qt::LeftButton);
    return report;
}

} // namespace

// The same button starts an idle trainer and stops a running one, so the state after clickStart
// depends on how many clicks came before it.
class TestNotesTrainerWidget : public QObject
{
    Q_OBJECT
private slots:
    // The trainer logs every note; only the test that checks it listens.
    void initTestCase() { QLoggingCategory::setFilterRules("default.debug=false"); }

    // Qt Test calls this before each test function and again for each data row, so a row of the
    // spelling table starts with zero counts and an empty log. The wait makes sure the window is
    // on screen before clicks are sent.
    void init()
    {
        m_trainer = new NotesTrainerWidget;
        m_probe = new TrainerProbe(m_trainer);
        m_trainer->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_trainer));
    }
    void cleanup()
    {
        // The probe was given the trainer's pointer, so it goes first and never refers to a
        // deleted widget.
        delete m_probe;
        delete m_trainer;
    }

    void idleAtConstruction()
    {
        QCOMPARE(m_trainer->objectName(), QString("DecoratedNotesWidget"));
        QVERIFY(!m_trainer->isStarted());
        QPushButton* start = m_probe->startButton();
        QVERIFY(start);
        QCOMPARE(start->text(), QString("Start"));
        QVERIFY(start->isFlat());
        QVERIFY(start->isCheckable());
        QVERIFY(!start->isChecked());
        QCOMPARE(start->size(), QSize(64, 64));
        QCOMPARE(m_probe->clock(), QString("<FONT COLOR='black'><H3>00:00:00</H3></FONT>"));
        QCOMPARE(m_probe->rightLabel(), QString("<FONT COLOR='#006400'>Correct:0</FONT>"));
        QCOMPARE(m_probe->wrongLabel(), QString("<FONT COLOR='#B40000'>Incorrect:0</FONT>"));
        QCOMPARE(m_probe->barText(), QString());
        // Building and showing the trainer must neither ask for a note nor announce a start.
        QVERIFY(m_probe->log.isEmpty());
    }

    void keysLookLikeOneOctave()
    {
        const QString flat = QString(QChar(0x266D));
        // The line breaks are part of the key texts. A natural key shows its letter above the
        // sol-fa syllable, a sharp key its sharp name above the flat name of the same pitch.
        const QStringList naturals = {"C\n(do)", "D\n(re)", "E\n(mi)", "F\n(fa)", "G\n(sol)", "A\n(la)", "B\n(si)"};
        const QStringList sharps = {"C#\nD" + flat, "D#\nE" + flat, "F#\nG" + flat, "G#\nA" + flat, "A#\nB" + flat};

        // Reading order puts the upper row first, so indexes 0 to 4 are the sharps and 5 to 11 the
        // naturals.
        const QList<QPushButton*> keys = BcTest::inReadingOrder(m_probe->keys());
        QCOMPARE(keys.size(), 12);
        QStringList texts;
        for (QPushButton* key : keys) {
            texts << key->text();
            QCOMPARE(key->size(), QSize(44, 44));
            QCOMPARE(key->font().pixelSize(), 15);
            QVERIFY(key->isFlat());
            QVERIFY(!key->isEnabled());
            QCOMPARE(key->objectName(), QString(key->text().contains('#') ? "Keyd" : "Key"));
        }
        // Sharp keys in the upper row, with a gap where E sharp would be.
        QCOMPARE(texts, sharps + naturals);
        // keys[1] is D# and keys[2] is F#. right() is the last pixel column inside the key, so a
        // difference above 42 means at least 42 free pixels, nearly the width of a key.
        QVERIFY(keys[2]->x() - keys[1]->geometry().right() > 42);
        QVERIFY(keys[0]->y() < keys[5]->y());
    }

    void startAsksFirstThenResetsThenAnnounces()
    {
        // A finished run leaves its counts.
        m_probe->notes << Note("C4", 0) << Note("D4", 0) << Note("E4", 0);
        // Start takes C4, so pressing C is right and brings D4. Pressing E is then wrong and
        // brings E4, and the second clickStart stops the run at one right and one wrong.
        m_probe->clickStart();
        m_probe->press("C");
        m_probe->press("E");
        m_probe->clickStart();
        QCOMPARE(m_probe->rightLabel(), QString("<FONT COLOR='#006400'>Correct:1</FONT>"));
        QCOMPARE(m_probe->wrongLabel(), QString("<FONT COLOR='#B40000'>Incorrect:1</FONT>"));

        // Drops the events of the first run, so the comparison below sees just those of the
        // restart.
        m_probe->log.clear();
        QString labelWhileAsked;
        bool keysEnabledWhenStarted = false;
        bool startedFlagWhenAsked = false;
        // Both callbacks run inside clickStart and record the state at that moment, which could
        // not be seen afterwards. At the request the old count of 1 still stands while isStarted
        // is already true; by the announcement the keys are enabled.
        m_probe->onNeed = [&] {
            labelWhileAsked = m_probe->rightLabel();
            startedFlagWhenAsked = m_trainer->isStarted();
        };
        m_probe->onStarted = [&](bool started) {
            if (started)
                keysEnabledWhenStarted = m_probe->key("C")->isEnabled() && m_probe->key("A#")->isEnabled();
        };
        m_probe->notes << Note("G2", 0);
        m_probe->clickStart();

        QCOMPARE(m_probe->log, (QStringList{"need", "started"}));
        QCOMPARE(labelWhileAsked, QString("<FONT COLOR='#006400'>Correct:1</FONT>"));
        QVERIFY(startedFlagWhenAsked);
        QVERIFY(keysEnabledWhenStarted);
        QCOMPARE(m_probe->rightLabel(), QString("<FONT COLOR='#006400'>Correct:0</FONT>"));
        QCOMPARE(m_probe->wrongLabel(), QString("<FONT COLOR='#B40000'>Incorrect:0</FONT>"));
        QCOMPARE(m_probe->startButton()->text(), QString("Stop"));
        QVERIFY(m_trainer->isStarted());
        // The first run had results for C and E. An empty report shows that the restart cleared
        // these along with the counts.
        const Report report = openReport(*m_probe);
        QVERIFY(report.rows.isEmpty());
        QVERIFY(report.emptyNotice);
    }

    void judgesTheNoteAndItsSpellings_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("accidental");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("right");

        const QStringList letters = {"C", "D", "E", "F", "G", "A", "B"};
        // On a natural note the key with the same letter is right, with any octave digit left out
        // of the key name.
        for (const QString& letter : letters)
            QTest::addRow("%s natural", qPrintable(letter)) << letter + "3" << 0 << letter << true;
        // C flat is B, E sharp is F, B sharp is C, F flat is E.
        QTest::newRow("C flat on B") << "C4" << -1 << "B" << true;
        QTest::newRow("C flat on C") << "C4" << -1 << "C" << false;
        QTest::newRow("E sharp on F") << "E1" << 1 << "F" << true;
        QTest::newRow("E sharp on E") << "E1" << 1 << "E" << false;
        QTest::newRow("B sharp on C") << "B2" << 1 << "C" << true;
        QTest::newRow("B sharp on B") << "B2" << 1 << "B" << false;
        QTest::newRow("F flat on E") << "F2" << -1 << "E" << true;
        QTest::newRow("D sharp on D") << "D3" << 1 << "D" << false;
        QTest::newRow("D sharp on D#") << "D3" << 1 << "D#" << true;
        QTest::newRow("G sharp on G") << "G3" << 1 << "G" << false;
        QTest::newRow("A flat on A") << "A3" << -1 << "A" << false;
        // Each entry holds a black key, the natural below it and the natural above it.
        const QList<QStringList> blackKeys
            = {{"C#", "C", "D"}, {"D#", "D", "E"}, {"F#", "F", "G"}, {"G#", "G", "A"}, {"A#", "A", "B"}};
        // Three rows per black key: for C#, C raised and D lowered are both right, while plain C
        // is wrong there.
        for (const QStringList& black : blackKeys) {
            QTest::addRow("%s sharp on %s", qPrintable(black[1]), qPrintable(black[0]))
                << black[1] + "2" << 1 << black[0] << true;
            QTest::addRow("%s flat on %s", qPrintable(black[2]), qPrintable(black[0]))
                << black[2] + "2" << -1 << black[0] << true;
            QTest::addRow("%s natural on %s", qPrintable(black[1]), qPrintable(black[0]))
                << black[1] + "2" << 0 << black[0] << false;
        }
        QTest::newRow("octave plays no part") << "A0" << 0 << "A" << true;
        QTest::newRow("letters are case-sensitive") << "c4" << 0 << "C" << false;
        QTest::newRow("no note announced") << "" << 0 << "C" << false;
    }
    void judgesTheNoteAndItsSpellings()
    {
        QFETCH(QString, note);
        QFETCH(int, accidental);
        QFETCH(QString, key);
        QFETCH(bool, right);
        // The second note is for the request that follows the answer; the first is the one being
        // judged.
        m_probe->notes << Note(note, accidental) << Note("C0", 0);
        m_probe->clickStart();
        m_probe->press(key);
        QCOMPARE(m_probe->rightLabel(), QString("<FONT COLOR='#006400'>Correct:%1</FONT>").arg(right ? 1 : 0));
        QCOMPARE(m_probe->wrongLabel(), QString("<FONT COLOR='#B40000'>Incorrect:%1</FONT>").arg(right ? 0 : 1));
        // The static check must agree with the widget. It takes the key as a position counted from
        // C at 0, so F is 5 and B is 11; E1 with accidental 1 is right at 5, and C4 with
        // accidental -1 at 11.
        QCOMPARE(NotesTrainerWidget::isRightAnswer(
                     QStringList{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"}.indexOf(key), note,
                     accidental),
                 right);
        // Each answer asks for the next note.
        QCOMPARE(m_probe->log, (QStringList{"need", "started", "need"}));
    }

    // C is asked and D is pressed, so the mistake belongs to the row of D and C gets no row at
    // all.
    void resultGoesUnderThePressedKey()
    {
        m_probe->notes << Note("C2", 0) << Note("E2", 0);
        m_probe->clickStart();
        // The press is counted before the next note is asked and recorded after.
        auto* statistic = m_trainer->findChild<QZMusic::NotesLernStatistic*>();
        QVERIFY(statistic);
        // Starting at -1, a value no count can have, makes the test fail if the callback never
        // runs.
        int resultsWhenAsked = -1;
        int wrongWhenAsked = -1;
        // Set after clickStart, so it sees the request caused by the press and not the one made at
        // the start.
        m_probe->onNeed = [&] {
            resultsWhenAsked = statistic->results().size();
            wrongWhenAsked = statistic->wrongCount();
        };
        m_probe->press("D");
        QCOMPARE(resultsWhenAsked, 0);
        QCOMPARE(wrongWhenAsked, 1);
        const Report report = openReport(*m_probe);
        QCOMPARE(report.rows, (QList<QStringList>{row("D", 0, 1)}));
    }

    // The start uses one of the five notes and each of the four presses asks for another. Two
    // right out of four give the 50% of the bar. Rows are in string order, with A before C, and
    // not in the keyboard's order from C.
    void fullReportListsKeysInOrder()
    {
        // Asked C each time: C# and A are wrong, C is right; the second C press too.
        m_probe->notes << Note("C3", 0) << Note("C3", 0) << Note("C3", 0) << Note("C3", 0) << Note("C3", 0);
        m_probe->clickStart();
        m_probe->press("C#");
        m_probe->press("A");
        m_probe->press("C");
        m_probe->press("C");
        m_probe->clickStart();

        const Report report = openReport(*m_probe);
        QCOMPARE(report.rows, (QList<QStringList>{row("A", 0, 1), row("C", 2, 0), row("C#", 0, 1)}));
        QVERIFY(!report.emptyNotice);
        // The ampersand is Qt's mark for the shortcut letter, so it is part of the text but is not
        // drawn as such.
        QCOMPARE(report.okText, QString("&Ok"));
        QCOMPARE(report.minimumWidth, 300);
        QCOMPARE(m_probe->barText(), QString("50%"));
        // The report can be opened again after Stop and shows the same.
        QCOMPARE(openReport(*m_probe).rows, report.rows);
    }

    // With no run started, the report still opens and shows its notice in place of rows, and its
    // button stays usable afterwards.
    void reportBeforeAnyAnswer()
    {
        const Report report = openReport(*m_probe);
        QVERIFY(report.rows.isEmpty());
        QVERIFY(report.emptyNotice);
        QCOMPARE(report.okText, QString("&Ok"));
        QVERIFY(m_probe->reportButton()->isEnabled());
    }

    // E and A match their notes, then C is pressed for D2, so 2 of 3 are right and 66.67 is cut to
    // 66%. G matches G2 and makes it 3 of 4.
    void countsAndBarDuringARun()
    {
        m_probe->notes << Note("E1", 0) << Note("A1", 0) << Note("D2", 0) << Note("G2", 0);
        m_probe->clickStart();
        m_probe->press("E");
        m_probe->press("A");
        m_probe->press("C");
        QCOMPARE(m_probe->rightLabel(), QString("<FONT COLOR='#006400'>Correct:2</FONT>"));
        QCOMPARE(m_probe->wrongLabel(), QString("<FONT COLOR='#B40000'>Incorrect:1</FONT>"));
        QCOMPARE(m_probe->barText(), QString("66%"));
        m_probe->press("G");
        QCOMPARE(m_probe->barText(), QString("75%"));
    }

    void stopKeepsEverythingAndIdleKeysDoNothing()
    {
        m_probe->notes << Note("F1", 0) << Note("B1", 0);
        m_probe->clickStart();
        m_probe->press("F");
        m_probe->clickStart();
        // Stopping adds a single event and asks for no further note.
        QCOMPARE(m_probe->log, (QStringList{"need", "started", "need", "stopped"}));
        QCOMPARE(m_probe->startButton()->text(), QString("Start"));
        QVERIFY(!m_trainer->isStarted());
        for (QPushButton* key : m_probe->keys())
            QVERIFY(!key->isEnabled());
        QCOMPARE(m_probe->rightLabel(), QString("<FONT COLOR='#006400'>Correct:1</FONT>"));

        // A disabled key takes no click, and its slot called directly does nothing.
        m_probe->log.clear();
        m_probe->press("B");
        // invokeMethod reaches the slot by name without the disabled button, and returns true just
        // when such a slot exists. B1 was the note last queued, so a judged B would raise Correct
        // to 2 and log another need.
        QVERIFY(QMetaObject::invokeMethod(m_trainer, "slotBClicked"));
        QVERIFY(QMetaObject::invokeMethod(m_trainer, "slotCDClicked"));
        QVERIFY(m_probe->log.isEmpty());
        QCOMPARE(m_probe->rightLabel(), QString("<FONT COLOR='#006400'>Correct:1</FONT>"));
        QCOMPARE(m_probe->wrongLabel(), QString("<FONT COLOR='#B40000'>Incorrect:0</FONT>"));
        QCOMPARE(openReport(*m_probe).rows, (QList<QStringList>{row("F", 1, 0)}));
    }

    // E1 with accidental 1 is played on F, so the slotFClicked call below would count as right if
    // the trainer judged answers while idle. The label staying at 0 shows that it does not.
    void setNoteOnlyStoresAndLogs()
    {
        QLoggingCategory::setFilterRules("qzmusic.debug=true");
        // Has to come before setNote: the test fails if the expected message does not arrive, and
        // the text must match exactly, note first and accidental second.
        QTest::ignoreMessage(QtDebugMsg, "StrNote:E1; 1");
        m_trainer->setNote("E1", 1);
        // Each call of setFilterRules replaces the rules before it, so this turns the category's
        // debug output off again for the tests that follow.
        QLoggingCategory::setFilterRules("qzmusic.debug=false");
        QVERIFY(m_probe->log.isEmpty());
        // Outside a run the note is never judged.
        QVERIFY(QMetaObject::invokeMethod(m_trainer, "slotFClicked"));
        QCOMPARE(m_probe->rightLabel(), QString("<FONT COLOR='#006400'>Correct:0</FONT>"));
    }

    void clockRunsFromEachStart()
    {
        const QString zero = "<FONT COLOR='black'><H3>00:00:00</H3></FONT>";
        const QString one = "<FONT COLOR='black'><H3>00:00:01</H3></FONT>";
        // The time is the test's to set; the clock still shows it only at
        // its ticks.
        const auto now = std::make_shared<qint64>(100000);
        // The source must be set before clickStart, so that the start and the later ticks are
        // measured on the same time.
        m_trainer->setTimeSource([now] { return *now; });
        m_probe->clickStart();
        QCOMPARE(m_probe->clock(), zero);
        *now += 1200;
        // 1200 milliseconds are shown as one whole second. The check is retried because the label
        // changes at the next real timer tick, not when the value is raised.
        QTRY_COMPARE(m_probe->clock(), one);
        m_probe->clickStart();
        // Stopped: no tick changes it any more, however late.
        *now += 5000;
        // A tick that still ran would now show 00:00:06, from 6200 milliseconds since the first
        // start.
        QVERIFY(BcTest::waitPastTimers(500));
        QCOMPARE(m_probe->clock(), one);

        // Until the first tick of the next run the last time stays.
        m_probe->clickStart();
        QCOMPARE(m_probe->clock(), one);
        *now += 300;
        // Only 300 milliseconds have passed since the second start, so the clock falls back to
        // zero. Measured from the first start it would be 6500 and show six seconds.
        QTRY_COMPARE(m_probe->clock(), zero);
        m_probe->clickStart();
    }

private:
    // Created in init and deleted in cleanup, so both pointers are valid just while a test runs.
    NotesTrainerWidget* m_trainer = nullptr;
    TrainerProbe* m_probe = nullptr;
};

BC_APP_TEST_MAIN(TestNotesTrainerWidget)
#include "tst_notestrainerwidget.moc"
