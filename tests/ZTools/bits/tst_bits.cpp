/*
 * Checks a set of bits in which bit 0 is the lowest: its number and text forms, shifts, rotations,
 * combinations and the messages for positions out of range. byteOf() and valueOf() turn small
 * numbers into sets and back, so that cases can be followed as arithmetic. StreamCapture collects
 * what the set prints, both its contents on std::cout and its complaints on std::cerr.
 */
#include "ZTools/bits/Bits.h"

#include "TestEnvironment.h"

#include <QTest>

#include <iostream>
#include <sstream>

using ZTools::Bits;

namespace {

class StreamCapture
{
public:
    explicit StreamCapture(std::ostream& stream)
        : m_stream(stream)
        , m_old(stream.rdbuf(m_buffer.rdbuf()))
    {
    }
    // The stream must get its old buffer back here, because m_buffer dies with this object and the
    // stream would go on writing into it.
    ~StreamCapture() { m_stream.rdbuf(m_old); }
    std::string text() const { return m_buffer.str(); }

private:
    std::ostream& m_stream;
    // Has to stay declared before m_old, whose initialiser already uses this stream's buffer.
    std::stringstream m_buffer;
    std::streambuf* m_old;
};

// Takes the low eight bits of the value and drops the rest.
Bits byteOf(int value)
{
    Bits bits(8);
    for (unsigned i = 0; i < 8; ++i)
        bits.setBit(i, (value >> i) & 1);
    return bits;
}

// Reads the full width of the set, so bits appended beyond the eighth show in the number.
int valueOf(const Bits& bits)
{
    return int(bits.getCode(unsigned(bits.bitCount())));
}

} // namespace

