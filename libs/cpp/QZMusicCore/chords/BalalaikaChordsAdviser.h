#pragma once

#include "QZMusicCore/chords/ThreeStringsChordsAdviser.h"

#include <QMap>

namespace QZMusic {

// The balalaika's chord adviser, tuned to its default tuning from the start.
class BalalaikaChordsAdviser : public ThreeStringsChordsAdviser
{
    Q_OBJECT

public:
    explicit BalalaikaChordsAdviser(QObject* parent = nullptr);

    static QString defaultTuningName();
    static QMap<QString, QString> tunings();
};

} // namespace QZMusic
