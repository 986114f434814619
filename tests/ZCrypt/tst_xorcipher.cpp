/*
 * Checks ZCrypt::xorEncode and ZCrypt::xorDecode, which combine each data byte with the key
 * character at its place and start the key again when it runs out. Fixed rows pin the bytes in
 * both directions, and a round trip covers all 256 byte values.
 */
#include "ZCrypt/XorCipher.h"

#include "TestEnvironment.h"

#include <QTest>

class TestXorCipher : public QObject
{
    Q_OBJECT

private slots:
    void knownBytes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty data") << "k" << QByteArray() << QByteArray();
        // The two key bytes take turns: 0x10 with 0x01 gives 0x11, with 0x02 gives 0x12, and the
        // fifth byte meets 0x01 again.
        QTest::newRow("key repeats") << QString("\x01\x02") << QByteArray("\x10\x10\x10\x10\x10", 5)
                                     << QByteArray("\x11\x12\x11\x12\x11", 5);
        QTest::newRow("key longer than data") << "ABCDEF" << QByteArray("AB") << QByteArray(2, '\0');
        // The length is given because the data hold a zero byte: 0xE9 with 0xE9 gives 0, and 0
        // with 0xE9 gives 0xE9.
        QTest::newRow("latin-1 key character")
            << QString(QChar(0xE9)) << QByteArray("\xE9\x00", 2) << QByteArray("\x00\xE9", 2);
        // Outside Latin-1 the key character counts as 0 and leaves the byte alone.
        QTest::newRow("wide key character") << QString(QChar(0x0416)) + "A" << QByteArray("zzzz") << QByteArray("z;z;");
    }

    void knownBytes()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, expected);
        QCOMPARE(ZCrypt::xorEncode(key, data), expected);
        QCOMPARE(ZCrypt::xorDecode(key, expected), data);
    }

    void roundTripOfEveryByte()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(static_cast<char>(i));
        // 31 characters don't divide 256, so the data end in the middle of the key's ninth pass.
        const QString key = "The quick brown fox jumps 0ver!";
        const QByteArray encoded = ZCrypt::xorEncode(key, all);
        QCOMPARE(encoded.size(), all.size());
        QVERIFY(encoded != all);
        QCOMPARE(ZCrypt::xorDecode(key, encoded), all);
    }

    void emptyKeyLeavesDataAlone() { QCOMPARE(ZCrypt::xorEncode(QString(), QByteArray("abc")), QByteArray("abc")); }
};

BC_TEST_CORE_MAIN(TestXorCipher)
#include "tst_xorcipher.moc"
