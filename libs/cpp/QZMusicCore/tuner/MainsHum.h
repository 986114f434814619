#pragma once

#include <QtGlobal>

#include <cmath>
#include <vector>

namespace QZMusic {

// Sets mains hum aside before a window is read. Hum is a tone at 50 or 60
// Hz and its first harmonics that holds its strength and phase for as long
// as the room is wired so; a string's partials come and go, and one near
// those frequencies drifts against them. So each window's fit of those
// tones is averaged, at the stream's own time, over about a second: what
// stays is the hum, and that is what is taken out of the window. A string
// sounding there only adds to the average what does not turn against the
// hum's phase in that time, a small share.
class MainsHum
{
public:
    void setSampleRate(double rate);
    // Takes the hum out of x[0 .. count - 1], the window ending just before
    // the stream's sample `end`. Windows come in order; one that does not
    // follow the last (a new stream, a gap) starts the average again.
    void remove(double* x, int count, qint64 end);
    void reset();
    // How loud the hum is, as an RMS in the samples' units: the tones the
    // windows lately held as the average does (those taken out), at their
    // loudest of the last seconds; 0 before any.
    double level() const { return std::sqrt(m_steadyPower); }
    // The mains frequency, 50 or 60 Hz, that `hz` lies within a semitone
    // of (0 for neither): there hum read a little off (a window holding a
    // string's last sound over it) could pass for a note.
    static double beside(double hz);
    // Whether `hz` lies within ToneCents of 50 or 60 Hz: hum with its
    // harmonics repeats there just as a string tuned there would.
    static bool on(double hz);
    static constexpr double ToneCents = 25;

private:
    void prepare(int count);
    int fitStride() const;

    double m_rate = 44100.0;
    int m_count = 0;
    // Mains at one frequency and its harmonics.
    struct Family
    {
        std::vector<double> frequency;
        // The tones, two (cos, sin) per frequency, at the points fitted.
        std::vector<double> basis;
        // The inverse of their Gram matrix (with a constant term).
        std::vector<double> inverse;
        // The averaged phasors at the stream's time 0, (re, im) per tone.
        std::vector<double> steady;
        // Whether the last window's tone lay close to the average.
        std::vector<bool> agrees;
    };
    std::vector<Family> m_families;
    std::vector<double> m_fitted;
    qint64 m_lastEnd = -1;
    int m_windows = 0;
    qint64 m_heard = 0; // samples the average spans
    double m_steadyPower = 0;
};

} // namespace QZMusic
