/*
 * Shows a directory model in a tree that fills the frame, and turns clicks into path signals. The
 * constructor links model and tree, resizeEvent() keeps the tree at the frame's size, and
 * slotTreeViewClicked() asks the model whether the clicked entry is a folder.
 */
#include "widgets/pickers/DirView.h"

#include "widgets/helpers/StyleSheetPieces.h"

#include <QDirModel>
#include <QHeaderView>
#include <QTreeView>

namespace QZWidgets {

DirView::DirView(QWidget* parent)
    : QFrame(parent)
{
    setMinimumSize(180, 100);
    // The directory model the view was made for; Qt keeps it, deprecated.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    m_model = new QDirModel(this);
    QT_WARNING_POP
    // Dark like the pages it sits on, in a host of any look.
    setStyleSheet(QStringLiteral("QTreeView{color:white;background:rgb(40,40,44);border:1px solid rgb(20,20,20);"
                                 "selection-color:white;selection-background-color:rgb(60,90,150);}"
                                 "QTreeView::item:hover{background:rgb(58,58,64);}"
                                 "QTreeView::item:selected{background:rgb(60,90,150);}"
                                 "QHeaderView::section{color:lightgray;background:rgb(56,56,60);border:none;"
                                 "border-bottom:1px solid rgb(20,20,20);padding:4px;}")
                  + StyleSheetPieces::scrollBarRules());
    m_tree = new QTreeView(this);
    m_tree->setWindowTitle(tr("Dir View"));
    m_tree->setModel(m_model);
    // The model's other columns are size, type and date; hiding them leaves column 0, the name.
    for (int column = 1; column <= 3; ++column)
        m_tree->setColumnHidden(column, true);
    connect(m_tree, &QTreeView::clicked, this, &DirView::slotTreeViewClicked);
}

// No layout manages the tree, so it is sized here by hand. Qt also sends a resize before the first
// show, which gives the tree its first size.
void DirView::resizeEvent(QResizeEvent* event)
{
    m_tree->resize(size());
    m_tree->setColumnWidth(0, width());
    QFrame::resizeEvent(event);
}

void DirView::slotTreeViewClicked(const QModelIndex& index)
{
    if (!index.isValid() || index.column() != 0)
        return;
    const QString path = m_model->filePath(index);
    if (m_model->isDir(index))
        emit showContent(path);
    else
        emit showItem(path);
}

} // namespace QZWidgets
