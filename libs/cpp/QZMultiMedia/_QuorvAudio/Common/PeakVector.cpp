/*
 * Stores pairs of peak values in one row per channel, and caches single pairs for one zoom level.
 * Rows may differ in length. The writing methods add missing channels through ensureChannel, while
 * `at` throws and peakOrZero answers with zeros for a place that does not exist. PeakCache is
 * separate and drops its oldest entries once it is full.
 */
#include "QZMultiMedia/_QuorvAudio/Common/PeakVector.h"

#include "QZMultiMedia/Logging.h"

#include <QDebug>

#include <algorithm>
#include <stdexcept>

namespace QZMultiMedia {

PeakVector::PeakVector() = default;

PeakVector::PeakVector(int nChannels)
{
    Q_ASSERT_X(nChannels >= 0, "PeakVector", "nChannels>=0");
    // Q_ASSERT_X disappears from release builds, so the count is clamped as well.
    _vectorVector.resize(size_t(std::max(nChannels, 0)));
}

PeakVector::PeakVector(int nPeaks, int nChannels)
{
    Q_ASSERT_X(nChannels >= 0, "PeakVector", "nChannels>=0");
    _vectorVector.assign(size_t(std::max(nChannels, 0)), Channel(size_t(std::max(nPeaks, 0)), Pair(0.0f, 0.0f)));
}

PeakVector::~PeakVector() = default;

// The index is checked by assertions only; use `at` where a wrong index must be caught in release
// builds too.
PeakVector::Channel& PeakVector::channel(int ch)
{
    Q_ASSERT_X(ch >= 0, "PeakVector::channel", "ch>=0");
    Q_ASSERT_X(ch < int(_vectorVector.size()), "PeakVector::channel", "ch < _vectorVector.size()");
    return _vectorVector[size_t(ch)];
}

const PeakVector::Channel& PeakVector::channel(int ch) const
{
    Q_ASSERT_X(ch >= 0, "PeakVector::channel", "ch>=0");
    Q_ASSERT_X(ch < int(_vectorVector.size()), "PeakVector::channel", "ch < _vectorVector.size()");
    return _vectorVector[size_t(ch)];
}

PeakVector::Pair& PeakVector::at(int index, int ch)
{
    // Negative values are refused before the cast to an unsigned type; the vectors' own at()
    // throws for those past the end.
    if (ch < 0 || index < 0)
        throw std::out_of_range("PeakVector::at");
    return _vectorVector.at(size_t(ch)).at(size_t(index));
}

const PeakVector::Pair& PeakVector::at(int index, int ch) const
{
    if (ch < 0 || index < 0)
        throw std::out_of_range("PeakVector::at");
    return _vectorVector.at(size_t(ch)).at(size_t(index));
}

// Channels added on the way to `ch` start empty. Growing may move the rows, so a Channel reference
// taken earlier must not be used afterwards.
void PeakVector::ensureChannel(int ch)
{
    if (ch >= int(_vectorVector.size()))
        _vectorVector.resize(size_t(ch) + 1);
}

// Asking is enough to grow the channel: index 5 on an empty one makes it six pairs long. Use
// peakOrZero to look without changing anything.
PeakVector::Pair& PeakVector::peak(int x, int ch)
{
    Q_ASSERT_X(x >= 0, "PeakVector::peak", "x>=0");
    Q_ASSERT_X(ch >= 0, "PeakVector::peak", "ch>=0");
    Q_ASSERT_X(ch < 32, "PeakVector::peak", "ch<32");
    ensureChannel(ch);
    Channel& pairs = _vectorVector[size_t(ch)];
    if (int(pairs.size()) <= x)
        pairs.resize(size_t(x) + 1, Pair(0.0f, 0.0f));
    return pairs[size_t(x)];
}

PeakVector::Pair PeakVector::peakOrZero(int x, int ch) const
{
    if (ch < 0 || ch >= int(_vectorVector.size()) || x < 0)
        return Pair(0.0f, 0.0f);
    const Channel& pairs = _vectorVector[size_t(ch)];
    return x < int(pairs.size()) ? pairs[size_t(x)] : Pair(0.0f, 0.0f);
}

void PeakVector::append(const float& first, const float& second, int ch)
{
    ensureChannel(ch);
    _vectorVector[size_t(ch)].emplace_back(first, second);
}

void PeakVector::setChannel(const Channel& pairs, int ch)
{
    ensureChannel(ch);
    _vectorVector[size_t(ch)] = pairs;
}

void PeakVector::insert(const float& first, const float& second, int ch, int pos, int n)
{
    Q_ASSERT_X(ch >= 0, "PeakVector::insert", "ch>=0");
    Q_ASSERT_X(pos >= 0, "PeakVector::insert", "pos>=0");
    Q_ASSERT_X(n >= 0, "PeakVector::insert", "n>=0");
    ensureChannel(ch);
    Channel& pairs = _vectorVector[size_t(ch)];
    // A position past the end is first reached with zero pairs: 3 pairs, position 5 and n = 2 end
    // as 7 pairs.
    if (int(pairs.size()) < pos)
        pairs.resize(size_t(pos), Pair(0.0f, 0.0f));
    pairs.insert(pairs.begin() + pos, size_t(n), Pair(first, second));
}

// Keeps each channel's length and fills the freed end with zeros. Shifting 1, 2, 3, 4 by 1 gives
// 2, 3, 4, 0; by -1 it gives 0, 1, 2, 3.
void PeakVector::shift(int n)
{
    if (n == 0)
        return;
    const Pair zero(0.0f, 0.0f);
    for (Channel& pairs : _vectorVector) {
        const long long length = static_cast<long long>(pairs.size());
        // Widened before negating, because the lowest int has no positive counterpart in an int.
        const long long m = n > 0 ? n : -static_cast<long long>(n);
        if (length <= m) {
            std::fill(pairs.begin(), pairs.end(), zero);
        } else if (n > 0) {
            std::move(pairs.begin() + m, pairs.end(), pairs.begin());
            std::fill(pairs.end() - m, pairs.end(), zero);
        } else {
            // Source and target overlap, so a move towards the end has to start with the last
            // pair.
            std::move_backward(pairs.begin(), pairs.end() - m, pairs.end());
            std::fill(pairs.begin(), pairs.begin() + m, zero);
        }
    }
}

void PeakVector::clear()
{
    _vectorVector.clear();
}

// Gives the length of the longest channel; shorter ones have no pair at some indexes below it.
int PeakVector::size() const
{
    size_t longest = 0;
    for (const Channel& pairs : _vectorVector)
        longest = std::max(longest, pairs.size());
    return int(longest);
}

void PeakVector::printInfo() const
{
    qCDebug(lcMedia).noquote() << "---- PeakVector Info Begin -----";
    qCDebug(lcMedia).noquote() << "Number of peaks = " << size();
    qCDebug(lcMedia).noquote() << "Number of channels = " << channels();
    qCDebug(lcMedia).noquote() << "---- PeakVector Info End-----";
}

PeakCache::PeakCache(int capacity)
    : m_capacity(capacity)
{
}

// A hit does not renew an entry's age. The pointer leads into the cache, so use it before the next
// insert or clear.
const PeakVector::Pair* PeakCache::find(int position, int channel, float samplesPerPoint) const
{
    if (samplesPerPoint != m_samplesPerPoint)
        return nullptr;
    const auto it = m_entries.constFind(Key(position, channel));
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

void PeakCache::insert(int position, int channel, float samplesPerPoint, const PeakVector::Pair& pair)
{
    // The key does not contain the scale, so pairs of the old scale must go before one of the new
    // scale is stored.
    if (samplesPerPoint != m_samplesPerPoint) {
        m_samplesPerPoint = samplesPerPoint;
        clear();
    }
    const Key key(position, channel);
    if (m_entries.contains(key)) {
        // Callers insert only what find() missed; keep the invariant anyway.
        m_order.removeOne(key);
        m_entries.remove(key);
    }
    // Makes room before adding: with a capacity of 3, a fourth key pushes out the first one
    // inserted.
    while (!m_order.isEmpty() && m_order.size() >= m_capacity)
        m_entries.remove(m_order.takeFirst());
    // A capacity of 0 or less turns caching off.
    if (m_capacity <= 0)
        return;
    m_entries.insert(key, pair);
    m_order.append(key);
}

void PeakCache::clear()
{
    m_entries.clear();
    m_order.clear();
}

} // namespace QZMultiMedia
