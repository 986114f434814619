/*
 * Checks which buttons a mask gives ZMessageBox and in what order, the code a press returns, the
 * icon and title of its kinds, and the row or column layout. exec() and the static functions
 * block, so a DialogScript handler is set up beforehand and presses something in the open box.
 * Another route queues an answer instead; then no window may open, and the recorded question is
 * checked. Screen-size cases run probeLayout in a child process on a virtual screen, and the
 * parent compares the values it reports.
 */
#include "widgets/dialogs/ZMessageBox.h"

#include "AppTestMain.h"
#include "ChildProcess.h"
#include "DialogButtons.h"
#include "DialogScript.h"
#include "VirtualScreens.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

using QZWidgets::ZMessageBox;

namespace {

// Both callers show the box and wait until it is exposed before asking, so the order reflects the
// finished layout and not unplaced buttons.
QList<QPushButton*> buttonsOf(QWidget* box)
{
    return BcTest::inReadingOrder(box->findChildren<QPushButton*>());
}

// The icon label is the one of fixed size without text.
QLabel* iconLabelOf(QWidget* box)
{
    // setFixedSize() sets minimum and maximum alike, while an ordinary label keeps a far larger
    // maximum. The text check passes over fixed-size labels with words; no match gives null, which
    // callers have to test.
    for (QLabel* label : box->findChildren<QLabel*>())
        if (label->text().isEmpty() && label->minimumSize() == label->maximumSize())
            return label;
    return nullptr;
}

void clickButton(QWidget* box, const QString& text)
{
    QPushButton* button = BcTest::buttonWithText(box, text);
    // A missing button is recorded as a failure here instead of sending a click to a null widget;
    // QFAIL leaves this helper alone, not its caller.
    if (!button)
        QFAIL(qPrintable("no button " + text));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestZMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void buttonsByMask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("userText");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("notice") << 0x400 << "" << QStringList{"Ok"};
        // 0x14000 is 0x10000 | 0x4000. Ascending bits would put Yes, 0x4000, first; the box places
        // No first, so its order is not that of the bit values.
        QTest::newRow("No stands left of Yes") << 0x14000 << "" << QStringList{"No", "Yes"};
        QTest::newRow("every button in order")
            << (0x400 | 0x400000 | 0x10000 | 0x4000 | 0x40000 | 0x80000 | 0x100000 | 0x8000 | 0x20000) << ""
            << QStringList{"Ok", "Cancel", "No", "Yes", "Abort", "Retry", "Ignore", "YesAll", "NoAll"};
        // These bits match none of the nine known buttons and must be ignored without producing an
        // unnamed button.
        QTest::newRow("bits outside the table add nothing")
            << int(QMessageBox::Save | QMessageBox::Help | QMessageBox::Reset | 0x1) << "" << QStringList{};
        QTest::newRow("user button last") << 0x14000 << "Later" << QStringList{"No", "Yes", "Later"};
        QTest::newRow("user button without mask") << 0 << "Later" << QStringList{"Later"};
        QTest::newRow("nothing") << 0 << "" << QStringList{};
    }
    void buttonsByMask()
    {
        QFETCH(int, mask);
        QFETCH(QString, userText);
        QFETCH(QStringList, texts);

        ZMessageBox box(1, "Title", "Text", mask, nullptr, userText);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QList<QPushButton*> buttons = buttonsOf(&box);
        QCOMPARE(BcTest::textsOf(buttons), texts);
        for (QPushButton* button : buttons) {
            QCOMPARE(button->objectName(), QString("PushButton"));
            QVERIFY(button->isFlat());
            QVERIFY(button->minimumHeight() >= 32);
            // A wide screen lays the row out left to right.
            QCOMPARE(button->y(), buttons.first()->y());
        }
        if (buttons.size() > 1) {
            // Centred between two stretches.
            const int left = buttons.first()->x();
            // QRect::right() is x + width - 1, hence the extra 1. In a box 300 wide, a button at
            // 200 of width 40 has right() 239 and a gap of 300 - 239 - 1 = 60.
            const int right = box.width() - buttons.last()->geometry().right() - 1;
            QVERIFY2(qAbs(left - right) <= 2, qPrintable(QString("%1 against %2").arg(left).arg(right)));
        }
    }

