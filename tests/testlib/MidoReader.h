#pragma once

#include "ExternalTool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace BcTest {

// A Standard MIDI File as mido (python3-mido), a reader of its own, sees
// it: {"type", "ticks", "tracks": [["note_on channel=0 note=64 time=0
// velocity=80", ...], ...]}; empty when it cannot read the file.
inline QJsonObject readMidiWithMido(const QString& path)
{
    static const char* const script = R"(
import json, sys, mido
f = mido.MidiFile(sys.argv[1])
tracks = []
for track in f.tracks:
    lines = []
    for m in track:
        d = m.dict()
        t = d.pop('type')
        lines.append(t + ' ' + ' '.join('%s=%s' % (k, d[k]) for k in sorted(d)))
    tracks.append(lines)
print(json.dumps({'type': f.type, 'ticks': f.ticks_per_beat, 'tracks': tracks}))
)";
    // Debian's own interpreter carries python3-mido.
    const ToolRun run = runPython(QString::fromLatin1(script), {path});
    if (run.exitCode != 0)
        return QJsonObject();
    return QJsonDocument::fromJson(run.out).object();
}

// The messages of one track of such a reading.
inline QStringList midiTrack(const QJsonObject& file, int track)
{
    QStringList lines;
    for (const QJsonValue& line : file.value("tracks").toArray().at(track).toArray())
        lines << line.toString();
    return lines;
}

} // namespace BcTest
