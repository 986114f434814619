/*
 * Checks MailProgram::isAvailable against association files written for the test. A row writes at
 * most one list that ties x-scheme-handler/mailto to a desktop entry, and at most one such entry
 * under XDG_DATA_DIRS, then asks. A program counts only when it is both named and installed. The
 * folders come from the XDG variables, each used as a single path, and are deleted between rows so
 * that no row sees another's files.
 */
#include "ZDesktop/MailProgram.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Makes the missing folders first, since QFile doesn't. The file is closed and flushed when the
// function returns, so the text is on disk before anyone reads it. A failed open marks the test as
// failed but returns only from here, not from the caller.
void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// The desktop's mail program, as the freedesktop.org association files in
// the sandbox's configuration and data folders name it.
class TestMailProgram : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every data row as well as after every test function.
    void cleanup()
    {
        for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"})
            QDir(qEnvironmentVariable(folder)).removeRecursively();
    }

    void associations_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("available");
        const QByteArray named = "[Default Applications]\nx-scheme-handler/mailto=mail.desktop\n";
        QTest::newRow("nothing named") << "" << QByteArray() << "" << false;
        QTest::newRow("user's choice") << "XDG_CONFIG_HOME/mimeapps.list" << named << "mail.desktop" << true;
        QTest::newRow("named, but not installed") << "XDG_CONFIG_HOME/mimeapps.list" << named << "" << false;
        // The first name in the list isn't installed, so the search has to go on to the second.
        QTest::newRow("system cache") << "XDG_DATA_DIRS/applications/mimeinfo.cache"
                                      << QByteArray(
                                             "[MIME Cache]\nx-scheme-handler/mailto=other.desktop;mail.desktop;\n")
                                      << "mail.desktop" << true;
        // A hyphen in the entry's name can stand for a folder: vendor-mail.desktop is found as
        // vendor/mail.desktop.
        QTest::newRow("vendor folder") << "XDG_CONFIG_DIRS/mimeapps.list"
                                       << QByteArray(
                                              "[Added Associations]\nx-scheme-handler/mailto=vendor-mail.desktop\n")
                                       << "vendor/mail.desktop" << true;
        // The entry is installed in this row and the next, so false can't come from a missing
        // program.
        QTest::newRow("removed") << "XDG_CONFIG_HOME/mimeapps.list"
                                 << QByteArray("[Removed Associations]\nx-scheme-handler/mailto=mail.desktop\n")
                                 << "mail.desktop" << false;
        QTest::newRow("another scheme") << "XDG_CONFIG_HOME/mimeapps.list"
                                        << QByteArray("[Default Applications]\nx-scheme-handler/http=mail.desktop\n")
                                        << "mail.desktop" << false;
    }
    void associations()
    {
        QFETCH(QString, list);
        QFETCH(QByteArray, text);
        QFETCH(QString, entry);
        QFETCH(bool, available);
        if (!list.isEmpty()) {
            // The part before the first slash names the variable, the rest is the path below it:
            // "XDG_CONFIG_HOME/mimeapps.list" becomes that variable's value followed by
            // "/mimeapps.list".
            const QString variable = list.section('/', 0, 0);
            write(qEnvironmentVariable(qPrintable(variable)) + list.mid(variable.size()), text);
        }
        if (!entry.isEmpty())
            write(qEnvironmentVariable("XDG_DATA_DIRS") + "/applications/" + entry,
                  "[Desktop Entry]\nType=Application\nName=Mail\nExec=true %u\n");
        QCOMPARE(MailProgram::isAvailable(), available);
    }

    // The test library's switch gives the sandbox one, and takes it away.
    void sandboxSwitch()
    {
        BcTest::setMailProgram(true);
        QVERIFY(MailProgram::isAvailable());
        BcTest::setMailProgram(false);
        QVERIFY(!MailProgram::isAvailable());
    }
};

BC_TEST_CORE_MAIN(TestMailProgram)
#include "tst_mailprogram.moc"
