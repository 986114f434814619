#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace BcTest {

// Makes a named pipe at `path`.
inline bool makePipe(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Guards a test against code that waits for the other end of a named pipe
// that never comes: after `seconds`, and every second after that, it opens
// the pipe itself for a moment, so a waiting open() (a writer's or a
// reader's) goes on and meets a closed end (EPIPE, end of file). fired()
// then tells the test that the code waited. Only a guard against a hang:
// code that works never meets it.
class PipeWatchdog
{
public:
    PipeWatchdog(const QString& path, int seconds = 20)
        : m_path(QFile::encodeName(path))
        , m_thread([this, seconds] { watch(seconds); })
    {
    }
    ~PipeWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    bool fired() const { return m_fired; }

private:
    void watch(int seconds)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        auto wait = std::chrono::seconds(seconds);
        while (!m_wake.wait_for(lock, wait, [this] { return m_done; })) {
            m_fired = true;
            // A writer that then writes into the closed pipe gets EPIPE, not
            // the signal that would end the test.
            std::signal(SIGPIPE, SIG_IGN);
            const int fd = ::open(m_path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_done; });
                ::close(fd);
            }
            wait = std::chrono::seconds(1);
        }
    }

    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};

// Holds a named pipe open for writing from a child process, as a program
// that writes into it now and then does, and writes nothing: a reader that
// opens it finds a writer there and would wait for bytes that never come.
// The child is ended with the holder.
class PipeHolder
{
public:
    explicit PipeHolder(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            // Read and write: the open does not wait for a reader.
            const int fd = ::open(name.constData(), O_RDWR);
            const char answer = fd >= 0 ? '1' : '0';
            if (::write(ready[1], &answer, 1) != 1 || fd < 0)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char answer = 0;
        ssize_t got;
        do
            got = ::read(ready[0], &answer, 1);
        while (got < 0 && errno == EINTR);
        ::close(ready[0]);
        m_holding = m_child > 0 && got == 1 && answer == '1';
    }
    ~PipeHolder()
    {
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
    }
    PipeHolder(const PipeHolder&) = delete;
    PipeHolder& operator=(const PipeHolder&) = delete;

    bool isHolding() const { return m_holding; }

private:
    pid_t m_child = -1;
    bool m_holding = false;
};

// A local socket bound at `path` (no connection is ever accepted), as a
// program listening there leaves one.
class BoundSocket
{
public:
    explicit BoundSocket(const QString& path)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (m_fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        m_bound = ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

    bool isBound() const { return m_bound; }

private:
    int m_fd;
    bool m_bound = false;
};

// Reads a named pipe on a thread of its own while a test writes to it:
// opened at once (so a writer finds a reader), read until take() after the
// writer is done.
class PipeReader
{
public:
    explicit PipeReader(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
        , m_thread([this] { read(); })
    {
    }
    ~PipeReader() { stop(); }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    bool isOpen() const { return m_fd >= 0; }

    // Everything written to the pipe, once the writer has closed it.
    QByteArray take()
    {
        stop();
        return m_bytes;
    }

private:
    void read()
    {
        char buffer[65536];
        for (;;) {
            const bool last = m_stop;
            if (m_fd < 0)
                return;
            pollfd entry{m_fd, POLLIN, 0};
            ::poll(&entry, 1, last ? 0 : 50);
            ssize_t got;
            bool any = false;
            while ((got = ::read(m_fd, buffer, sizeof buffer)) > 0) {
                m_bytes.append(buffer, int(got));
                any = true;
            }
            if (last)
                return;
            // A closed end polls ready at once; nothing more comes from it.
            if (!any)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void stop()
    {
        if (m_thread.joinable()) {
            m_stop = true;
            m_thread.join();
        }
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    int m_fd;
    std::atomic<bool> m_stop{false};
    QByteArray m_bytes;
    std::thread m_thread;
};

} // namespace BcTest
