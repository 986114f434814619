/*
 * Tests the style sheet editor: its window with menus and tool bar, the text widget that loads and
 * saves files, and the syntax highlighter. The file tests make an Editor, queue answers in a
 * DialogScript, call a slot or loadFile and saveFile, then compare the text, the name, the title,
 * the dialogs asked and the bytes on disk. Answers have to be queued before the call that opens
 * the dialog. The application's style sheet is global, so it is emptied after each test. Colours
 * are compared as strings with one letter per character.
 */
#include "widgets/cssedit/CssDoc.h"
#include "widgets/cssedit/CssEditor.h"
#include "widgets/cssedit/CssSyntaxHighlighter.h"
#include "widgets/dialogs/ZMessageBox.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "FaceLook.h"
#include "FileSizeLimit.h"
#include "MenuActions.h"

#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolBar>

using namespace QZWidgets;

namespace {

// The editor deletes itself when closed; the test deletes what is left.
struct Editor
{
    // The pointer turns null when the window deletes itself, and deleting null does nothing, so
    // the destructor is right in both cases. Using the arrow after that would follow a null
    // pointer.
    QPointer<CssEditor> window = new CssEditor;
    ~Editor() { delete window.data(); }
    CssEditor* operator->() const { return window; }
    CssDoc* doc() const { return window->document(); }
};

// A file that cannot be opened gives a marker text instead of empty bytes, so a comparison can
// tell it from a file that is there but empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A short write counts as a failure too. The file is closed when the function returns, so the
// caller can load it at once.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One letter per character of a block for the colour the highlighter gave
// it: w white, d dark grey, g green, c cyan, . none.
QString colourCodes(const QTextBlock& block)
{
    // The length of a block includes its paragraph separator, hence the one less. An empty line
    // has length 1 and gives an empty string.
    QString line(block.length() - 1, '.');
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        const QColor colour = range.format.foreground().color();
        // A colour outside the four known ones becomes "?", which no expected string contains, so
        // a changed colour fails the test instead of passing for "none".
        const QChar code = colour == QColor(Qt::white)      ? 'w'
                           : colour == QColor(Qt::darkGray) ? 'd'
                           : colour == QColor(Qt::green)    ? 'g'
                           : colour == QColor(Qt::cyan)     ? 'c'
                                                            : '?';
        for (int i = range.start; i < range.start + range.length && i < line.size(); ++i)
            line[i] = code;
    }
    return line;
}

// The colour codes of every line of `text`.
QStringList colours(const QString& text)
{
    // Declared before the highlighter, so it is destroyed after it and the highlighter always has
    // its document.
    QTextDocument document;
    CssSyntaxHighlighter highlighter(&document);
    document.setPlainText(text);
    // A new highlighter colours on the next event loop turn; now, please.
    highlighter.rehighlight();
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines << colourCodes(block);
    return lines;
}

} // namespace

class TestCssEditor : public QObject
{
    Q_OBJECT
private slots:
    // Several tests set a sheet on the application itself. This runs after a failed test too, so a
    // sheet left on does not restyle the widgets of the next one.
    void cleanup() { qApp->setStyleSheet(QString()); }

