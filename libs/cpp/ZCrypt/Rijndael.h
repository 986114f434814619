#pragma once

#include <QByteArray>
#include <QString>

namespace ZCrypt {

// The Rijndael block cipher with every block and key size it defines (128,
// 192 or 256 bits each); AES is its 128-bit-block subset. Process-wide
// lookup tables are stored with their values; setupTables() rebuilds or
// verifies them and can write them to "Tables.dat" in a folder the caller
// names. Where the processor has AES instructions, 128-bit blocks go
// through them (faster, and no key-dependent table look-ups for the cache
// to show); the other block sizes always take the tables.
class Rijndael
{
public:
    // Create mode stores the computed tables, check mode compares them with
    // the stored ones; false on any difference or a failed self-check.
    static bool setupTables(bool create, const QString& dumpFolder = QString());

    // Both 128, 192 or 256; any other size leaves the counts at 0.
    void setSizes(int keyBits, int blockBits);
    // 4 * keyWords() key bytes. Refused (false, with a message on the
    // standard error stream) before valid sizes are set.
    bool setEncryptionKey(const char* key);
    bool setDecryptionKey(const char* key);
    // One block of blockBytes(). `expectedStates`, when given, holds the
    // state after each inner round; a mismatch is reported on the standard
    // error stream. False when the cipher is not keyed.
    bool encryptBlock(const void* in, void* out, const unsigned char* expectedStates = nullptr);
    bool decryptBlock(const void* in, void* out, const unsigned char* expectedStates = nullptr);
    // `count` blocks one after the other, each on its own (ECB); `out` may
    // be `in`. Several 128-bit blocks are in flight at once on the
    // instruction path. False when the cipher is not keyed.
    bool encryptBlocks(const void* in, void* out, qsizetype count);
    bool decryptBlocks(const void* in, void* out, qsizetype count);

    // Whether this processor has the AES instructions.
    static bool hardwareAesAvailable();
    // Lets tests and benchmarks force the table path (process-wide, on by
    // default); the bytes are the same either way.
    static void setHardwareAesAllowed(bool allowed);
    // Whether 128-bit blocks take the instructions now.
    static bool hardwareAesUsed();

    int blockWords() const { return m_nb; }
    int keyWords() const { return m_nk; }
    int rounds() const { return m_nr; }
    int blockBytes() const { return m_blockBytes; }
    int shiftOffset(int row) const { return row >= 1 && row <= 3 ? m_shift[row - 1] : 0; }

private:
    bool expandKey(const char* key);
    void addRoundKey(int round);
    // SubBytes and ShiftRows in one pass (a byte substitution commutes
    // with moving bytes): byte i of the result comes from byte from[i].
    void substituteShifted(const unsigned char* table, const unsigned char* from);
    void mixColumns(bool inverse);
    void compareState(int round, const unsigned char* expectedStates) const;
    // 128-bit blocks without a state check: whole columns through the
    // round tables instead of the byte-wise steps above.
    void encryptColumns(const void* in, void* out) const;
    void decryptColumns(const void* in, void* out) const;
    // encryptBlocks and decryptBlocks: the instructions where they serve,
    // else the tables.
    bool runBlocks(const void* in, void* out, qsizetype count, bool encrypt);

    int m_nb = 0;
    int m_nk = 0;
    int m_nr = 0;
    int m_blockBytes = 0;
    int m_shift[3] = {0, 0, 0};
    unsigned char m_shiftFrom[32] = {};
    unsigned char m_unshiftFrom[32] = {};
    unsigned char m_state[32] = {};
    quint32 m_key[120] = {};
    // 128-bit blocks only: the round keys as little-endian column words,
    // and those of the equivalent inverse cipher.
    quint32 m_encryptWords[60] = {};
    quint32 m_decryptWords[60] = {};
    bool m_keyed = false;
};

// A byte array under a text key with a 256-bit block and key: 32-byte
// blocks enciphered one by one (ECB), the last one filled up with blanks,
// so the result is always one block longer than the full blocks of the
// input; decrypt() keeps those blanks. The key block is the key's first 32
// characters (one byte each, 0 above 255) filled up with blanks. A cipher
// text that is not whole blocks was cut or is no cipher text: decrypt()
// gives nothing for it, with the reason in `error`, rather than the blocks
// before the cut.
//
// Not for protecting secrets: the mode shows equal blocks as equal, the
// key is text taken as it is, and nothing detects tampering. The format is
// kept because stored data relies on it.
QByteArray encrypt(const QString& key, const QByteArray& data);
QByteArray decrypt(const QString& key, const QByteArray& data, QString* error = nullptr);

} // namespace ZCrypt
