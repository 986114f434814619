#pragma once

#include "QZMusicCore/chords/CompositeChordsAdviser.h"
#include "QZMusicCore/chords/FiveStringsChordsAdviser.h"
#include "QZMusicCore/chords/FourStringsChordsAdviser.h"
#include "QZMusicCore/chords/SixStringsChordsAdviser.h"

#include <QMap>

namespace QZMusic {

// The bass parts are the plain string-count advisers.
using BassChordsAdviser4 = FourStringsChordsAdviser;
using BassChordsAdviser5 = FiveStringsChordsAdviser;
using BassChordsAdviser6 = SixStringsChordsAdviser;

// The bass guitar's chord adviser for four-, five- and six-string basses;
// starts on the four-string standard tuning.
class BassChordsAdviser : public CompositeChordsAdviser
{
    Q_OBJECT

public:
    explicit BassChordsAdviser(QObject* parent = nullptr);

    static QString defaultTuningName();
    static QMap<QString, QString> tunings();
};

} // namespace QZMusic
