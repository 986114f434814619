/*
 * Checks conversions between bytes or text and Base32, Base64, UTF-16, Latin-1 and UTF-8, and
 * tries a pattern for e-mail addresses. Most checks are tables: Qt Test calls the function ending
 * in _data first, then runs its namesake once per row, where QFETCH reads the columns by name and
 * type. Column names and types must therefore match in both functions. Expected values come from
 * published vectors, from the base32 command-line tool or from bytes worked out by hand. The tests
 * share no state, so they can run in any order.
 */
#include "ZTools/TextEncoding.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <cstring>

using namespace ZTools;

class TestTextEncoding : public QObject
{
    Q_OBJECT

private slots:
    // RFC 4648, section 10.
    void rfcVectors_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QString>("base32");
        QTest::addColumn<QString>("base64");
        QTest::newRow("empty") << QByteArray() << QString() << QString();
        // The byte 01100110 splits into 01100 (12, "M") and 11000 (24, "Y", filled with two zero
        // bits), and six "=" complete the block of eight.
        QTest::newRow("f") << QByteArray("f") << "MY======"
                           << "Zg==";
        QTest::newRow("fo") << QByteArray("fo") << "MZXQ===="
                            << "Zm8=";
        QTest::newRow("foo") << QByteArray("foo") << "MZXW6==="
                             << "Zm9v";
        QTest::newRow("foob") << QByteArray("foob") << "MZXW6YQ="
                              << "Zm9vYg==";
        QTest::newRow("fooba") << QByteArray("fooba") << "MZXW6YTB"
                               << "Zm9vYmE=";
        QTest::newRow("foobar") << QByteArray("foobar") << "MZXW6YTBOI======"
                                << "Zm9vYmFy";
    }

    void rfcVectors()
    {
        QFETCH(QByteArray, plain);
        QFETCH(QString, base32);
        QFETCH(QString, base64);
        QCOMPARE(toBase32String(plain), base32);
        QCOMPARE(fromBase32String(base32), plain);
        // The encoder writes capitals, but the decoder must take small letters as well.
        QCOMPARE(fromBase32String(base32.toLower()), plain);
        // The vectors are plain ASCII, so the text functions must agree with the byte functions
        // exactly.
        QCOMPARE(textToBase32(QString::fromLatin1(plain)), base32);
        QCOMPARE(textFromBase32(base32), QString::fromLatin1(plain));
        QCOMPARE(toBase64String(plain), base64);
        QCOMPARE(fromBase64String(base64), plain);
        QCOMPARE(textToBase64(QString::fromLatin1(plain)), base64);
        QCOMPARE(textFromBase64(base64), QString::fromLatin1(plain));
    }

    void base32Lengths_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("data");
        QTest::addColumn<int>("padding");
        QTest::newRow("0") << 0 << 0 << 0;
        QTest::newRow("1") << 1 << 2 << 6;
        // Two bytes are 16 bits. They need four characters of 5 bits, and four "=" fill the block
        // up to eight.
        QTest::newRow("2") << 2 << 4 << 4;
        QTest::newRow("3") << 3 << 5 << 3;
        QTest::newRow("4") << 4 << 7 << 1;
        QTest::newRow("5") << 5 << 8 << 0;
        QTest::newRow("6") << 6 << 10 << 6;
        QTest::newRow("10") << 10 << 16 << 0;
    }

    void base32Lengths()
    {
        QFETCH(int, bytes);
        QFETCH(int, data);
        QFETCH(int, padding);
        QCOMPARE(base32DataLength(bytes), data);
        QCOMPARE(base32PaddingLength(bytes), padding);
        QCOMPARE(base32EncodedLength(bytes), data + padding);
        QCOMPARE(base32EncodedLength(bytes) % 8, 0);
        // The filler byte has no meaning here; this ties the length helpers to the size the
        // encoder really produces.
        QCOMPARE(toBase32String(QByteArray(bytes, '\xA5')).size(), data + padding);
    }

    void base32AgainstCoreutils()
    {
        const QString tool = QStandardPaths::findExecutable("base32");
        if (tool.isEmpty())
            QSKIP("coreutils base32 not found");
        // Every length up to 40 and every byte value, in one fixed pseudo-random stream.
        QByteArray pool;
        // A fixed seed makes a failure repeatable, and the unsigned type lets the multiplication
        // wrap with a defined result.
        quint32 state = 12345;
        for (int i = 0; i < 256; ++i)
            pool.append(static_cast<char>(i));
        // 820 is the sum of the lengths 0 to 40, so the loop below never runs out of bytes. The
        // chunks up to length 23 already cover the 256 byte values placed first, since 0 + 1 + ...
        // + 23 = 276.
        while (pool.size() < 256 + 820) {
            state = state * 1103515245u + 12345u;
            // The low bits of such a generator repeat after a short period, so the byte is taken
            // from bits 16 to 23.
            pool.append(static_cast<char>(state >> 16));
        }
        int start = 0;
        for (int length = 0; length <= 40; ++length) {
            const QByteArray chunk = pool.mid(start, length);
            start += length;
            QProcess process;
            // "-w 0" turns off line wrapping, so that the output is one unbroken string.
            process.start(tool, {"-w", "0"});
            process.write(chunk);
            // The tool reads until its input ends. Without closing the channel it would keep
            // waiting and the next check would time out.
            process.closeWriteChannel();
            QVERIFY(process.waitForFinished(10000));
            const QString reference = QString::fromLatin1(process.readAllStandardOutput()).trimmed();
            QCOMPARE(toBase32String(chunk), reference);
            QCOMPARE(fromBase32String(reference), chunk);
        }
        QCOMPARE(fromBase32String(toBase32String(pool.left(256))), pool.left(256));
    }

    // Text with a character outside the alphabet, where a value is expected,
    // is rejected as a whole.
    void base32Invalid_data()
    {
        // An empty result stands for rejection. The last two rows are the counterparts that must
        // still decode.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // The length has to be a multiple of 8. Here the padding is too short, and nothing is
        // decoded although the first block is complete.
        QTest::newRow("12 characters") << "MZXW6YTBOI==" << QByteArray();
        QTest::newRow("7 characters") << "MZXW6YT" << QByteArray();
        QTest::newRow("digit 1 is not in the alphabet") << "MZXW6YT1" << QByteArray();
        QTest::newRow("punctuation") << "MZ!W6YTB" << QByteArray();
        QTest::newRow("padding too early") << "M=======" << QByteArray();
        QTest::newRow("bad character in the second block") << "MZXW6YTBOI#=====" << QByteArray();
        // The three escaped bytes are one character, so the text is 8 characters long and passes
        // the length rule. It has to fail on the character itself.
        QTest::newRow("non-Latin-1 character") << QString::fromUtf8("MZXW6YT\xE2\x82\xAC") << QByteArray();
        // "MY======" gives "f", and the block after the padding is neither decoded nor treated as
        // an error.
        QTest::newRow("padding ends the decoding") << "MY======MZXW6YTB" << QByteArray("f");
        QTest::newRow("mixed case") << "mZxW6yTb" << QByteArray("fooba");
    }

    void base32Invalid()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(fromBase32String(text), bytes);
    }

    void base32BuildingBlocks()
    {
        // The capacity is room to reserve, not the decoded size: 8 characters carry at most 5
        // bytes. A length that is zero, negative or no multiple of 8 gives 0.
        QCOMPARE(base32DecodeCapacity(8), 12);
        QCOMPARE(base32DecodeCapacity(16), 25);
        QCOMPARE(base32DecodeCapacity(12), 0);
        QCOMPARE(base32DecodeCapacity(0), 0);
        QCOMPARE(base32DecodeCapacity(-8), 0);

        const unsigned char f = 'f'; // 01100110
        // Quintet 0 is 01100. Quintet 1 takes the remaining 110 and two zero bits, 11000. A
        // quintet wholly behind the data is 0.
        QCOMPARE(base32Quintet(0, &f, 1), 0x0C);
        QCOMPARE(base32Quintet(1, &f, 1), 0x18);
        QCOMPARE(base32Quintet(2, &f, 1), 0);
        QCOMPARE(base32Char(1, &f, 1), 'Y');

        // The decoder stops at its capacity; the encoder at its length.
        unsigned char out[8];
        // The fill value shows which bytes the decoder left alone: after a capacity of 3 the
        // fourth byte must still be 0xEE.
        std::memset(out, 0xEE, sizeof out);
        QCOMPARE(base32Decode(out, 3, "MZXW6YTB", 8), 3);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 4), QByteArray("foo\xEE"));
        QCOMPARE(base32Decode(out, 0, "MZXW6YTB", 8), 0);
        QCOMPARE(base32Decode(out, 8, "MZXW6YT", 7), 0);

        char text[12];
        std::memset(text, '#', sizeof text);
        // The second argument limits the characters written. Six bytes would need 16, but only 4
        // appear and the "#" behind them survives, so no terminator is written either.
        base32Encode(text, 4, reinterpret_cast<const unsigned char*>("foobar"), 6);
        QCOMPARE(QByteArray(text, 5), QByteArray("MZXW#"));
        // With more room than the data needs, padding runs to the given length: two characters and
        // nine "=", even past a full block of eight.
        base32Encode(text, 11, reinterpret_cast<const unsigned char*>("f"), 1);
        QCOMPARE(QByteArray(text, 12), QByteArray("MY=========#"));
    }

    void base64Details()
    {
        // Characters outside the alphabet are skipped when decoding.
        QCOMPARE(fromBase64String("Zm9v\nYm Fy"), QByteArray("foobar"));
        // Text conversion stops at the first NUL.
        QCOMPARE(textFromBase64(toBase64String(QByteArray("a\0b", 3))), QString("a"));
        QCOMPARE(textFromBase32(toBase32String(QByteArray("a\0b", 3))), QString("a"));
        // Text goes out as Latin-1; anything beyond becomes "?".
        QCOMPARE(textToBase64(QString(QChar(0xE9))), QString("6Q=="));
        // U+0100 is the first character beyond Latin-1. The "?" that replaces it is 0x3F, which
        // encodes as "Pw==".
        QCOMPARE(textToBase64(QString(QChar(0x100))), QString("Pw=="));
        QCOMPARE(textToBase32(QString(QChar(0xE9))), QString("5E======"));
    }

    void utf16()
    {
        // The last character is U+1D122, outside the 16-bit range, so it takes the surrogate pair
        // D834 DD22.
        const QString text = QString("A") + QChar(0x0400) + QString::fromUtf8("\xF0\x9D\x84\xA2");
        // The explicit length is needed because the data starts with a zero byte, which would end
        // a C string.
        const QByteArray expected("\x00\x41\x04\x00\xD8\x34\xDD\x22", 8);
        QCOMPARE(toUtf16BigEndian(text), expected);
        QCOMPARE(fromUtf16BigEndian(expected), text);
        QCOMPARE(toUtf16Base64(text), QString::fromLatin1(expected.toBase64()));
        QCOMPARE(fromUtf16Base64(toUtf16Base64(text)), text);
        QCOMPARE(toUtf16Base64("A"), QString("AEE="));

        // An odd last byte becomes a character with low byte 0.
        QCOMPARE(fromUtf16BigEndian(QByteArray("\x00\x41\x04", 3)), QString("A") + QChar(0x0400));
        QVERIFY(fromUtf16BigEndian(QByteArray()).isEmpty());
        QVERIFY(toUtf16BigEndian(QString()).isEmpty());
    }

    void latin1()
    {
        const unsigned char e9 = 0xE9;
        QCOMPARE(latin1ToString(&e9, 1), QString(QChar(0xE9)));
        // The length alone decides where the text ends, so zero bytes inside and at the end become
        // characters.
        const unsigned char field[] = {'a', 0, 'b', 0};
        const QString text = latin1ToString(field, 4);
        QCOMPARE(text.size(), 4);
        QCOMPARE(text, QString("a") + QChar(0) + "b" + QChar(0));
        QVERIFY(latin1ToString(field, 0).isEmpty());
        QVERIFY(latin1ToString(field, -3).isEmpty());
        QVERIFY(latin1ToString(nullptr, 5).isEmpty());
    }

    // A part of a text decodes as it does within the whole text.
    void utf8Parts_data()
    {
        QTest::addColumn<QByteArray>("part");
        QTest::addColumn<QString>("text");
        const QChar bad(QChar::ReplacementCharacter);
        QTest::newRow("plain") << QByteArray("abc") << QString("abc");
        QTest::newRow("accent") << QByteArray("\xC3\xA9") << QString(QChar(0xE9));
        // QString::fromUtf8 drops a byte order mark at the start. A part may come from the middle
        // of a text, so here the mark must stay as U+FEFF.
        QTest::newRow("byte order mark first") << QByteArray("\xEF\xBB\xBFz") << QString(QChar(0xFEFF)) + "z";
        // Each of the three bytes of the unfinished sequence gives its own replacement character.
        QTest::newRow("sequence cut at the end") << QByteArray("a\xF0\x9F\x98") << QString("a") + QString(3, bad);
        // The literal is split because "a" is a hex digit and would otherwise be read as part of
        // the escape.
        QTest::newRow("byte that starts nothing") << QByteArray("\xFF"
                                                                "a")
                                                  << QString(bad) + "a";
        QTest::newRow("none") << QByteArray() << QString();
    }
    void utf8Parts()
    {
        QFETCH(QByteArray, part);
        QFETCH(QString, text);
        QCOMPARE(ZTools::utf8PartToString(part.constData(), part.size()), text);
        // The same as the part decodes within a longer text.
        const QString within = QString::fromUtf8("x" + part + "\n");
        // This removes the added "x" and line feed again. With the "x" in front, a byte order mark
        // is no longer first and Qt keeps it.
        QCOMPARE(within.mid(1, within.size() - 2), text);
    }

    void email_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "john.doe@example.com" << true;
        QTest::newRow("symbols") << "a_b-c.d@sub-host.example.info" << true;
        QTest::newRow("upper case") << "John@Example.COM" << true;
        // A single digit passes as the last label, while a single letter does not.
        QTest::newRow("numeric last label") << "x@10.0.0.1" << true;
        QTest::newRow("one-letter last label") << "a@b.c" << false;
        QTest::newRow("five-letter last label") << "a@b.email" << false;
        QTest::newRow("no at sign") << "example.com" << false;
        QTest::newRow("blank in local part") << "a b@c.de" << false;
        QTest::newRow("plus sign") << "a+b@c.de" << false;
        QTest::newRow("no domain") << "a@.de" << false;
    }

    void email()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QRegExp pattern = emailRegExp();
        // The fixed length makes a change to the pattern show up here even if the sample addresses
        // still behave the same.
        QCOMPARE(pattern.pattern().size(), 65);
        QCOMPARE(pattern.caseSensitivity(), Qt::CaseSensitive);
        QCOMPARE(pattern.patternSyntax(), QRegExp::RegExp);
        QCOMPARE(pattern.exactMatch(address), valid);
        // The first capture is the part before the "@"; it is only filled after a match.
        if (valid)
            QCOMPARE(pattern.cap(1), address.left(address.indexOf('@')));
    }
};

BC_TEST_CORE_MAIN(TestTextEncoding)
#include "tst_textencoding.moc"
