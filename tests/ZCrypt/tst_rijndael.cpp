/*
 * Checks the Rijndael cipher for key and block sizes of 128, 192 and 256 bits. Each use goes in
 * the same order: set the sizes, set a key for one direction, then process blocks, and the last
 * tests show that calls out of that order are refused. Results are compared with the FIPS-197
 * examples, libmcrypt, openssl, stored answers and, between the table and processor instruction
 * paths, with each other. Mismatched round states and refused keys are reported on std::cerr, so
 * some tests redirect that stream to read the messages.
 */
#include "ZCrypt/Rijndael.h"

#include "ExternalTool.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>
#include <QTest>

#include <iostream>
#include <mcrypt.h>
#include <sstream>

using ZCrypt::Rijndael;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Runs one block through a fresh cipher. If states is given, it holds the expected state after
// each inner round, 16 bytes apiece for a 128-bit block; if it is empty, a null pointer is passed
// and no states are compared.
QByteArray encryptOne(int keyBits, int blockBits, const QByteArray& key, const QByteArray& plain,
                      const QByteArray& states = QByteArray())
{
    Rijndael cipher;
    cipher.setSizes(keyBits, blockBits);
    // Returns text that cannot equal a ciphertext, so a refused key shows up in the caller's
    // comparison.
    if (!cipher.setEncryptionKey(key.constData()))
        return QByteArray("not keyed");
    QByteArray out(cipher.blockBytes(), '\0');
    cipher.encryptBlock(plain.constData(), out.data(),
                        states.isEmpty() ? nullptr : reinterpret_cast<const unsigned char*>(states.constData()));
    return out;
}

// Mirrors encryptOne() with the decryption key. It takes the states in the same order as
// encryption does, so one list serves both directions.
QByteArray decryptOne(int keyBits, int blockBits, const QByteArray& key, const QByteArray& cipherText,
                      const QByteArray& states = QByteArray())
{
    Rijndael cipher;
    cipher.setSizes(keyBits, blockBits);
    cipher.setDecryptionKey(key.constData());
    QByteArray out(cipher.blockBytes(), '\0');
    cipher.decryptBlock(cipherText.constData(), out.data(),
                        states.isEmpty() ? nullptr : reinterpret_cast<const unsigned char*>(states.constData()));
    return out;
}

// The same block through libmcrypt's Rijndael (any block size), ECB.
QByteArray mcryptBlock(const char* algorithm, const QByteArray& key, const QByteArray& plain)
{
    // The algorithm name fixes the block size, while the key size comes from the length handed to
    // mcrypt_generic_init(). ECB needs no initialisation vector, hence the null pointer.
    MCRYPT module = mcrypt_module_open(const_cast<char*>(algorithm), nullptr, const_cast<char*>("ecb"), nullptr);
    // The empty result makes the caller's comparison fail when the algorithm cannot be opened.
    if (module == MCRYPT_FAILED)
        return QByteArray();
    // libmcrypt enciphers in place, so the caller's plaintext is copied first.
    QByteArray block = plain;
    QByteArray keyBytes = key;
    mcrypt_generic_init(module, keyBytes.data(), keyBytes.size(), nullptr);
    mcrypt_generic(module, block.data(), block.size());
    mcrypt_generic_deinit(module);
    mcrypt_module_close(module);
    return block;
}

// Captures the standard error stream while it lives.
class ErrCapture
{
public:
    // Swaps the buffer behind std::cerr and keeps the old one. Only output through that stream is
    // caught, not what is written straight to the C stderr.
    ErrCapture() { m_old = std::cerr.rdbuf(m_buffer.rdbuf()); }
    // Runs before m_buffer is destroyed, so std::cerr never points at a dead buffer. Captures that
    // overlap must end in reverse order to put the right buffer back.
    ~ErrCapture() { std::cerr.rdbuf(m_old); }
    QString text() const { return QString::fromStdString(m_buffer.str()); }

private:
    std::stringstream m_buffer;
    std::streambuf* m_old;
};

} // namespace

