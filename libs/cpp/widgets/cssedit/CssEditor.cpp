/*
 * Puts a window with menus, a toolbar and a status bar around one CssDoc, which holds the text and
 * does its own file work. Open, Save and Save As go straight to the document's slots; it answers
 * through two signals, one setting the window title and one filling the status bar. Apply hands
 * the document's style sheet to the whole application and Reset sets an empty one there. SetInfo
 * walks the widgets that exist at that moment and writes class and object names into their
 * tooltips.
 */
#include "widgets/cssedit/CssEditor.h"

#include "widgets/cssedit/CssDoc.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/helpers/StyleSheetPieces.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace QZWidgets {

namespace {

// Puts the label in front of the tooltip the widget already has. A widget without an object name
// is left as it is.
void labelWithClassAndName(QWidget* widget)
{
    if (widget->objectName().isEmpty())
        return;
    // className() is that of the object's own class, with its namespace: an InputDialog named
    // "InputDialog" without a tooltip gets "QZWidgets::InputDialog", a line with "InputDialog" and
    // an empty last line.
    widget->setToolTip(QString::fromLatin1(widget->metaObject()->className()) + "\n" + widget->objectName() + "\n"
                       + widget->toolTip());
}

// The editor's own dark face, in keeping with the program around it. It is
// the editor's style sheet, not the application's: the application's is
// what the user is trying out here, and the editor stays readable whatever
// that holds.
const char* const EditorLook
    = "QMainWindow{background:rgb(36,36,40);}"
      "QMenuBar{color:white;background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 rgb(64,64,70),stop:1 "
      "rgb(38,38,42));border-bottom:1px solid rgb(20,20,20);}"
      "QMenuBar::item{background:transparent;padding:4px 10px;}"
      "QMenuBar::item:selected,QMenuBar::item:pressed{background:rgb(60,90,150);}"
      "QMenu{color:white;background:rgb(44,44,48);border:1px solid rgb(110,110,116);}"
      "QMenu::item{padding:4px 24px 4px 20px;}"
      "QMenu::item:selected{background:rgb(60,90,150);}"
      "QMenu::separator{height:1px;background:rgb(110,110,116);margin:3px 8px;}"
      "QToolBar{background:rgb(48,48,52);border:none;border-bottom:1px solid rgb(20,20,20);spacing:4px;padding:2px;}"
      "QToolButton{color:white;background:transparent;border:1px solid transparent;border-radius:4px;padding:3px "
      "8px;}"
      "QToolButton:hover{background:rgb(74,74,80);border-color:rgb(110,110,116);}"
      "QToolButton:pressed{background:rgb(60,90,150);}"
      "QStatusBar{color:lightgray;background:rgb(36,36,40);border-top:1px solid rgb(20,20,20);}";

} // namespace

CssEditor::CssEditor(QWidget* parent)
    : QMainWindow(parent)
{
    // Opened without a parent and not kept by anyone: it goes when closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QString::fromLatin1(EditorLook) + StyleSheetPieces::scrollBarRules());

    // The window is the menus' parent because addMenu() with a ready-made menu does not take it
    // over.
    QMenu* fileMenu = new QMenu(QStringLiteral("&File"), this);
    QMenu* helpMenu = new QMenu(QStringLiteral("&Help"), this);
    // Made before the actions, which need it as their receiver. It has no parent until
    // setCentralWidget() below hands it to the window, which then deletes it.
    m_doc = new CssDoc;

    auto shortcut
        = [](const char* text) { return QKeySequence::fromString(QLatin1String(text), QKeySequence::NativeText); };
    QAction* open = fileMenu->addAction(QStringLiteral("&Open..."), m_doc, &CssDoc::slotLoad, shortcut("CTRL+O"));
    QAction* save = fileMenu->addAction(QStringLiteral("&Save"), m_doc, &CssDoc::slotSave, shortcut("CTRL+S"));
    QAction* setInfo
        = fileMenu->addAction(QStringLiteral("&SetInfo"), this, &CssEditor::slotApplyToolTipsInfo, shortcut("CTRL+I"));
    // Ctrl+A selects all of the text it would apply, where the user types:
    // Apply takes Ctrl+Return, which the text leaves to the window.
    QAction* apply
        = fileMenu->addAction(QStringLiteral("&Apply"), this, &CssEditor::slotApply, shortcut("CTRL+RETURN"));
    fileMenu->addAction(QStringLiteral("S&ave As..."), m_doc, &CssDoc::slotSaveAs);
    fileMenu->addSeparator();
    helpMenu->addAction(QStringLiteral("&About"), this, &CssEditor::slotAbout, QKeySequence(Qt::Key_F1));
    QAction* reset
        = helpMenu->addAction(QStringLiteral("&Reset"), this, &CssEditor::slotReset, QKeySequence(Qt::Key_R));

    menuBar()->addMenu(fileMenu);
    menuBar()->addMenu(helpMenu);

    QToolBar* tools = new QToolBar(QStringLiteral("Operations"), this);
    addToolBar(Qt::TopToolBarArea, tools);
    // The toolbar shows the same action objects as the menus, so a shortcut, a menu entry and a
    // button all end in the same slot.
    for (QAction* action : {open, save, apply, reset, setInfo})
        tools->addAction(action);

    setCentralWidget(m_doc);
    connect(m_doc, &CssDoc::changeWindowTitle, this, &CssEditor::slotChangeWindowTitle);
    // Stays until the next file says otherwise.
    connect(m_doc, &CssDoc::noticeChanged, statusBar(), [this](const QString& text) {
        // The document signals a notice only when it changes, so an empty one follows an earlier
        // message, which has to leave the bar.
        if (text.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(text);
    });

    // Goes by itself after two seconds. A notice that comes sooner replaces it and, having no
    // timeout, stays.
    statusBar()->showMessage(QStringLiteral("Ready"), 2000);
}

CssEditor::~CssEditor() = default;

// While a large file is still going in, or is shown broken into lines, styleSheetText() gives the
// file's whole text, so what is applied does not depend on how much is visible.
void CssEditor::slotApply()
{
    qApp->setStyleSheet(m_doc->styleSheetText());
    // Has to come after the application's sheet is set: that sheet may change the font of text
    // edits, and this gives the document its own font and colours back.
    m_doc->applyEditorLook();
}

void CssEditor::slotAbout()
{
    ZMessageBox::about(this, QStringLiteral("About"), QStringLiteral("CSS Style Editor"));
}

// Clears only the application's sheet. The window's own sheet and the text in the document stay,
// so the same text can be applied again.
void CssEditor::slotReset()
{
    qApp->setStyleSheet(QString());
}

void CssEditor::slotChangeWindowTitle(QString str)
{
    setWindowTitle(str);
}

void CssEditor::slotApplyToolTipsInfo()
{
    // Hidden windows are in this list too, and so is the editor. findChildren() goes down through
    // all levels, so deeply nested widgets are reached as well.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        labelWithClassAndName(window);
        const QList<QWidget*> descendants = window->findChildren<QWidget*>();
        for (QWidget* widget : descendants) {
            // The editor's own text keeps its tooltips.
            if (widget == m_doc || m_doc->isAncestorOf(widget))
                continue;
            labelWithClassAndName(widget);
        }
    }
}

} // namespace QZWidgets
