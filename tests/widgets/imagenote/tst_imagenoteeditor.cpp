/*
 * Drives the picture editor window through its buttons, menus and closing, and checks what reaches
 * the work area, the drag preview and the user. A DialogScript holds the answers and records what
 * was asked, so it has to be filled before the click or close that raises a dialog. The Editor
 * fixture gives a shown window with a picture; tests that need no shown window build their objects
 * directly. A picture counts as modified until it is saved, and that state decides whether
 * quitting, closing or a new screenshot asks first.
 */
#include "widgets/app/App.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/imagenote/ColorWidget.h"
#include "widgets/imagenote/ImageNoteEditor.h"
#include "widgets/imagenote/ImageNoteWorkArea.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "MouseDrag.h"
#include "ShowAndWait.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace QZWidgets;

namespace {

QPixmap picture(const QSize& size)
{
    // A new QPixmap has undefined content, so it is filled before use; one plain colour makes
    // drawn annotations stand out.
    QPixmap pixmap(size);
    pixmap.fill(QColor(30, 60, 90));
    return pixmap;
}

QPushButton* button(QWidget* parent, const char* name)
{
    // Searches children at any depth and gives null for an unknown name, so renaming a button in
    // the editor means changing its name in these tests too.
    return parent->findChild<QPushButton*>(QLatin1String(name));
}

// Queues the question's answer: the button of this text, or none for a
// box closed with Escape.
void answerBox(BcTest::DialogScript& dialogs, const QString& buttonText)
{
    static const std::pair<const char*, int> buttons[]
        = {{"Yes", QMessageBox::Yes}, {"No", QMessageBox::No}, {"Cancel", QMessageBox::Cancel}};
    if (buttonText.isEmpty()) {
        dialogs.cancel();
        return;
    }
    for (const auto& known : buttons)
        if (buttonText == QLatin1String(known.first)) {
            dialogs.button(known.second);
            return;
        }
    // QFAIL records the failure and leaves this helper only; the calling test goes on with no
    // answer queued.
    QFAIL(qPrintable("no button " + buttonText));
}

// The one question the editor asked, with these buttons.
bool askedOnce(const BcTest::DialogScript& dialogs, int buttons)
{
    // The size is tested first, so with nothing asked the result is false before lastAsked() is
    // read. The buttons are compared as a whole set, so one too many or too few also gives false.
    return dialogs.asked().size() == 1 && dialogs.lastAsked().kind == DialogAnswers::Message
           && dialogs.lastAsked().icon == ZMessageBox::Information && dialogs.lastAsked().buttons == buttons;
}

// Whether the click ends the application's event loop. The application's
// own loop runs for it, so that a quit leaves no state behind for the next
// test's dialogs.
bool quitsOnClick(QPushButton* quit)
{
    // The click waits in a zero timer because exec() is not running yet, and a quit requested
    // before the loop starts would have no effect.
    QTimer::singleShot(0, quit, &QPushButton::click);
    QTimer fallback;
    fallback.setSingleShot(true);
    // If the click does not quit, this ends the loop after 1500 ms with code 7. A result of 0 from
    // exec() therefore means that the click itself ended it.
    QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    fallback.start(1500);
    return QCoreApplication::exec() == 0;
}

// A shown editor with a 400 by 300 picture and a temporary folder for its files. Members are
// destroyed in reverse order, so the editor is gone before the folder and its content are removed.
struct Editor
{
    Editor()
    {
        editor.slotSetPixmap(picture(QSize(400, 300)));
        BcTest::showAndWait(&editor);
    }
    // Draws with whatever tool is set, which is the pen in a new editor. The stroke passes through
    // (50, 40), halfway between its ends.
    void draw() { BcTest::drag(editor.workArea(), QPoint(20, 20), QPoint(80, 60)); }
    void markSaved()
    {
        // saveTo() takes the path directly, so no file dialog opens and no answer has to be
        // queued.
        QVERIFY(editor.workArea()->saveTo(folder.filePath("saved.png")));
        QVERIFY(!editor.workArea()->isModified());
    }
    QTemporaryDir folder;
    ImageNoteEditor editor;
};

} // namespace

