#include "QZMultiMedia/player/UnderrunWatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace QZMultiMedia {

void UnderrunWatch::reset(int rate)
{
    m_rate = rate;
    m_stepCount = 0;
    m_played = 0;
    m_measuring = false;
}

qint64 UnderrunWatch::look(qint64 nowNs, qint64 written, qint64 queued, bool ranDry)
{
    const qint64 played = written - queued;
    // Nothing to set against before the output has played a frame (a new
    // stream may wait a while before its server takes any).
    if (m_rate <= 0 || played <= 0)
        return 0;
    // The distance between the steady clock and what was played, in frames;
    // what the output reports played lags, so a look never sees it short.
    const double distance = double(nowNs) * m_rate / 1e9 - double(played);
    const bool stepped = played > m_played;
    m_played = played;

    if (ranDry) {
        if (!m_measuring) {
            // Nothing seen yet to tell a gap against.
            if (m_stepCount == 0)
                return 0;
            m_before = *std::min_element(m_steps.cbegin(), m_steps.cbegin() + qMin(m_stepCount, Steps));
            m_measuring = true;
        }
        // Dry again while measuring: both gaps count, from here on.
        m_dryPlayed = played;
        m_playingAt = -1;
        m_after = std::numeric_limits<double>::infinity();
    }
    if (m_measuring) {
        // From when the output plays again: a server that takes a while to
        // start it again makes the gap longer by that while.
        if (m_playingAt < 0) {
            if (played <= m_dryPlayed)
                return 0;
            m_playingAt = nowNs;
        }
        m_after = std::min(m_after, distance);
        if (nowNs - m_playingAt < qint64(MeasureMs) * 1000000)
            return 0;
        m_measuring = false;
        // Less than half a millisecond is the looks' own unevenness.
        const double gap = m_after - m_before;
        return gap * 2000 >= m_rate ? qint64(std::llround(gap)) : 0;
    }
    if (stepped)
        m_steps[size_t(m_stepCount++ % Steps)] = distance;
    return 0;
}

} // namespace QZMultiMedia
