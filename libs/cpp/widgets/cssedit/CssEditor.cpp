#include "widgets/cssedit/CssEditor.h"

#include "widgets/cssedit/CssDoc.h"
#include "widgets/dialogs/ZMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace QZWidgets {

namespace {

void labelWithClassAndName(QWidget* widget)
{
    if (widget->objectName().isEmpty())
        return;
    widget->setToolTip(QString::fromLatin1(widget->metaObject()->className()) + "\n" + widget->objectName() + "\n"
                       + widget->toolTip());
}

} // namespace

CssEditor::CssEditor(QWidget* parent)
    : QMainWindow(parent)
{
    // Opened without a parent and not kept by anyone: it goes when closed.
    setAttribute(Qt::WA_DeleteOnClose);

    QMenu* fileMenu = new QMenu(QStringLiteral("&File"), this);
    QMenu* helpMenu = new QMenu(QStringLiteral("&Help"), this);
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
    for (QAction* action : {open, save, apply, reset, setInfo})
        tools->addAction(action);

    setCentralWidget(m_doc);
    connect(m_doc, &CssDoc::changeWindowTitle, this, &CssEditor::slotChangeWindowTitle);

    statusBar()->showMessage(QStringLiteral("Ready"), 2000);
}

CssEditor::~CssEditor() = default;

void CssEditor::slotApply()
{
    qApp->setStyleSheet(m_doc->toPlainText());
    m_doc->applyEditorLook();
}

void CssEditor::slotAbout()
{
    ZMessageBox::about(this, QStringLiteral("About"), QStringLiteral("CSS Style Editor"));
}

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
