#include "QZMusicCore/notefinder/NoteFinderModel.h"

namespace QZMusic {

NoteFinderModel::NoteFinderModel(QObject* parent)
    : QObject(parent)
{
    // So that the note can be queued and spied on.
    qRegisterMetaType<Note>();
}

void NoteFinderModel::setNote(const Note& note)
{
    if (note == m_note)
        return;
    m_note = note;
    emit noteChanged(m_note);
}

} // namespace QZMusic
