#pragma once

#include <QDir>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace QZMultiMedia {

// Plays a list of audio files one after another, each once, through the
// process-wide AudioPlayer; moves on when an entry ends, steps forward and
// back on request and reports when the last entry is over.
class AudioListPlayer : public QObject
{
    Q_OBJECT
public:
    // Created on first use, never deleted.
    static AudioListPlayer* instance();
    ~AudioListPlayer() override;

    // Takes the list and plays its first entry; an empty list is ignored.
    void playList(const QList<QUrl>& list);
    // playList with the folder's files matching nameFilters.
    void playFolder(const QDir& folder, const QStringList& nameFilters);
    // Takes the list without playing; an empty list is ignored. The position
    // is kept, but never left past the end of the new list.
    void setList(const QList<QUrl>& list);

    // Plays a path once; the list is not touched.
    void play(const QString& path);
    void play();
    void stop();
    void pause();
    bool isPlaying() const;
    bool isStopped() const;
    bool isPaused() const;
    bool isMuted() const;
    double volume() const;

    // Position in the play order of the entry that plays or played last.
    int currentIndex() const { return current; }
    // Index in urlList() of the current entry; -1 while the list is empty.
    int currentTrack() const;
    // Index in urlList() of the entry at a position of the play order; -1
    // for a position outside the list.
    int trackAt(int position) const;
    // Empty while the list is empty.
    QUrl currentUrl() const;
    QString currentFileName() const;
    const QList<QUrl>& urlList() const { return urls; }

signals:
    void stopped();
    void finished();
    void nextTriggered();
    void previousTriggered();
    void listChanged();

public slots:
    void setMuted(bool muted);
    void setVolume(double volume);
    void slotPlayNext();
    void slotPlayPrevious();
    // Plays the nearest other entry equal to url, looking ahead first.
    void slotPlayFromList(QUrl url);

private slots:
    void slotFinished();

private:
    AudioListPlayer();

    void playEntry(int position);
    void rebuildOrder();

    QList<QUrl> urls;
    QList<int> order;
    int current = 0;
};

} // namespace QZMultiMedia
