#pragma once

#include "QZMusicCore/chords/SixStringsChordsAdviser.h"

#include <QMap>

namespace QZMusic {

// The guitar's chord adviser, tuned to its default tuning from the start.
class GuitarChordsAdviser : public SixStringsChordsAdviser
{
    Q_OBJECT

public:
    explicit GuitarChordsAdviser(QObject* parent = nullptr);

    static QString defaultTuningName();
    static QMap<QString, QString> tunings();
};

} // namespace QZMusic
