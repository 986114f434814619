#pragma once

#include "QZMusicCore/notes/Note.h"

#include <QMetaType>
#include <QObject>

namespace QZMusic {

// The note a note finder shows: the board and the staff both set it and
// both follow it, so a note picked on one view reaches the other without the
// views knowing each other. An invalid note is no note.
class NoteFinderModel : public QObject
{
    Q_OBJECT
public:
    explicit NoteFinderModel(QObject* parent = nullptr);

    Note note() const { return m_note; }
    // Emits noteChanged only when the note differs from the one held.
    void setNote(const Note& note);

signals:
    void noteChanged(const QZMusic::Note& note);

private:
    Note m_note;
};

} // namespace QZMusic

Q_DECLARE_METATYPE(QZMusic::Note)
