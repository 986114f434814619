#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

namespace BcTest {

// While alive, keeps the messages of one logging category (and of one
// kind) instead of printing them; every other message goes on as before.
// A null category keeps the kind's messages of every category (Qt's own
// warnings come under several). One at a time.
//
//     BcTest::MessageLog warnings("qzmultimedia", QtWarningMsg);
//     ...
//     QCOMPARE(warnings.lines().size(), 1);
class MessageLog
{
public:
    MessageLog(const char* category, QtMsgType type)
    {
        state() = {QByteArray(category), type, {}, nullptr};
        state().previous = qInstallMessageHandler(&MessageLog::handle);
    }
    ~MessageLog() { qInstallMessageHandler(state().previous); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    QStringList lines() const { return state().lines; }

private:
    struct State
    {
        QByteArray category;
        QtMsgType type;
        QStringList lines;
        QtMessageHandler previous;
    };
    static State& state()
    {
        static State kept;
        return kept;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        State& kept = state();
        if (type == kept.type && (kept.category.isNull() || kept.category == context.category))
            kept.lines << message;
        else if (kept.previous)
            kept.previous(type, context, message);
    }
};

} // namespace BcTest
