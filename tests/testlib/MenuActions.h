#pragma once

#include "FirstWithText.h"

#include <QAction>
#include <QList>
#include <QString>
#include <QStringList>

namespace BcTest {

// The texts of a menu's entries in order, "-" for a separator.
inline QStringList menuTexts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// The texts of the entries that carry a check mark.
inline QStringList checkedTexts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* action : actions)
        if (action->isChecked())
            texts << action->text();
    return texts;
}

inline QAction* actionNamed(const QList<QAction*>& actions, const QString& text)
{
    return firstWithText(actions, text);
}

} // namespace BcTest
