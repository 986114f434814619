#pragma once

#include "QZMusicCore/chords/BanjoChordsAdviser5.h"
#include "QZMusicCore/chords/CompositeChordsAdviser.h"
#include "QZMusicCore/chords/FourStringsChordsAdviser.h"
#include "QZMusicCore/chords/SixStringsChordsAdviser.h"

#include <QMap>

namespace QZMusic {

using BanjoChordsAdviser4 = FourStringsChordsAdviser;
using BanjoChordsAdviser6 = SixStringsChordsAdviser;

// The banjo's chord adviser for four-, five- and six-string banjos; starts on
// "Open G (5 String)".
class BanjoChordsAdviser : public CompositeChordsAdviser
{
    Q_OBJECT

public:
    explicit BanjoChordsAdviser(QObject* parent = nullptr);

    static QString defaultTuningName();
    static QMap<QString, QString> tunings();
};

} // namespace QZMusic
