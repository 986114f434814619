/*
 * Checks how SettingsFile keeps Qt's INI reader away from files that it would misread, decode from
 * binary data or block on. isIntact() judges plain bytes and is compared with Qt in both
 * directions: spellings it refuses do get decoded by QSettings, and a file written by QSettings
 * passes. keepAside() and open() work on real files: a bad one is renamed, and open() returns an
 * empty store at the usual path. If the renaming fails, that store writes nothing. Cases that open
 * a store by application name use a different name each, since Qt caches files by path.
 */
#include "QZContext/SettingsFile.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <sys/stat.h>

using QZContext::SettingsFile;

namespace {

const QString Organization = QStringLiteral("Lumetra");

// A fresh application name per case: Qt keeps the files it read in a cache.
QString freshApplication()
{
    // Counts over the whole run, so data rows of one test get different names too: "Store1",
    // "Store2" and so on.
    static int count = 0;
    return QStringLiteral("Store%1").arg(++count);
}

// Puts `content` where the store of `application` keeps its file.
QString placeSettingsFile(const QString& application, const QByteArray& content)
{
    const QString fileName = SettingsFile::fileName(Organization, application);
    // QFile does not create missing folders, so the folder has to exist before the file is opened.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    // A failed open is not reported here; a caller that depends on the content has to read it
    // back.
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return fileName;
}

QByteArray readAll(const QString& fileName)
{
    QFile file(fileName);
    // The marker text keeps a file that cannot be opened from passing for an empty one in a
    // comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QByteArray inUtf16(const QString& text, bool byteOrderMark)
{
    QTextCodec* codec = QTextCodec::codecForName("UTF-16LE");
    const QByteArray bytes = codec->fromUnicode(text);
    return byteOrderMark ? QByteArray("\xff\xfe") + bytes : bytes;
}

} // namespace

// The check of the settings file against what Qt's INI reader takes whole.
class TestSettingsFile : public QObject
{
    Q_OBJECT
private slots:
    void intactText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("intact");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("keys and groups") << QByteArray("[General]\nA=1\n\n[BassClefora]\r\nWidth=900\r\n") << true;
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[G]\nA=1\n") << true;
        // Each line has a single quote mark, but it stands behind a semicolon, where the comment
        // hides it from the quote count.
        QTest::newRow("comments") << QByteArray("; \"open\nA=1 ; \"note\n") << true;
        QTest::newRow("quoted separators") << QByteArray("A=\"x;y=z\"\n") << true;
        // An escaped quote neither opens nor closes a text. The second line ends in two
        // backslashes, an escaped backslash, so its newline still ends the line.
        QTest::newRow("escaped quote and backslash") << QByteArray("A=\"say \\\"hi\\\"\"\nB=C:\\\\\n") << true;
        QTest::newRow("line without a value") << QByteArray("A=1\nstray words\nB=2\n") << true;
        QTest::newRow("no newline at the end") << QByteArray("A=1") << true;
        // The quote opens a text that runs on over the following lines, so B would be lost.
        QTest::newRow("lone quote") << QByteArray("A=1\n\"\nB=2\n") << false;
        QTest::newRow("quote open at the end") << QByteArray("A=\"1") << false;
        QTest::newRow("odd quotes") << QByteArray("A=\"1\"\"\nB=2\n") << false;
        // The backslash escapes the newline, which joins the next line to this one: B=2 would end
        // up in the value of A.
        QTest::newRow("backslash at a line end") << QByteArray("A=1\\\nB=2\n") << false;
        QTest::newRow("backslash at the very end") << QByteArray("A=1\\") << false;
        QTest::newRow("section without bracket") << QByteArray("[G\nA=1\n") << false;
        // The semicolon starts a comment before the bracket is reached, so the section name is
        // never closed.
        QTest::newRow("bracket after a comment") << QByteArray("[G;]\nA=1\n") << false;
        QTest::newRow("quote in a section name") << QByteArray("[G\"]\nA=1\n") << false;
        // A list whose garbage length Qt would allocate for.
        QTest::newRow("serialised variant")
            << QByteArray("[G]\nA=1\nlist=@Variant(\\0\\0\\0\\t\\x7f\\0\\0\\0\\x10junk)\n") << false;
        QTest::newRow("quoted serialised variant") << QByteArray("A = \"@Variant(\\0\\0\\0\\x2)\"\n") << false;
        // Qt doubles a leading @ when it writes a text, so this form stands for the plain text
        // "@Variant(just text)".
        QTest::newRow("text written with its @ doubled") << QByteArray("A=@@Variant(just text)\n") << true;
        QTest::newRow("variant in a key") << QByteArray("@Variant(=1\n") << true;
        QTest::newRow("variant in a comment") << QByteArray("  ; A=@Variant(\\0)\n") << true;
        // Qt resolves quotes, escapes and list commas before it decodes.
        QTest::newRow("variant spelt with a hex escape") << QByteArray("A=\\x40Variant(\\0\\0\\0\\t)\n") << false;
        QTest::newRow("variant spelt with an octal escape") << QByteArray("A=\\100Variant(\\0)\n") << false;
        // Qt keeps 16 bits of the escape, so 0x10040 becomes 0x0040, which is the @ sign.
        QTest::newRow("escape wider than 16 bits") << QByteArray("A=\\x10040Variant(\\0)\n") << false;
        // Qt decodes list items one by one, so looking only at the start of the value would miss
        // this.
        QTest::newRow("variant as a list's second item") << QByteArray("A=x, @Variant(\\0)\n") << false;
        QTest::newRow("variant after an empty quoted text") << QByteArray("A=\"\" @Variant(\\0)\n") << false;
        QTest::newRow("variant split by quotes") << QByteArray("A=@Var\"iant(\\0)\"\n") << false;
        // The escaped equals sign belongs to the key, so the value starts after the second one.
        // Splitting at the first would give "B=@Variant", which looks harmless.
        QTest::newRow("variant after an escaped equals") << QByteArray("A\\=B=@Variant(\\0)\n") << false;
        QTest::newRow("variant after a quoted equals") << QByteArray("\"A=B\"=@Variant(\\0)\n") << false;
        QTest::newRow("date and time") << QByteArray("A=@DateTime(\\0)\n") << false;
        // Only an @ at the start of an item introduces an encoded value; here it comes after
        // "mail".
        QTest::newRow("@ spelt with an escape inside a text") << QByteArray("A=mail\\x40host, x\n") << true;
        // Qt reads these byte by byte, as keys full of NULs.
        QTest::newRow("UTF-16 with its mark") << inUtf16("[G]\nA=1\n", true) << false;
        QTest::newRow("UTF-16 without a mark") << inUtf16("[G]\nA=1\n", false) << false;
        QTest::newRow("UTF-16 mark alone") << QByteArray("\xfe\xff") << false;
        // The length is given because the literal contains a NUL, at which QByteArray would
        // otherwise stop, after 6 of the 8 bytes.
        QTest::newRow("NUL byte") << QByteArray("A=1\nB=\0\n", 8) << false;
        QTest::newRow("UTF-8 text") << QString::fromUtf8("A=Größe ✓\n").toUtf8() << true;
    }

