#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVector>

#include <memory>
#include <signal.h>

namespace BcTest {

// A PulseAudio daemon of the test's own, with one null sink ("bc", mono
// 16-bit at `rate`) and a socket in a private folder, so that what the
// program plays can be recorded from the sink's monitor without a sound
// card, as root and beside other tests. The sink never takes back what it
// played: a rewind (after a stream ran dry, say) would reach the monitor
// as the stretch played twice, where a speaker plays it once. Point the process at it with
// serverAddress() (PULSE_SERVER) before the sound system first connects.
// The daemon is killed when this goes.
class PrivateSoundServer
{
public:
    explicit PrivateSoundServer(int rate = 44100)
        : m_rate(rate)
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (daemon.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parecord")).isEmpty()) {
            m_error = QStringLiteral("pulseaudio or parecord is not installed");
            return;
        }
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "PULSE_RUNTIME_PATH"})
            env.insert(QString::fromLatin1(name), m_dir.path());
        env.remove(QStringLiteral("PULSE_SERVER"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_daemon.setProcessEnvironment(env);
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        m_daemon.start(daemon,
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                        QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
                        QStringLiteral("module-null-sink sink_name=bc rate=%1 channels=1 norewinds=1").arg(rate),
                        QStringLiteral("-L"),
                        QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1").arg(socket())});
        if (!m_daemon.waitForStarted(10000)) {
            m_error = QStringLiteral("pulseaudio did not start");
            return;
        }
        // Ready once its socket answers.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000 && m_daemon.state() == QProcess::Running) {
            QProcess info;
            info.setProcessEnvironment(clientEnvironment());
            info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
            if (info.waitForFinished(5000) && info.exitCode() == 0)
                return;
            QThread::msleep(50);
        }
        m_error = QStringLiteral("pulseaudio did not come up: ") + QString::fromLocal8Bit(m_daemon.readAll());
        stop();
    }

    ~PrivateSoundServer() { stop(); }
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    bool isRunning() const { return m_error.isEmpty() && m_daemon.state() == QProcess::Running; }
    // Why it is not running.
    QString error() const { return m_error; }
    int rate() const { return m_rate; }
    // Stops the daemon for `ms` (a machine that stalls it), then lets it
    // go on; the event loop must run meanwhile. It makes up the time it
    // lost by playing on at once, silence where its streams have nothing.
    void stallFor(int ms)
    {
        const qint64 pid = m_daemon.processId();
        if (pid <= 0 || ::kill(pid_t(pid), SIGSTOP) != 0)
            return;
        QTimer::singleShot(ms, Qt::PreciseTimer, [pid] { ::kill(pid_t(pid), SIGCONT); });
    }
    QString serverAddress() const { return QStringLiteral("unix:") + socket(); }
    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), serverAddress());
        return env;
    }

    // Records the sink's monitor until stopRecording().
    bool startRecording()
    {
        m_recorder.reset(new QProcess);
        m_recorder->setProcessEnvironment(clientEnvironment());
        m_recorder->start(QStringLiteral("parecord"),
                          {QStringLiteral("--raw"), QStringLiteral("--device=bc.monitor"),
                           QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                           QStringLiteral("--rate=%1").arg(m_rate), QStringLiteral("--latency-msec=20")});
        m_recorded.clear();
        return m_recorder->waitForStarted(10000);
    }
    // Waits (a minute at most) until `frames` more have been recorded.
    bool waitForMoreRecorded(int frames)
    {
        if (!m_recorder)
            return false;
        m_recorded += m_recorder->readAllStandardOutput();
        const qint64 until = m_recorded.size() + 2 * qint64(frames);
        QElapsedTimer waited;
        waited.start();
        while (m_recorded.size() < until && waited.elapsed() < 60000 && m_recorder->state() == QProcess::Running) {
            m_recorder->waitForReadyRead(1000);
            m_recorded += m_recorder->readAllStandardOutput();
        }
        return m_recorded.size() >= until;
    }
    // The samples recorded since startRecording().
    QVector<qint16> stopRecording()
    {
        QVector<qint16> samples;
        if (!m_recorder)
            return samples;
        m_recorder->terminate();
        m_recorder->waitForFinished(5000);
        const QByteArray raw = m_recorded + m_recorder->readAllStandardOutput();
        m_recorded.clear();
        samples.resize(int(raw.size() / 2));
        memcpy(samples.data(), raw.constData(), size_t(samples.size()) * 2);
        m_recorder.reset();
        return samples;
    }

    // Ends the daemon as a restart would (terminated, it says goodbye to
    // its clients) or as a crash would (killed, their sockets just close).
    void stop(bool kill = false)
    {
        if (m_recorder) {
            m_recorder->kill();
            m_recorder->waitForFinished(5000);
            m_recorder.reset();
        }
        if (m_daemon.state() != QProcess::NotRunning) {
            if (kill)
                m_daemon.kill();
            else
                m_daemon.terminate();
            if (!m_daemon.waitForFinished(5000)) {
                m_daemon.kill();
                m_daemon.waitForFinished(5000);
            }
        }
    }

private:
    QString socket() const { return m_dir.filePath(QStringLiteral("native")); }

    int m_rate;
    QTemporaryDir m_dir;
    QProcess m_daemon;
    std::unique_ptr<QProcess> m_recorder;
    QByteArray m_recorded;
    QString m_error;
};

} // namespace BcTest
