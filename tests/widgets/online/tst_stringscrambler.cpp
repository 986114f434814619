/*
 * Checks the scrambling used for stored dates and service addresses, at run time and at compile
 * time. A key is made from a source text; encoding reverses the text, combines it with the key by
 * exclusive or and writes the bytes as Base64, and decoding undoes this. Fixed pairs under a test
 * key pin the format, while round trips with the build's own key show that nothing is lost. The
 * filler tests guard the semicolon that separates a date from the random-looking characters after
 * it.
 */
#include "widgets/online/ScrambledLiteral.h"
#include "widgets/online/StringScrambler.h"

#include "TestEnvironment.h"

#include <QSet>
#include <QTest>

using QZWidgets::StringScrambler;

namespace {
// 32 characters, the same length as the build's key. It is constexpr so that scrambleLiteral can
// use it at compile time.
constexpr char kTestSource[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef";

QString testKey()
{
    return StringScrambler::keyFromSource(QString::fromLatin1(kTestSource));
}
} // namespace

class TestStringScrambler : public QObject
{
    Q_OBJECT

private slots:
    void key()
    {
        // The source is reversed and each character raised by one: "ab" becomes "ba", then "cb".
        QCOMPARE(StringScrambler::keyFromSource("ab"), QString("cb"));
        // A character outside Latin-1 counts as zero, so it turns into character 1, and the
        // reversal puts it ahead of the "y" made from "x".
        QCOMPARE(StringScrambler::keyFromSource(QString("x") + QChar(0x416)), QString(QChar(1)) + "y");
        QCOMPARE(testKey(), QString("gfedcb[ZYXWVUTSRQPONMLKJIHGFEDCB"));

        const QString key = StringScrambler::scrambleKey();
        QCOMPARE(key.size(), 32);
        // With the raise by one, this range corresponds to a source of printable ASCII, 0x20 to
        // 0x7E.
        for (const QChar c : key)
            QVERIFY(c.unicode() >= 0x21 && c.unicode() <= 0x7F);
    }

    // Worked out independently of this code.
    void knownScrambles_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("scrambled");
        QTest::newRow("empty") << ""
                               << "";
        // The first key character is "g", 0x67. "x" is 0x78, and 0x78 xor 0x67 gives 0x1F, which
        // is "Hw==" in Base64.
        QTest::newRow("one character") << "x"
                                       << "Hw==";
        // Reversed to "olleh" and combined with "gfedc", this gives the bytes 08 0A 09 01 0B.
        QTest::newRow("hello") << "hello"
                               << "CAoJAQs=";
        QTest::newRow("stamp") << "2024-05-01;a!b"
                               << "BUcEX1JSdm9pdWNkZWY=";
        QTest::newRow("address") << "http://updates.example.org"
                                 << "ABQKSgYOKzc4IDJ4JjEnMzUgOmFidjs+PSA=";
    }

    void knownScrambles()
    {
        QFETCH(QString, plain);
        QFETCH(QString, scrambled);
        QCOMPARE(StringScrambler::encodeString(plain, testKey()), scrambled);
        QCOMPARE(StringScrambler::decodeString(scrambled, testKey()), plain);
    }

    void roundTripWithBuildKey_data()
    {
        QTest::addColumn<QString>("plain");
        QString printable;
        // Adds the 95 characters from the blank to the tilde. That is already longer than the 32
        // character key, and the last row doubles it to 190.
        for (char c = 0x20; c < 0x7F; ++c)
            printable.append(QLatin1Char(c));
        QTest::newRow("empty") << "";
        QTest::newRow("one character") << "Q";
        QTest::newRow("printable ascii") << printable;
        QTest::newRow("longer than the key") << printable + printable;
    }

    void roundTripWithBuildKey()
    {
        QFETCH(QString, plain);
        const QString scrambled = StringScrambler::encodeString(plain);
        // Base64 writes four characters for every started group of three bytes, so 1 character
        // gives 4, 95 give 128 and 190 give 256. This counts one byte per character and holds just
        // for the ASCII rows here.
        QCOMPARE(scrambled.size(), (plain.size() + 2) / 3 * 4);
        // Shorter texts are left out because the empty text is contained in any string and a
        // single letter can turn up by chance.
        if (plain.size() > 3)
            QVERIFY(!scrambled.contains(plain.left(4)));
        QCOMPARE(StringScrambler::decodeString(scrambled), plain);
    }

