/*
 * Builds the piano's board, finder and page on the shared classes. For a click, the board maps the
 * widget point to a key number through KeyboardTable and names its note; for a note to show, it
 * goes the other way and answers the number under which the constructor registered that key's
 * overlay.
 */
#include "QZMusic/notefinder/PianoClefora.h"

#include "QZMusic/shops/PianoShop.h"
#include "QZMusicCore/instruments/KeyboardTable.h"
#include "QZMusicCore/notes/Note.h"

namespace QZMusic {

PianoBoard::PianoBoard(QWidget* parent)
    : PictureBoard(Instrument::get(InstrumentId::Piano), Instrument::get(InstrumentId::Piano).keyboard->pictureSize,
                   parent)
{
    // One overlay a key, ":/Piano_40.png" for C4.
    for (int key = 1; key <= KeyboardTable::KeyCount; ++key)
        addNoteImage(QString::number(key), ":/" + instrumentName() + "_" + QString::number(key) + ".png");
    setSkipsMissingSamples(true);
}

const KeyboardTable& PianoBoard::table() const
{
    return *instrument().keyboard;
}

QString PianoBoard::noteAt(int x, int y) const
{
    // Both sizes are divisors below.
    if (width() <= 0 || height() <= 0)
        return QString();
    const QSize reference = KeyboardTable::referenceSize();
    // On a board 1600 wide, x = 401 becomes 200.5 of the 800 reference units; the fraction is kept
    // for the key lookup.
    const QPointF at(qreal(x) * reference.width() / width(), qreal(y) * reference.height() / height());
    const int key = table().keyAt(at);
    return key > 0 ? KeyboardTable::noteOf(key).hitName() : QString();
}

QString PianoBoard::noteKey(const Note& note) const
{
    const int key = KeyboardTable::keyOf(note);
    // An empty key makes the board paint no overlay.
    return key > 0 ? QString::number(key) : QString();
}

PianoClefora::PianoClefora(QWidget* parent)
    : InstrumentClefora(Instrument::get(InstrumentId::Piano), new PianoBoard, parent)
{
}

PianoCleforaMainPage::PianoCleforaMainPage(QWidget* parent)
    : CleforaMainPage(parent)
{
    setUpPage(Instrument::get(InstrumentId::Piano), new PianoClefora);
}

void PianoCleforaMainPage::createShop()
{
    installShop<PianoShop>();
}

} // namespace QZMusic
