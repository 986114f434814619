#pragma once

#include "QZMusicCore/chords/FiveStringsChordsAdviser.h"

namespace QZMusic {

// Five-string banjo: string 1 is the short string, which is never fretted
// (muted or open; whatever fret is asked of it, it sounds its open note).
// A five-note chord without a fingering falls back to its four-note windows.
class BanjoChordsAdviser5 : public FiveStringsChordsAdviser
{
    Q_OBJECT

public:
    explicit BanjoChordsAdviser5(QObject* parent = nullptr);
};

} // namespace QZMusic
