/*
 * Pins down how PeakVector and PeakCache handle sizes, gaps and bounds. Some calls enlarge a
 * channel and pad it with zero pairs, while others throw or answer with zero and leave it as it
 * was. The test channels hold distinct pairs that are never zero, so a moved pair can be told from
 * padding.
 */
#include "QZMultiMedia/_QuorvAudio/Common/PeakVector.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QTest>

#include <stdexcept>

using QZMultiMedia::PeakCache;
using QZMultiMedia::PeakVector;
using Pair = PeakVector::Pair;
using Channel = PeakVector::Channel;

namespace {

// letters(2) gives (1, -1) and (2, -2).
Channel letters(int count)
{
    Channel pairs;
    for (int i = 0; i < count; ++i)
        pairs.emplace_back(float(i + 1), -float(i + 1));
    return pairs;
}

const Pair Z(0.0f, 0.0f);

} // namespace

// Lets a Channel be stored in a test data column; it must stand before the first addColumn or
// QFETCH with that type.
Q_DECLARE_METATYPE(Channel)

class TestPeakVector : public QObject
{
    Q_OBJECT
private slots:
    void sizes()
    {
        PeakVector v;
        QCOMPARE(v.size(), 0);
        QVERIFY(v.isEmpty());
        v.setChannel(letters(3), 0);
        v.setChannel(letters(5), 1);
        // The longest channel sets the size.
        QCOMPARE(v.size(), 5);
        QVERIFY(!PeakVector(1).isEmpty());

        const PeakVector zeros(3, 2);
        QCOMPARE(zeros.channels(), 2);
        PeakVector copy(zeros);
        // Writing to the copy must leave the original's pairs untouched.
        copy.at(0, 0).first = 7.0f;
        QCOMPARE(zeros.at(0, 0), Z);
    }

    void shifting_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<Channel>("expected");
        const Channel abcd = letters(4);
        // A positive shift moves pairs towards the start, a negative one towards the end. The
        // length stays 4, and zero pairs fill the freed places.
        QTest::newRow("2") << 2 << Channel{abcd[2], abcd[3], Z, Z};
        QTest::newRow("-1") << -1 << Channel{Z, abcd[0], abcd[1], abcd[2]};
        QTest::newRow("4") << 4 << Channel{Z, Z, Z, Z};
        QTest::newRow("10") << 10 << Channel{Z, Z, Z, Z};
    }

    void shifting()
    {
        QFETCH(int, n);
        QFETCH(Channel, expected);
        PeakVector v;
        v.setChannel(letters(4), 0);
        v.shift(n);
        QCOMPARE(v.channel(0), expected);
    }

    void growing()
    {
        PeakVector v(1);
        const float a = 0.5f, b = -0.5f;
        v.append(a, b, 3);
        // Appending to channel 3 creates the channels before it, which stay empty.
        QCOMPARE(v.channels(), 4);
        QCOMPARE(v.channel(1).size(), size_t(0));
        QCOMPARE(v.channel(3), (Channel{Pair(a, b)}));

        PeakVector w;
        w.setChannel(letters(2), 0);
        // Outside the bounds, at throws and peakOrZero gives zero without growing anything, but
        // peak enlarges the channel: index 5 makes it 6 long.
        QVERIFY_EXCEPTION_THROWN(w.at(2, 0), std::out_of_range);
        QVERIFY_EXCEPTION_THROWN(w.at(0, 1), std::out_of_range);
        QCOMPARE(w.peakOrZero(9, 5), Z);
        QCOMPARE(w.channel(0).size(), size_t(2));
        w.peak(5, 0).first = 9.0f;
        QCOMPARE(w.channel(0).size(), size_t(6));
        QCOMPARE(w.channel(0)[5].first, 9.0f);
    }

    void inserting()
    {
        const float a = 7.0f, b = -7.0f;
        const Channel pq = letters(2);
        PeakVector v;
        v.setChannel(pq, 0);
        // Position 3 lies one past the end of two pairs, so one zero pair fills the gap. Inside
        // the channel, as below, the later pairs move back instead.
        v.insert(a, b, 0, 3, 2);
        QCOMPARE(v.channel(0), (Channel{pq[0], pq[1], Z, Pair(a, b), Pair(a, b)}));
        QCOMPARE(v.channels(), 1);
        PeakVector w;
        w.setChannel(pq, 0);
        w.insert(a, b, 0, 1, 2);
        QCOMPARE(w.channel(0), (Channel{pq[0], Pair(a, b), Pair(a, b), pq[1]}));
    }

    void cache()
    {
        PeakCache cache(6000);
        // One more than the capacity, so the oldest entry, 0, is pushed out and 1 is the first
        // left.
        for (int i = 0; i <= 6000; ++i)
            cache.insert(i, 0, 10.0f, Pair(float(i), 0.0f));
        QCOMPARE(cache.size(), 6000);
        QVERIFY(!cache.find(0, 0, 10.0f));
        QCOMPARE(*cache.find(1, 0, 10.0f), Pair(1.0f, 0.0f));
        QVERIFY(!cache.find(1, 0, 20.0f));

        // A new third argument empties the cache: only this entry remains of 6000.
        cache.insert(3, 1, 20.0f, Pair(3.0f, 1.0f));
        QCOMPARE(cache.size(), 1);
        QVERIFY(cache.find(3, 1, 20.0f));
        QVERIFY(!cache.find(5, 0, 20.0f));
    }
};

BC_TEST_CORE_MAIN(TestPeakVector)
#include "tst_peakvector.moc"
