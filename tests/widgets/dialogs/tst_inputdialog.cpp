/*
 * Drives InputDialog both through its blocking static calls and as a directly built widget. For a
 * static call, a handler goes into DialogScript first; it acts on the open dialog while the call
 * is still running, copies what must be checked into locals, and presses a button or key so the
 * call can return. The comparisons on those locals follow afterwards. Layout on a small desktop
 * needs another screen, so a parent test starts probeLayout in a child process and reads the value
 * it reports.
 */
#include "widgets/dialogs/InputDialog.h"

#include "AppTestMain.h"
#include "ChildProcess.h"
#include "DialogButtons.h"
#include "DialogScript.h"
#include "ShowAndWait.h"
#include "VirtualScreens.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

using QZWidgets::InputDialog;

// Qt Test runs the private slots as test functions and calls a slot ending in _data first to fill
// the rows of its namesake. With Q_OBJECT in a .cpp, the moc output has to be included at the end.
class TestInputDialog : public QObject
{
    Q_OBJECT
private slots:
    void getTextReturnsTheTextAfterOkOrCancel_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("withOk");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("ok") << "Ok" << true << true;
        QTest::newRow("ok, no flag") << "Ok" << false << true;
        QTest::newRow("cancel") << "Cancel" << true << false;
        QTest::newRow("escape") << "" << true << false;
    }
    void getTextReturnsTheTextAfterOkOrCancel()
    {
        QFETCH(QString, press);
        QFETCH(bool, withOk);
        QFETCH(bool, accepted);
        QString title;
        QLineEdit::EchoMode echo = QLineEdit::Normal;
        // focus and editor are compared as addresses after the call; the dialog may be gone by
        // then, so they must not be dereferenced.
        QWidget* focus = nullptr;
        QWidget* editor = nullptr;
        BcTest::DialogScript dialogs;
        dialogs.window("QZWidgets::InputDialog", [&](QWidget* dialog) {
            auto* input = qobject_cast<InputDialog*>(dialog);
            title = dialog->windowTitle();
            echo = input->lineEdit()->echoMode();
            editor = input->lineEdit();
            focus = dialog->focusWidget();
            // Typing replaces a selection; without it the keys would be added to the preset "old".
            input->lineEdit()->selectAll();
            QTest::keyClicks(input->lineEdit(), "Walking bass");
            if (press.isEmpty())
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(BcTest::buttonWithText(dialog, press), Qt::LeftButton);
        });
        // Starts as the opposite of the expected value, so a call that leaves ok untouched fails.
        bool ok = !accepted;
        const QString text = InputDialog::getText(nullptr, "Save Favorite", "Favorite's Name:", QLineEdit::Password,
                                                  "old", withOk ? &ok : nullptr);
        // The typed text comes back for Cancel and Escape too, so ok is what tells the outcomes
        // apart.
        QCOMPARE(text, QString("Walking bass"));
        if (withOk)
            QCOMPARE(ok, accepted);
        QCOMPARE(title, QString("Save Favorite"));
        QCOMPARE(echo, QLineEdit::Password);
        QCOMPARE(focus, editor);
    }

    void getIntStartsAtTheValueWithinTheRange_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("shown");
        QTest::newRow("inside") << 150 << 0 << 1000 << 150;
        // A start value outside the range is moved to the nearer end: -5 in 10..20 shows 10, and
        // 99 shows 20.
        QTest::newRow("below") << -5 << 10 << 20 << 10;
        QTest::newRow("above") << 99 << 10 << 20 << 20;
    }
    void getIntStartsAtTheValueWithinTheRange()
    {
        QFETCH(int, value);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, shown);
        int seen = -1;
        BcTest::DialogScript dialogs;
        dialogs.window("QZWidgets::InputDialog", [&](QWidget* dialog) {
            auto* input = qobject_cast<InputDialog*>(dialog);
            seen = input->spinBox()->value();
            QCOMPARE(input->spinBox()->minimum(), minimum);
            QCOMPARE(input->spinBox()->maximum(), maximum);
            QTest::mouseClick(BcTest::buttonWithText(dialog, "Ok"), Qt::LeftButton);
        });
        bool ok = false;
        QCOMPARE(InputDialog::getInt(nullptr, "Tempo", "Beats:", value, minimum, maximum, 5, &ok), shown);
        QCOMPARE(seen, shown);
        QVERIFY(ok);
    }

    void cancelledGetIntReportsIt()
    {
        BcTest::DialogScript dialogs;
        dialogs.window("QZWidgets::InputDialog", [](QWidget* dialog) {
            auto* input = qobject_cast<InputDialog*>(dialog);
            input->spinBox()->setValue(7);
            QTest::mouseClick(BcTest::buttonWithText(dialog, "Cancel"), Qt::LeftButton);
        });
        bool ok = true;
        // The call starts at 3 and the handler sets 7: Cancel still returns the edited 7, and ok
        // has to change from true to false.
        QCOMPARE(InputDialog::getInt(nullptr, "Tempo", "Beats:", 3, 0, 10, 1, &ok), 7);
        QVERIFY(!ok);
    }

    void inputModePicksTheEditor_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("text");
        QTest::addColumn<bool>("focused");
        QTest::newRow("number") << 0 << false << true;
        QTest::newRow("text") << 1 << true << true;
        // Mode 5 falls back to the number editor but, unlike mode 0, gives it no initial focus.
        QTest::newRow("other") << 5 << false << false;
    }
    void inputModePicksTheEditor()
    {
        QFETCH(int, mode);
        QFETCH(bool, text);
        QFETCH(bool, focused);
        InputDialog dialog("Name:", nullptr, mode);
        QCOMPARE(dialog.objectName(), QString("InputDialog"));
        QCOMPARE(dialog.inputMode(), mode);
        QWidget* editor = text ? static_cast<QWidget*>(dialog.lineEdit()) : static_cast<QWidget*>(dialog.spinBox());
        // Checked before the dialog is shown, because showing a QDialog can give a child the focus
        // and would hide the null case.
        QCOMPARE(dialog.focusWidget(), focused ? editor : nullptr);
        BcTest::showAndWait(&dialog);
        QCOMPARE(dialog.findChild<QStackedWidget*>()->currentWidget(), editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(dialog.lineEdit()->height(), 32);
    }

    void buttonsStandRightOfAStretch()
    {
        InputDialog dialog("Name:", nullptr, 1);
        dialog.resize(420, dialog.sizeHint().height());
        BcTest::showAndWait(&dialog);
        QPushButton* ok = BcTest::buttonWithText(&dialog, "Ok");
        QPushButton* cancel = BcTest::buttonWithText(&dialog, "Cancel");
        QVERIFY(ok && cancel);
        for (QPushButton* button : {ok, cancel}) {
            QCOMPARE(button->objectName(), QString("PushButton"));
            QVERIFY(button->isFlat());
        }
        QCOMPARE(ok->y(), cancel->y());
        QVERIFY(ok->x() < cancel->x());
        // A left-aligned row would put Ok near the edge; at the requested width of 420 it must
        // start beyond 140.
        QVERIFY(ok->x() > dialog.width() / 3);
        // The editor's own position is relative to the stacked widget, so its origin is mapped to
        // the dialog before it is compared with the label.
        QVERIFY(dialog.findChild<QLabel*>()->geometry().bottom() < dialog.lineEdit()->mapTo(&dialog, QPoint()).y());
    }

    // Reports where the buttons stand; started by the test below.
    void probeLayout()
    {
        BC_CHILD_PROBE_ONLY();
        InputDialog dialog("Name:", nullptr, 1);
        BcTest::showAndWait(&dialog);
        QPushButton* ok = BcTest::buttonWithText(&dialog, "Ok");
        QPushButton* cancel = BcTest::buttonWithText(&dialog, "Cancel");
        // Stacked needs both parts: the same left edge, and Ok ending above the top of Cancel.
        // Buttons side by side fail the first.
        ChildProcess::report("stacked", ok->x() == cancel->x() && ok->geometry().bottom() < cancel->y());
    }

    void smallDesktopStacksOkAndCancel()
    {
        if (ChildProcess::isChild())
            QSKIP("parent only");
        BcTest::VirtualScreens screens({{460, 800}});
        QVERIFY2(screens.isRunning(), "Xvfb (package xvfb) did not start");
        const auto child = ChildProcess::run("probeLayout", screens.environment(0));
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["stacked"], QString("true"));
    }
};

BC_APP_TEST_MAIN(TestInputDialog)
#include "tst_inputdialog.moc"