    void windowOffersItsCommands()
    {
        Editor editor;
        QCOMPARE(editor->menuBar()->actions().size(), 2);
        QCOMPARE(editor->menuBar()->actions().at(0)->text(), QString("&File"));
        QCOMPARE(editor->menuBar()->actions().at(1)->text(), QString("&Help"));
        const QList<QAction*> file = editor->menuBar()->actions().at(0)->menu()->actions();
        QCOMPARE(BcTest::menuTexts(file), QStringList({"&Open...", "&Save", "&SetInfo", "&Apply", "S&ave As...", "-"}));

        // The keys are looked up among all actions of the window, because About and Reset are not
        // in the File menu listed above. An empty sequence means that the action must have no key.
        const struct
        {
            const char* text;
            QKeySequence keys;
        } shortcuts[] = {{"&Open...", QKeySequence("Ctrl+O")}, {"&Save", QKeySequence("Ctrl+S")},
                         {"&SetInfo", QKeySequence("Ctrl+I")}, {"&Apply", QKeySequence("Ctrl+Return")},
                         {"S&ave As...", QKeySequence()},      {"&About", QKeySequence(Qt::Key_F1)},
                         {"&Reset", QKeySequence(Qt::Key_R)}};
        for (const auto& entry : shortcuts)
            QCOMPARE(BcTest::actionNamed(editor->findChildren<QAction*>(), entry.text)->shortcut(), entry.keys);

        auto* tools = editor->findChild<QToolBar*>();
        QCOMPARE(tools->windowTitle(), QString("Operations"));
        QCOMPARE(editor->toolBarArea(tools), Qt::TopToolBarArea);
        QStringList tooled;
        for (QAction* action : tools->actions())
            tooled << action->text();
        // The tool bar is not a copy of the File menu: it has Reset, which the menu lacks, and
        // leaves out Save As.
        QCOMPARE(tooled, QStringList({"&Open...", "&Save", "&Apply", "&Reset", "&SetInfo"}));

        QCOMPARE(editor->centralWidget(), editor.doc());
        QCOMPARE(editor->statusBar()->currentMessage(), QString("Ready"));
        // The title stays empty until a file is loaded or saved under a name.
        QVERIFY(editor->windowTitle().isEmpty());
        QCOMPARE(editor.doc()->document()->defaultFont().family(), QString("Lucida Console"));
        QCOMPARE(editor.doc()->document()->defaultFont().pointSize(), 12);
        QCOMPARE(editor.doc()->styleSheet(), QString("QPlainTextEdit{background: #000060; color: yellow;}"));
        QCOMPARE(editor.doc()->fileName(), QString());
    }

    void applyAndResetTheApplicationStyle()
    {
        Editor editor;
        const QString sheet = "QPushButton { color: red; }";
        editor.doc()->setPlainText(sheet);
        // Takes the editor's own colours away, so that the check after applying shows that
        // slotApply puts them back.
        editor.doc()->setStyleSheet(QString());
        editor->slotApply();
        QCOMPARE(qApp->styleSheet(), sheet);
        QCOMPARE(editor.doc()->styleSheet(), QString("QPlainTextEdit{background: #000060; color: yellow;}"));
        editor->slotReset();
        QCOMPARE(qApp->styleSheet(), QString());

        // With a sheet set and the text empty, applying has to clear the application's sheet and
        // not skip the empty text.
        qApp->setStyleSheet(sheet);
        editor.doc()->clear();
        editor->slotApply();
        QCOMPARE(qApp->styleSheet(), QString());
    }

