#pragma once

#include <QList>
#include <QString>

namespace BcTest {

// The first of `items` (actions, buttons ...) whose text is `text`,
// mnemonic included, or null.
template<typename T>
T* firstWithText(const QList<T*>& items, const QString& text)
{
    for (T* item : items)
        if (item->text() == text)
            return item;
    return nullptr;
}

} // namespace BcTest
