/*
 * Keeps one frame rate, sample rate, bit depth and project name for the whole process. Setters are
 * called on the object from instance(), and the static getters read that same object, so a change
 * shows up at their next call. A setter stores its argument as given.
 */
#pragma once

#include <QString>

namespace QZMultiMedia {

// Process-wide production defaults. Its frame rate stands in wherever the
// material does not know its own.
class ProductionParameters
{
public:
    static ProductionParameters& instance();

    void setFps(float fps) { m_fps = fps; }
    void setSampleRate(int rate) { m_sampleRate = rate; }
    void setBitsPerSample(int bits) { m_bitsPerSample = bits; }
    void setProjectName(const QString& name) { m_projectName = name; }
    float fps() const { return m_fps; }
    int sampleRate() const { return m_sampleRate; }
    int bitsPerSample() const { return m_bitsPerSample; }
    QString projectName() const { return m_projectName; }

    static float currentFps() { return instance().fps(); }
    static int currentSampleRate() { return instance().sampleRate(); }
    static int currentBitsPerSample() { return instance().bitsPerSample(); }
    static QString currentProjectName() { return instance().projectName(); }

    void dump() const;

private:
    // Private, so other code cannot construct a second set of defaults.
    ProductionParameters() = default;

    float m_fps = 30.0f;
    int m_sampleRate = 48000;
    int m_bitsPerSample = 24;
    QString m_projectName;
};

} // namespace QZMultiMedia