    // Apply has a key the text leaves to the window: pressed while typing,
    // it applies, and Ctrl+A there still selects all of the text.
    void applyKeyWorksWhileTyping()
    {
        Editor editor;
        editor->show();
        // Key shortcuts of a window work while it is active, so the test waits for that and not
        // merely for the window to show.
        QVERIFY(QTest::qWaitForWindowActive(editor.window));
        editor.doc()->setFocus();
        const QString sheet = "QLabel { color: red; }";
        QTest::keyClicks(editor.doc(), sheet);
        QTest::keyClick(editor.doc(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(editor.doc()->textCursor().selectedText(), sheet);
        // Typing and selecting must not apply anything yet; the sheet may change with Ctrl+Return
        // only.
        QCOMPARE(qApp->styleSheet(), QString());
        QTest::keyClick(editor.doc(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(qApp->styleSheet(), sheet);
        // The whole text is still selected when Ctrl+Return is pressed. Had the text widget taken
        // the key as typing, a line break would have replaced the selection.
        QCOMPARE(editor.doc()->toPlainText(), sheet);
    }

    // The editor wears the program's dark face in a host of any look (the
    // application's own sheet is the one being tried out): its bars are
    // dark, their words light.
    void barsAreDarkWithLightWords()
    {
        Editor editor;
        editor->resize(480, 320);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window));
        const QList<QWidget*> bars{editor->menuBar(), editor->findChild<QToolBar*>(), editor->statusBar()};
        // The bars are children of the window, so their geometry is already in the window's
        // coordinates and cuts out the right part of the picture.
        for (QWidget* bar : bars)
            QVERIFY2(BcTest::darkWithLightWords(editor->grab(bar->geometry()).toImage()),
                     bar->metaObject()->className());
    }

    void closingDeletesTheWindow()
    {
        // A plain guarded pointer instead of Editor, because the deletion itself is tested here.
        // Closing only schedules it, so the check below has to keep the event loop running until
        // the pointer is null.
        QPointer<CssEditor> editor = new CssEditor;
        editor->show();
        editor->close();
        QTRY_VERIFY(editor.isNull());
    }

    void openReadsTheFileAndNamesTheWindow()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("dark.qss");
        QVERIFY(writeFile(path, "QLabel { color: white; }\n"));
        Editor editor;
        BcTest::DialogScript dialogs;
        dialogs.file(path);
        editor.doc()->slotLoad();
        QCOMPARE(dialogs.lastAsked().kind, DialogAnswers::OpenFile);
        QCOMPARE(editor.doc()->toPlainText(), QString("QLabel { color: white; }\n"));
        QCOMPARE(editor.doc()->fileName(), path);
        QCOMPARE(editor->windowTitle(), path);

        // Cancelling changes nothing.
        editor.doc()->setPlainText("edited");
        // The second cancelled dialog is counted below, which shows that the slot did ask and that
        // the text and name were kept after a real refusal.
        dialogs.cancel();
        editor.doc()->slotLoad();
        QCOMPARE(dialogs.asked().size(), 2);
        QCOMPARE(editor.doc()->toPlainText(), QString("edited"));
        QCOMPARE(editor.doc()->fileName(), path);
    }

    void unreadableFileIsReportedAndLosesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("absurd size") << "huge";
    }
    void unreadableFileIsReportedAndLosesNothing()
    {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        // This name is used as it is for the "missing" row, where no such file is created; the
        // other two kinds replace it.
        QString path = folder.filePath("missing.qss");
        if (kind == "folder") {
            path = folder.path();
        } else if (kind == "huge") {
            path = folder.filePath("huge.qss");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Sets the length to 64 MiB without writing the contents, so the row stays quick.
            QVERIFY(file.resize(64LL * 1024 * 1024));
        }
        Editor editor;
        editor.doc()->setPlainText("unsaved work");
        // Attached after the text is set, so it counts only title changes that the failed load
        // would cause.
        QSignalSpy titles(editor.doc(), &CssDoc::changeWindowTitle);
        BcTest::DialogScript dialogs;
        dialogs.button(QMessageBox::Ok);
        QVERIFY(!editor.doc()->loadFile(path));
        const BcTest::Asked box = dialogs.lastAsked();
        QCOMPARE(box.kind, DialogAnswers::Message);
        QCOMPARE(box.icon, int(ZMessageBox::Warning));
        QCOMPARE(box.title, QString("Open"));
        // The box shows the path with the separators of the platform, so the expected path is
        // converted the same way before the search.
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(path)), qPrintable(box.text));
        QCOMPARE(editor.doc()->toPlainText(), QString("unsaved work"));
        QCOMPARE(editor.doc()->fileName(), QString());
        QCOMPARE(titles.count(), 0);
    }

    void saveWithoutANameAsksForOne()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("new.qss");
        Editor editor;
        editor.doc()->setPlainText("QFrame { border: none; }");

        BcTest::DialogScript dialogs;
        dialogs.cancel();
        editor.doc()->slotSave();
        QCOMPARE(dialogs.lastAsked().kind, DialogAnswers::SaveFile);
        // Hidden files are listed as well, so a temporary file left behind by the cancelled save
        // would be found.
        QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QCOMPARE(editor.doc()->fileName(), QString());

        dialogs.file(path);
        editor.doc()->slotSave();
        // The cancelled save gave the text no name, so the second one has to ask again. The count
        // includes both dialogs.
        QCOMPARE(dialogs.asked().size(), 2);
        QCOMPARE(dialogs.lastAsked().kind, DialogAnswers::SaveFile);
        QCOMPARE(readFile(path), QByteArray("QFrame { border: none; }"));
        QCOMPARE(editor.doc()->fileName(), path);
        QCOMPARE(editor->windowTitle(), path);

        // Saving again replaces the whole file, without asking.
        editor.doc()->setPlainText("QFrame{}");
        editor.doc()->slotSave();
        // The count is still 2, so this save went straight to the known name. The shorter text
        // also shows that no tail of the old one remains in the file.
        QCOMPARE(dialogs.asked().size(), 2);
        QCOMPARE(readFile(path), QByteArray("QFrame{}"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"new.qss"});
    }

    void failedSaveIsReportedAndLosesNothing()
    {
        QTemporaryDir folder;
        const QString kept = folder.filePath("kept.qss");
        QVERIFY(writeFile(kept, "QLabel{}"));
        Editor editor;
        QVERIFY(editor.doc()->loadFile(kept));
        editor.doc()->setPlainText("QLabel { color: gray; }");

        // Save As into a folder that is gone (removed since the name was chosen).
        const QString gone = folder.filePath("sheets/new.qss");
        BcTest::DialogScript dialogs;
        // Two answers in the order they are needed: the name for the file dialog, then Ok for the
        // warning that follows when writing fails.
        dialogs.file(gone).button(QMessageBox::Ok);
        editor.doc()->slotSaveAs();
        QCOMPARE(dialogs.asked().size(), 2);
        QCOMPARE(dialogs.asked().first().kind, DialogAnswers::SaveFile);
        BcTest::Asked box = dialogs.lastAsked();
        QCOMPARE(box.kind, DialogAnswers::Message);
        QCOMPARE(box.icon, int(ZMessageBox::Warning));
        QCOMPARE(box.title, QString("Save"));
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(gone)), qPrintable(box.text));
        // The name and title move on only after a successful save. Otherwise the next plain save
        // would go to the folder that is not there.
        QCOMPARE(editor.doc()->fileName(), kept);
        QCOMPARE(editor->windowTitle(), kept);
        QCOMPARE(editor.doc()->toPlainText(), QString("QLabel { color: gray; }"));
        QCOMPARE(readFile(kept), QByteArray("QLabel{}"));

        // A name that is a folder cannot take the text; the folder stays.
        dialogs.button(QMessageBox::Ok);
        QVERIFY(!editor.doc()->saveFile(folder.path()));
        QCOMPARE(dialogs.asked().size(), 3);
        box = dialogs.lastAsked();
        QCOMPARE(box.title, QString("Save"));
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(folder.path())), qPrintable(box.text));
        QVERIFY(QFileInfo(folder.path()).isDir());
        QCOMPARE(readFile(kept), QByteArray("QLabel{}"));
    }

    // A disk that fills up during the save: the box says why, and the file
    // that was there stays whole.
    void fullDiskIsNamedAndLosesNothing_data()
    {
        QTest::addColumn<int>("size");
        // Both sizes exceed the limit of 1000 set below but fail at different moments: 5000
        // characters can wait in the buffer until it is flushed, while 100000 reach the file
        // during the write itself.
        QTest::newRow("within the write buffer") << 5000;
        QTest::newRow("past the write buffer") << 100000;
    }

    void fullDiskIsNamedAndLosesNothing()
    {
        QFETCH(int, size);
        QTemporaryDir folder;
        const QString kept = folder.filePath("kept.qss");
        QVERIFY(writeFile(kept, "QLabel{}"));
        Editor editor;
        QVERIFY(editor.doc()->loadFile(kept));
        editor.doc()->setPlainText(QString(size, 'x'));

        BcTest::DialogScript dialogs;
        dialogs.button(QMessageBox::Ok);
        {
            // The limit lives only inside this block, so the reading and listing below run after
            // it has gone.
            BcTest::FileSizeLimit limit(1000);
            QVERIFY(limit.isActive());
            editor.doc()->slotSave();
        }
        const BcTest::Asked box = dialogs.lastAsked();
        QCOMPARE(box.icon, int(ZMessageBox::Warning));
        QCOMPARE(box.title, QString("Save"));
        // These are the system's own words for the error, so the box has to pass the cause on and
        // not just say that saving failed.
        QVERIFY2(box.text.contains("File too large"), qPrintable(box.text));
        QCOMPARE(readFile(kept), QByteArray("QLabel{}"));
        // The list holds the old file alone: a partly written temporary file, hidden or not, must
        // not stay behind.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.qss"});
    }

    // A large file goes in a slice at a time, coloured as it goes: the page
    // answers meanwhile, the text is read-only until it is all in, Apply
    // and Save take the whole file all along, and every line ends up
    // coloured as a small file's would be, a comment over many lines too.
    void largeFileGoesInInSlices()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("large.qss");
        // The text has 40004 lines: two of an opening comment, 40000 rules and two at the end, the
        // last without a line break. The comments at both ends run over a line boundary.
        QByteArray text = "/* a comment\nover lines */\n";
        for (int i = 0; i < 40000; ++i)
            text += "QLabel#n" + QByteArray::number(i % 10) + " { color: #102030; }\n";
        text += "/* open\nstill open */ x = 1;";
        QVERIFY(writeFile(path, text));
        Editor editor;
        QVERIFY(editor.doc()->loadFile(path));
        // Still loading right after the call returns, because the slices go in when the event loop
        // runs and the test has not let it run yet.
        QVERIFY(editor.doc()->isLoading());
        QVERIFY(editor.doc()->isReadOnly());
        // The document holds only part of the file at this point, so the full text has to come
        // from elsewhere than the visible blocks. The save below depends on the same thing.
        QCOMPARE(editor.doc()->styleSheetText(), QString::fromLatin1(text));
        const QString copy = folder.filePath("copy.qss");
        QVERIFY(editor.doc()->saveFile(copy));
        QCOMPARE(readFile(copy), text);

        QTRY_VERIFY_WITH_TIMEOUT(!editor.doc()->isLoading(), 60000);
        QVERIFY(!editor.doc()->isReadOnly());
        QCOMPARE(editor.doc()->toPlainText(), QString::fromLatin1(text));
        // Filling the document must leave no undo step, or the first undo would take out text that
        // the user never typed.
        QVERIFY(!editor.doc()->document()->isUndoAvailable());
        QCOMPARE(editor.doc()->textCursor().position(), 0);
        // The same text coloured in one go is the measure for the text coloured slice by slice.
        const QStringList expected = colours(QString::fromLatin1(text));
        QTextDocument* document = editor.doc()->document();
        QCOMPARE(document->blockCount(), expected.size());
        // Samples both comments, the first rule and one in the middle. The last two are blocks
        // 40002 and 40003, where the comment opened on one line must still colour the start of the
        // next.
        for (const int number : {0, 1, 2, 20000, document->blockCount() - 2, document->blockCount() - 1}) {
            QCOMPARE(colourCodes(document->findBlockByNumber(number)), expected.at(number));
        }
        // The cursor was checked to be at position 0, so the new rule lands before everything
        // else. The save must now take the edited document and no longer the text as it was
        // loaded.
        editor.doc()->textCursor().insertText("A{}\n");
        QVERIFY(editor.doc()->saveFile(path));
        QCOMPARE(readFile(path), "A{}\n" + text);
    }

    // A line too long to lay out at once shows broken into short lines,
    // read-only, and the window says so; Apply and Save take the file as
    // it is, and the next file is editable again.
    void overlongLineShowsBrokenAndReadOnly_data()
    {
        QTest::addColumn<QString>("line");
        QString rules;
        // Stops at the first length past the limit. One rule has 37 characters, so the line is at
        // most 37 too long and tests the boundary closely.
        while (rules.size() <= CssDoc::LongestEditableLine)
            rules += "QLabel#name{color:#102030;margin:2px}";
        QTest::newRow("a minified sheet") << rules;
        // Nowhere to break but between characters, and a pair is kept.
        QTest::newRow("no break points") << "a" + QString::fromUtf8("\xf0\x9f\x98\x80").repeated(140000);
    }
    void overlongLineShowsBrokenAndReadOnly()
    {
        QFETCH(QString, line);
        QTemporaryDir folder;
        const QString path = folder.filePath("min.qss");
        const QString text = "/* minified */\n" + line + "\nQFrame{}\n";
        QVERIFY(writeFile(path, text.toUtf8()));
        Editor editor;
        QVERIFY(editor.doc()->loadFile(path));
        QTRY_VERIFY_WITH_TIMEOUT(!editor.doc()->isLoading(), 60000);
        QVERIFY(editor.doc()->isReadOnly());
        QVERIFY2(editor.doc()->notice().contains("too long to edit"), qPrintable(editor.doc()->notice()));
        QCOMPARE(editor->statusBar()->currentMessage(), editor.doc()->notice());

        QTextDocument* document = editor.doc()->document();
        QCOMPARE(document->firstBlock().text(), QString("/* minified */"));
        // The file ends with a line break, which leaves an empty last block; the last rule is
        // therefore in the block before it.
        QCOMPARE(document->lastBlock().previous().text(), QString("QFrame{}"));
        QString joined;
        for (QTextBlock block = document->firstBlock().next(); block != document->lastBlock().previous();
             block = block.next()) {
            // The separator is taken off the length again, so a piece may hold up to 1000
            // characters.
            QVERIFY(block.length() - 1 <= 1000);
            // A piece must not begin with the second half of a pair. In the row without break
            // points the leading "a" puts the pairs at 1 and 2, 3 and 4, up to 999 and 1000, so a
            // blind cut after 1000 characters would split one.
            QVERIFY(!block.text().at(0).isLowSurrogate());
            joined += block.text();
        }
        // Joined again, the pieces must equal the line exactly: breaking it for display neither
        // adds nor drops a character.
        QCOMPARE(joined, line);

        editor->slotApply();
        // The applied sheet is the text of the file with its long line whole, not the broken text
        // on show.
        QCOMPARE(qApp->styleSheet(), text);
        qApp->setStyleSheet(QString());
        const QString copy = folder.filePath("copy.qss");
        QVERIFY(editor.doc()->saveFile(copy));
        QCOMPARE(readFile(copy), text.toUtf8());

        const QString small = folder.filePath("small.qss");
        QVERIFY(writeFile(small, "QLabel{}\n"));
        QVERIFY(editor.doc()->loadFile(small));
        // Checked without waiting: a small file is in when loadFile returns, and the read-only
        // state of the file before it must be gone.
        QVERIFY(!editor.doc()->isReadOnly());
        QCOMPARE(editor.doc()->notice(), QString());
        QCOMPARE(editor->statusBar()->currentMessage(), QString());
        QCOMPARE(editor.doc()->styleSheetText(), QString("QLabel{}\n"));
    }

    // A file goes back in its own encoding, byte order mark and line ends;
    // one nobody edited goes back byte for byte.
    void keepsTheFilesEncodingAndLineEnds_data()
    {
        // Each row gives the bytes on disk, the text typed at the end, a part that must be visible
        // after loading, and the bytes expected after saving. Where nothing is typed, the first
        // and last are the same.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray latin1 = "QLabel { font: \"Fran\xe7ois\"; }\r\n/* \xa9\xa0 */\r\n";
        QTest::newRow("Latin-1, CR LF, unedited") << latin1 << QString() << "/* \u00a9\u00a0 */" << latin1;
        QTest::newRow("Latin-1, CR LF, a line added") << latin1 << "QFrame { color: gr\u00fcn; }\n"
                                                      << "Fran\u00e7ois" << latin1 + "QFrame { color: gr\xfcn; }\r\n";
        // The mark at the front must come back once, and the line end typed here stays a bare LF
        // because the file uses that.
        const QByteArray utf8 = "\xef\xbb\xbfQLabel { font: \"\xc3\xa9\"; }\n";
        QTest::newRow("UTF-8 with a mark") << utf8 << "x{}\n"
                                           << "\"\u00e9\"" << utf8 + "x{}\n";
        // The length is given because the zero bytes would end a C string early: 2 bytes of mark
        // and 5 characters of 2 bytes make 12. The typed line break takes 4 bytes, as it becomes
        // CR LF in the same encoding.
        const QByteArray utf16("\xff\xfeQ\0{\0}\0\r\0\n\0", 12);
        QTest::newRow("UTF-16 with a mark, CR LF") << utf16 << "\u20ac\n"
                                                   << "Q{}" << utf16 + QByteArray("\xac\x20\r\0\n\0", 6);
        // An odd last byte is no UTF-16 character, but it is the file's.
        QTest::newRow("UTF-16, a stray last byte, a line added")
            << utf16 + "A"
            << "x{}\n"
            << "Q{}" << utf16 + QByteArray("x\0{\0}\0\r\0\n\0", 10) + "A";
        // The typed line break has to be saved as CR, the only kind of line end in this file.
        const QByteArray cr = "a{}\rb{}\r";
        QTest::newRow("CR alone") << cr << "c{}\n"
                                  << "b{}" << cr + "c{}\r";
        // Three kinds of line end cannot be restored from one remembered style, so an unedited
        // file has to be saved from its original bytes.
        const QByteArray mixed = "a{}\r\nb{}\nc{}\r";
        QTest::newRow("mixed, unedited") << mixed << QString() << "c{}" << mixed;
        // The bytes after the first line are not valid UTF-8, so each one is shown as the Latin-1
        // character of the same value. They are not at the start of the file and so do not count
        // as a mark.
        const QByteArray invalid = "a{}\n\xff\xfe\xfd\n";
        QTest::newRow("not UTF-8, unedited") << invalid << QString() << "\u00ff\u00fe\u00fd" << invalid;
    }

    void keepsTheFilesEncodingAndLineEnds()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, saved);
        QTemporaryDir folder;
        const QString path = folder.filePath("sheet.qss");
        QVERIFY(writeFile(path, file));
        Editor editor;
        QVERIFY(editor.doc()->loadFile(path));
        // Qt's plain text turns no-break spaces into ordinary ones, so the expected part is
        // changed alike. The saved bytes still need the no-break space, also in the row with a
        // line added.
        QVERIFY2(editor.doc()->toPlainText().contains(shown.replace(QChar(0xa0), ' ')),
                 qPrintable(editor.doc()->toPlainText()));
        // Typing goes through a cursor because setting the whole text would count as an edit
        // everywhere. Inserting an empty string changes nothing, which keeps the unedited rows
        // unedited.
        QTextCursor cursor(editor.doc()->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(typed);
        QVERIFY(editor.doc()->saveFile(path));
        QCOMPARE(readFile(path), saved);
    }

    // A character the file's encoding cannot hold is not written as "?":
    // the box says which, and the file stays.
    void refusesTextTheEncodingCannotHold()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("sheet.qss");
        const QByteArray latin1 = "QLabel { font: \"Fran\xe7ois\"; }\r\n";
        QVERIFY(writeFile(path, latin1));
        Editor editor;
        QVERIFY(editor.doc()->loadFile(path));
        QTextCursor cursor(editor.doc()->document());
        cursor.movePosition(QTextCursor::End);
        // The file is loaded as ISO-8859-1, which has no euro sign, so this one character makes
        // the text impossible to save in the file's encoding.
        cursor.insertText("/* 5 \u20ac */");
        BcTest::DialogScript dialogs;
        dialogs.button(QMessageBox::Ok);
        QVERIFY(!editor.doc()->saveFile(path));
        const BcTest::Asked box = dialogs.lastAsked();
        QCOMPARE(box.title, QString("Save"));
        QVERIFY2(box.text.contains("ISO-8859-1") && box.text.contains("\u20ac"), qPrintable(box.text));
        // The refusal has to come before anything is written: the file holds neither the new text
        // nor a part of it.
        QCOMPARE(readFile(path), latin1);
    }

    void setInfoLabelsNamedWidgetsOutsideTheText()
    {
        Editor editor;
        editor.doc()->setObjectName("Sheet");
        editor.doc()->setToolTip("sheet tip");
        // A window outside the editor, with a named and an unnamed child, to show which widgets
        // get the label.
        QWidget page;
        page.setObjectName("Page");
        auto* named = new QPushButton(&page);
        named->setObjectName("Named");
        named->setToolTip("tip");
        auto* unnamed = new QLabel(&page);
        unnamed->setToolTip("plain");
        editor->slotApplyToolTipsInfo();
        // Called twice to fix what a repeat does: the class and name are put in front once more,
        // and the tip that was there first stays last.
        editor->slotApplyToolTipsInfo();
        QCOMPARE(page.toolTip(), QString("QWidget\nPage\nQWidget\nPage\n"));
        QCOMPARE(named->toolTip(), QString("QPushButton\nNamed\nQPushButton\nNamed\ntip"));
        QCOMPARE(unnamed->toolTip(), QString("plain"));
        // The text widget has a name too, yet it keeps its tip, so it is left out for what it is
        // and not for lack of a name.
        QCOMPARE(editor.doc()->toolTip(), QString("sheet tip"));
        // Qt gives the viewport of a scroll area an object name of its own, so it would be
        // labelled if the text widget alone were left out.
        QCOMPARE(editor.doc()->viewport()->toolTip(), QString());
    }

    void aboutNamesTheEditor()
    {
        Editor editor;
        BcTest::DialogScript dialogs;
        dialogs.button(QMessageBox::Ok);
        editor->slotAbout();
        QCOMPARE(dialogs.asked().size(), 1);
        QCOMPARE(dialogs.lastAsked().title, QString("About"));
        QCOMPARE(dialogs.lastAsked().text, QString("CSS Style Editor"));
    }

    void highlighting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // Each expected string has one letter per character. In "int x = 5;" the keyword, the "="
        // and the ";" are white, the 5 is cyan, and the spaces and the x have no colour.
        QTest::newRow("keywords and punctuation") << "int x = 5;" << QStringList{"www...w.cw"};
        QTest::newRow("no word boundaries") << "interface" << QStringList{"www......"};
        QTest::newRow("line comment") << "a; // note" << QStringList{".w.ddddddd"};
        QTest::newRow("hash line") << "x #include" << QStringList{"..gggggggg"};
        QTest::newRow("block comment over lines, empty line passes it on")
            << "a /* one\n\ntwo */ b" << QStringList{"..dddddd", "", "dddddd.."};
        // The star of the opening also serves the closing, so the comment is over after three
        // characters and the "a" is plain.
        QTest::newRow("slash star slash is a whole comment") << "/*/ a" << QStringList{"ddd.."};
        QTest::newRow("escaped quote stays in the string") << "\"a\\\"b\" c" << QStringList{"cccccc.."};
        QTest::newRow("string ends at either quote") << "'a\" 1" << QStringList{"ccc.c"};
        // The open string carries its state into the next block: all five characters of the first
        // line are cyan, and so is the second up to and including its quote.
        QTest::newRow("string carried to the next line") << "\"open\nstill\" x" << QStringList{"ccccc", "cccccc.."};
        QTest::newRow("digits, then a comment") << "12//x" << QStringList{"ccddd"};
        QTest::newRow("a digit of another script") << QString::fromUtf8("a\u0663") << QStringList{".c"};
    }
    void highlighting()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(colours(text), expected);
    }

    void keywordList()
    {
        QTextDocument document;
        CssSyntaxHighlighter highlighter(&document);
        // The size and both ends pin the list down, so whoever adds or removes a keyword has to
        // change the number here too.
        QCOMPARE(highlighter.keywords().size(), 59);
        QCOMPARE(highlighter.keywords().first(), QString("foreach"));
        QCOMPARE(highlighter.keywords().last(), QString("signals"));
    }
};

BC_APP_TEST_MAIN(TestCssEditor)
#include "tst_csseditor.moc"