class TestBits : public QObject
{
    Q_OBJECT
private slots:
    // Bytes are rounded up: 10 bits need (10 + 7) / 8 = 2, and 17 need 3.
    void byteCounts_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("bytes");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("10") << 10 << 2;
        QTest::newRow("16") << 16 << 2;
        QTest::newRow("17") << 17 << 3;
    }
    void byteCounts()
    {
        QFETCH(int, bits);
        QFETCH(int, bytes);
        QCOMPARE(Bits(bits).byteCount(), bytes);
    }

    void integerAndTextForms()
    {
        Bits bits(32);
        bits.setInt(5);
        QCOMPARE(bits.getCode(3), 5LL);
        QCOMPARE(bits.toInt(), 5);
        std::ostringstream printed;
        bits.print(printed);
        // print() starts with the highest bit and dump() with the lowest. As 5 is 101 in both
        // directions, the side on which the 29 zeros stand tells them apart.
        QCOMPARE(printed.str(), std::string(29, '0') + "101");
        StreamCapture out(std::cout);
        bits.dump();
        QCOMPARE(out.text(), "101" + std::string(29, '0') + "\n");
    }

    void shiftsAndRotations()
    {
        // 22 is 00010110, and the result is the last bit moved out. shiftRight(2) drops bit 0, a
        // 0, then bit 1, a 1, so it returns 1 and leaves 5. rotateLeft(4) swaps the halves, 0x16
        // to 0x61, which is 97.
        Bits bits = byteOf(22);
        QCOMPARE(bits.rotateRight(1), 0);
        QCOMPARE(valueOf(bits), 11);
        bits = byteOf(22);
        QCOMPARE(bits.shiftRight(2), 1);
        QCOMPARE(valueOf(bits), 5);
        bits = byteOf(22);
        QCOMPARE(bits.shiftLeft(1), 0);
        QCOMPARE(valueOf(bits), 44);
        bits = byteOf(22);
        bits.rotateLeft(4);
        QCOMPARE(valueOf(bits), 97);
        bits = byteOf(22);
        // A move by the full size is still accepted; 9 on eight bits is the first one refused.
        QCOMPARE(bits.rotateRight(8), 0);
        QCOMPARE(valueOf(bits), 22);
        bits.shiftLeft(8);
        QCOMPARE(valueOf(bits), 0);
    }

    void outOfRangeWritesTheMessageAndChangesNothing()
    {
        StreamCapture errors(std::cerr);
        Bits bits = byteOf(22);
        // getBit() reports a bad position by -1 alone, so the expected text below begins with the
        // message of setBit().
        QCOMPARE(bits.getBit(8), -1);
        bits.setBit(8, 1);
        QCOMPARE(bits.getCode(0), 0LL);
        QCOMPARE(bits.getCode(40), 0LL);
        QCOMPARE(bits.rotateRight(9), 0);
        QCOMPARE(bits.shiftLeft(100), 0);
        bits.removeFirst(9);
        QCOMPARE(valueOf(bits), 22);
        QCOMPARE(bits.bitCount(), 8);
        QCOMPARE(errors.text(), std::string("Bits::setBit(int,int) Position is out of range\n"
                                            "Bits::getCode(int) Out Of Range\n"
                                            "Bits::getCode(int) Out Of Range\n"
                                            "Bits::rotateRight(int) Out Of Range\n"
                                            "Bits::shiftLeft(int) Out Of Range\n"
                                            "Bits::removeFirst(int) Out Of Range\n"));
    }

    // A set of no bits must not loop (its passes have nowhere to go).
    void anEmptySetNeverLoops()
    {
        StreamCapture errors(std::cerr);
        Bits empty(0);
        QCOMPARE(empty.rotateRight(1), 0);
        QCOMPARE(empty.shiftRight(3), 0);
        QCOMPARE(empty.rotateLeft(1), 0);
        QCOMPARE(empty.shiftLeft(1), 0);
        QCOMPARE(empty.rotateRight(0), 0);
        QCOMPARE(empty.toInt(), 0);
        // An empty set can still grow: it takes over the eight bits appended.
        empty.append(byteOf(3));
        QCOMPARE(valueOf(empty), 3);
    }

    void setIntOnAShortSetReportsEachMissingPosition()
    {
        StreamCapture errors(std::cerr);
        Bits bits(30);
        // setInt() writes 32 positions whatever the size, so positions 30 and 31 give one message
        // each. The 30 bits that exist are set to ones all the same.
        bits.setInt(-1);
        QCOMPARE(QString::fromStdString(errors.text()).count("Position is out of range"), 2);
        QCOMPARE(bits.getCode(30), (1LL << 30) - 1);
    }

    void combinations()
    {
        Bits bits = byteOf(0xff);
        Bits shorter(4);
        // Bits the shorter set lacks count as 0, so the upper half is cleared too.
        bits.andWith(shorter);
        QCOMPARE(valueOf(bits), 0);
        bits = byteOf(0xf0);
        Bits ones(4);
        ones.setInt(0xf);
        bits.orWith(ones);
        QCOMPARE(valueOf(bits), 0xff);
        bits.xorWith(ones);
        QCOMPARE(valueOf(bits), 0xf0);
        // Appended bits go on top and the first bits are the lowest: 0xf0 becomes 0x1f0 with 16
        // bits, and dropping four leaves 0x1f with 12.
        bits.append(byteOf(1)).removeFirst(4);
        QCOMPARE(bits.bitCount(), 12);
        QCOMPARE(valueOf(bits), 0x1f);
        Bits self = byteOf(5);
        const Bits& same = self;
        // The set is source and target at once here, so its bits must survive both steps. 5 on top
        // of 5 gives 5 * 256 + 5 = 0x505.
        self = same;
        self.append(self);
        QCOMPARE(valueOf(self), 0x505);
    }

    void invertSetsTheStorageBitsToo()
    {
        Bits bits(10);
        bits.invert();
        // Ten bits occupy two bytes, and invert() flips all 16 bits. toInt() sees the six spare
        // ones, while getCode(10) stops at the tenth bit and gives 0x3ff.
        QCOMPARE(bits.toInt(), 0xffff);
        QCOMPARE(bits.getCode(10), 0x3ffLL);
        QCOMPARE(bits.getCode(39), 0LL); // more than the set holds
    }
};

BC_TEST_CORE_MAIN(TestBits)
#include "tst_bits.moc"
