#pragma once

#include <QFrame>

namespace QZWidgets {
class Label;
}

namespace QZMusic {

// The working area of a note trainer page: the staff panel between two
// pictures above the fretboard. The page applies clef and volume changes
// through these operations.
class CleforaBase : public QFrame
{
    Q_OBJECT
public:
    explicit CleforaBase(QWidget* parent = nullptr);

    // Lay the staff out for the instrument's plain or octave-down clef and
    // repaint; a finder without a choice of clefs keeps its staff.
    virtual void showPlainClef();
    virtual void showOctaveDownClef();
    // Plays the instrument's reference sample at the stored volume.
    virtual void playTestSound() = 0;

    QZWidgets::Label* leftPictureLabel() const { return leftPicture; }
    QZWidgets::Label* rightPictureLabel() const { return rightPicture; }

protected:
    QZWidgets::Label* rightPicture = nullptr;
    QZWidgets::Label* leftPicture = nullptr;
};

} // namespace QZMusic
