#pragma once

#include <QHash>
#include <QList>
#include <QProcess>
#include <QSize>
#include <QString>

namespace BcTest {

// A private X server with one X screen per desktop size; DISPLAY ":n.i"
// shows a program the i-th one as its only desktop. Child processes of a
// test (ChildProcess.h) run on it with QT_QPA_PLATFORM=xcb.
class VirtualScreens
{
public:
    explicit VirtualScreens(const QList<QSize>& sizes)
    {
        QStringList arguments = {"-displayfd", "1", "-nolisten", "tcp"};
        for (int i = 0; i < sizes.size(); ++i)
            arguments << "-screen" << QString::number(i)
                      << QString("%1x%2x24").arg(sizes[i].width()).arg(sizes[i].height());
        m_server.start("Xvfb", arguments);
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(10000))
            number += m_server.readAllStandardOutput();
        if (number.contains('\n'))
            m_display = ":" + QString::fromLatin1(number.trimmed());
    }
    ~VirtualScreens()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }
    bool isRunning() const { return !m_display.isEmpty(); }
    QString display(int screen) const { return m_display + "." + QString::number(screen); }
    // What a child process needs to run on the given screen.
    QHash<QString, QString> environment(int screen) const
    {
        return {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display(screen)}};
    }

private:
    QProcess m_server;
    QString m_display;
};

} // namespace BcTest
