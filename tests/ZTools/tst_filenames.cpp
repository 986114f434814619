/*
 * Checks which file names survive the way from bytes to text and back, and that the others are
 * refused. Byte rows are decoded first and the resulting text is then judged, while text rows go
 * straight to the judge, whose empty answer means the name is accepted. The rows hold only where
 * names are UTF-8, so initTestCase skips the whole class elsewhere.
 */
#include "ZTools/FileNames.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QTest>
#include <QTextCodec>

// A name's text gives back the bytes it came from, or is refused.
class TestFileNames : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QTextCodec::codecForLocale()->name() != "UTF-8")
            QSKIP("the names are chosen for a system whose names are UTF-8");
    }

    void bytesBecomeTextOrAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("kept");
        QTest::newRow("plain") << QByteArray("/a/b.csv") << true;
        QTest::newRow("accent in UTF-8") << QByteArray("/a/z\xC3\xA9.csv") << true;
        // The mark has to survive decoding; a decoder that strips it would give z.csv, which names
        // a different file.
        QTest::newRow("leading byte order mark") << QByteArray("\xEF\xBB\xBFz.csv") << true;
        // These bytes are valid UTF-8, but their text cannot be told apart from one where U+FFFD
        // replaced a bad byte.
        QTest::newRow("U+FFFD itself, as a name holds it") << QByteArray("z\xEF\xBF\xBD.csv") << false;
        QTest::newRow("Latin-1 letter") << QByteArray("/a/z\xE9.csv") << false;
        QTest::newRow("cut sequence at the end") << QByteArray("/a/z\xC3") << false;
        // A lax decoder would read C0 AF as 2F, a slash, but UTF-8 allows only the shortest form.
        QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF") << false;
        QTest::newRow("encoded surrogate") << QByteArray("a\xED\xA0\x80") << false;
        // F4 90 80 80 works out to U+110000, one past the last code point.
        QTest::newRow("beyond U+10FFFF") << QByteArray("a\xF4\x90\x80\x80") << false;
    }
    void bytesBecomeTextOrAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, kept);
        const QString name = ZTools::fileNameFromBytes(bytes.constData());
        if (kept) {
            QCOMPARE(QFile::encodeName(name), bytes);
            QCOMPARE(ZTools::fileNameRefusal(name), QString());
        } else {
            QCOMPARE(ZTools::fileNameRefusal(name), QString("its name holds bytes that are not valid UTF-8 text"));
        }
    }

    // Text that no bytes give back: a lone surrogate, and U+FFFD (a
    // listing's stand-in for bytes it could not decode).
    void textThatNamesNoFileIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("U+FFFD") << QString("/a/z") + QChar(QChar::ReplacementCharacter) + ".csv";
        QTest::newRow("lone high surrogate") << QString("/a/z") + QChar(0xD800) + ".csv";
        QTest::newRow("lone low surrogate") << QString("/a/") + QChar(0xDC00);
    }
    void textThatNamesNoFileIsRefused()
    {
        QFETCH(QString, name);
        QVERIFY(!ZTools::fileNameRefusal(name).isEmpty());
    }

    // A null pointer is accepted and counts as an empty name.
    void noNameIsEmpty() { QCOMPARE(ZTools::fileNameFromBytes(nullptr), QString()); }
};

BC_TEST_CORE_MAIN(TestFileNames)
#include "tst_filenames.moc"
