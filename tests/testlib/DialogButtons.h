#pragma once

#include "FirstWithText.h"

#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace BcTest {

// Buttons as a reader meets them: row by row from the top, each row from the
// left.
inline QList<QPushButton*> inReadingOrder(QList<QPushButton*> buttons)
{
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton* a, QPushButton* b) { return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x(); });
    return buttons;
}

inline QStringList textsOf(const QList<QPushButton*>& buttons)
{
    QStringList texts;
    for (QPushButton* button : buttons)
        texts << button->text();
    return texts;
}

// The first button of `parent` whose text is `text`, or null.
inline QPushButton* buttonWithText(const QWidget* parent, const QString& text)
{
    return firstWithText(parent->findChildren<QPushButton*>(), text);
}

// A dialog's own answer buttons in reading order. Our dialogs name them
// "PushButton"; a share or follow frame inside has buttons of other names.
inline QList<QPushButton*> answerButtons(const QWidget* dialog, bool visibleOnly = true)
{
    QList<QPushButton*> buttons;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->objectName() == "PushButton" && (!visibleOnly || button->isVisible()))
            buttons << button;
    return inReadingOrder(buttons);
}

// Says no to a question and takes note of a notice: the first "No" or "Ok"
// button is clicked; a dialog with neither is closed.
inline void answerNoOrOk(QWidget* dialog)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == "No" || button->text() == "Ok") {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    dialog->close();
}

} // namespace BcTest
