#include "widgets/app/MessageHandlers.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using QZWidgets::MessageHandlers;

namespace {

QStringList logLines()
{
    QFile file(MessageHandlers::logFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

// The handlers without an application object of the shell's: the log file
// goes to the support folder of the names in effect.
class TestMessageHandlers : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QCoreApplication::setOrganizationName("Lumetra");
        QCoreApplication::setApplicationName("BassClefora");
        QFile::remove(MessageHandlers::logFilePath());
    }
    void cleanup() { qInstallMessageHandler(m_testHandler); }
    void initTestCase()
    {
        // Qt Test's own handler, put back after each test.
        m_testHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(m_testHandler);
    }

    void logFileLivesInTheSupportFolder()
    {
        const QString support = BcTest::sandboxHome() + "/.local/share/Lumetra/Tool";
        QCoreApplication::setApplicationName("Tool");
        QDir(support).removeRecursively();
        QCOMPARE(MessageHandlers::logFilePath(), support + "/protocol.log");
        QVERIFY2(QFileInfo(support).isDir(), "the folder is made for the file");
    }

    // Each kind of message is one line with its label; informational
    // messages are not written, and the silent handler writes nothing.
    void handlersWriteOrDrop_data()
    {
        QTest::addColumn<bool>("logFile");
        QTest::addColumn<QStringList>("endings");
        QTest::newRow("log file") << true
                                  << QStringList{" Debug: one, ", " Warning: two\\nthree, ", " Critical: four, "};
        QTest::newRow("silent") << false << QStringList{};
    }
    void handlersWriteOrDrop()
    {
        QFETCH(bool, logFile);
        QFETCH(QStringList, endings);
        if (logFile)
            MessageHandlers::installLogFile();
        else
            MessageHandlers::installSilent();
        const QMessageLogger logger;
        logger.debug("one");
        logger.info("not written");
        logger.warning("two\nthree");
        logger.critical("four");
        qInstallMessageHandler(m_testHandler);
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), endings.size());
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY2(lines[i].endsWith(endings[i]), qPrintable(lines[i]));
            QVERIFY2(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d\\d-\\d\\d:\\d\\d ").match(lines[i]).hasMatch(),
                     qPrintable(lines[i]));
        }
    }

    void defaultHandlerComesBack()
    {
        MessageHandlers::installLogFile();
        MessageHandlers::restoreDefault();
        // Qt's own output has no handler function of ours.
        const QtMessageHandler current = qInstallMessageHandler(m_testHandler);
        QVERIFY(current != &MessageHandlers::logFile);
        QVERIFY(current != &MessageHandlers::silent);
        qWarning("to the test's own output");
        QVERIFY(logLines().isEmpty());
    }

private:
    QtMessageHandler m_testHandler = nullptr;
};

BC_TEST_MAIN(TestMessageHandlers)
#include "tst_messagehandlers.moc"
