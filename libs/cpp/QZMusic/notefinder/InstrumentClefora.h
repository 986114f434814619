#pragma once

#include "QZMusic/notefinder/CleforaBase.h"

#include <memory>

class QLabel;

namespace QZMusic {

class BoardBase;
class DecoratedNotesWidget;
class PictureBoard;
class Instrument;
class NoteFinderModel;
class NotePlayer;
class NoticingNotePlayer;

// The note finder of one instrument, built from its record: the staff panel
// (staff or trainer) between the instrument's two pictures, its board below,
// both showing and setting the one note of the finder's model. "Find Note"
// shows a clicked note on the other view and has the note player play it; "Training" asks for the notes of drawn
// positions and cannot be left while a run is under way. A board without the Training mode (the piano's keyboard)
// leaves the finder in Find Note. Each instrument's finder only names its instrument and hands over its board.
class InstrumentClefora : public CleforaBase
{
    Q_OBJECT
public:
    // Takes the board (made without a parent) into its layout.
    InstrumentClefora(const Instrument& instrument, PictureBoard* board, QWidget* parent = nullptr);
    ~InstrumentClefora() override;

    // Instruments without a choice of clefs keep the staff of their
    // constructor, whatever the stored clef says.
    void showPlainClef() override;
    void showOctaveDownClef() override;
    void playTestSound() override;

    const Instrument& instrument() const { return *m_instrument; }
    // The note the board and the staff show.
    NoteFinderModel* model() const { return m_model; }
    // Plays the samples of both views and the test sound:
    // PoolNotePlayer::shared() unless handed another. Not owned.
    NotePlayer* notePlayer() const { return m_player; }
    void setNotePlayer(NotePlayer* player);
    DecoratedNotesWidget* staffPanel() const { return staff; }
    PictureBoard* boardWidget() const { return board; }
    // The board with the Training mode, null for the piano's keyboard.
    BoardBase* fretboardWidget() const { return fretboard; }
    // Shown above the staff from the first sound that finds no device.
    QLabel* soundNotice() const { return m_soundNotice; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void slotSetFindNoteMode();
    void slotSetTraningMode();

private:
    void showClef(bool octaveDown);

    const Instrument* m_instrument;
    NoteFinderModel* m_model = nullptr;
    NotePlayer* m_player = nullptr;
    QLabel* m_soundNotice = nullptr;
    // Between the views and m_player: says when there is no sound device.
    std::unique_ptr<NoticingNotePlayer> m_noticingPlayer;
    DecoratedNotesWidget* staff = nullptr;
    PictureBoard* board = nullptr;
    BoardBase* fretboard = nullptr;
};

} // namespace QZMusic
