/*
 * Checks how the application's folders are named, when they are created and how files are copied
 * into them, inside a sandboxed home. The paths depend on the organization and application names,
 * which belong to the whole process, so init() sets both before each test and single tests change
 * them on purpose. Data rows name a folder by a short word, which folder() turns into the matching
 * call. Folders survive from one test to the next, so tests that expect one to be absent remove it
 * first or use a name of their own.
 */
#include "QZContext/AppContext.h"
#include "widgets/app/AppFolders.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using QZWidgets::AppFolders;

namespace {

// Lets one data-driven test cover all nine folders. The create flag is handed on unchanged, and an
// unknown word gives a null string, which matches no expected path.
QString folder(const AppFolders& folders, const QString& kind, bool create)
{
    if (kind == "work")
        return folders.workDirectory(create);
    if (kind == "downloads")
        return folders.downloadsDirectory(create);
    if (kind == "support")
        return folders.supportDirectory(create);
    if (kind == "data")
        return folders.dataDirectory(create);
    if (kind == "documents")
        return folders.documentsDirectory(create);
    if (kind == "caches")
        return folders.cachesDirectory(create);
    if (kind == "pictures")
        return folders.picturesDirectory(create);
    if (kind == "music")
        return folders.musicDirectory(create);
    if (kind == "movies")
        return folders.moviesDirectory(create);
    return QString();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The marker stands for a file that cannot be opened; the row "no source" expects exactly this
// text.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

// The folders without an application object of the shell's: a plain
// QApplication whose names each test sets.
class TestAppFolders : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QCoreApplication::setOrganizationName("Lumetra");
        QCoreApplication::setApplicationName("BassClefora");
    }

