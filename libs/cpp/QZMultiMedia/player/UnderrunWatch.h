#pragma once

#include <QtGlobal>

#include <array>

namespace QZMultiMedia {

// How far an output stream fell behind the speaker when it ran dry. The
// sound server plays silence while it waits for more, so every frame after
// the gap comes that much later than the stream's clock (the frames written)
// says: sounds placed on that clock would stay late for good. The watch
// sets the frames the output has played against a steady clock at each
// top-up: they keep a fixed distance while the stream flows, and after a
// gap the distance has grown by its length. The output tells what it played
// only in steps, as the server asks for more, so the distance is the least
// seen just after a step: before the gap over the last Steps steps (the
// server moves it a little as other streams come and go), after it over
// MeasureMs from when the output plays again.
//
// The server fills the gap in blocks of its own and may start the stream
// again at the end of one, which the steps do not show: the clock comes
// back to within such a block (10 to 20 ms with PulseAudio's usual setup).
class UnderrunWatch
{
public:
    // How long the watch looks once the output plays again before it tells
    // the gap.
    static constexpr int MeasureMs = 40;
    static constexpr int Steps = 12;

    // Forgets everything seen (a new stream at `rate` frames a second).
    void reset(int rate);
    // One look before a top-up: the steady clock in ns, the frames the
    // stream has handed the output, the frames the output still holds, and
    // whether it ran dry since the last look. Returns the frames the
    // stream's clock must move on to be the speaker's again (0: none).
    qint64 look(qint64 nowNs, qint64 written, qint64 queued, bool ranDry);
    // Between running dry and telling the gap: what is queued meanwhile
    // plays late, so the sooner the better (looks every millisecond find
    // the least distance sooner).
    bool isMeasuring() const { return m_measuring; }

private:
    double m_rate = 0;
    // The distance just after each of the last steps, oldest overwritten.
    std::array<double, Steps> m_steps{};
    int m_stepCount = 0;
    qint64 m_played = 0;
    bool m_measuring = false;
    double m_before = 0;
    double m_after = 0;
    // What was played when it ran dry, and when it played on again (-1:
    // not yet).
    qint64 m_dryPlayed = 0;
    qint64 m_playingAt = -1;
};

} // namespace QZMultiMedia
