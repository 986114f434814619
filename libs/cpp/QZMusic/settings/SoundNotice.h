#pragma once

#include <QString>

class QLabel;

namespace QZMusic {

// A page's line saying a sound device is missing ("No sound device was
// found: ..."): hidden until the page needs it, centred and wrapped, named
// "SoundNotice" for the page's own style sheet to dress.
QLabel* makeSoundNotice(const QString& text);

} // namespace QZMusic
