#pragma once

#include "QZMusic/notefinder/CleforaBase.h"

namespace QZMusic {

class BassBoard;
class DecoratedNotesWidget;

// The bass note finder: staff panel (staff or trainer) between the two bass
// pictures, the fretboard below, linked both ways. "Find Note" shows a
// clicked note on the other view and plays it; "Training" asks for the
// notes of drawn positions and cannot be left while a run is under way.
class BassClefora : public CleforaBase
{
    Q_OBJECT
public:
    explicit BassClefora(QWidget* parent = nullptr);

    void showPlainClef() override;
    void showOctaveDownClef() override;
    void playTestSound() override;

    DecoratedNotesWidget* staffPanel() const { return staff; }
    BassBoard* fretboard() const { return board; }

private slots:
    void slotSetFindNoteMode();
    void slotSetTraningMode();

private:
    void showClef(bool octaveDown);

    DecoratedNotesWidget* staff = nullptr;
    BassBoard* board = nullptr;
};

} // namespace QZMusic