// The editors are built anew for each test, but the work folder comes from App::instance() and is
// shared, so a test that leaves something there has to clear it up.
class TestImageNoteEditor : public QObject
{
    Q_OBJECT
private slots:
    void windowSizeFollowsThePicture_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("desktop");
        QTest::addColumn<QSize>("window");
        // A picture that fits gets 100 more in width and 90 more in height: 400 x 300 gives 500 x
        // 390. Otherwise the window takes two thirds of the desktop, 1920 x 1080 giving 1280 x
        // 720. The last row expects this for both dimensions, although only its width is too
        // large.
        QTest::newRow("large picture") << QSize(3000, 2000) << QSize(1920, 1080) << QSize(1280, 720);
        QTest::newRow("small picture") << QSize(400, 300) << QSize(1920, 1080) << QSize(500, 390);
        QTest::newRow("too wide only") << QSize(1200, 100) << QSize(1920, 1080) << QSize(1280, 720);
    }
    void windowSizeFollowsThePicture()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, desktop);
        QFETCH(QSize, window);
        QCOMPARE(ImageNoteEditor::windowSizeFor(picture, desktop), window);
    }

    void pictureGoesToTheAreaAndThePreview()
    {
        ImageNoteEditor editor;
        editor.slotSetPixmap(picture(QSize(200, 150)));
        QCOMPARE(editor.workArea()->size(), QSize(200, 150));
        QCOMPARE(editor.dragPreview()->pixmap().size(), QSize(200, 150));
        // 200 + 100 by 150 + 90, the same margins as in the small picture row above. The window
        // takes this size before it is ever shown.
        QCOMPARE(editor.size(), QSize(300, 240));
    }

    void toolButtonsChooseTheirModes()
    {
        ImageNoteEditor editor;
        // The pen comes last because its mode, 0, is also the starting mode; only after another
        // tool does the click prove a change. Mode 7 is left out since its button is hidden, and
        // it is tested separately below.
        const std::pair<const char*, int> tools[] = {
            {"ImageNoteEditorEraser", 1},    {"ImageNoteEditorHighlighter", 2},
            {"ImageNoteEditorRectangle", 3}, {"ImageNoteEditorFilledRectangle", 4},
            {"ImageNoteEditorBlur", 5},      {"ImageNoteEditorOval", 6},
            {"ImageNoteEditorLine", 8},      {"ImageNoteEditorArrow", 9},
            {"ImageNoteEditorText", 10},     {"ImageNoteEditorPen", 0},
        };
        QVERIFY(button(&editor, "ImageNoteEditorPen")->isChecked());
        for (const auto& tool : tools) {
            QPushButton* choice = button(&editor, tool.first);
            QVERIFY2(choice, tool.first);
            choice->click();
            QVERIFY(choice->isChecked());
            QCOMPARE(editor.workArea()->mode(), tool.second);
        }
        // The filled oval stays hidden; its slot still works.
        QPushButton* filledOval = button(&editor, "ImageNoteEditorFilledOval");
        QVERIFY(filledOval->isHidden());
        // The slot is called by name, so renaming it is not noticed by the compiler. The mode
        // would then stay at the pen's 0 and the next check would fail.
        QMetaObject::invokeMethod(&editor, "slotSetFilledOvalTool");
        QCOMPARE(editor.workArea()->mode(), 7);
        // So does the hidden tool menu.
        QPushButton* hidden = nullptr;
        for (QPushButton* candidate : editor.findChildren<QPushButton*>())
            if (candidate->text() == "DRA")
                hidden = candidate;
        // The null test stands first, so a missing button fails here before its menu is used.
        QVERIFY(hidden && hidden->isHidden() && hidden->menu());
        for (QAction* action : hidden->menu()->actions())
            if (action->text() == "Arrow")
                action->trigger();
        // The mode was 7 before the menu entry ran, so 9, the same mode as that of the visible
        // arrow button, shows that the entry took effect.
        QCOMPARE(editor.workArea()->mode(), 9);
    }

    void thicknessMenuAndDash()
    {
        ImageNoteEditor editor;
        QMenu* menu = button(&editor, "ImageNoteEditorThikness")->menu();
        QVERIFY(menu);
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        QCOMPARE(texts, QStringList({"1px", "2px", "3px", "4px", "5px", "10px", "15px", "Dash"}));
        // This index counts separators too, unlike the texts above. The entries 1px to 5px take 0
        // to 4, so 10px is at 5 as long as no separator is put before it.
        menu->actions().at(5)->trigger();
        QCOMPARE(editor.workArea()->thickness(), 10);
        menu->actions().last()->trigger();
        QVERIFY(editor.workArea()->isDashLine());
    }

    void colourWidgetSetsTheDrawingColour()
    {
        ImageNoteEditor editor;
        auto* colors = editor.findChild<ColorWidget*>();
        QCOMPARE(colors->size(), QSize(22, 22));
        QCOMPARE(colors->color(), QColor(Qt::red));
        // Runs the colour widget's slot without opening the popup, so the test covers the link
        // from the widget to the work area. Blue differs from the red start colour, so the change
        // can be seen.
        QMetaObject::invokeMethod(colors, "slotColorChanged", Q_ARG(QColor, QColor(0, 0, 255)));
        QCOMPARE(editor.workArea()->color(), QColor(0, 0, 255));
    }

    void undoButtonsFollowTheArea()
    {
        Editor fixture;
        QPushButton* undo = button(&fixture.editor, "ImageNoteEditorUndo");
        QPushButton* redo = button(&fixture.editor, "ImageNoteEditorRedo");
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        // Created after the fixture has set its picture, so signals from loading it are not
        // counted as drawing.
        QSignalSpy changed(&fixture.editor, &ImageNoteEditor::changed);
        fixture.draw();
        QVERIFY(undo->isEnabled());
        QVERIFY(!changed.isEmpty());
        // The preview shows the annotations.
        QCOMPARE(fixture.editor.dragPreview()->pixmap().toImage(), fixture.editor.workArea()->resultPixmap().toImage());
        undo->click();
        QVERIFY(!undo->isEnabled());
        QVERIFY(redo->isEnabled());
    }

    void quitWithoutChangesEndsAtOnce()
    {
        Editor fixture;
        // Needed because a newly set picture counts as modified, and quitting would otherwise ask.
        fixture.markSaved();
        BcTest::DialogScript dialogs;
        QVERIFY(quitsOnClick(button(&fixture.editor, "ImageNoteEditorQuit")));
        QVERIFY(dialogs.asked().isEmpty());
    }

    void quitWithChangesAsks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("quits");
        QTest::newRow("yes") << "Yes" << true;
        QTest::newRow("no") << "No" << false;
        // answerBox() takes an empty text as Escape, which must keep the application running just
        // as No does.
        QTest::newRow("escape") << QString() << false;
    }
    void quitWithChangesAsks()
    {
        QFETCH(QString, answer);
        QFETCH(bool, quits);
        // Nothing is drawn here: the picture has never been saved, and that alone is enough to
        // bring up the question.
        Editor fixture;
        BcTest::DialogScript dialogs;
        answerBox(dialogs, answer);
        QCOMPARE(quitsOnClick(button(&fixture.editor, "ImageNoteEditorQuit")), quits);
        QVERIFY(askedOnce(dialogs, QMessageBox::Yes | QMessageBox::No));
        QVERIFY2(dialogs.lastAsked().text.contains("Quit anyway?"), qPrintable(dialogs.lastAsked().text));
    }

    void newScreenShotAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("goesAhead");
        QTest::newRow("yes") << "Yes" << true;
        QTest::newRow("no") << "No" << false;
        QTest::newRow("escape keeps the picture") << QString() << false;
    }
    void newScreenShotAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, goesAhead);
        Editor fixture;
        fixture.draw();
        QSignalSpy asked(&fixture.editor, &ImageNoteEditor::doNewScreenShot);
        BcTest::DialogScript dialogs;
        answerBox(dialogs, answer);
        button(&fixture.editor, "NewScreenShowButton")->click();
        QVERIFY(askedOnce(dialogs, QMessageBox::Yes | QMessageBox::No));
        // The signal and the hidden window belong together: Yes gives both, while No and Escape
        // give neither.
        QCOMPARE(asked.size(), goesAhead ? 1 : 0);
        QCOMPARE(fixture.editor.isVisible(), !goesAhead);
        // Holds for Yes as well, since going ahead does not mark the picture as saved.
        QCOMPARE(fixture.editor.workArea()->isModified(), true);
    }

    void newScreenShotWithoutChangesAsksNothing()
    {
        Editor fixture;
        fixture.markSaved();
        QSignalSpy asked(&fixture.editor, &ImageNoteEditor::doNewScreenShot);
        BcTest::DialogScript dialogs;
        button(&fixture.editor, "NewScreenShowButton")->click();
        QVERIFY(dialogs.asked().isEmpty());
        QCOMPARE(asked.size(), 1);
        QVERIFY(fixture.editor.isHidden());
    }

    void closeWithChanges_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        // No means closing without saving. Escape therefore has to act like Cancel here, unlike in
        // the quit question, where it matches No.
        QTest::newRow("no") << "No" << true;
        QTest::newRow("cancel") << "Cancel" << false;
        QTest::newRow("escape") << QString() << false;
    }
    void closeWithChanges()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        Editor fixture;
        BcTest::DialogScript dialogs;
        answerBox(dialogs, answer);
        fixture.editor.close();
        QVERIFY(askedOnce(dialogs, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
        QCOMPARE(fixture.editor.isVisible(), !closes);
    }

    void closeAnsweredYesSavesAndStaysOpen()
    {
        Editor fixture;
        fixture.draw();
        const QString path = fixture.folder.filePath("closing.png");
        BcTest::DialogScript dialogs;
        // The question, then the file dialog.
        dialogs.button(QMessageBox::Yes).file(path);
        fixture.editor.close();
        QCOMPARE(dialogs.asked().size(), 2);
        QCOMPARE(dialogs.asked().first().kind, DialogAnswers::Message);
        QCOMPARE(dialogs.lastAsked().kind, DialogAnswers::SaveFile);
        QCOMPARE(dialogs.lastAsked().title, QString("Save Picture"));
        QVERIFY(fixture.editor.isVisible());
        QVERIFY(QFile::exists(path));
        QVERIFY(!fixture.editor.workArea()->isModified());
        // Saved: the next close goes through without a question.
        fixture.editor.close();
        QVERIFY(!fixture.editor.isVisible());
        // The record covers both closes, so a count still at 2 means the second one asked nothing.
        QCOMPARE(dialogs.asked().size(), 2);
    }

    void saveCompletesABareName_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        // The answer 0 is only a filler, because no question about replacing is queued for a new
        // file.
        QTest::newRow("new file") << false << 0 << true;
        QTest::newRow("existing, replace") << true << int(QMessageBox::Yes) << true;
        QTest::newRow("existing, keep") << true << int(QMessageBox::No) << false;
    }

    void saveCompletesABareName()
    {
        QFETCH(bool, existing);
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        Editor fixture;
        fixture.draw();
        const QString completed = fixture.folder.filePath("note_out.png");
        if (existing) {
            // The older file has the completed name, while the dialog will return the bare one, so
            // the check for an existing file must come after the ending is added. Leaving the
            // block closes the file and so flushes its text before the save.
            QFile old(completed);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("older picture");
        }
        BcTest::DialogScript dialogs;
        // Answers are queued in the order of the dialogs: first the file name, then, for an
        // existing file, whether to replace it.
        dialogs.file(fixture.folder.filePath("note_out"));
        if (existing)
            dialogs.button(QMessageBox::StandardButton(answer));

        QCOMPARE(fixture.editor.workArea()->slotSave(), replaced);
        QCOMPARE(dialogs.asked().size(), existing ? 2 : 1);
        QVERIFY(!QFile::exists(fixture.folder.filePath("note_out")));
        QFile saved(completed);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file exists in every row, so only its content tells whether it was replaced.
        QCOMPARE(saved.readAll() == "older picture", !replaced);
        if (replaced)
            QVERIFY(!QImage(completed, "PNG").isNull());
    }

    void dragFileTakesTheNextFreeName()
    {
        Editor fixture;
        fixture.draw();
        NoteEditDragPreview* preview = fixture.editor.dragPreview();
        const QString folder = App::instance()->workDirectory();
        // A folder left under this name by an interrupted run would push the first result on to
        // ImageNoteDrag1.png. A plain file may stay, as rmdir() does not remove it and the preview
        // writes over it.
        QDir(folder).rmdir("ImageNoteDrag.png");
        QString path = preview->writeDragFile();
        QCOMPARE(path, folder + "ImageNoteDrag.png");
        // Written again in place.
        QCOMPARE(preview->writeDragFile(), path);
        QCOMPARE(QImage(path).size(), QSize(400, 300));
        // (50, 40) is the midpoint of the stroke from (20, 20) to (80, 60), so the compared pixel
        // lies on the annotation and not on plain background.
        QCOMPARE(QImage(path).pixel(50, 40), fixture.editor.workArea()->resultPixmap().toImage().pixel(50, 40));
        // A name that cannot be opened is skipped.
        QFile::remove(path);
        // A folder cannot be opened as a file, which blocks the name without changing any
        // permissions. The file had to go first, or mkdir() would fail.
        QVERIFY(QDir(folder).mkdir("ImageNoteDrag.png"));
        QCOMPARE(preview->writeDragFile(), folder + "ImageNoteDrag1.png");
        QDir(folder).rmdir("ImageNoteDrag.png");
    }

    void dragStartsBeyondTheDragDistance()
    {
        NoteEditDragPreview preview;
        const int distance = QApplication::startDragDistance();
        BcTest::sendMouse(&preview, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        // The press at (5, 5) is the starting point. Moving by exactly the drag distance is not
        // yet a drag, one pixel further is: with a distance of 10, (15, 5) gives false and (15, 6)
        // gives true.
        QVERIFY(!preview.isDragDistance(QPoint(5 + distance, 5)));
        QVERIFY(preview.isDragDistance(QPoint(5 + distance, 6)));
        QCOMPARE(preview.minimumSize(), QSize(60, 50));
    }
};

BC_APP_TEST_MAIN(TestImageNoteEditor)
#include "tst_imagenoteeditor.moc"
