/*
 * Forwards each constructor to QListWidgetItem. Both copy constructors hand over just the base
 * part, so m_tag keeps its default, and the copy belongs to no list until it is added to one.
 */
#include "widgets/small/ListWidgetItem.h"

namespace QZWidgets {

ListWidgetItem::ListWidgetItem(QListWidget* view, int type)
    : QListWidgetItem(view, type)
{
}

ListWidgetItem::ListWidgetItem(const QString& text, QListWidget* view, int type)
    : QListWidgetItem(text, view, type)
{
}

ListWidgetItem::ListWidgetItem(const QIcon& icon, const QString& text, QListWidget* view, int type)
    : QListWidgetItem(icon, text, view, type)
{
}

ListWidgetItem::ListWidgetItem(const QListWidgetItem& other)
    : QListWidgetItem(other)
{
}

ListWidgetItem::ListWidgetItem(const ListWidgetItem& other)
    : QListWidgetItem(other)
{
}

} // namespace QZWidgets
