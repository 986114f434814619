#include "QZContext/SettingsFile.h"

#include "TestEnvironment.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using QZContext::SettingsFile;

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
        QTest::newRow("comments") << QByteArray("; \"open\nA=1 ; \"note\n") << true;
        QTest::newRow("quoted separators") << QByteArray("A=\"x;y=z\"\n") << true;
        QTest::newRow("escaped quote and backslash") << QByteArray("A=\"say \\\"hi\\\"\"\nB=C:\\\\\n") << true;
        QTest::newRow("line without a value") << QByteArray("A=1\nstray words\nB=2\n") << true;
        QTest::newRow("no newline at the end") << QByteArray("A=1") << true;
        QTest::newRow("lone quote") << QByteArray("A=1\n\"\nB=2\n") << false;
        QTest::newRow("quote open at the end") << QByteArray("A=\"1") << false;
        QTest::newRow("odd quotes") << QByteArray("A=\"1\"\"\nB=2\n") << false;
        QTest::newRow("backslash at a line end") << QByteArray("A=1\\\nB=2\n") << false;
        QTest::newRow("backslash at the very end") << QByteArray("A=1\\") << false;
        QTest::newRow("section without bracket") << QByteArray("[G\nA=1\n") << false;
        QTest::newRow("bracket after a comment") << QByteArray("[G;]\nA=1\n") << false;
        QTest::newRow("quote in a section name") << QByteArray("[G\"]\nA=1\n") << false;
        // A list whose garbage length Qt would allocate for.
        QTest::newRow("serialised variant")
            << QByteArray("[G]\nA=1\nlist=@Variant(\\0\\0\\0\\t\\x7f\\0\\0\\0\\x10junk)\n") << false;
        QTest::newRow("quoted serialised variant") << QByteArray("A = \"@Variant(\\0\\0\\0\\x2)\"\n") << false;
        QTest::newRow("text written with its @ doubled") << QByteArray("A=@@Variant(just text)\n") << true;
        QTest::newRow("variant in a key") << QByteArray("@Variant(=1\n") << true;
        QTest::newRow("variant in a comment") << QByteArray("  ; A=@Variant(\\0)\n") << true;
    }

    void intactText()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, intact);
        QCOMPARE(SettingsFile::isIntact(text), intact);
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
        QCOMPARE(SettingsFile::keepAside(dir.filePath("missing.conf")), QString());
    }
};

BC_TEST_CORE_MAIN(TestSettingsFile)

#include "tst_settingsfile.moc"
