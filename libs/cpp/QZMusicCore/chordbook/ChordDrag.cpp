#include "QZMusicCore/chordbook/ChordDrag.h"

namespace QZMusic {

int ChordDrag::contentFromSetting(const QVariant& stored)
{
    bool ok = false;
    const int value = stored.toInt(&ok);
    return ok && value == Midi ? Midi : Image;
}

int ChordDrag::midiProgram(const QString& instrument)
{
    static const struct
    {
        const char* prefix;
        int program;
    } programs[] = {{"guitar", 25}, {"bass", 37}, {"banjo", 106}, {"mandolin", 45}, {"ukulele", 25}, {"balalaika", 45}};
    for (const auto& entry : programs) {
        if (instrument.startsWith(QLatin1String(entry.prefix)))
            return entry.program;
    }
    return 1;
}

} // namespace QZMusic
