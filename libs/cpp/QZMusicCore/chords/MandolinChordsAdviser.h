#pragma once

#include "QZMusicCore/chords/FourStringsChordsAdviser.h"

#include <QMap>

namespace QZMusic {

// The mandolin family's chord adviser (mandolin, mandola, mandocello),
// tuned to the mandolin from the start.
class MandolinChordsAdviser : public FourStringsChordsAdviser
{
    Q_OBJECT

public:
    explicit MandolinChordsAdviser(QObject* parent = nullptr);

    static QString defaultTuningName();
    static QMap<QString, QString> tunings();
};

} // namespace QZMusic
