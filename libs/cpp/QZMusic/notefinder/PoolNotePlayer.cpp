/*
 * Plays samples for the note finders, chords and tuners through the single AudioPoolPlayer
 * instance. The players differ in their volume function, asked before each sound, and in the set
 * name under which warmUp has their samples prepared.
 */
#include "QZMusic/notefinder/PoolNotePlayer.h"

#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMusic/settings/ChordSettingsDialogBase.h"
#include "QZMusic/tuner/TunerSettingsDialog.h"
#include "QZMusicCore/notefinder/NoteFinderSettings.h"

#include <QFileInfo>

namespace QZMusic {

PoolNotePlayer::PoolNotePlayer(Volume volume, const QString& set)
    : m_volume(volume ? volume : &NoteFinderSettings::volume)
    , m_set(set)
{
}

PoolNotePlayer* PoolNotePlayer::shared()
{
    // Built on the first call and kept until the program ends; the caller must not delete it.
    static PoolNotePlayer player;
    return &player;
}

PoolNotePlayer* PoolNotePlayer::chords()
{
    static PoolNotePlayer player(&ChordSettingsDialogBase::volume, QStringLiteral("chords"));
    return &player;
}

PoolNotePlayer* PoolNotePlayer::tuners()
{
    static PoolNotePlayer player(&TunerSettingsDialog::volume, QStringLiteral("tuners"));
    return &player;
}

void PoolNotePlayer::play(const QString& path)
{
    QZMultiMedia::AudioPoolPlayer* pool = QZMultiMedia::AudioPoolPlayer::instance();
    pool->setVolume(m_volume());
    pool->play(path);
}

void PoolNotePlayer::warmUp(const QString& testSound, const QStringList& samples)
{
    QZMultiMedia::AudioPoolPlayer* pool = QZMultiMedia::AudioPoolPlayer::instance();
    // Only the first call plays anything.
    if (QFileInfo(testSound).isFile())
        pool->warmUp(testSound);
    // The samples are prepared even when the test sound's file is missing.
    pool->prepare(m_set, samples);
}

} // namespace QZMusic