    void intactText()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, intact);
        QCOMPARE(SettingsFile::isIntact(text), intact);
    }

    // The spellings refused above are ones Qt's reader decodes from binary.
    void refusedSpellingsAreDecodedByQt()
    {
        QTemporaryDir dir;
        int round = 0;
        for (const char* text :
             {"A=\\x40Variant(\\0\\0\\0\\2)", "A=\\x10040Variant(\\0\\0\\0\\2)", "A=x, @Variant(\\0\\0\\0\\2)",
              "A=\"\" @Variant(\\0\\0\\0\\2)", "A=@Var\"iant(\\0\\0\\0\\2)\"", "A\\=B=@Variant(\\0\\0\\0\\2)",
              "\"A=B\"=@Variant(\\0\\0\\0\\2)"}) {
            // A new name each time: Qt caches the files it has read.
            const QString fileName = dir.filePath(QString::number(++round) + ".conf");
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
            // Closing writes out the buffer, so QSettings finds the whole text on disk.
            file.close();
            QVERIFY2(!SettingsFile::isIntact(text), text);
            QSettings store(fileName, QSettings::IniFormat);
            // A single key shows that Qt took the escaped or quoted equals sign as part of the
            // key.
            QCOMPARE(store.allKeys().size(), 1);
            const int type = store.value(store.allKeys().constFirst()).userType();
            // Text that Qt leaves alone comes back as a string or string list. Another type means
            // it was decoded; a list with one decoded item becomes a QVariantList.
            QVERIFY2(type != QMetaType::QString && type != QMetaType::QStringList, text);
        }
    }

    // Whatever Qt writes, it reads back whole.
    void whatQtWritesIsIntact()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath("written.conf");
        {
            QSettings store(fileName, QSettings::IniFormat);
            store.setValue("G/text", "a \"quoted\";, text\\ with\nnew lines\t\r and ; = [x]");
            store.setValue("G/list", QStringList{"a,b", "c;d", "\""});
            // Qt writes bytes as @ByteArray(...) and the size below as @Size(...), so isIntact()
            // has to let these forms through while it refuses @Variant and @DateTime. The length 6
            // is needed because the data starts with a NUL.
            store.setValue("G/bytes", QByteArray("\0\x01\xff\\\"\n", 6));
            store.setValue("G/size", QSize(3, 4));
            store.setValue("G/non-ascii", QString::fromUtf8("Größe ✓"));
            store.setValue("G/at", "@Variant(only a text)");
            store.setValue("odd key [\"=;\\]", 1);
        }
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(SettingsFile::isIntact(file.readAll()));
    }

    void keptAsideUnderAFreeName()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath("s.conf");
        // Each round makes the file anew while the earlier copies stay, so the next free name is
        // used; the first has no number. The file contains the name expected for it, which tells
        // the copies apart.
        for (const QString& expected : {fileName + ".damaged", fileName + ".damaged2", fileName + ".damaged3"}) {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(expected.toUtf8());
            file.close();
            QCOMPARE(SettingsFile::keepAside(fileName), expected);
            QVERIFY(!QFileInfo::exists(fileName));
            QFile kept(expected);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), expected.toUtf8());
        }
        // With no file to move, the returned name is empty.
        QCOMPARE(SettingsFile::keepAside(dir.filePath("missing.conf")), QString());
    }

    // The store the programs open finds its file where Qt's own rule puts it.
    void fileNameIsTheStores()
    {
        const QString application = freshApplication();
        QSettings store(Organization, application);
        QCOMPARE(SettingsFile::fileName(Organization, application), store.fileName());
        // Makes sure that these tests work inside the sandbox and leave the user's own settings
        // alone.
        QVERIFY(store.fileName().startsWith(BcTest::sandboxHome()));
    }

    // What must not be read is kept aside as it was, without a read that
    // blocks or runs on, and the store starts empty at the usual place.
    void whatCannotBeReadIsKeptAside_data()
    {
        // A row only names the kind of file; the test creates it, since a pipe or a link cannot be
        // given as bytes.
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("endless device") << "device";
        QTest::newRow("huge file") << "huge";
        QTest::newRow("UTF-16") << "utf16";
        QTest::newRow("damaged text") << "damaged";
    }

    void whatCannotBeReadIsKeptAside()
    {
        QFETCH(QString, kind);
        const QString application = freshApplication();
        // Placing an empty file creates the folder and gives the path. The file is then removed,
        // because mkfifo() and link() fail where something already exists.
        const QString fileName = placeSettingsFile(application, QByteArray());
        QFile::remove(fileName);
        QByteArray content;
        if (kind == "pipe") {
            // Opening a pipe for reading waits until something opens it for writing. Nothing does
            // here, so the test would hang if open() tried to read it.
            QCOMPARE(::mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
        } else if (kind == "device") {
            // Reading this device never ends. Renaming moves the link and not its target, which is
            // why the kept link is expected to point to /dev/zero still.
            QVERIFY(QFile::link("/dev/zero", fileName));
        } else if (kind == "huge") {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // One byte above the limit, the smallest size that must be refused.
            QVERIFY(file.resize(SettingsFile::MaximumSize + 1)); // sparse: no space taken
        } else {
            content = kind == "utf16" ? inUtf16("[" + application + "]\nWidth=1024\n", true)
                                      : QByteArray("[" + application.toUtf8() + "]\nWidth=1024\n\"\nHeight=7\n");
            placeSettingsFile(application, content);
        }

        QString keptAside;
        QObject owner;
        QSettings* store = SettingsFile::open(Organization, application, &owner, &keptAside);
        QCOMPARE(keptAside, fileName + ".damaged");
        QCOMPARE(store->fileName(), fileName);
        QVERIFY(store->allKeys().isEmpty());

        const QFileInfo kept(keptAside);
        if (kind == "pipe") {
            // Still a pipe after the move: it exists but is neither a regular file nor a link.
            QVERIFY(kept.exists() && !kept.isFile() && !kept.isSymLink());
        } else if (kind == "device") {
            QCOMPARE(kept.symLinkTarget(), QString("/dev/zero"));
        } else if (kind == "huge") {
            QCOMPARE(kept.size(), SettingsFile::MaximumSize + 1);
        } else {
            QCOMPARE(readAll(keptAside), content);
        }
        // Setting the file aside must leave the usual path usable: the first write creates a
        // regular file there.
        store->setValue("Width", 900);
        store->sync();
        QCOMPARE(store->status(), QSettings::NoError);
        QVERIFY(QFileInfo(fileName).isFile());
    }

    // With every numbered name taken, the copy gets a name of its own;
    // none of the earlier copies is written over.
    void keptAsideWhenEveryNumberIsTaken()
    {
        const QString application = freshApplication();
        const QString fileName = placeSettingsFile(application, "A=1\n\"\nB=2\n");
        // Takes the 99 names from ".damaged" to ".damaged99", with n = 1 standing for the one
        // without a number. Each file holds its own n, so the loop further down would notice one
        // that was written over.
        for (int n = 1; n < 100; ++n) {
            QFile earlier(fileName + ".damaged" + (n == 1 ? QString() : QString::number(n)));
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write(QByteArray::number(n));
        }
        QString keptAside;
        QObject owner;
        QSettings* store = SettingsFile::open(Organization, application, &owner, &keptAside);
        QVERIFY2(keptAside.startsWith(fileName + ".damaged-"), qPrintable(keptAside));
        QCOMPARE(readAll(keptAside), QByteArray("A=1\n\"\nB=2\n"));
        for (int n = 1; n < 100; ++n)
            QCOMPARE(readAll(fileName + ".damaged" + (n == 1 ? QString() : QString::number(n))), QByteArray::number(n));
        store->setValue("A", 3);
        store->sync();
        QCOMPARE(store->status(), QSettings::NoError);
        // A second store reads the value, which shows that it reached the file.
        QCOMPARE(QSettings(fileName, QSettings::IniFormat).value("A").toInt(), 3);
    }

    // A damaged file that cannot be renamed (here: the longer name is more
    // than the file system takes, which stops root too) stays as it was:
    // the store reads none of it and writes nowhere.
    void damagedFileThatCannotMoveIsLeftAlone()
    {
        // With ".conf" the name has 250 characters, and with ".damaged" added 258, above the usual
        // limit of 255.
        const QString application = QString(245, 'x'); // "x...x.conf" fits, "x...x.conf.damaged" does not
        const QByteArray content = "[General]\nA=1\n\"\nB=2\n";
        const QString fileName = placeSettingsFile(application, content);
        // placeSettingsFile() does not report a failure, so this confirms that the long name was
        // accepted and the damaged file is there.
        QCOMPARE(readAll(fileName), content);

        // Starts out filled, to show that open() clears it when nothing could be set aside.
        QString keptAside = "not cleared";
        QObject owner;
        QSettings* store = SettingsFile::open(Organization, application, &owner, &keptAside);
        QCOMPARE(keptAside, QString());
        QVERIFY(store->allKeys().isEmpty());
        // setValue() only changes the store in memory; sync() is what tries to write and has to
        // report the error.
        store->setValue("A", 3);
        store->sync();
        QCOMPARE(store->status(), QSettings::AccessError);
        QCOMPARE(readAll(fileName), content);
        // Nothing new beside it either.
        QCOMPARE(QDir(QFileInfo(fileName).absolutePath()).entryList({"xxxx*"}, QDir::AllEntries | QDir::System),
                 QStringList({QFileInfo(fileName).fileName()}));
    }
};

BC_TEST_CORE_MAIN(TestSettingsFile)

#include "tst_settingsfile.moc"
