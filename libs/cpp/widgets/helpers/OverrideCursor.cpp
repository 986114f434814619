/*
 * Tracks in one file-wide flag whether this class has pushed onto Qt's stack of override cursors.
 */
#include "widgets/helpers/OverrideCursor.h"

#include <QApplication>

namespace QZWidgets {

namespace {
bool s_set = false;
} // namespace

void OverrideCursor::set(const QCursor& cursor)
{
    // With the stack emptied elsewhere there is nothing to change, so a fresh override is pushed.
    if (s_set && QApplication::overrideCursor()) {
        QApplication::changeOverrideCursor(cursor);
        return;
    }
    QApplication::setOverrideCursor(cursor);
    s_set = true;
}

void OverrideCursor::release()
{
    if (!s_set)
        return;
    s_set = false;
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

bool OverrideCursor::isSet()
{
    return s_set;
}

} // namespace QZWidgets
