#pragma once

#include <QListWidgetItem>
#include <QString>

namespace QZWidgets {

// A list item that carries one extra text (its tag). A copy starts with
// an empty tag.
class ListWidgetItem : public QListWidgetItem
{
public:
    explicit ListWidgetItem(QListWidget* view = nullptr, int type = Type);
    ListWidgetItem(const QString& text, QListWidget* view = nullptr, int type = Type);
    ListWidgetItem(const QIcon& icon, const QString& text, QListWidget* view = nullptr, int type = Type);
    ListWidgetItem(const QListWidgetItem& other);
    ListWidgetItem(const ListWidgetItem& other);

    void setTag(const QString& tag) { m_tag = tag; }
    QString tag() const { return m_tag; }

private:
    QString m_tag;
};

} // namespace QZWidgets
