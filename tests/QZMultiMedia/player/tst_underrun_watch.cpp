#include "QZMultiMedia/player/UnderrunWatch.h"

#include "TestEnvironment.h"

#include <QTest>

using QZMultiMedia::UnderrunWatch;

namespace {

constexpr qint64 Ms = 1000000;

// An output as the watch sees it, a tenth of a millisecond at a time: its
// server plays 44.1 kHz on the steady clock from the stream while the
// stream has frames and silence while it has none, tells what it played in
// steps of 20 ms, and may stand still for a while (stopped, or starved of
// CPU) and then make up the time. Topped up, the stream holds 200 ms.
class ModelOutput
{
public:
    static constexpr int Rate = 44100;
    static constexpr qint64 Step = 882;
    static constexpr qint64 Depth = 8820;
    static constexpr qint64 Tick = 100000;

    // The server's time moves on to `ns`.
    void runTo(qint64 ns)
    {
        for (; m_now + Tick <= ns; m_now += Tick) {
            m_due += double(Rate) * Tick / 1e9;
            if (m_now >= m_stillFrom && m_now < m_stillUntil)
                continue;
            const double frames = m_due;
            m_due = 0;
            const double fromStream = m_now >= m_playAgainAt ? qMin(frames, double(m_written) - m_played) : 0;
            m_played += fromStream;
            m_silence += frames - fromStream;
        }
    }
    qint64 written() const { return m_written; }
    // What the server told it played.
    qint64 played() const { return qint64(m_played) / Step * Step; }
    // Silence it played so far, in frames.
    double silence() const { return m_silence; }
    // Tops the stream up; a server that ran out plays on only `restartNs`
    // later.
    void topUp(qint64 restartNs)
    {
        if (double(m_written) - m_played < 1)
            m_playAgainAt = m_now + restartNs;
        m_written = played() + Depth;
    }
    void standStill(qint64 fromNs, qint64 forNs)
    {
        m_stillFrom = fromNs;
        m_stillUntil = fromNs + forNs;
    }

private:
    qint64 m_now = 0;
    double m_due = 0;
    double m_played = 0;
    double m_silence = 0;
    qint64 m_written = Depth;
    qint64 m_playAgainAt = 0;
    qint64 m_stillFrom = -1;
    qint64 m_stillUntil = -1;
};

} // namespace

// What the output's thread learns of a gap in its stream: how long the
// server played silence, from what the output tells it played, whatever the
// phase of its looks against the server's steps.
class TestUnderrunWatch : public QObject
{
    Q_OBJECT
private slots:
    void tellsTheGap_data()
    {
        QTest::addColumn<int>("dryMs");       // the output's thread stops this long at 1 s
        QTest::addColumn<int>("againMs");     // and once more this long right after
        QTest::addColumn<int>("stillMs");     // the server stands still this long at 1 s
        QTest::addColumn<int>("restartMs");   // the server waits this long to play again
        QTest::addColumn<int>("firstLookUs"); // the phase of the looks
        QTest::addColumn<int>("silentMs");    // about what the server played silent

        QTest::newRow("a stream that flows") << 0 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("the thread stopped for 240 ms") << 240 << 0 << 0 << 0 << 1700 << 60;
        QTest::newRow("the thread stopped for 425 ms") << 425 << 0 << 0 << 0 << 400 << 245;
        QTest::newRow("the server plays again only 30 ms later") << 240 << 0 << 0 << 30 << 2300 << 90;
        QTest::newRow("dry again while measuring") << 240 << 230 << 0 << 0 << 900 << 110;
        QTest::newRow("the server stood still for 400 ms") << 0 << 0 << 400 << 0 << 1100 << 202;
        QTest::newRow("the thread stopped for 150 ms, never dry") << 150 << 0 << 0 << 0 << 2900 << 0;
    }

    void tellsTheGap()
    {
        QFETCH(int, dryMs);
        QFETCH(int, againMs);
        QFETCH(int, stillMs);
        QFETCH(int, restartMs);
        QFETCH(int, firstLookUs);
        QFETCH(int, silentMs);

        // When the output plays again at the latest.
        const qint64 playing = (1000 + dryMs + (againMs > 0 ? 20 + againMs : 0) + stillMs + restartMs) * Ms;
        UnderrunWatch watch;
        watch.reset(ModelOutput::Rate);
        ModelOutput output;
        output.standStill(1000 * Ms, stillMs * Ms);
        QVector<qint64> stops{1000 * Ms};
        double silence = 0;
        bool wasSilent = false;
        qint64 told = 0;
        int tellings = 0;
        qint64 toldAt = 0;
        // The output's thread: a look and a top-up every 3 ms, every 1 ms
        // while the watch measures.
        for (qint64 now = firstLookUs * 1000; now < 2500 * Ms;) {
            if (!stops.isEmpty() && now >= stops.first() && dryMs > 0) {
                now = stops.takeFirst() + dryMs * Ms;
                if (againMs > 0)
                    stops.append(now + 20 * Ms);
                dryMs = againMs;
                againMs = 0;
            }
            output.runTo(now);
            // Told once when the server begins to play silence, as a sound
            // server tells of an underrun, and seen where nothing is queued.
            const bool silent = output.silence() > silence;
            const bool began = silent && !wasSilent;
            wasSilent = silent;
            silence = output.silence();
            const qint64 queued = output.written() - output.played();
            const qint64 gap = watch.look(now, output.written(), queued, began || queued == 0);
            if (gap != 0) {
                told += gap;
                ++tellings;
                toldAt = now;
            }
            output.topUp(restartMs * Ms);
            now += watch.isMeasuring() ? Ms : 3 * Ms;
        }
        const double frames = output.silence();
        QVERIFY2(qAbs(frames - silentMs * ModelOutput::Rate / 1000.0) <= ModelOutput::Rate / 200.0,
                 qPrintable(QString("the model played %1 ms silent").arg(frames * 1000 / ModelOutput::Rate)));
        if (silentMs == 0) {
            QCOMPARE(tellings, 0);
            return;
        }
        // Once, to the millisecond, soon after the server plays again.
        QCOMPARE(tellings, 1);
        QVERIFY2(qAbs(told - frames) <= ModelOutput::Rate / 1000,
                 qPrintable(QString("told %1 frames for %2").arg(told).arg(frames)));
        QVERIFY(toldAt > playing);
        QVERIFY(toldAt <= playing + (UnderrunWatch::MeasureMs + 25) * Ms);
        QVERIFY(!watch.isMeasuring());
    }

    // Nothing is told before the output played at all, and a new stream
    // starts afresh.
    void needsAStreamSeenFlowing()
    {
        UnderrunWatch watch;
        watch.reset(44100);
        QCOMPARE(watch.look(0, 8820, 8820, true), qint64(0));
        QCOMPARE(watch.look(3 * Ms, 8820, 0, true), qint64(0));
        QVERIFY(!watch.isMeasuring());
        UnderrunWatch unset;
        QCOMPARE(unset.look(0, 100, 0, true), qint64(0));
    }
};

BC_TEST_CORE_MAIN(TestUnderrunWatch)
#include "tst_underrun_watch.moc"
