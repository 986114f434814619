#pragma once

#include <QFrame>
#include <QModelIndex>

class QDirModel;
class QTreeView;

namespace QZWidgets {

// A tree of the file system's folders and files by name. A click names the
// folder (showContent) or the file (showItem) by its path.
class DirView : public QFrame
{
    Q_OBJECT
public:
    explicit DirView(QWidget* parent = nullptr);

    QTreeView* treeView() const { return m_tree; }
    QDirModel* model() const { return m_model; }

signals:
    void showContent(QString path);
    void showItem(QString path);

protected:
    void resizeEvent(QResizeEvent* event) override;

protected slots:
    void slotTreeViewClicked(const QModelIndex& index);

private:
    QDirModel* m_model = nullptr;
    QTreeView* m_tree = nullptr;
};

} // namespace QZWidgets