    void eachButtonReturnsItsCode_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        // All nine buttons are present in the rows that use this mask, so a press that hit a
        // neighbour would return that neighbour's code.
        const int all = 0x400 | 0x400000 | 0x10000 | 0x4000 | 0x40000 | 0x80000 | 0x100000 | 0x8000 | 0x20000;
        QTest::newRow("Ok") << all << "Ok" << 0x400;
        QTest::newRow("Cancel") << all << "Cancel" << 0x400000;
        QTest::newRow("No") << all << "No" << 0x10000;
        QTest::newRow("Yes") << all << "Yes" << 0x4000;
        QTest::newRow("Abort") << all << "Abort" << 0x40000;
        QTest::newRow("Retry") << all << "Retry" << 0x80000;
        QTest::newRow("Ignore") << all << "Ignore" << 0x100000;
        QTest::newRow("YesAll") << all << "YesAll" << 0x8000;
        QTest::newRow("NoAll") << all << "NoAll" << 0x20000;
        QTest::newRow("user") << 0 << "Mine" << 0x10000000;
    }
    void eachButtonReturnsItsCode()
    {
        QFETCH(int, mask);
        QFETCH(QString, text);
        QFETCH(int, code);
        ZMessageBox box(2, "Title", "Text", mask, nullptr, "Mine");
        BcTest::DialogScript dialogs;
        dialogs.window("QZWidgets::ZMessageBox", [text](QWidget* dialog) { clickButton(dialog, text); });
        QCOMPARE(box.exec(), code);
    }

    void staticFunctionsShowTheirKindAndReturnThePress_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("picture");
        QTest::newRow("information") << 1 << ":/message_information.png";
        QTest::newRow("warning") << 2 << ":/message_warning.png";
        QTest::newRow("critical") << 3 << ":/message_critical.png";
        QTest::newRow("question") << 4 << ":/message_question.png";
    }
    void staticFunctionsShowTheirKindAndReturnThePress()
    {
        QFETCH(int, kind);
        QFETCH(QString, picture);
        QWidget parent;
        // The program's own badge of the kind, painted at twice its size.
        const QPixmap expected(picture);
        // A missing picture would have size 0 x 0, so the checks below would expect a 5 x 5 label
        // and a null image. That is just what a box without an icon has, and the test could pass
        // with no badge at all.
        QVERIFY(!expected.isNull());
        QString title;
        QSize iconSize;
        QImage icon;
        QPointer<QWidget> shown;
        // The real box: the one place its look is proved.
        BcTest::DialogScript dialogs;
        dialogs.window("QZWidgets::ZMessageBox", [&](QWidget* dialog) {
            shown = dialog;
            title = dialog->windowTitle();
            // Everything needed is copied out here, while the box is open; after the Yes click the
            // function returns and the box goes away.
            QLabel* label = iconLabelOf(dialog);
            iconSize = label ? label->size() : QSize();
            icon = label ? label->pixmap(Qt::ReturnByValue).toImage() : QImage();
            clickButton(dialog, "Yes");
        });
        int result = 0;
        switch (kind) {
        case 1: result = ZMessageBox::information(&parent, "Info", "Text", 0x14000); break;
        case 2: result = ZMessageBox::warning(&parent, "Info", "Text", 0x14000); break;
        case 3: result = ZMessageBox::critical(&parent, "Info", "Text", 0x14000); break;
        case 4: result = ZMessageBox::question(&parent, "Info", "Text", 0x14000); break;
        }
        QCOMPARE(result, int(QMessageBox::Yes));
        QCOMPARE(title, QString("Info"));
        // The label is half the picture's size plus 5 each way: a 96 x 96 picture would give 53 x
        // 53.
        QCOMPARE(iconSize, expected.size() / 2 + QSize(5, 5));
        QImage painted = expected.toImage();
        // Ratio 2 keeps all pixels but halves the size they cover, which matches the halved label
        // size.
        painted.setDevicePixelRatio(2);
        QCOMPARE(icon, painted);
        // The box is gone once the function returns.
        QTRY_VERIFY(shown.isNull());
    }

    // A test answers a box ahead: no window opens, and the answer comes
    // back with the question the box would have shown.
    void staticFunctionsTakeAnAnswerAhead_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("answer");
        QTest::newRow("information") << int(ZMessageBox::Information) << int(QMessageBox::Ok) << int(QMessageBox::Ok);
        QTest::newRow("warning") << int(ZMessageBox::Warning) << int(QMessageBox::Ok | QMessageBox::Cancel)
                                 << int(QMessageBox::Cancel);
        QTest::newRow("critical") << int(ZMessageBox::Critical) << int(QMessageBox::Abort | QMessageBox::Retry)
                                  << int(QMessageBox::Retry);
        QTest::newRow("question") << int(ZMessageBox::Question) << int(QMessageBox::Yes | QMessageBox::No)
                                  << int(QMessageBox::No);
        // Answer 0 stands for closing the box without a button; it is queued with cancel() and
        // must come back as 0.
        QTest::newRow("question closed") << int(ZMessageBox::Question) << int(QMessageBox::Yes | QMessageBox::No) << 0;
        // about() takes no mask, so Ok is what the recorded question has to show.
        QTest::newRow("about") << int(ZMessageBox::NoIcon) << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    }
    void staticFunctionsTakeAnAnswerAhead()
    {
        QFETCH(int, kind);
        QFETCH(int, buttons);
        QFETCH(int, answer);
        QWidget parent;
        BcTest::DialogScript dialogs;
        int windows = 0;
        // Should a box open after all, it is counted and closed at once, so the test fails on the
        // count and does not hang in a blocking call.
        dialogs.everyWindow([&windows](QWidget* shown) {
            ++windows;
            shown->close();
        });
        if (answer)
            dialogs.button(answer);
        else
            dialogs.cancel();
        int result = -1;
        switch (kind) {
        case ZMessageBox::Information: result = ZMessageBox::information(&parent, "Title", "Text", buttons); break;
        case ZMessageBox::Warning: result = ZMessageBox::warning(&parent, "Title", "Text", buttons); break;
        case ZMessageBox::Critical: result = ZMessageBox::critical(&parent, "Title", "Text", buttons); break;
        case ZMessageBox::Question: result = ZMessageBox::question(&parent, "Title", "Text", buttons); break;
        default: ZMessageBox::about(&parent, "Title", "Text"); break;
        }
        if (kind != ZMessageBox::NoIcon) // about() gives nothing back
            QCOMPARE(result, answer);
        QCOMPARE(windows, 0);
        // The queued answer must be used up and exactly one question recorded: neither an unasked
        // nor a doubled box passes.
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.asked().size(), 1);
        const BcTest::Asked asked = dialogs.lastAsked();
        QCOMPARE(int(asked.kind), int(DialogAnswers::Message));
        QCOMPARE(asked.icon, kind);
        QCOMPARE(asked.title, QString("Title"));
        QCOMPARE(asked.text, QString("Text"));
        QCOMPARE(asked.buttons, buttons);
    }

    void unknownKindShowsNoIcon_data()
    {
        QTest::addColumn<int>("kind");
        // The kinds with a picture are 1 to 4; 0 and 5 lie just outside on either side.
        QTest::newRow("0") << 0;
        QTest::newRow("5") << 5;
    }
    void unknownKindShowsNoIcon()
    {
        QFETCH(int, kind);
        ZMessageBox box(kind, "T", "Text", 0x400);
        QLabel* icon = iconLabelOf(&box);
        QVERIFY(icon);
        // With no picture, the 5 pixel margin is all that is left. The box is not shown, so the
        // fixed minimum is read instead of the laid-out size.
        QCOMPARE(icon->minimumSize(), QSize(5, 5));
        QVERIFY(icon->pixmap(Qt::ReturnByValue).isNull());
    }

    void boxLooksAndText()
    {
        const QString text = "A long message that must wrap inside the box rather than widen it without end.";
        ZMessageBox box(1, "Title", text, 0x400);
        QCOMPARE(box.objectName(), QString("MessageBox"));
        QCOMPARE(box.windowTitle(), QString("Title"));
        QCOMPARE(box.minimumSize(), QSize(300, 200));
        // Without the flag, a box lacking the text label would pass, as the loop would compare
        // nothing.
        bool found = false;
        for (QLabel* label : box.findChildren<QLabel*>())
            if (label->text() == text) {
                found = true;
                QVERIFY(label->wordWrap());
            }
        QVERIFY(found);
    }

    void escapeOrCloseReturnsZero_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("escape") << true;
        QTest::newRow("close") << false;
    }
    void escapeOrCloseReturnsZero()
    {
        QFETCH(bool, escape);
        // Mask 0 gives no button at all, so Escape and closing the window are the ways out, and
        // both must end exec() with 0.
        ZMessageBox box(1, "Title", "Nothing to press", 0);
        QVERIFY(box.findChildren<QPushButton*>().isEmpty());
        BcTest::DialogScript dialogs;
        dialogs.window("QZWidgets::ZMessageBox", [escape](QWidget* dialog) {
            if (escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        });
        QCOMPARE(box.exec(), 0);
    }

    // Reports how the buttons are laid out; started by the test below.
    void probeLayout()
    {
        BC_CHILD_PROBE_ONLY();
        // The application's own verdict is reported beside the measured layout, so a failure shows
        // whether detection or stacking went wrong.
        ChildProcess::report("small", QZWidgets::App::instance()->isSmallScreen());
        ZMessageBox box(4, "Title", "Text", 0x14000);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QList<QPushButton*> buttons = buttonsOf(&box);
        QCOMPARE(buttons.size(), 2);
        ChildProcess::report("sameColumn", buttons[0]->x() == buttons[1]->x());
        ChildProcess::report("firstAbove", buttons[0]->geometry().bottom() < buttons[1]->y());
        ChildProcess::report("first", buttons[0]->text());
    }

    void smallScreenStacksTheButtons_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("stacked");
        // Either side below 480 makes the screen small: 479 x 800 and 800 x 479 stack, while 480 x
        // 480 keeps the row.
        QTest::newRow("narrow") << QSize(479, 800) << true;
        QTest::newRow("low") << QSize(800, 479) << true;
        QTest::newRow("just large enough") << QSize(480, 480) << false;
    }
    void smallScreenStacksTheButtons()
    {
        // Keeps a child process from starting children of its own.
        if (ChildProcess::isChild())
            QSKIP("parent only");
        QFETCH(QSize, screen);
        QFETCH(bool, stacked);
        BcTest::VirtualScreens server({screen});
        if (!server.isRunning())
            QSKIP("Xvfb is not available");
        const ChildProcess::Result result = ChildProcess::run("probeLayout", server.environment(0));
        QVERIFY2(result.ok(), result.output.constData());
        QCOMPARE(result["small"], QString(stacked ? "true" : "false"));
        QCOMPARE(result["sameColumn"], QString(stacked ? "true" : "false"));
        QCOMPARE(result["firstAbove"], QString(stacked ? "true" : "false"));
        // No comes first in both layouts: leftmost in the row, topmost in the column.
        QCOMPARE(result["first"], QString("No"));
    }
};

BC_APP_TEST_MAIN(TestZMessageBox)
#include "tst_zmessagebox.moc"
