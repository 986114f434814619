/*
 * Checks how dialogs get their answers from a test instead of a user. A question goes to
 * DialogAnswers::answer, directly or through the file functions of Os, and the innermost living
 * BcTest::DialogScript replies from its queue, first in, first out. Windows that really show are
 * answered by a handler run inside their own event loop. The script keeps what was asked and notes
 * each mismatch as a failure, which takeFailures hands over. It answers only while it is in scope,
 * so the blocks in these tests matter.
 */
#include "ZDesktop/DialogAnswers.h"
#include "ZDesktop/Os.h"

#include "DialogScript.h"
#include "TestEnvironment.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// Asks what a message box would: through the door, then its answer.
int askMessage(int buttons)
{
    // Two kinds of "no button" stay apart: -1 means that nobody answered and a real box would have
    // to show, 0 that the box was answered by closing it.
    const auto given = DialogAnswers::answer(DialogAnswers::Question::message(2, "Warning", "Go on?", buttons));
    return given ? given->button : -1;
}

} // namespace

class TestDialogAnswers : public QObject
{
    Q_OBJECT

private slots:
    void withoutAnAnswererEveryDialogShows()
    {
        QVERIFY(!DialogAnswers::answer(DialogAnswers::Question::message(1, "Info", "Text", QMessageBox::Ok)));
        {
            BcTest::DialogScript dialogs;
            dialogs.button(QMessageBox::Ok);
            QCOMPARE(askMessage(QMessageBox::Ok), int(QMessageBox::Ok));
        }
        // The script's end takes its answerer away.
        QVERIFY(!DialogAnswers::answer(DialogAnswers::Question::file(DialogAnswers::OpenFile, "Open", {}, {})));
    }

