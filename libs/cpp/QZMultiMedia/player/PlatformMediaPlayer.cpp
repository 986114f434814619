#include "QZMultiMedia/player/PlatformMediaPlayer.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>
#include <QSet>

namespace QZMultiMedia {

namespace {

// Qt's media backend warns for each pipeline that fails to reach the sound
// output ("Warning: \"Failed to connect: Connection refused\"" when no
// sound server listens), so a page that plays many sounds prints the same
// line for every one. Each distinct warning of the backend is let through
// once; the rest goes on to the handler as before.
class BackendWarnings
{
public:
    static void install()
    {
        static const bool installed = [] {
            previous() = qInstallMessageHandler(&BackendWarnings::handle);
            return true;
        }();
        Q_UNUSED(installed)
    }

private:
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }

    // The backend's own lines: "Warning: \"...\"" or "Error: \"...\"",
    // in the default category.
    static bool isBackendLine(const QMessageLogContext& context, const QString& message)
    {
        return qstrcmp(context.category, "default") == 0
               && (message.startsWith(QLatin1String("Warning: \"")) || message.startsWith(QLatin1String("Error: \"")));
    }

    static bool seenBefore(const QString& message)
    {
        static QMutex lock;
        static QSet<QString> seen;
        QMutexLocker locker(&lock);
        if (seen.contains(message))
            return true;
        // A bounded memory: beyond it, lines are let through again.
        if (seen.size() < 256)
            seen.insert(message);
        return false;
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtWarningMsg && isBackendLine(context, message) && seenBefore(message))
            return;
        // Qt hands back its default handler when none was installed.
        if (QtMessageHandler next = previous())
            next(type, context, message);
    }
};

// QMediaPlayer behind the seam; its signals are passed on unchanged.
class QtMediaPlayer final : public PlatformMediaPlayer
{
public:
    explicit QtMediaPlayer(QObject* parent)
        : PlatformMediaPlayer(parent)
        , m_player(new QMediaPlayer(this))
    {
        BackendWarnings::install();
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

// Its moc code with it, as with every file of the sound system (see
// bc_system_sources).
#include "moc_PlatformMediaPlayer.cpp"
