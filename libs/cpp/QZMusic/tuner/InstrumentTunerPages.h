#pragma once

#include "QZMusic/tuner/TunerBasePage.h"
#include "QZMusicCore/tuner/TunerInstrument.h"

class QAction;

namespace QZMusic {

// A tuner page filled from its instrument's record: the strings on the
// buttons and in the dial's list, their samples, the volume-test note, the
// picture and the dial's range.
class InstrumentTunerPage : public TunerBasePage
{
    Q_OBJECT
public:
    const TunerInstrument& instrument() const { return m_instrument; }

protected:
    InstrumentTunerPage(InstrumentId id, QWidget* parent);

private:
    const TunerInstrument& m_instrument;
};

class ViolinTonnix : public InstrumentTunerPage
{
    Q_OBJECT
public:
    explicit ViolinTonnix(QWidget* parent = nullptr)
        : InstrumentTunerPage(InstrumentId::Violin, parent)
    {
    }
};

class ViolaTonnix : public InstrumentTunerPage
{
    Q_OBJECT
public:
    explicit ViolaTonnix(QWidget* parent = nullptr)
        : InstrumentTunerPage(InstrumentId::Viola, parent)
    {
    }
};

class CelloTonnix : public InstrumentTunerPage
{
    Q_OBJECT
public:
    explicit CelloTonnix(QWidget* parent = nullptr)
        : InstrumentTunerPage(InstrumentId::Cello, parent)
    {
    }
};

class DoubleBassTonnix : public InstrumentTunerPage
{
    Q_OBJECT
public:
    explicit DoubleBassTonnix(QWidget* parent = nullptr)
        : InstrumentTunerPage(InstrumentId::DoubleBass, parent)
    {
    }
};

class GuitarTonnix : public InstrumentTunerPage
{
    Q_OBJECT
public:
    explicit GuitarTonnix(QWidget* parent = nullptr)
        : InstrumentTunerPage(InstrumentId::Guitar, parent)
    {
    }
};

class UkuleleTonnix : public InstrumentTunerPage
{
    Q_OBJECT
public:
    explicit UkuleleTonnix(QWidget* parent = nullptr)
        : InstrumentTunerPage(InstrumentId::Ukulele, parent)
    {
    }
};

class BanjoTonnix : public InstrumentTunerPage
{
    Q_OBJECT
public:
    explicit BanjoTonnix(QWidget* parent = nullptr)
        : InstrumentTunerPage(InstrumentId::Banjo, parent)
    {
    }
};

class BalalaikaTonnix : public InstrumentTunerPage
{
    Q_OBJECT
public:
    explicit BalalaikaTonnix(QWidget* parent = nullptr)
        : InstrumentTunerPage(InstrumentId::Balalaika, parent)
    {
    }
};

class MandolinTonnix : public InstrumentTunerPage
{
    Q_OBJECT
public:
    explicit MandolinTonnix(QWidget* parent = nullptr)
        : InstrumentTunerPage(InstrumentId::Mandolin, parent)
    {
    }
};

class DombraTonnix : public InstrumentTunerPage
{
    Q_OBJECT
public:
    explicit DombraTonnix(QWidget* parent = nullptr)
        : InstrumentTunerPage(InstrumentId::Dombra, parent)
    {
    }
};

// The bass guitar switches between four strings (the first) and five, from
// the Modes button's menu; it starts with four.
class BassGuitarTonnix : public InstrumentTunerPage
{
    Q_OBJECT
public:
    explicit BassGuitarTonnix(QWidget* parent = nullptr);

private slots:
    void slot5Strings();
    void slot4Strings();

private:
    // The Modes menu's entries; the current mode carries the mark.
    QAction* fiveStrings = nullptr;
    QAction* fourStrings = nullptr;
};

// A new page of the instrument, without parent.
TunerBasePage* createTunerPage(InstrumentId id);

} // namespace QZMusic