    void fileDialogsTakeTheirAnswer_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("chosen");
        const QStringList one{"/music/one.mid"};
        const QStringList two{"/music/one.mid", "/music/two.mid"};
        QTest::newRow("open") << int(DialogAnswers::OpenFile) << one << one;
        QTest::newRow("save") << int(DialogAnswers::SaveFile) << one << one;
        QTest::newRow("open many") << int(DialogAnswers::OpenFiles) << two << two;
        QTest::newRow("folder") << int(DialogAnswers::Folder) << QStringList{"/music"} << QStringList{"/music"};
        QTest::newRow("open cancelled") << int(DialogAnswers::OpenFile) << QStringList() << QStringList();
        QTest::newRow("folder cancelled") << int(DialogAnswers::Folder) << QStringList() << QStringList();
    }
    void fileDialogsTakeTheirAnswer()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, given);
        QFETCH(QStringList, chosen);
        BcTest::DialogScript dialogs;
        // An empty list stands for a cancelled dialog. The folder test has to come before the size
        // test, because a folder is a single path too and would otherwise be queued as a file.
        if (given.isEmpty())
            dialogs.cancel();
        else if (kind == DialogAnswers::Folder)
            dialogs.folder(given.first());
        else if (given.size() > 1)
            dialogs.files(given);
        else
            dialogs.file(given.first());

        QWidget parent;
        QStringList result;
        switch (kind) {
        case DialogAnswers::OpenFile: result << Os::getOpenFileName(&parent, "Open", "/music", "Songs (*.mid)"); break;
        case DialogAnswers::SaveFile: result << Os::getSaveFileName(&parent, "Open", "/music", "Songs (*.mid)"); break;
        case DialogAnswers::OpenFiles: result = Os::getOpenFileNames(&parent, "Open", "/music", "Songs (*.mid)"); break;
        default: result << Os::getExistingDirectory(&parent, "Open", "/music"); break;
        }
        // A cancelled single-choice call returns an empty string, which << adds as an element.
        // Without this the result would be a list of one empty string, not the empty list the
        // cancelled rows expect.
        result.removeAll(QString());
        QCOMPARE(result, chosen);
        // The one queued answer is used up, by a cancel as much as by a choice.
        QCOMPARE(dialogs.pending(), 0);
        // What the dialog would have shown is kept for the test to check.
        QCOMPARE(dialogs.asked().size(), 1);
        QCOMPARE(int(dialogs.lastAsked().kind), kind);
        QCOMPARE(dialogs.lastAsked().title, QString("Open"));
        QCOMPARE(dialogs.lastAsked().directory, QString("/music"));
        // Os::getExistingDirectory takes no filter, so a folder question carries an empty one.
        QCOMPARE(dialogs.lastAsked().filter, kind == DialogAnswers::Folder ? QString() : QString("Songs (*.mid)"));
        QVERIFY(dialogs.takeFailures().isEmpty());
    }

    void messagesTakeTheirButtonInOrder()
    {
        BcTest::DialogScript dialogs;
        // Each call returns the script, so the chain queues three answers, and the three questions
        // below must get them in this order.
        dialogs.button(QMessageBox::No).button(QMessageBox::Yes).cancel();
        QCOMPARE(askMessage(QMessageBox::Yes | QMessageBox::No), int(QMessageBox::No));
        QCOMPARE(askMessage(QMessageBox::Yes | QMessageBox::No), int(QMessageBox::Yes));
        QCOMPARE(askMessage(QMessageBox::Yes | QMessageBox::No), 0); // closed
        QCOMPARE(dialogs.asked().size(), 3);
        QCOMPARE(dialogs.lastAsked().text, QString("Go on?"));
        QCOMPARE(dialogs.lastAsked().icon, 2);
        QCOMPARE(dialogs.lastAsked().buttons, int(QMessageBox::Yes | QMessageBox::No));
        QVERIFY(dialogs.takeFailures().isEmpty());
    }

    // Every way a script and the dialogs can disagree is named, and nothing
    // is left waiting for a hand.
    void disagreementsAreNamed_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::newRow("answer never used") << "no folder dialog came to choose \"/music\"";
        QTest::newRow("message without answer") << "message box \"Warning: Go on?\" came with no answer";
        QTest::newRow("file dialog where a message box was due")
            << "expected a message box, got the open dialog \"Open\"";
        QTest::newRow("button the box lacks") << "the message box \"Warning: Go on?\" has no button Yes";
        QTest::newRow("window never shown") << "no ReportDialog came to be answered";
    }
    // Each row causes exactly one disagreement. The first and last queue an answer that no dialog
    // comes for, the others ask something the queue can't answer.
    void disagreementsAreNamed()
    {
        QFETCH(QString, expected);
        BcTest::DialogScript dialogs;
        const QString row = QTest::currentDataTag();
        if (row == "answer never used") {
            dialogs.folder("/music");
        } else if (row == "message without answer") {
            // The result is 0 and not -1: with a script alive, a question it has no answer for is
            // closed rather than shown, so an unattended run doesn't hang.
            QCOMPARE(askMessage(QMessageBox::Ok), 0);
        } else if (row == "file dialog where a message box was due") {
            dialogs.button(QMessageBox::Ok);
            // The queued button doesn't fit a file dialog, so the call returns as if cancelled.
            QCOMPARE(Os::getOpenFileName(nullptr, "Open"), QString());
        } else if (row == "button the box lacks") {
            dialogs.button(QMessageBox::Yes);
            askMessage(QMessageBox::Ok);
        } else {
            dialogs.window("ReportDialog", [](QWidget* shown) { shown->close(); });
        }
        // Answers still waiting turn into failures at this call and leave the queue, which is why
        // pending() is 0 below even for the rows where nothing was asked.
        const QStringList failures = dialogs.takeFailures();
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures.first().contains(expected), qPrintable(failures.first()));
        QCOMPARE(dialogs.pending(), 0);
    }

    void windowsAreAnsweredFromTheirOwnLoop()
    {
        BcTest::DialogScript dialogs;
        QString seenTitle;
        // The handler runs while report.exec() below is still on the stack. done(7) ends that
        // loop, and 7 comes back as the result of exec().
        dialogs.window("ReportDialog", [&seenTitle](QWidget* shown) {
            seenTitle = shown->windowTitle();
            static_cast<QDialog*>(shown)->done(7);
        });
        QDialog report;
        report.setObjectName("ReportDialog");
        report.setWindowTitle("Report");
        QCOMPARE(report.exec(), 7);
        QCOMPARE(seenTitle, QString("Report"));
        QVERIFY(dialogs.takeFailures().isEmpty());

        // Matched by class too, and a standing answer takes the rest.
        dialogs.window("QDialog", [](QWidget* shown) { static_cast<QDialog*>(shown)->done(3); });
        int standing = 0;
        // Queued answers go before the standing one: the first exec() gives 3 from the queue, the
        // next two give Accepted, so standing ends at 2.
        dialogs.everyWindow([&standing](QWidget* shown) {
            ++standing;
            static_cast<QDialog*>(shown)->accept();
        });
        QDialog other;
        QCOMPARE(other.exec(), 3);
        QCOMPARE(other.exec(), int(QDialog::Accepted));
        QCOMPARE(other.exec(), int(QDialog::Accepted));
        QCOMPARE(standing, 2);
        QVERIFY(dialogs.takeFailures().isEmpty());
    }

    void strayWindowsAreClosedAndNamed()
    {
        BcTest::DialogScript dialogs;
        QDialog stray;
        stray.setObjectName("Stray");
        // With nothing queued the window is closed, which for a QDialog ends exec() with Rejected.
        QCOMPARE(stray.exec(), int(QDialog::Rejected));

        // This answer is for another window, so its accept() must not run on the stray one. The
        // mismatch also uses the answer up: there are two failures in all, not a third about a
        // ReportDialog that never came.
        dialogs.window("ReportDialog", [](QWidget* shown) { static_cast<QDialog*>(shown)->accept(); });
        QCOMPARE(stray.exec(), int(QDialog::Rejected));

        const QStringList failures = dialogs.takeFailures();
        QCOMPARE(failures.size(), 2);
        QVERIFY2(failures.at(0).contains("QDialog \"Stray\" showed with no answer"), qPrintable(failures.at(0)));
        QVERIFY2(failures.at(1).contains("expected a ReportDialog, got QDialog \"Stray\""), qPrintable(failures.at(1)));
    }

    void anInnerScriptAnswersAloneWhileItLives()
    {
        BcTest::DialogScript outer;
        // Must stay untouched while the inner script lives. The last question gets it, and the
        // inner script's window leaves no failure here.
        outer.button(QMessageBox::No);
        {
            BcTest::DialogScript inner;
            inner.button(QMessageBox::Yes);
            QCOMPARE(askMessage(QMessageBox::Yes | QMessageBox::No), int(QMessageBox::Yes));
            int innerAnswers = 0;
            inner.everyWindow([&innerAnswers](QWidget* shown) {
                ++innerAnswers;
                shown->close();
            });
            QDialog dialog;
            dialog.exec();
            QCOMPARE(innerAnswers, 1);
        }
        QCOMPARE(askMessage(QMessageBox::Yes | QMessageBox::No), int(QMessageBox::No));
        QVERIFY(outer.takeFailures().isEmpty());
    }

    void anAnswerOutlivesNothing()
    {
        // A dialog that shows after its script is gone gets no answer from
        // it: the script's answers may use the test's locals.
        auto dialog = std::make_unique<QDialog>();
        // show() returns at once even for a modal dialog, where exec() would run the loop and let
        // the answer come while the script still lives.
        dialog->setWindowModality(Qt::ApplicationModal);
        bool answered = false;
        {
            BcTest::DialogScript dialogs;
            dialogs.window("QDialog", [&answered](QWidget* shown) {
                answered = true;
                shown->close();
            });
            dialog->show(); // the answer is queued for the window's loop
            dialogs.takeFailures();
        }
        // Runs what show() left in the queue. An answer that had outlived its script would be
        // called here, set answered and close the dialog.
        QCoreApplication::processEvents();
        QVERIFY(!answered);
        QVERIFY(dialog->isVisible());
    }
};

BC_TEST_MAIN(TestDialogAnswers)
#include "tst_dialoganswers.moc"