    // One encoding both ways: any text comes back as it went in, a
    // character outside the basic plane included.
    void roundTripBeyondAscii_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("Latin-1 letters") << QString::fromUtf8("Größe");
        QTest::newRow("beyond Latin-1") << QString::fromUtf8("ключ ✓");
        QTest::newRow("surrogate pair") << QString::fromUtf8("a𝄞b");
        // Reversed, the last character leads the bytes, where a byte-order
        // mark is easily taken for no text at all.
        QTest::newRow("byte-order mark last") << QStringLiteral("2") + QChar(0xFEFF);
        QTest::newRow("two marks last") << QStringLiteral("22") + QChar(0xFEFF) + QChar(0xFEFF);
    }

    void roundTripBeyondAscii()
    {
        QFETCH(QString, plain);
        QCOMPARE(StringScrambler::decodeString(StringScrambler::encodeString(plain)), plain);
        QCOMPARE(StringScrambler::decodeString(StringScrambler::encodeString(plain, testKey()), testKey()), plain);
    }

    void compiledInScrambleMatches()
    {
        // scrambleLiteral takes the key source and derives the key itself, whereas encodeString is
        // given the finished key. Both must agree, or addresses compiled in could not be decoded
        // at run time.
        constexpr auto scrambled = QZWidgets::scrambleLiteral(kTestSource, "http://updates.example.org");
        QCOMPARE(QString::fromLatin1(scrambled.data()), QString("ABQKSgYOKzc4IDJ4JjEnMzUgOmFidjs+PSA="));
        constexpr auto empty = QZWidgets::scrambleLiteral(kTestSource, "");
        QCOMPARE(QString::fromLatin1(empty.data()), QString());
        // "ab" is reversed and combined with "gf" to the bytes 05 07, so both sides should read
        // "BQc=", with one padding character.
        constexpr auto two = QZWidgets::scrambleLiteral(kTestSource, "ab");
        QCOMPARE(QString::fromLatin1(two.data()), StringScrambler::encodeString("ab", testKey()));
    }

    // Whatever this build was given, the addresses decode to a web address
    // or to nothing.
    void serviceAddresses()
    {
        for (const QString& address : {StringScrambler::serviceBaseUrl(), StringScrambler::fallbackServiceBaseUrl()})
            QVERIFY2(address.isEmpty() || address.startsWith("http"), qPrintable(address));
    }

    // Apart from the empty text, no result is checked: the calls just have to return for input
    // that is not Base64 or not even Latin-1.
    void garbageDecodesWithoutHarm()
    {
        QCOMPARE(StringScrambler::decodeString(QString()), QString());
        StringScrambler::decodeString("*** not base64 at all ***");
        StringScrambler::decodeString(QString(QChar(0x4E2D)) + "==");
    }

    void filler()
    {
        const QString alphabet = StringScrambler::fillerAlphabet();
        QCOMPARE(alphabet.size(), 88);
        // A set drops duplicates, so an equal size means that no character occurs twice.
        QCOMPARE(QSet<QChar>(alphabet.begin(), alphabet.end()).size(), 88);
        QVERIFY(!alphabet.contains(';'));
        QVERIFY(!alphabet.contains(' '));

        QCOMPARE(StringScrambler::junk(0), QString());
        // A negative length is treated like zero.
        QCOMPARE(StringScrambler::junk(-5), QString());
        for (int round = 0; round < 50; ++round) {
            const QString junk = StringScrambler::junk(7);
            QCOMPARE(junk.size(), 7);
            for (const QChar c : junk)
                QVERIFY(alphabet.contains(c));
        }
    }

    void storedDateSurvivesItsFiller()
    {
        // Repeated because the filler can differ between calls, and the date must come back
        // whichever characters follow it.
        for (int round = 0; round < 20; ++round) {
            const QString stored = StringScrambler::encodeString("2024-05-01;" + StringScrambler::junk(7));
            QCOMPARE(StringScrambler::decodeString(stored).split(';').first(), QString("2024-05-01"));
        }
    }
};

BC_TEST_CORE_MAIN(TestStringScrambler)
#include "tst_stringscrambler.moc"
