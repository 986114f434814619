/*
 * Sends data through ZCrypt::encrypt and ZCrypt::decrypt and checks sizes, fill, errors and the
 * exact cipher bytes. The fill is part of the contract: decrypt hands back the plain text with its
 * trailing blanks, so the tests compare against input plus blanks, not the bare input. For the
 * bytes themselves, two tests fill key and data by hand, let libmcrypt encrypt them and compare.
 * The tests share only the static hardware switch of ZCrypt::Rijndael, which the test that changes
 * it sets back.
 */
#include "ZCrypt/Rijndael.h"

#include "ExternalTool.h"
#include "TestEnvironment.h"

#include <QTest>

#include <cstdlib>
#include <mcrypt.h>

class TestTextCipher : public QObject
{
    Q_OBJECT
private slots:
    // The output is (input / 32 + 1) * 32 in whole numbers: 95 gives 2 + 1 blocks, or 96 bytes,
    // while a full 32 gains a block of nothing but blanks and gives 64.
    void lengthsAlwaysGrowByOneBlock_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("output");
        QTest::newRow("empty") << 0 << 32;
        QTest::newRow("one byte") << 1 << 32;
        QTest::newRow("one block") << 32 << 64;
        QTest::newRow("one block and a byte") << 33 << 64;
        QTest::newRow("three blocks less one") << 95 << 96;
    }
    void lengthsAlwaysGrowByOneBlock()
    {
        QFETCH(int, input);
        QFETCH(int, output);
        const QByteArray data(input, 'x');
        const QByteArray cipher = ZCrypt::encrypt("key", data);
        QCOMPARE(cipher.size(), output);
        const QByteArray back = ZCrypt::decrypt("key", cipher);
        QCOMPARE(back.size(), output);
        QCOMPARE(back, data + QByteArray(output - input, ' '));
    }

    void emptyInputIsOneBlockOfBlanks()
    {
        QCOMPARE(ZCrypt::decrypt("k", ZCrypt::encrypt("k", QByteArray())), QByteArray(32, ' '));
    }

    // A cipher text cut short, or grown, is not whole blocks: nothing of it
    // passes for the plain text, and the reason says why.
    void aCipherTextOfPartialBlocksIsRefused_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("added");
        QTest::newRow("31 bytes of one block") << 1 << 0;
        QTest::newRow("one byte of one block") << 31 << 0;
        QTest::newRow("two blocks less one byte") << -31 << 0;
        QTest::newRow("a block and 8 bytes") << 0 << 8;
    }
    void aCipherTextOfPartialBlocksIsRefused()
    {
        QFETCH(int, cut);
        QFETCH(int, added);
        // The sign of cut picks the plain text. Below zero it is 40 bytes, which encrypt to 64, so
        // -31 leaves 33; otherwise it is "hello" in one block, so 31 leaves 1.
        const QByteArray whole = ZCrypt::encrypt("k", cut < 0 ? QByteArray(40, 'h') : QByteArray("hello"));
        const QByteArray cipher = whole.left(whole.size() - std::abs(cut)) + QByteArray(added, 'z');
        // Preset so that a decrypt that leaves the string alone can't pass for one that wrote it.
        QString error = "untouched";
        QCOMPARE(ZCrypt::decrypt("k", cipher, &error), QByteArray());
        QCOMPARE(error, QString("The cipher text is %1 bytes long, not whole blocks of 32 bytes.").arg(cipher.size()));
        // The same string still holds the refusal here, so a success has to clear it.
        QCOMPARE(ZCrypt::decrypt("k", whole, &error),
                 cut < 0 ? QByteArray(40, 'h') + QByteArray(24, ' ') : QByteArray("hello") + QByteArray(27, ' '));
        QVERIFY(error.isEmpty());
    }

    // No blocks are no text, and no failure.
    void noCipherTextIsNoText()
    {
        QString error = "untouched";
        QCOMPARE(ZCrypt::decrypt("k", QByteArray(), &error), QByteArray());
        QVERIFY(error.isEmpty());
    }

    void keysDifferingAfter32CharactersEncryptAlike()
    {
        // These 32 characters fill the key block, so the 33rd, "1" or "2", has no place in it.
        const QString base(32, QLatin1Char('a'));
        QCOMPARE(ZCrypt::encrypt(base + "1", "data"), ZCrypt::encrypt(base + "2", "data"));
        QVERIFY(ZCrypt::encrypt("a", "data") != ZCrypt::encrypt("b", "data"));
    }

    // The stored format: Rijndael 256/256 in ECB over the blank-filled key
    // and data, as libmcrypt computes it.
    void formatIsRijndael256InEcbWithBlanks()
    {
        // The ten characters cover both cases of the loop below: U+00FC fits a byte and stays, the
        // last one is above 255 and becomes 0. The other 22 bytes of the key block remain blanks.
        const QString key = QString::fromUtf8("sch\u00fcssel \u20ac");
        QByteArray keyBlock(32, ' ');
        for (int i = 0; i < key.size(); ++i)
            keyBlock[i] = key.at(i).unicode() > 255 ? '\0' : char(key.at(i).unicode());
        const QByteArray data = "The quick brown fox jumps over the lazy dog";
        QByteArray padded = data + QByteArray(64 - data.size(), ' ');

        MCRYPT module
            = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("ecb"), nullptr);
        QVERIFY(module != MCRYPT_FAILED);
        mcrypt_generic_init(module, keyBlock.data(), 32, nullptr);
        // Encrypts in place, so from here on padded holds the expected cipher text. The null
        // passed above is the initialisation vector, which ECB doesn't use.
        mcrypt_generic(module, padded.data(), padded.size());
        mcrypt_generic_deinit(module);
        mcrypt_module_close(module);
        QCOMPARE(ZCrypt::encrypt(key, data).toHex(), padded.toHex());
    }

    // Many blocks at once keep the stored bytes (as libmcrypt computes
    // them) and come back whole, with the AES instructions allowed or not.
    void manyBlocksKeepTheFormat_data()
    {
        QTest::addColumn<bool>("hardware");
        QTest::newRow("instructions allowed") << true;
        QTest::newRow("tables forced") << false;
    }
    void manyBlocksKeepTheFormat()
    {
        QFETCH(bool, hardware);
        ZCrypt::Rijndael::setHardwareAesAllowed(hardware);
        QByteArray data;
        // 300 bytes are nine whole blocks and 12 bytes over, so the fill is 20 blanks and the
        // cipher text 320 bytes.
        for (int i = 0; i < 300; ++i)
            data.append(char('a' + i % 26));
        const QByteArray cipher = ZCrypt::encrypt("a key", data);
        const QByteArray back = ZCrypt::decrypt("a key", cipher);
        // Set back before the first check, since a failing QCOMPARE returns at once and would
        // leave the switch off for later tests.
        ZCrypt::Rijndael::setHardwareAesAllowed(true);
        QCOMPARE(cipher.size(), 320);
        QByteArray keyBlock = "a key" + QByteArray(27, ' ');
        QByteArray expected = data + QByteArray(20, ' ');
        MCRYPT module
            = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("ecb"), nullptr);
        QVERIFY(module != MCRYPT_FAILED);
        mcrypt_generic_init(module, keyBlock.data(), 32, nullptr);
        mcrypt_generic(module, expected.data(), expected.size());
        mcrypt_generic_deinit(module);
        mcrypt_module_close(module);
        QCOMPARE(cipher.toHex(), expected.toHex());
        QCOMPARE(back, data + QByteArray(20, ' '));
    }
};

BC_TEST_CORE_MAIN(TestTextCipher)
#include "tst_textcipher.moc"
