#pragma once

#include <QList>
#include <QMap>
#include <QPair>

#include <utility>
#include <vector>

namespace QZMultiMedia {

// A waveform overview: for every channel a sequence of float pairs, one
// per block of samples. Which value of a pair is which is up to whoever
// builds it. Channels may differ in length; the vector's size is the
// length of its longest channel.
class PeakVector
{
public:
    using Pair = std::pair<float, float>;
    using Channel = std::vector<Pair>;

    PeakVector();
    explicit PeakVector(int nChannels);
    PeakVector(int nPeaks, int nChannels);
    PeakVector(const PeakVector& other) = default;
    PeakVector& operator=(const PeakVector& other) = default;
    virtual ~PeakVector();

    Channel& channel(int ch);
    const Channel& channel(int ch) const;
    // Checked: a channel or index outside the vector throws std::out_of_range.
    Pair& at(int index, int ch);
    const Pair& at(int index, int ch) const;
    // Grows instead of failing (at most 32 channels).
    Pair& peak(int x, int ch);
    // The pair at (x, ch), or (0, 0) where the vector holds none; never grows.
    Pair peakOrZero(int x, int ch) const;

    void append(const float& first, const float& second, int ch);
    void setChannel(const Channel& pairs, int ch);
    void insert(const float& first, const float& second, int ch, int pos, int n);
    // Scrolls every channel by n pairs, keeping its length.
    void shift(int n);
    void clear();

    int size() const;
    int channels() const { return int(_vectorVector.size()); }
    bool isEmpty() const { return _vectorVector.empty(); }
    void printInfo() const;

private:
    void ensureChannel(int ch);

    std::vector<Channel> _vectorVector;
};

// Computed pairs of one zoom level (samples per display point), keyed by
// display position and channel; the oldest go first once it is full.
class PeakCache
{
public:
    explicit PeakCache(int capacity);

    const PeakVector::Pair* find(int position, int channel, float samplesPerPoint) const;
    void insert(int position, int channel, float samplesPerPoint, const PeakVector::Pair& pair);
    void clear();

    int size() const { return m_entries.size(); }
    int capacity() const { return m_capacity; }

private:
    using Key = QPair<int, int>;

    int m_capacity;
    float m_samplesPerPoint = 0.0f;
    QMap<Key, PeakVector::Pair> m_entries;
    QList<Key> m_order;
};

} // namespace QZMultiMedia
