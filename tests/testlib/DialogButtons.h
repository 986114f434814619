#pragma once

#include <QList>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

namespace BcTest {

// Buttons as a reader meets them: row by row from the top, each row from the
// left.
inline QList<QPushButton*> inReadingOrder(QList<QPushButton*> buttons)
{
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    return buttons;
}

inline QStringList textsOf(const QList<QPushButton*>& buttons)
{
    QStringList texts;
    for (QPushButton* button : buttons)
        texts << button->text();
    return texts;
}

} // namespace BcTest
