/*
 * Checks the script minifier and the small data helpers beside it: compression, file name stems
 * and a three-state flag. The minifier rows compare exact output, then broken input is matched to
 * its error text, and two threads run it together to show that calls do not disturb each other.
 * Compression is compared byte for byte with Python's zlib, and that comparison is skipped where
 * Python does not run.
 */
#include "ZTools/text/DataHelpers.h"
#include "ZTools/text/ScriptMinifier.h"

#include "ExternalTool.h"
#include "TestEnvironment.h"

#include <QTest>

#include <thread>

class TestScriptMinifier : public QObject
{
    Q_OBJECT
private slots:
    void minifies_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        // The output starts with the newline the scanner begins from.
        QTest::newRow("comments") << "var a = 1; // one\n/* two\n three */ var b = 2;\n"
                                  << "\nvar a=1;var b=2;";
        // The newline that ends the comment has to stay, since b and d would otherwise run
        // together as a=bd=e.
        QTest::newRow("line comment's newline separates") << "a = b // c\nd = e"
                                                          << "\na=b\nd=e";
        // A space survives only between two word characters, as in "return x". The line break
        // after the closing parenthesis stays, while those after the opening brace and the
        // semicolon go.
        QTest::newRow("blank runs") << "function  f ( x ,  y )\n{\n   return x  +  y ;\n}\n"
                                    << "\nfunction f(x,y)\n{return x+y;}";
        QTest::newRow("strings kept") << "s = \"a  /* b */  c\" + 'd  e';"
                                      << "\ns=\"a  /* b */  c\"+'d  e';";
        // The slash inside the brackets does not end the literal, so the blanks after it still
        // belong to the pattern and are kept.
        QTest::newRow("regular expression kept") << "r = /a  [/]  b/g;"
                                                 << "\nr=/a  [/]  b/g;";
        // Dropping this space would join the two signs into ++, which is a different operator.
        QTest::newRow("plus plus") << "a = b + +c;"
                                   << "\na=b+ +c;";
        // fromLatin1 makes three separate characters of the mark's bytes, not a single U+FEFF, and
        // the minifier has to drop all three.
        QTest::newRow("byte order mark") << QString::fromLatin1("\xef\xbb\xbfx = 1;") << "\nx=1;";
        // The euro sign has no Latin-1 code, so it comes out as a question mark even inside a
        // string.
        QTest::newRow("outside Latin-1") << QString::fromUtf8("s = \"\u20ac\";") << "\ns=\"?\";";
        // After the first closing asterisk comes another one, not a slash, so the scanner has to
        // look again from the second.
        QTest::newRow("asterisks close") << "a; /** doc **/ b;"
                                         << "\na;b;";
    }
    void minifies()
    {
        QFETCH(QString, source);
        QFETCH(QString, expected);
        QString error;
        QCOMPARE(ZTools::minifyScript(source, &error), expected);
        QCOMPARE(error, QString());
    }

    void unterminatedInputStops_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("error");
        QTest::newRow("comment") << "a = 1; /* open"
                                 << "Unterminated comment.";
        QTest::newRow("string") << "a = 'open"
                                << "Unterminated string literal.";
        QTest::newRow("regular expression") << "a = /open"
                                            << "Unterminated regular expression literal.";
        QTest::newRow("class") << "a = /[open"
                               << "Unterminated set in regular expression literal.";
    }
    void unterminatedInputStops()
    {
        QFETCH(QString, source);
        QFETCH(QString, error);
        QString seen;
        const QString result = ZTools::minifyScript(source, &seen);
        QCOMPARE(seen, error);
        // Partial output may come back along with the error, but it is never longer than the
        // source: at most 9 characters for the open string.
        QVERIFY(result.size() <= source.size());
    }

    // No process-wide state: two threads minify at once and agree.
    void runsFromTwoPlacesAtOnce()
    {
        const QString source = QString("var x = 1; /* c */ y = 'z  z';\n").repeated(2000);
        const QString expected = ZTools::minifyScript(source);
        QString first, second;
        std::thread a([&] { first = ZTools::minifyScript(source); });
        std::thread b([&] { second = ZTools::minifyScript(source); });
        // Both joins come before the comparisons: a failing QCOMPARE returns at once, and
        // destroying a thread that is still joinable ends the program.
        a.join();
        b.join();
        QCOMPARE(first, expected);
        QCOMPARE(second, expected);
    }

    void compressRawEqualsZlibAtLevel9()
    {
        // Empty input stays empty, although zlib itself would write a header and checksum even for
        // no data.
        QCOMPARE(ZTools::compressRaw(QByteArray()), QByteArray());
        QByteArray data;
        for (int i = 0; i < 5000; ++i)
            data += QByteArray::number(i * i % 977) + ',';
        const QByteArray ours = ZTools::compressRaw(data);
        // Levels 7 to 9 share this header, so it takes the comparison with Python's output to pin
        // down level 9.
        QVERIFY(ours.startsWith("\x78\xda"));
        const BcTest::ToolRun python = BcTest::runPython(
            "import sys, zlib; sys.stdout.buffer.write(zlib.compress(sys.stdin.buffer.read(), 9))", {}, data);
        if (python.exitCode != 0)
            QSKIP("python3 is not installed");
        QCOMPARE(ours.toHex(), python.out.toHex());
    }

    void fileNameWithoutSuffix_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two suffixes") << "/tmp/archive.tar.gz"
                                      << "archive.tar";
        // The only dot is the first character, so nothing is left in front of it.
        QTest::newRow("dot first") << "/tmp/.hidden"
                                   << "";
        QTest::newRow("no dot") << "/tmp/README"
                                << "README";
    }
    void fileNameWithoutSuffix()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(ZTools::fileNameWithoutSuffix(QFileInfo(path)), expected);
    }

    void triStateFlag()
    {
        bool defined = true;
        // Set to true beforehand, so the check on the next line passes only if toBool itself
        // writes false.
        QVERIFY(!TriStateFlag().toBool(&defined));
        QVERIFY(!defined);
        defined = true;
        QVERIFY(TriStateFlag(true).toBool(&defined));
        QVERIFY(defined);
        // A number other than 0 and 1 is stored as it is, yet reads as false.
        TriStateFlag flag(7);
        QCOMPARE(flag.value(), 7);
        QVERIFY(!flag.toBool(&defined));
        flag = true;
        QVERIFY(flag == TriStateFlag(1));
        QVERIFY(flag != TriStateFlag(false));
    }
};

BC_TEST_CORE_MAIN(TestScriptMinifier)
#include "tst_scriptminifier.moc"
