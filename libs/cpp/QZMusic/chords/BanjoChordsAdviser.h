#pragma once

#include "QZMusic/chords/BanjoChordsAdviser5.h"
#include "QZMusic/chords/CompositeChordsAdviser.h"
#include "QZMusic/chords/FourStringsChordsAdviser.h"
#include "QZMusic/chords/SixStringsChordsAdviser.h"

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
    explicit BanjoChordsAdviser(QObject *parent = nullptr);

    static QString defaultTuningName();
    static QMap<QString, QString> tunings();
};

} // namespace QZMusic