    // Each folder is named after the names in effect at the call, and made
    // only when asked.
    void foldersFollowTheNamesOfTheCall_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        // %1 stands for the organization and %2 for the application. The work and downloads
        // folders leave the organization out, and the support and caches paths end without a
        // slash, unlike the others.
        QTest::newRow("work") << "work"
                              << "/%2/";
        QTest::newRow("downloads") << "downloads"
                                   << "/%2/";
        QTest::newRow("support") << "support"
                                 << "/.local/share/%1/%2";
        QTest::newRow("data") << "data"
                              << "/.local/share/%1/%2/";
        QTest::newRow("documents") << "documents"
                                   << "/Documents/%1/%2/";
        QTest::newRow("caches") << "caches"
                                << "/.cache/%1/%2";
        QTest::newRow("pictures") << "pictures"
                                  << "/Pictures/%1/%2/";
        QTest::newRow("music") << "music"
                               << "/Music/%1/%2/";
        QTest::newRow("movies") << "movies"
                                << "/Videos/%1/%2/";
    }
    void foldersFollowTheNamesOfTheCall()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        // One object serves both pairs of names, so a path remembered from the first pair would
        // fail in the second round.
        const AppFolders folders;
        for (const auto& names : {qMakePair(QString("Lumetra"), QString("BassClefora")),
                                  qMakePair(QString("Other Maker"), QString("Tool"))}) {
            QCoreApplication::setOrganizationName(names.first);
            QCoreApplication::setApplicationName(names.second);
            // The pattern is copied because replace() changes the string in place and the loop
            // needs it twice. arg() would not do: it fills the lowest marker first, so "/%2/"
            // would receive the organization. For the second pair "/.local/share/%1/%2" becomes
            // "/.local/share/Other Maker/Tool" below the sandbox home.
            const QString expected
                = BcTest::sandboxHome() + QString(path).replace("%1", names.first).replace("%2", names.second);
            // Cleared first, because a folder left by another test would break the check that
            // nothing is created unasked.
            QDir(expected).removeRecursively();
            QCOMPARE(folder(folders, kind, false), expected);
            QVERIFY2(!QFileInfo::exists(expected), "asked not to create");
            QCOMPARE(folder(folders, kind, true), expected);
            QVERIFY(QFileInfo(expected).isDir());
        }
    }

    // The first start is told by none of the nine folders existing; any one
    // of them is enough to tell a later start.
    void noneExistsUntilOneFolderDoes_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind :
             {"work", "downloads", "support", "data", "documents", "caches", "pictures", "music", "movies"})
            QTest::newRow(kind) << QString(kind);
    }
    void noneExistsUntilOneFolderDoes()
    {
        QFETCH(QString, kind);
        // A name no other test made folders for.
        QCoreApplication::setApplicationName("Fresh " + kind);
        const AppFolders folders;
        QVERIFY(folders.noneExists());
        // Making one folder turns the answer from true to false, and removing it turns it back.
        // For "documents" that is "Documents/Lumetra/Fresh documents/"; the organization's folder
        // above it stays behind and must not count.
        QVERIFY(QFileInfo(folder(folders, kind, true)).isDir());
        QVERIFY(!folders.noneExists());
        QDir(folder(folders, kind, false)).removeRecursively();
        QVERIFY(folders.noneExists());
    }

    void lastFoldersStartAtWorkAndFollowFiles()
    {
        AppFolders folders;
        QCOMPARE(folders.lastOpenDirectory(), QString());
        // Removed so that a folder left by an earlier test cannot pass for the result of this one.
        QDir(folders.workDirectory()).removeRecursively();
        folders.startAtWorkDirectory();
        QCOMPARE(folders.lastOpenDirectory(), BcTest::sandboxHome() + "/BassClefora/");
        QCOMPARE(folders.lastSaveDirectory(), folders.workDirectory());
        QVERIFY(QFileInfo(folders.workDirectory()).isDir());
        // The setters take the path of a file and keep its folder: "/music/take1.wav" is
        // remembered as "/music", without the slash that the work folder ends with.
        folders.setLastOpenDirectory("/music/take1.wav");
        folders.setLastSaveDirectory("/exports/mix/final.wav");
        QCOMPARE(folders.lastOpenDirectory(), QString("/music"));
        QCOMPARE(folders.lastSaveDirectory(), QString("/exports/mix"));
    }

    void resourcesComeFromTheContext()
    {
        AppFolders folders;
        // The override is given without a closing slash and comes back with one. It is held
        // outside the folders object, so it is cleared again below, after which both sides have to
        // give the same path.
        QZContext::AppContext::setResourcesDirectory("/opt/bassclefora/Resources");
        QCOMPARE(folders.resourcesDirectory(), QString("/opt/bassclefora/Resources/"));
        QZContext::AppContext::setResourcesDirectory(QString());
        QCOMPARE(folders.resourcesDirectory(), QZContext::AppContext::resourcesDirectory());
        folders.setLibraryResourcePrefix("libs/cpp/QZMusic/");
        QCOMPARE(folders.libraryResourcePrefix(), QString("libs/cpp/QZMusic/"));
    }

    // A copy is made once: what is there already stays, a failed copy
    // leaves nothing behind.
    void copies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("already");
        QTest::addColumn<bool>("sourceExists");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("own name") << "" << QByteArray() << true << true << "take1.wav" << QByteArray("RIFF new");
        QTest::newRow("new name") << "renamed.wav" << QByteArray() << true << true << "renamed.wav"
                                  << QByteArray("RIFF new");
        // A file already there counts as success, yet its old bytes have to survive.
        QTest::newRow("one there already")
            << "" << QByteArray("RIFF old") << true << true << "take1.wav" << QByteArray("RIFF old");
        QTest::newRow("no source") << "" << QByteArray() << false << false << "take1.wav" << QByteArray("<none>");
    }
    void copies()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, already);
        QFETCH(bool, sourceExists);
        QFETCH(bool, copied);
        QFETCH(QString, target);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString source = dir.path() + "/take1.wav";
        if (sourceExists)
            writeFile(source, "RIFF new");
        const QString into = dir.path() + "/a/b";
        // When no earlier file is asked for, the target folder is not made either, so the copy has
        // to create "a/b" itself.
        if (!already.isEmpty()) {
            QVERIFY(QDir().mkpath(into));
            writeFile(into + "/" + target, already);
        }
        QCOMPARE(AppFolders::copyFileToFolder(source, into, name), copied);
        QVERIFY2(QFileInfo(into).isDir(), "the folder is made in any case");
        QCOMPARE(readFile(into + "/" + target), after);
    }

    void copyIntoTheSupportFolder()
    {
        QTemporaryDir dir;
        writeFile(dir.path() + "/take1.wav", "RIFF new");
        const AppFolders folders;
        // With the folder gone, the copy has to make it, and a kept.wav from an earlier run cannot
        // satisfy the check.
        QDir(folders.supportDirectory()).removeRecursively();
        QVERIFY(folders.copyFileToSupportDirectory(dir.path() + "/take1.wav", "kept.wav"));
        QCOMPARE(readFile(folders.supportDirectory() + "/kept.wav"), QByteArray("RIFF new"));
    }
};

BC_TEST_MAIN(TestAppFolders)
#include "tst_appfolders.moc"
