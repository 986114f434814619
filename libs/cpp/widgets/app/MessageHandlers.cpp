/*
 * Turns Qt messages into one-line log entries and switches the process-wide message handler.
 * logFile() joins time, label, escaped text and source file, then appends the line with a mutex
 * held so that threads do not mix their output. The file is opened and closed for each message, so
 * the line has left the program's buffer before a fatal message aborts.
 */
#include "widgets/app/MessageHandlers.h"

#include "widgets/app/AppFolders.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>

#include <cstdlib>

namespace QZWidgets {

namespace {

const char kLogFileName[] = "protocol.log";

// One message, one line: breaks and other control characters are written
// as escapes, and so is the backslash, so no message can pass for a line
// of its own.
QString escapedForLog(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        const ushort code = c.unicode();
        if (c == QLatin1Char('\\'))
            escaped += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            escaped += QLatin1String("\\r");
        else if ((code < 0x20 && c != QLatin1Char('\t')) || code == 0x7f || code == 0x85 || code == 0x2028
                 || code == 0x2029)
            escaped += QStringLiteral("\\u%1").arg(code, 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

const char* logLabel(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return " Debug: ";
    case QtWarningMsg: return " Warning: ";
    case QtCriticalMsg: return " Critical: ";
    case QtFatalMsg: return " Fatal: ";
    // Info messages have no label; logFile() takes the null as a sign to drop them.
    default: return nullptr;
    }
}

} // namespace

void MessageHandlers::silent(QtMsgType, const QMessageLogContext&, const QString&) {}

QString MessageHandlers::logFilePath()
{
    return AppFolders().supportDirectory(true) + QLatin1Char('/') + QLatin1String(kLogFileName);
}

void MessageHandlers::logFile(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const char* label = logLabel(type);
    if (!label)
        return;
    // Whatever the writing itself reports must not come back here.
    thread_local bool writing = false;
    // A message raised on this thread while it writes would lock the same non-recursive mutex
    // again and hang, so it is skipped. The flag is per thread, so other threads wait for the
    // mutex instead of losing their messages.
    if (!writing) {
        writing = true;
        static QMutex mutex;
        QMutexLocker lock(&mutex);
        QFile file(logFilePath());
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            // context.file can be null, as in release builds where Qt records no source position;
            // the line then ends after the comma and space.
            const QString line = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yy-hh:mm"))
                                 + QLatin1String(label) + escapedForLog(message) + QStringLiteral(", ")
                                 + escapedForLog(QString::fromUtf8(context.file ? context.file : ""))
                                 + QLatin1Char('\n');
            file.write(line.toUtf8());
            file.close();
        }
        writing = false;
    }
    // This stands outside the guard, so a fatal message that arrives during writing, or one whose
    // file could not be opened, still ends the program.
    if (type == QtFatalMsg)
        std::abort();
}

void MessageHandlers::installSilent()
{
    qInstallMessageHandler(silent);
}

void MessageHandlers::installLogFile()
{
    qInstallMessageHandler(logFile);
}

void MessageHandlers::restoreDefault()
{
    qInstallMessageHandler(nullptr);
}

} // namespace QZWidgets
