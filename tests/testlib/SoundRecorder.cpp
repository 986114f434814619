/*
 * Swaps the factory and the sound device probe for its own while an object lives, and puts the
 * previous ones back on destruction. Each player the factory makes is remembered, and its started
 * signal appends an entry with path, volume, player and serial. The queries read those two lists.
 * Ending a sound goes the other way: an index leads to an entry, then to its player, and the call
 * is queued on that player.
 */
#include "SoundRecorder.h"

#include "QZMultiMedia/player/PoolSoundBackend.h"
#include "QZMultiMedia/player/SoundOutput.h"

#include "RecordingMediaPlayer.h"

#include <QMetaObject>
#include <QTest>

namespace BcTest {

bool operator==(const RecordedSound& a, const RecordedSound& b)
{
    return a.path == b.path && a.volume == b.volume;
}

// QCOMPARE finds this by argument-dependent lookup to print a mismatch, and frees the returned
// array itself.
char* toString(const RecordedSound& sound)
{
    return QTest::toString(QStringLiteral("(%1, %2)").arg(sound.path).arg(sound.volume));
}

SoundRecorder::SoundRecorder()
{
    // The facade plays in this process, where the factory below counts,
    // instead of through the sound module.
    QZMultiMedia::PoolSoundBackend::installInProcess();
    m_previousFactory
        = QZMultiMedia::PlatformMediaPlayer::setFactory([this](QObject* parent) { return createPlayer(parent); });
    // The stand-ins are the device: pages sound on a machine without one.
    m_previousProbe = QZMultiMedia::SoundOutput::setProbe([] { return true; });
}

NoSoundDevice::NoSoundDevice()
    : m_previous(QZMultiMedia::SoundOutput::setProbe([] { return false; }))
{
}

NoSoundDevice::~NoSoundDevice()
{
    QZMultiMedia::SoundOutput::setProbe(std::move(m_previous));
}

SoundRecorder::~SoundRecorder()
{
    // Each saved value is whatever was installed at construction, so nested recorders and
    // NoSoundDevice objects must be destroyed in reverse order of creation.
    QZMultiMedia::SoundOutput::setProbe(std::move(m_previousProbe));
    QZMultiMedia::PlatformMediaPlayer::setFactory(std::move(m_previousFactory));
}

QZMultiMedia::PlatformMediaPlayer* SoundRecorder::createPlayer(QObject* parent)
{
    auto* player = new RecordingMediaPlayer(m_reportedDuration, parent);
    // Held as a QPointer because the player may be deleted while the recorder lives; the slot then
    // reads null.
    m_players.append(player);
    connect(player, &RecordingMediaPlayer::started, this, [this, player] {
        // Serials stay unique across clear(), so an old index never ends
        // a newer sound of a reused player.
        const int serial = m_serial++;
        player->setSoundSerial(serial);
        // Path and volume are copied at the start, so later changes to the player don't alter the
        // record.
        m_entries.append({{player->media().toLocalFile(), player->volume()}, player, serial});
    });
    return player;
}

QVector<RecordedSound> SoundRecorder::sounds() const
{
    QVector<RecordedSound> result;
    for (const Entry& entry : m_entries)
        result.append(entry.sound);
    return result;
}

QStringList SoundRecorder::paths() const
{
    QStringList result;
    for (const Entry& entry : m_entries)
        result.append(entry.sound.path);
    return result;
}

void SoundRecorder::clear()
{
    // Players and the serial counter stay. After sounds with serials 0 and 1, the next one gets
    // index 0 but serial 2, and ringing() still counts the earlier ones.
    m_entries.clear();
}

void SoundRecorder::finishAll()
{
    for (const QPointer<RecordingMediaPlayer>& player : qAsConst(m_players)) {
        if (player && player->state() == QMediaPlayer::PlayingState)
            QMetaObject::invokeMethod(player, &RecordingMediaPlayer::finishNow, Qt::QueuedConnection);
    }
}

void SoundRecorder::finish(int index)
{
    endSound(index, [](RecordingMediaPlayer* player) { player->finishNow(); });
}

void SoundRecorder::fail(int index)
{
    endSound(index, [](RecordingMediaPlayer* player) { player->failNow(); });
}

void SoundRecorder::endSound(int index, const std::function<void(RecordingMediaPlayer*)>& end)
{
    RecordingMediaPlayer* player = this->player(index);
    if (!player)
        return;
    const int serial = m_entries.at(index).serial;
    // With the player as context, the call is dropped if the player is deleted first. If sound 0
    // was queued to end but its player has since started serial 3, 3 differs from 0 and nothing
    // happens.
    QMetaObject::invokeMethod(
        player,
        [player, serial, end] {
            if (player->soundSerial() == serial)
                end(player);
        },
        Qt::QueuedConnection);
}

int SoundRecorder::ringing() const
{
    int count = 0;
    for (const QPointer<RecordingMediaPlayer>& player : m_players) {
        if (player && player->state() == QMediaPlayer::PlayingState)
            ++count;
    }
    return count;
}

int SoundRecorder::livePlayers() const
{
    int count = 0;
    for (const QPointer<RecordingMediaPlayer>& player : m_players) {
        if (player)
            ++count;
    }
    return count;
}

RecordingMediaPlayer* SoundRecorder::player(int index) const
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.at(index).player;
}

} // namespace BcTest
