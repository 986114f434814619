#include "QZMultiMedia/player/PlatformMediaPlayer.h"

#include <QFileInfo>
#include <QMetaObject>

namespace QZMultiMedia {

namespace {

// QMediaPlayer behind the seam; its signals are passed on unchanged.
class QtMediaPlayer final : public PlatformMediaPlayer
{
public:
    explicit QtMediaPlayer(QObject* parent)
        : PlatformMediaPlayer(parent)
        , m_player(new QMediaPlayer(this))
    {
        connect(m_player, &QMediaPlayer::positionChanged, this, &PlatformMediaPlayer::positionChanged);
        connect(m_player, &QMediaPlayer::durationChanged, this, &PlatformMediaPlayer::durationChanged);
        connect(m_player, &QMediaPlayer::stateChanged, this, &PlatformMediaPlayer::stateChanged);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &PlatformMediaPlayer::mediaStatusChanged);
        connect(m_player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this,
                [this](QMediaPlayer::Error) { emit failed(m_player->errorString()); });
    }

    void setMedia(const QUrl& url) override
    {
        // The backend opens what it is given and waits there: a FIFO or a
        // device where a sample belongs would hold the window for ever. Of
        // local files only regular ones are played; anything else is no
        // media, which play() reports as failed.
        const bool playable = !url.isLocalFile() || QFileInfo(url.toLocalFile()).isFile();
        m_player->setMedia(playable ? url : QUrl());
    }
    QUrl media() const override { return m_player->media().request().url(); }

    void play() override
    {
        // QMediaPlayer ignores play() without media and says nothing; report
        // it like any other unplayable media, later, as the player would.
        if (m_player->mediaStatus() == QMediaPlayer::NoMedia) {
            QMetaObject::invokeMethod(
                this, [this] { emit failed(QStringLiteral("No media")); }, Qt::QueuedConnection);
            return;
        }
        m_player->play();
    }
    void pause() override { m_player->pause(); }
    void stop() override { m_player->stop(); }
    void setVolume(int volume) override { m_player->setVolume(volume); }
    int volume() const override { return m_player->volume(); }
    void setPosition(qint64 ms) override { m_player->setPosition(ms); }
    qint64 position() const override { return m_player->position(); }
    qint64 duration() const override { return m_player->duration(); }
    QMediaPlayer::State state() const override { return m_player->state(); }
    QMediaPlayer::MediaStatus mediaStatus() const override { return m_player->mediaStatus(); }

private:
    QMediaPlayer* m_player;
};

PlatformMediaPlayer::Factory& installedFactory()
{
    static PlatformMediaPlayer::Factory factory;
    return factory;
}

} // namespace

PlatformMediaPlayer::PlatformMediaPlayer(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<QMediaPlayer::State>();
    qRegisterMetaType<QMediaPlayer::MediaStatus>();
}

PlatformMediaPlayer::~PlatformMediaPlayer() = default;

PlatformMediaPlayer* PlatformMediaPlayer::create(QObject* parent)
{
    if (const Factory& factory = installedFactory()) {
        if (PlatformMediaPlayer* player = factory(parent))
            return player;
    }
    return createDefault(parent);
}

PlatformMediaPlayer* PlatformMediaPlayer::createDefault(QObject* parent)
{
    return new QtMediaPlayer(parent);
}

PlatformMediaPlayer::Factory PlatformMediaPlayer::setFactory(Factory factory)
{
    Factory previous = std::move(installedFactory());
    installedFactory() = std::move(factory);
    return previous;
}

} // namespace QZMultiMedia