class TestRijndael : public QObject
{
    Q_OBJECT
private slots:
    // The rounds are the larger of the key and block size in 32-bit words, plus 6: a 128-bit key
    // with a 256-bit block gives max(4, 8) + 6 = 14. The row offsets depend on the block alone and
    // change to 1, 3, 4 at 256 bits. Zero rounds marks a size that must be refused.
    void sizesFollowTheTable_data()
    {
        QTest::addColumn<int>("keyBits");
        QTest::addColumn<int>("blockBits");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QVector<int>>("offsets");
        QTest::newRow("AES-128") << 128 << 128 << 10 << QVector<int>{1, 2, 3};
        QTest::newRow("AES-192") << 192 << 128 << 12 << QVector<int>{1, 2, 3};
        QTest::newRow("AES-256") << 256 << 128 << 14 << QVector<int>{1, 2, 3};
        QTest::newRow("192-bit block") << 128 << 192 << 12 << QVector<int>{1, 2, 3};
        QTest::newRow("256-bit block") << 256 << 256 << 14 << QVector<int>{1, 3, 4};
        QTest::newRow("256-bit block, 128-bit key") << 128 << 256 << 14 << QVector<int>{1, 3, 4};
        QTest::newRow("refused key") << 100 << 128 << 0 << QVector<int>{};
        QTest::newRow("refused block") << 128 << 64 << 0 << QVector<int>{};
    }
    void sizesFollowTheTable()
    {
        QFETCH(int, keyBits);
        QFETCH(int, blockBits);
        QFETCH(int, rounds);
        QFETCH(QVector<int>, offsets);
        Rijndael cipher;
        cipher.setSizes(keyBits, blockBits);
        QCOMPARE(cipher.rounds(), rounds);
        // A refused size must leave both word counts at zero, even when only one of the two sizes
        // was wrong; there are no offsets to compare then.
        if (rounds == 0) {
            QCOMPARE(cipher.keyWords(), 0);
            QCOMPARE(cipher.blockWords(), 0);
            return;
        }
        QCOMPARE(cipher.keyWords(), keyBits / 32);
        QCOMPARE(cipher.blockBytes(), blockBits / 8);
        QCOMPARE((QVector<int>{cipher.shiftOffset(1), cipher.shiftOffset(2), cipher.shiftOffset(3)}), offsets);
    }

    // The third call repeats the first, to show that a run with the flag set does not stop a later
    // one without it from succeeding.
    void storedTablesAreTheComputedOnes()
    {
        QVERIFY(Rijndael::setupTables(false));
        QVERIFY(Rijndael::setupTables(true));
        QVERIFY(Rijndael::setupTables(false));
    }

