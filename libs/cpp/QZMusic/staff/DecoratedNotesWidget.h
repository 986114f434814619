#pragma once

#include "QZMusicCore/staff/StaffPositionTables.h"
#include "widgets/helpers/ScaledPicture.h"

#include <QFrame>
#include <QString>

namespace QZMusic {

class Note;
class NoteFinderModel;
class NotePlayer;
class NotesWidget;
class NotesTrainerWidget;

// The panel above a note finder's fretboard: the staff in the Find Note
// mode, the trainer in the Training mode, one of them shown at a time. It
// forwards the staff's and the trainer's signals as its own, hands the
// model's note to the trainer (the note it asks for), and passes the staff
// layout on.
class DecoratedNotesWidget : public QFrame
{
    Q_OBJECT
public:
    explicit DecoratedNotesWidget(QWidget* parent = nullptr);

    NotesWidget* notesWidget() const { return m_staff; }
    // The staff's model and player (see NotesWidget); the trainer follows
    // the model too.
    NoteFinderModel* model() const;
    void setModel(NoteFinderModel* model);
    void setNotePlayer(NotePlayer* player);
    // Built on first use (the Training mode), not with the panel.
    NotesTrainerWidget* trainerWidget() const;
    // True while a training run is under way.
    bool isTrainingStarted() const;

    // These only store (the clef setters also rebuild the note positions);
    // none repaints.
    void setStaffScale(const float& scale);
    void setFirstLine(const int& line);
    void setLineCount(const int& count);
    void setLineOffset(const int& offset);
    void setBassStaffHidden(bool hidden);
    void setTrebleStaffHidden(bool hidden);
    void setInstrumentName(const QString& name);
    void setNoteLedgerLinesOnly(bool only);
    void setOctaveDownClef();
    void setPlainClef();
    // A whole layout at once, as the staff's own setLineParameters.
    void setLineParameters(const StaffLineParameters& parameters);

    // The instrument's staff paper, stretched over the whole panel above its
    // background; "" (or a picture that cannot be read) leaves the plain
    // background. Decoded at the size shown, once per size.
    void setPaperPicture(const QString& path);
    QString paperPicture() const { return m_paper.path(); }

signals:
    void noteChanged(const QString& note, int accidental);
    void needNextNote();
    void trainingStarted(bool started);

public slots:
    // The staff's slotShowNote: the note becomes the model's.
    void slotShowNote(const QString& note, int accidental);
    void slotSetTraningMode();
    void slotSetFindNoteMode();
    void slotSetCurrentNoteFile(const QString& file);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The panel's size in device pixels, the size the paper is shown at.
    QSize paperPixels() const;
    // In the Training mode the model's note is the one the user must name.
    void handToTrainer(const Note& note);
    NotesWidget* m_staff = nullptr;
    QZWidgets::ScaledPicture m_paper;
    // Built by trainerWidget(); the model's note waits for it.
    mutable NotesTrainerWidget* m_trainer = nullptr;
};

} // namespace QZMusic
