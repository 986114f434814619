/*
 * Supplies clef changes that do nothing, so a page can call them on any finder.
 */
#include "QZMusic/notefinder/CleforaBase.h"

namespace QZMusic {

CleforaBase::CleforaBase(QWidget* parent)
    : QFrame(parent)
{
}

void CleforaBase::showPlainClef() {}

void CleforaBase::showOctaveDownClef() {}

} // namespace QZMusic
