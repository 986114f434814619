/*
 * Checks the Blowfish block cipher against published vectors, against libmcrypt and, for one key
 * length, against the openssl program. The tests hand 8-byte blocks to a helper that turns them
 * into the two 32-bit halves the cipher works on and back into bytes. The last two tests cover the
 * state of the object itself: what a refused key leaves behind, and whether copies keep their own
 * key.
 */
#include "ZCrypt/Blowfish.h"

#include "ExternalTool.h"
#include "TestEnvironment.h"

#include <QTest>
#include <QtEndian>

#include <mcrypt.h>

using ZCrypt::Blowfish;

namespace {

// Treats the block as two big-endian words: 4ef997456198dd78 becomes left 0x4ef99745 and right
// 0x6198dd78. The cipher changes both words in place through references. The block must hold at
// least 8 bytes, as its size is not checked.
QByteArray run(Blowfish& cipher, const QByteArray& block, bool encrypt)
{
    quint32 left = qFromBigEndian<quint32>(block.constData());
    quint32 right = qFromBigEndian<quint32>(block.constData() + 4);
    if (encrypt)
        cipher.encryptBlock(left, right);
    else
        cipher.decryptBlock(left, right);
    QByteArray out(8, '\0');
    qToBigEndian(left, out.data());
    qToBigEndian(right, out.data() + 4);
    return out;
}

} // namespace

class TestBlowfish : public QObject
{
    Q_OBJECT
private slots:
    // Eric Young's published test vectors for the 1993 algorithm.
    void publishedVectors_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("cipher");
        QTest::newRow("zeros") << QByteArray("0000000000000000") << QByteArray("0000000000000000")
                               << QByteArray("4ef997456198dd78");
        QTest::newRow("ones") << QByteArray("ffffffffffffffff") << QByteArray("ffffffffffffffff")
                              << QByteArray("51866fd5b85ecb8a");
        QTest::newRow("3000") << QByteArray("3000000000000000") << QByteArray("1000000000000001")
                              << QByteArray("7d856f9a613063f2");
        QTest::newRow("1111") << QByteArray("1111111111111111") << QByteArray("1111111111111111")
                              << QByteArray("2466dd878b963c9d");
        QTest::newRow("0123") << QByteArray("0123456789abcdef") << QByteArray("1111111111111111")
                              << QByteArray("61f9c3802281b096");
        QTest::newRow("fedc") << QByteArray("fedcba9876543210") << QByteArray("0123456789abcdef")
                              << QByteArray("0aceab0fc6a0a28d");
    }
    void publishedVectors()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, cipher);
        const QByteArray keyBytes = QByteArray::fromHex(key);
        Blowfish bf;
        QVERIFY(bf.setKey(reinterpret_cast<const unsigned char*>(keyBytes.constData()), keyBytes.size()));
        // One setKey() serves both directions. The columns must be lower-case hex, because toHex()
        // writes lower case and the comparison is on text.
        QCOMPARE(run(bf, QByteArray::fromHex(plain), true).toHex(), cipher);
        QCOMPARE(run(bf, QByteArray::fromHex(cipher), false).toHex(), plain);
    }

    // Keys of several lengths against libmcrypt's Blowfish, and the 16-byte
    // key OpenSSL's command line takes against OpenSSL too.
    void keyLengthsMatchOtherImplementations_data()
    {
        QTest::addColumn<int>("length");
        // 56 bytes, or 448 bits, is the longest key Blowfish defines; 1 and 7 are not whole 32-bit
        // words, so the key bytes have to wrap round within a word.
        for (int length : {1, 4, 7, 16, 56})
            QTest::newRow(qPrintable(QString::number(length))) << length;
    }
    void keyLengthsMatchOtherImplementations()
    {
        QFETCH(int, length);
        QByteArray key;
        // Gives 0x11, 0x23, 0x35 and so on, cut to eight bits: i = 14 makes 269, kept as 0x0d.
        for (int i = 0; i < length; ++i)
            key.append(char(0x11 * (i + 1) + i));
        const QByteArray plain = QByteArray::fromHex("fedcba9876543210a5a5a5a55a5a5a5a");
        Blowfish bf;
        QVERIFY(bf.setKey(reinterpret_cast<const unsigned char*>(key.constData()), key.size()));
        // ECB ciphers each block by itself, so two separate blocks joined together must equal one
        // 16-byte call in the other libraries.
        const QByteArray ours = run(bf, plain.left(8), true) + run(bf, plain.mid(8), true);

        MCRYPT module = mcrypt_module_open(const_cast<char*>("blowfish"), nullptr, const_cast<char*>("ecb"), nullptr);
        QVERIFY(module != MCRYPT_FAILED);
        // libmcrypt overwrites its data buffer and takes a non-const key pointer, so it works on
        // copies and leaves the originals for the openssl run.
        QByteArray theirs = plain;
        QByteArray keyCopy = key;
        mcrypt_generic_init(module, keyCopy.data(), keyCopy.size(), nullptr);
        mcrypt_generic(module, theirs.data(), theirs.size());
        mcrypt_generic_deinit(module);
        mcrypt_module_close(module);
        QCOMPARE(ours.toHex(), theirs.toHex());

        const QString openssl = BcTest::debianTool("openssl");
        // The comparison with libmcrypt is already done here, so returning early still leaves a
        // passed test for the other lengths.
        if (length != 16 || openssl.isEmpty())
            return;
        // Blowfish sits in OpenSSL's legacy provider, and naming one provider stops the default
        // from loading by itself, so both are named. Without -nopad the output would be one
        // padding block longer than ours.
        const BcTest::ToolRun reference = BcTest::runTool(
            openssl,
            {"enc", "-provider", "legacy", "-provider", "default", "-bf-ecb", "-nopad", "-K", QString(key.toHex())},
            plain);
        if (reference.exitCode != 0)
            QSKIP(qPrintable("openssl has no Blowfish here: " + QString(reference.err)));
        QCOMPARE(ours.toHex(), reference.out.toHex());
    }

    void anEmptyKeyIsRefused()
    {
        Blowfish bf;
        const unsigned char key[] = {1, 2, 3, 4};
        QVERIFY(bf.setKey(key, 4));
        const QByteArray before = run(bf, QByteArray(8, 'a'), true);
        // A refused key, whether of length zero or a null pointer, must leave the earlier key
        // working, which the equal ciphertext below shows.
        QVERIFY(!bf.setKey(key, 0));
        QVERIFY(!bf.setKey(nullptr, 4));
        QCOMPARE(run(bf, QByteArray(8, 'a'), true), before);
    }

    void copiesAreIndependent()
    {
        Blowfish first;
        const unsigned char key[] = {9, 8, 7, 6, 5};
        first.setKey(key, 5);
        Blowfish copy(first);
        Blowfish assigned;
        assigned = first;
        const QByteArray expected = run(first, "12345678", true);
        // Gives the first object another key, the first three of the five bytes. If the copies
        // shared its key tables, their output would change too.
        first.setKey(key, 3);
        QCOMPARE(run(copy, "12345678", true), expected);
        QCOMPARE(run(assigned, "12345678", true), expected);
        // Shows that the new key really took effect; otherwise the two comparisons above would
        // prove nothing.
        QVERIFY(run(first, "12345678", true) != expected);
    }
};

BC_TEST_CORE_MAIN(TestBlowfish)
#include "tst_blowfish.moc"
