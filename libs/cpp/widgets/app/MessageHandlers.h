#pragma once

#include <QString>
#include <QtGlobal>

namespace QZWidgets {

// The program's Qt message handlers. The silent one drops every message;
// the log file handler appends each as one line to "protocol.log" in the
// support folder and ends the program on a fatal message.
class MessageHandlers
{
public:
    static void silent(QtMsgType type, const QMessageLogContext& context, const QString& message);
    static void logFile(QtMsgType type, const QMessageLogContext& context, const QString& message);

    static void installSilent();
    static void installLogFile();
    // Back to Qt's own output.
    static void restoreDefault();

    // The log file; makes the support folder.
    static QString logFilePath();
};

} // namespace QZWidgets
