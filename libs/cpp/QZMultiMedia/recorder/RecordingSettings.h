#pragma once

#include <QString>

namespace QZMultiMedia {

// What a recording should be made as; taken as given, not checked.
struct RecordingSettings
{
    QString format = QStringLiteral("WAV");
    int sampleRate = 44100; // samples per second
    int channelCount = 2;
    int sampleSize = 16;  // bits per sample
    int bitRate = 128000; // bits per second
    int quality = 3;
};

} // namespace QZMultiMedia