    void tableDumpGoesToTheNamedFolder()
    {
        QTemporaryDir folder;
        // The working directory is where a stray dump would land. A Tables.dat already lying there
        // would make this test fail.
        const QString before = QDir::currentPath();
        QVERIFY(Rijndael::setupTables(false, folder.path()));
        QVERIFY(!QFile::exists(QDir(before).filePath("Tables.dat")));
        // Declared after the temporary folder and so destroyed before it: the file is closed by
        // the time the folder is removed.
        QFile file(folder.filePath("Tables.dat"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(file.readAll());
        // Each section is a name on its own line followed by comma-separated hex values, with a
        // blank line between sections. The third value is the inverse of 2 in the AES field: 2
        // times 0x8d is 0x11a, which reduces with 0x11b to 1.
        QVERIFY(text.startsWith("gf2_8_inv\n0x00,0x01,0x8d,0xf6,"));
        QVERIFY(text.contains("\n\nbyte_sub\n0x63,0x7c,0x77,0x7b,"));
        QVERIFY(text.contains("\n\ninv_byte_sub\n0x52,0x09,0x6a,0xd5,"));
        QVERIFY(text.contains("\n\nRCon\n0x00000000,0x00000001,0x00000002,"));
        QVERIFY(text.trimmed().endsWith("0x00000040,0x0000001b,"));
        // Without a folder nothing is written anywhere.
        QVERIFY(Rijndael::setupTables(false));
        QVERIFY(!QFile::exists(QDir(before).filePath("Tables.dat")));
    }

    // FIPS-197 appendices B and C, each with the state after every inner
    // round (the standard's "start" of the next round).
    void fipsVectors_data()
    {
        QTest::addColumn<int>("keyBits");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QByteArray>("states");
        QTest::newRow("B") << 128 << hex("2b7e151628aed2a6abf7158809cf4f3c") << hex("3243f6a8885a308d313198a2e0370734")
                           << hex("3925841d02dc09fbdc118597196a0b32")
                           << hex("a49c7ff2689f352b6b5bea43026a5049"
                                  "aa8f5f0361dde3ef82d24ad26832469a"
                                  "486c4eee671d9d0d4de3b138d65f58e7"
                                  "e0927fe8c86363c0d9b1355085b8be01"
                                  "f1006f55c1924cef7cc88b325db5d50c"
                                  "260e2e173d41b77de86472a9fdd28b25"
                                  "5a4142b11949dc1fa3e019657a8c040c"
                                  "ea835cf00445332d655d98ad8596b0c5"
                                  "eb40f21e592e38848ba113e71bc342d2");
        QTest::newRow("C.1") << 128 << hex("000102030405060708090a0b0c0d0e0f")
                             << hex("00112233445566778899aabbccddeeff") << hex("69c4e0d86a7b0430d8cdb78070b4c55a")
                             << hex("89d810e8855ace682d1843d8cb128fe4"
                                    "4915598f55e5d7a0daca94fa1f0a63f7"
                                    "fa636a2825b339c940668a3157244d17"
                                    "247240236966b3fa6ed2753288425b6c"
                                    "c81677bc9b7ac93b25027992b0261996"
                                    "c62fe109f75eedc3cc79395d84f9cf5d"
                                    "d1876c0f79c4300ab45594add66ff41f"
                                    "fde3bad205e5d0d73547964ef1fe37f1"
                                    "bd6e7c3df2b5779e0b61216e8b10b689");
        // With no states listed, only the final ciphertext and the way back are checked for this
        // key size and the next.
        QTest::newRow("C.2") << 192 << hex("000102030405060708090a0b0c0d0e0f1011121314151617")
                             << hex("00112233445566778899aabbccddeeff") << hex("dda97ca4864cdfe06eaf70a0ec0d7191")
                             << QByteArray();
        QTest::newRow("C.3") << 256 << hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f")
                             << hex("00112233445566778899aabbccddeeff") << hex("8ea2b7ca516745bfeafc49904b496089")
                             << QByteArray();
    }
    void fipsVectors()
    {
        QFETCH(int, keyBits);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, expected);
        QFETCH(QByteArray, states);
        // A wrong state does not change what the block functions give back, so the captured stream
        // is the only sign of it. It must stay empty in both directions.
        ErrCapture errors;
        QCOMPARE(encryptOne(keyBits, 128, key, plain, states).toHex(), expected.toHex());
        QCOMPARE(decryptOne(keyBits, 128, key, expected, states).toHex(), plain.toHex());
        QCOMPARE(errors.text(), QString());
    }

    void aStateMismatchIsReportedAndTheBlockStillEnciphered()
    {
        // AES-128 has ten rounds, nine of them inner ones, so nine states of 16 bytes are
        // expected. All zeros match none of them.
        QByteArray states(9 * 16, '\0');
        ErrCapture errors;
        const QByteArray out = encryptOne(128, 128, hex("000102030405060708090a0b0c0d0e0f"),
                                          hex("00112233445566778899aabbccddeeff"), states);
        QCOMPARE(out.toHex(), QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"));
        const QString text = errors.text();
        // The reported state is the first one listed for C.1 above. Each byte is followed by a
        // space, the last one included, and the comparison depends on it.
        QVERIFY(text.startsWith("State 1 failed:\nState     : 89 d8 10 e8 85 5a ce 68 2d 18 43 d8 cb 12 8f e4 \n"
                                "Should be : 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 \n"));
        // Reporting goes on after the first mismatch: one message for each of the nine states.
        QCOMPARE(text.count("failed:"), 9);
    }

    // Every block and key size against libmcrypt's Rijndael and, for the
    // AES sizes, against OpenSSL.
    void everySizeMatchesIndependentImplementations_data()
    {
        QTest::addColumn<int>("keyBits");
        QTest::addColumn<int>("blockBits");
        // Nine rows. The row name gives the block size first, but the values are streamed key
        // first, in the order of the columns.
        for (int block : {128, 192, 256})
            for (int key : {128, 192, 256})
                QTest::newRow(qPrintable(QStringLiteral("block %1 key %2").arg(block).arg(key))) << key << block;
    }
    void everySizeMatchesIndependentImplementations()
    {
        QFETCH(int, keyBits);
        QFETCH(int, blockBits);
        QByteArray key, plain;
        // Simple patterns that need no stored data: the key runs 0x03, 0x0a, 0x11 and the
        // plaintext starts 0xa5, 0xa8.
        for (int i = 0; i < keyBits / 8; ++i)
            key.append(char(i * 7 + 3));
        for (int i = 0; i < blockBits / 8; ++i)
            plain.append(char(0xa5 ^ (i * 13)));
        const QByteArray ours = encryptOne(keyBits, blockBits, key, plain);
        // The number in libmcrypt's algorithm name is the block size, not the key size.
        const QByteArray algorithm = "rijndael-" + QByteArray::number(blockBits);
        QCOMPARE(ours.toHex(), mcryptBlock(algorithm.constData(), key, plain).toHex());
        QCOMPARE(decryptOne(keyBits, blockBits, key, ours).toHex(), plain.toHex());

        // AES fixes the block at 128 bits, so openssl has nothing to compare the wider blocks
        // with.
        if (blockBits != 128)
            return;
        const QString openssl = BcTest::debianTool("openssl");
        if (openssl.isEmpty())
            QSKIP("openssl is not installed");
        // In openssl's cipher name the number is the key size. -nopad keeps the output at the one
        // block given; padding would add a second.
        const BcTest::ToolRun run = BcTest::runTool(
            openssl, {"enc", QStringLiteral("-aes-%1-ecb").arg(keyBits), "-nopad", "-K", QString(key.toHex())}, plain);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(ours.toHex(), run.out.toHex());
    }

    // Known answers of this cipher as it stood before its 128-bit blocks
    // went through round tables: a thousand encryptions in a chain, each
    // output the next input, and back again.
    void chainedBlocksKeepTheirKnownAnswers_data()
    {
        QTest::addColumn<int>("keyBits");
        QTest::addColumn<int>("blockBits");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("block 128 key 128") << 128 << 128 << QByteArray("ec58122084e41b4f12b4a1c6130e49de");
        QTest::newRow("block 128 key 192") << 192 << 128 << QByteArray("10ca4ca5ea6536272af61f8a396ea2e5");
        QTest::newRow("block 128 key 256") << 256 << 128 << QByteArray("3a11efa6b4058c00d3d306d076cb837a");
        QTest::newRow("block 192 key 128")
            << 128 << 192 << QByteArray("37cf72f091df8ee50563f8365e52f746bc2bb06bce07a104");
        QTest::newRow("block 192 key 192")
            << 192 << 192 << QByteArray("b56e47551e6684e9f6a9f41254b1b099a8de6a7c99ca5672");
        QTest::newRow("block 192 key 256")
            << 256 << 192 << QByteArray("482ad09cae502a3b82726fe6c804654dba576df129f74f0f");
        QTest::newRow("block 256 key 128")
            << 128 << 256 << QByteArray("bf02e3839ce2b41306a5df6e1f9fd7cd7f9183fd8e0838c398a4db4e74d9b47d");
        QTest::newRow("block 256 key 192")
            << 192 << 256 << QByteArray("002beaa1b16573ce1b4a77b535e95561d16ec6dde9f8afe3c89a31f085ef52a5");
        QTest::newRow("block 256 key 256")
            << 256 << 256 << QByteArray("b6fdea8fc560c9042c9855547dafca1b8bc9810bb0535b1cf7cc7246cb4a4e3f");
    }
    void chainedBlocksKeepTheirKnownAnswers()
    {
        QFETCH(int, keyBits);
        QFETCH(int, blockBits);
        QFETCH(QByteArray, expected);
        // Both buffers have the largest size. setEncryptionKey() gets no length and goes by
        // setSizes(), so a 128-bit key is the first 16 of these 32 bytes.
        QByteArray key(32, '\0'), start(32, '\0');
        for (int i = 0; i < 32; ++i) {
            key[i] = char(i * 37 + 11);
            start[i] = char(i * 101 + 5);
        }
        // The chain needs exactly one block: 16, 24 or 32 bytes.
        start.truncate(blockBits / 8);
        Rijndael cipher;
        cipher.setSizes(keyBits, blockBits);
        QVERIFY(cipher.setEncryptionKey(key.constData()));
        // The two arrays share their bytes until data() detaches block, so start stays unchanged
        // for the last comparison.
        QByteArray block = start;
        for (int i = 0; i < 1000; ++i)
            QVERIFY(cipher.encryptBlock(block.constData(), block.data()));
        QCOMPARE(block.toHex(), expected);
        // Keying for decryption replaces the encryption key in the same object; the thousand steps
        // back must then end at the starting block.
        QVERIFY(cipher.setDecryptionKey(key.constData()));
        for (int i = 0; i < 1000; ++i)
            QVERIFY(cipher.decryptBlock(block.constData(), block.data()));
        QCOMPARE(block.toHex(), start.toHex());
    }

    // The AES instructions and the tables give the same bytes for every key
    // and block size (only 128-bit blocks take the instructions), a block at
    // a time and many at once: 37 blocks leave a tail beside the full groups
    // the instruction path keeps in flight, and in place is as out of place.
    void instructionsAndTablesGiveTheSameBytes_data()
    {
        QTest::addColumn<int>("keyBits");
        QTest::addColumn<int>("blockBits");
        for (int block : {128, 192, 256})
            for (int key : {128, 192, 256})
                QTest::newRow(qPrintable(QStringLiteral("block %1 key %2").arg(block).arg(key))) << key << block;
    }
    void instructionsAndTablesGiveTheSameBytes()
    {
        QFETCH(int, keyBits);
        QFETCH(int, blockBits);
        // The switch is static and so outlives any cipher object. The checks below can leave the
        // function early, and the destructor allows the instructions again on those paths too, so
        // later tests are not tied to the tables.
        struct Restore
        {
            ~Restore() { Rijndael::setHardwareAesAllowed(true); }
        } restore;
        const int blocks = 37;
        QByteArray key, plain;
        for (int i = 0; i < keyBits / 8; ++i)
            key.append(char(i * 59 + 17));
        // i * 13 alone repeats every 256 bytes, so with 16-byte blocks block 16 would equal block
        // 0 and a mix-up of the two would go unseen. The shifted term breaks this: byte 0 is 0,
        // byte 256 is 8.
        for (int i = 0; i < blocks * blockBits / 8; ++i)
            plain.append(char(i * 13 + (i >> 5)));

        // Ciphertext from one bulk call, from single calls and from a bulk call in place, then the
        // bulk ciphertext deciphered again.
        struct Result
        {
            QByteArray bulk, single, inPlace, back;
        };
        // Does the whole round on one path. The switch is set before the cipher is created and
        // keyed, so the key setup runs under the same setting as the blocks. Any refused call
        // yields an empty Result, which the comparisons below turn into a failure.
        auto run = [&](bool hardware) {
            Rijndael::setHardwareAesAllowed(hardware);
            Rijndael cipher;
            cipher.setSizes(keyBits, blockBits);
            Result r{QByteArray(plain.size(), '\0'), QByteArray(plain.size(), '\0'), plain,
                     QByteArray(plain.size(), '\0')};
            const int size = cipher.blockBytes();
            // Both pointers of the in-place call come from data(). The first such call detaches
            // the array from plain, so input and output are truly the same buffer and plain is not
            // overwritten.
            if (!cipher.setEncryptionKey(key.constData())
                || !cipher.encryptBlocks(plain.constData(), r.bulk.data(), blocks)
                || !cipher.encryptBlocks(r.inPlace.data(), r.inPlace.data(), blocks))
                return Result{};
            for (int i = 0; i < blocks; ++i)
                cipher.encryptBlock(plain.constData() + i * size, r.single.data() + i * size);
            // The same object is keyed anew here, so all encryption has to be finished by now.
            if (!cipher.setDecryptionKey(key.constData())
                || !cipher.decryptBlocks(r.bulk.constData(), r.back.data(), blocks))
                return Result{};
            QByteArray singleBack(plain.size(), '\0');
            for (int i = 0; i < blocks; ++i)
                cipher.decryptBlock(r.bulk.constData() + i * size, singleBack.data() + i * size);
            // A difference is passed out as text in back, which then cannot equal the plaintext.
            // The check macros are kept out of the lambda because they leave with a plain return,
            // which does not fit a function returning a Result.
            if (singleBack != r.back)
                r.back = "single and bulk decryption differ";
            return r;
        };
        const Result tables = run(false);
        QVERIFY(!Rijndael::hardwareAesUsed());
        // Catches the empty Result first, before contents are compared.
        QCOMPARE(tables.bulk.size(), plain.size());
        QCOMPARE(tables.single.toHex(), tables.bulk.toHex());
        QCOMPARE(tables.inPlace.toHex(), tables.bulk.toHex());
        QCOMPARE(tables.back.toHex(), plain.toHex());
        // Ties the first bulk block to a separate cipher object, which still runs on the tables
        // because the switch is off.
        QCOMPARE(tables.bulk.left(blockBits / 8).toHex(), encryptOne(keyBits, blockBits, key, plain).toHex());
        // Comes after the table checks, so these are made on every processor.
        if (!Rijndael::hardwareAesAvailable())
            QSKIP("this processor has no AES instructions: the tables alone were checked");
        const Result instructions = run(true);
        // Holds for the 192 and 256-bit block rows as well, so it tells of the setting in force,
        // not of the path this cipher took.
        QVERIFY(Rijndael::hardwareAesUsed());
        // Everything is measured against the bulk output of the tables, so one wrong way of
        // calling can be told from the others.
        QCOMPARE(instructions.bulk.toHex(), tables.bulk.toHex());
        QCOMPARE(instructions.single.toHex(), tables.bulk.toHex());
        QCOMPARE(instructions.inPlace.toHex(), tables.bulk.toHex());
        QCOMPARE(instructions.back.toHex(), plain.toHex());
    }

    void manyBlocksWantAKeyedCipher()
    {
        Rijndael cipher;
        char buffer[32] = {};
        // Refused twice for different reasons: first no sizes are set, then the sizes are set but
        // no key.
        QVERIFY(!cipher.encryptBlocks(buffer, buffer, 1));
        cipher.setSizes(128, 128);
        QVERIFY(!cipher.decryptBlocks(buffer, buffer, 1));
        // The text is taken as 16 raw characters, which makes 128 bits; it is not read as hex.
        QVERIFY(cipher.setEncryptionKey("0123456789abcdef"));
        // A count of zero is a success with nothing to do, while a negative count is an error even
        // with a key in place.
        QVERIFY(cipher.encryptBlocks(buffer, buffer, 0));
        QVERIFY(!cipher.encryptBlocks(buffer, buffer, -1));
    }

    void keyingBeforeTheSizesIsRefused()
    {
        Rijndael cipher;
        // Besides making the message readable, this keeps the expected complaint out of the test
        // output.
        ErrCapture errors;
        QVERIFY(!cipher.setEncryptionKey("0123456789abcdef"));
        QVERIFY(errors.text().contains("Nk > 0"));
        char out[16] = {};
        QVERIFY(!cipher.encryptBlock("0123456789abcdef", out));
        // A key size of 100 bits is refused and leaves the cipher without sizes, so the decryption
        // side must turn down key and block just as the encryption side did above.
        cipher.setSizes(100, 128);
        QVERIFY(!cipher.setDecryptionKey("0123456789abcdef"));
        QVERIFY(!cipher.decryptBlock("0123456789abcdef", out));
    }
};

// As Q_OBJECT is used in a source file, the moc output is included after the class, where its
// definition is already known.
BC_TEST_CORE_MAIN(TestRijndael)
#include "tst_rijndael.moc"
