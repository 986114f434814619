/*
 * Steps through a list of URLs on the shared AudioPlayer, one entry at a time. `current` is a
 * position in `order`, which maps it to an index in `urls`, so lookups go through trackAt(). Code
 * that replaces `urls` must call rebuildOrder() next, or positions could point past the new list.
 * When the player reports an end, slotFinished() moves on; `current` is set before the signals go
 * out, so listeners read the new entry.
 */
#include "QZMultiMedia/playlist/AudioListPlayer.h"

#include "QZMultiMedia/player/AudioPlayer.h"

#include <QFileInfo>

namespace QZMultiMedia {

AudioListPlayer* AudioListPlayer::instance()
{
    static AudioListPlayer* const player = new AudioListPlayer();
    return player;
}

AudioListPlayer::AudioListPlayer()
    : QObject(nullptr)
{
    AudioPlayer* audio = AudioPlayer::instance();
    connect(audio, &AudioPlayer::stopped, this, &AudioListPlayer::stopped);
    // Only the end of the last entry is the list's end, so this signal goes through
    // slotFinished(), while stopped is passed straight on.
    connect(audio, &AudioPlayer::finished, this, &AudioListPlayer::slotFinished);
}

AudioListPlayer::~AudioListPlayer() = default;

void AudioListPlayer::playEntry(int position)
{
    const int track = trackAt(position);
    if (track >= 0)
        AudioPlayer::instance()->play(urls.at(track).toLocalFile(), false);
}

// Positions follow the list itself: three entries give 0, 1, 2.
void AudioListPlayer::rebuildOrder()
{
    order.clear();
    for (int i = 0; i < urls.size(); ++i)
        order.append(i);
}

void AudioListPlayer::playList(const QList<QUrl>& list)
{
    if (list.isEmpty())
        return;
    AudioPlayer::instance()->stop();
    urls = list;
    rebuildOrder();
    current = 0;
    playEntry(0);
    emit nextTriggered();
}

void AudioListPlayer::playFolder(const QDir& folder, const QStringList& nameFilters)
{
    QList<QUrl> list;
    // Unsorted asks for no order by name or date. Without a match the list stays empty, and
    // playList() then leaves what plays alone.
    const QFileInfoList entries = folder.entryInfoList(nameFilters, QDir::Files, QDir::Unsorted);
    for (const QFileInfo& entry : entries)
        list.append(QUrl::fromLocalFile(entry.absoluteFilePath()));
    playList(list);
}

void AudioListPlayer::setList(const QList<QUrl>& list)
{
    if (list.isEmpty())
        return;
    urls = list;
    rebuildOrder();
    // Position 5 with a new list of three entries becomes 2. The empty list was turned away above,
    // so the upper bound is never negative.
    current = qBound(0, current, urls.size() - 1);
    emit listChanged();
}

void AudioListPlayer::slotPlayNext()
{
    // At the last entry nothing changes: no wrap to the start, no stop, no signal.
    if (current + 1 >= urls.size())
        return;
    ++current;
    AudioPlayer::instance()->stop();
    playEntry(current);
    emit nextTriggered();
}

void AudioListPlayer::slotPlayPrevious()
{
    if (current - 1 < 0 || current - 1 >= urls.size())
        return;
    --current;
    AudioPlayer::instance()->stop();
    playEntry(current);
    emit previousTriggered();
}

// With A, B, A, C and B current, asking for A plays the third entry, not the first. A match found
// only behind counts as a step back and sends previousTriggered(); without a match nothing
// happens.
void AudioListPlayer::slotPlayFromList(QUrl url)
{
    // The current entry itself never matches.
    for (int position = current + 1; position < urls.size(); ++position) {
        if (urls.at(trackAt(position)) == url) {
            current = position;
            playEntry(position);
            emit nextTriggered();
            return;
        }
    }
    for (int position = qMin(current, urls.size()) - 1; position >= 0; --position) {
        if (urls.at(trackAt(position)) == url) {
            current = position;
            playEntry(position);
            emit previousTriggered();
            return;
        }
    }
}

void AudioListPlayer::slotFinished()
{
    ++current;
    if (current < urls.size()) {
        playEntry(current);
        emit nextTriggered();
    } else {
        // After the last of three entries `current` has gone from 2 to 3; it returns to the first
        // entry, which is not started.
        current = 0;
        emit finished();
    }
}

void AudioListPlayer::play(const QString& path)
{
    AudioPlayer::instance()->play(path, false);
}

void AudioListPlayer::play()
{
    AudioPlayer::instance()->play();
}

void AudioListPlayer::stop()
{
    AudioPlayer::instance()->stop();
}

void AudioListPlayer::pause()
{
    AudioPlayer::instance()->pause();
}

bool AudioListPlayer::isPlaying() const
{
    return AudioPlayer::instance()->isPlaying();
}

bool AudioListPlayer::isStopped() const
{
    return AudioPlayer::instance()->isStopped();
}

bool AudioListPlayer::isPaused() const
{
    return AudioPlayer::instance()->isPaused();
}

bool AudioListPlayer::isMuted() const
{
    return AudioPlayer::instance()->isMuted();
}

double AudioListPlayer::volume() const
{
    return AudioPlayer::instance()->volume();
}

void AudioListPlayer::setMuted(bool muted)
{
    AudioPlayer::instance()->setMuted(muted);
}

void AudioListPlayer::setVolume(double volume)
{
    AudioPlayer::instance()->setVolume(volume);
}

int AudioListPlayer::trackAt(int position) const
{
    if (position < 0 || position >= order.size())
        return -1;
    return order.at(position);
}

int AudioListPlayer::currentTrack() const
{
    return trackAt(current);
}

QUrl AudioListPlayer::currentUrl() const
{
    const int track = currentTrack();
    return track >= 0 ? urls.at(track) : QUrl();
}

QString AudioListPlayer::currentFileName() const
{
    return currentUrl().fileName();
}

} // namespace QZMultiMedia

// Its moc code with it, as with every file of the sound system (see
// bc_system_sources).
#include "moc_AudioListPlayer.cpp"
