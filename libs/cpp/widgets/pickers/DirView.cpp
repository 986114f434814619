#include "widgets/pickers/DirView.h"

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
    m_tree = new QTreeView(this);
    m_tree->setWindowTitle(tr("Dir View"));
    m_tree->setModel(m_model);
    for (int column = 1; column <= 3; ++column)
        m_tree->setColumnHidden(column, true);
    connect(m_tree, &QTreeView::clicked, this, &DirView::slotTreeViewClicked);
}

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
