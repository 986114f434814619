#pragma once

#include "QZMusicCore/chords/FourStringsChordsAdviser.h"

#include <QMap>

namespace QZMusic {

// The ukulele's chord adviser, tuned to its default tuning from the start.
class UkuleleChordsAdviser : public FourStringsChordsAdviser
{
    Q_OBJECT

public:
    explicit UkuleleChordsAdviser(QObject* parent = nullptr);

    static QString defaultTuningName();
    static QMap<QString, QString> tunings();
};

} // namespace QZMusic
