#include "QZMusic/tuner/AudioInfo.h"
#include "QZMusic/tuner/ChromaticTunerManager.h"
#include "QZMusic/tuner/ChromaticTunerView.h"
#include "QZMusic/tuner/ChromaticWidget.h"
#include "QZMusicCore/tuner/ChromaticTuner.h"

#include "AppTestMain.h"

#include <QFrame>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using QZMusic::AudioInfo;

namespace {

// A display that is no widget: always called, records what it got.
struct RecordingView : QZMusic::ChromaticTunerView
{
    int silences = 0;
    QStringList notes;
    float lastDeviation = 0;
    float lastFrequency = 0;

    void noSignal() override { ++silences; }
    void setNote(QString note, int octave, float frequency, float deviation) override
    {
        notes << note + QString::number(octave);
        lastFrequency = frequency;
        lastDeviation = deviation;
    }
};

// A display that names no note under `lowest` (0: any), as an
// instrument's page does.
struct PageView : RecordingView
{
    double lowest = 0;
    int lowestOpen = -1;
    double lowestShown() const override { return lowest; }
    int lowestString() const override { return lowestOpen; }
};

// A display that is a frame widget, visible or not.
struct FrameView
    : QFrame
    , RecordingView
{};

QAudioFormat format(int rate, int channels, int bits, QAudioFormat::SampleType type = QAudioFormat::SignedInt,
                    QAudioFormat::Endian order = QAudioFormat::LittleEndian)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleSize(bits);
    f.setSampleType(type);
    f.setByteOrder(order);
    f.setCodec("audio/pcm");
    return f;
}

QAudioFormat standard()
{
    return QZMusic::ChromaticTunerManager::requestedFormat();
}

// 16-bit little-endian frames of a sine, the same value on every channel.
QByteArray sine(double hz, int frames, int channels = 2, int rate = 44100, double amplitude = 0.5)
{
    QByteArray bytes(frames * channels * 2, '\0');
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    for (int f = 0; f < frames; ++f) {
        const qint16 v = qint16(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * f / rate)));
        for (int c = 0; c < channels; ++c)
            qToLittleEndian<qint16>(v, out + 2 * (f * channels + c));
    }
    return bytes;
}

QByteArray frames16(std::initializer_list<qint16> values)
{
    QByteArray bytes(int(values.size()) * 2, '\0');
    int i = 0;
    for (qint16 v : values)
        qToLittleEndian<qint16>(v, reinterpret_cast<uchar*>(bytes.data()) + 2 * i++);
    return bytes;
}

// Every frame stores one value, so a write of this many frames makes eight
// analyses.
const int FramesPerBlock = 8192;
const int AnalysesPerBlock = FramesPerBlock / AudioInfo::HopSize;
// A steady tone from silence shows from the first analysis on: that
// window, its attack, holds its period clear of the octave below and plainly
// its own.
const int Confirmed = AnalysesPerBlock;

} // namespace

// Microphone capture's sink: collecting, converting, analysing, reporting.
class TestAudioInfo : public QObject
{
    Q_OBJECT
private slots:
    void storesOneValuePerFrame()
    {
        AudioInfo info(standard());
        info.start();
        // Three stereo frames, three values.
        info.write(frames16({1, 2, 3, 4, 5, 6}));
        QCOMPARE(info.fillCount(), 3);
        // A partial frame is dropped.
        info.write(frames16({7, 8, 9, 10, 11}));
        QCOMPARE(info.fillCount(), 5);
    }

    // Every hop the newest window is analysed: a note shows as soon as the
    // window has heard enough of it, not a whole block later.
    void analysesEveryHop()
    {
        AudioInfo info(standard());
        info.start();
        RecordingView view;
        info.addView(&view);
        info.write(sine(440, AudioInfo::HopSize - 1));
        QCOMPARE(info.fillCount(), AudioInfo::HopSize - 1);
        QCOMPARE(view.notes.size(), 0);
        info.write(sine(440, 2));
        QCOMPARE(view.notes, QStringList{"A4"});
        QCOMPARE(view.silences, 0);
        QCOMPARE(info.fillCount(), 1);
        info.write(sine(440, 3 * AudioInfo::HopSize));
        QCOMPARE(view.notes, (QStringList{"A4", "A4", "A4", "A4"}));
    }

    // The stored value is the mean of the two channels: one channel alone
    // still reads, at half its level.
    void mixesTheChannels()
    {
        AudioInfo info(standard());
        info.start();
        RecordingView view;
        info.addView(&view);
        QByteArray left = sine(196, FramesPerBlock);
        for (int f = 0; f < FramesPerBlock; ++f)
            qToLittleEndian<qint16>(0, reinterpret_cast<uchar*>(left.data()) + 4 * f + 2);
        info.write(left);
        // The first window holds only a hop of the tone: too few periods.
        QCOMPARE(view.notes.size(), AnalysesPerBlock - 1);
        QCOMPARE(view.notes.count("G3"), view.notes.size());
        QVERIFY(std::abs(1200 * std::log2(view.lastFrequency / 196.0)) < 1);
    }

    // A window whose loudest sample is below 20 is silence; from 20 on it
    // is analysed, however quiet.
    void silenceThreshold_data()
    {
        QTest::addColumn<int>("loudest");
        QTest::addColumn<bool>("analysed");
        QTest::newRow("19 is silence") << 19 << false;
        QTest::newRow("20 is analysed") << 20 << true;
    }
    void silenceThreshold()
    {
        QFETCH(int, loudest);
        QFETCH(bool, analysed);
        AudioInfo info(standard());
        info.start();
        RecordingView view;
        info.addView(&view);
        info.write(sine(440, FramesPerBlock, 2, 44100, loudest / 32767.0));
        QCOMPARE(view.silences, analysed ? 0 : AnalysesPerBlock);
        QCOMPARE(view.notes.size(), analysed ? Confirmed : 0);
    }

    // Noise has no pitch: it clears the display rather than showing a note;
    // so does a lone click.
    void noiseClearsTheDisplay()
    {
        AudioInfo info(standard());
        info.start();
        RecordingView view;
        info.addView(&view);
        info.write(sine(440, FramesPerBlock));
        QCOMPARE(view.notes.size(), Confirmed);
        QByteArray hiss(FramesPerBlock * 4, '\0');
        quint32 state = 12345;
        for (int i = 0; i < FramesPerBlock * 2; ++i) {
            state = state * 1664525u + 1013904223u;
            qToLittleEndian<qint16>(qint16(int(state >> 16) % 2000 - 1000),
                                    reinterpret_cast<uchar*>(hiss.data()) + 2 * i);
        }
        info.write(hiss);
        // Windows still holding the tone may read it; the rest are blank.
        QVERIFY(view.silences >= AnalysesPerBlock - 3);
        QCOMPARE(view.silences + view.notes.size(), 2 * AnalysesPerBlock);
        QByteArray click = sine(440, FramesPerBlock, 2, 44100, 0.0);
        qToLittleEndian<qint16>(qint16(-20000), reinterpret_cast<uchar*>(click.data()) + 4 * 101);
        const int before = view.notes.size();
        info.write(click);
        QCOMPARE(view.notes.size(), before);
    }

    void reportsTheDeviationOver1_3()
    {
        AudioInfo info(standard());
        info.start();
        RecordingView view;
        info.addView(&view);
        const double hz = 440 * std::pow(2.0, 30 / 1200.0); // 30 cents sharp
        info.write(sine(hz, FramesPerBlock));
        // So far off the note's centre the first window, a third of it tone,
        // may wait for the next to agree.
        QVERIFY(view.notes.size() >= AnalysesPerBlock - 1);
        QCOMPARE(view.notes.count("A4"), view.notes.size());
        QZMusic::ChromaticTuner reference;
        reference.lookUpNote(view.lastFrequency);
        QVERIFY(std::abs(view.lastDeviation - reference.deviation() / 1.3f) < 1e-4);
        QVERIFY(view.lastDeviation > 2.0f && view.lastDeviation < 3.0f);
    }

    // The last registered display that shows gets the result; a hidden
    // frame is passed over; none showing: nothing analysed, nobody called.
    void choosesTheShowingView()
    {
        AudioInfo info(standard());
        info.start();
        FrameView first;
        FrameView second;
        info.addView(&first);
        info.addView(&second);
        first.show();
        second.show();
        info.write(sine(440, FramesPerBlock));
        QCOMPARE(first.notes.size(), 0);
        QCOMPARE(second.notes.size(), Confirmed);
        second.hide();
        info.write(sine(440, FramesPerBlock));
        QCOMPARE(first.notes.size(), AnalysesPerBlock);
        first.hide();
        info.write(sine(440, FramesPerBlock));
        QCOMPARE(first.notes.size() + second.notes.size(), Confirmed + AnalysesPerBlock);
        QCOMPARE(first.silences + second.silences, 0);
    }

    // A string that reads an octave under its note for a while (a window
    // repeating at twice its period) may take the note there where the
    // page shows that octave; under the lowest note the page names it takes
    // the note in range away from no reading.
    void aReadingUnderThePageTakesNoNoteAway_data()
    {
        QTest::addColumn<double>("lowest");
        QTest::addColumn<bool>("taken");
        QTest::newRow("shown on the page") << 0.0 << true;
        QTest::newRow("under the page") << 300.0 << false;
    }
    void aReadingUnderThePageTakesNoNoteAway()
    {
        QFETCH(double, lowest);
        QFETCH(bool, taken);
        AudioInfo info(standard());
        info.start();
        PageView view;
        view.lowest = lowest;
        info.addView(&view);
        info.write(sine(440, FramesPerBlock));
        QCOMPARE(view.notes.count("A4"), Confirmed);
        info.write(sine(220, FramesPerBlock));
        QCOMPARE(view.notes.contains("A3"), taken);
    }

    // Under the lowest note the page names, only a steady tone starts a
    // note (a string tuned far flat): a moment's tone there is hum, a
    // knock or a window repeating at twice a low string's period.
    void aMomentUnderThePageStartsNoNote_data()
    {
        QTest::addColumn<double>("lowest");
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("shown");
        const int moment = AudioInfo::HopSize;
        QTest::newRow("a moment on the page") << 0.0 << moment << true;
        QTest::newRow("a moment under the page") << 300.0 << moment << false;
        QTest::newRow("steady under the page") << 300.0 << FramesPerBlock << true;
    }
    void aMomentUnderThePageStartsNoNote()
    {
        QFETCH(double, lowest);
        QFETCH(int, frames);
        QFETCH(bool, shown);
        AudioInfo info(standard());
        info.start();
        PageView view;
        view.lowest = lowest;
        info.addView(&view);
        info.write(sine(220, frames));
        info.write(sine(220, FramesPerBlock, 2, 44100, 0.0)); // silence
        QCOMPARE(view.notes.contains("A3"), shown);
    }

    // A page shows no note more than an octave under its lowest string,
    // however steady the tone there (hum, or the common period of a string
    // and the hum): the balalaika's page (E4) names no G2, the octave under
    // E4 it does.
    void nothingAnOctaveUnderTheLowestString_data()
    {
        QTest::addColumn<int>("lowestString");
        QTest::addColumn<double>("hz");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("shown");
        QTest::newRow("any note on the chromatic page") << -1 << 98.0 << "G2" << true;
        QTest::newRow("more than an octave under") << 64 << 98.0 << "G2" << false;
        QTest::newRow("an octave under") << 64 << 164.81 << "E3" << true;
    }
    void nothingAnOctaveUnderTheLowestString()
    {
        QFETCH(int, lowestString);
        QFETCH(double, hz);
        QFETCH(QString, note);
        QFETCH(bool, shown);
        AudioInfo info(standard());
        info.start();
        PageView view;
        view.lowestOpen = lowestString;
        info.addView(&view);
        info.write(sine(hz, 4 * FramesPerBlock));
        QCOMPARE(view.notes.contains(note), shown);
        if (!shown)
            QVERIFY2(view.notes.isEmpty(), qPrintable(view.notes.join(' ')));
    }

    // Mains hum with its harmonics repeats at 60 Hz as a string there would:
    // it shows no note, before the hum is learnt and after.
    void humWithItsHarmonicsShowsNoNote()
    {
        AudioInfo info(standard());
        info.start();
        RecordingView view;
        info.addView(&view);
        const int frames = 6 * FramesPerBlock;
        QByteArray bytes(frames * 4, '\0');
        auto* out = reinterpret_cast<uchar*>(bytes.data());
        const double amplitudes[] = {1.0, 0.6, 0.5, 0.25, 0.2};
        for (int f = 0; f < frames; ++f) {
            double v = 0;
            for (int h = 1; h <= 5; ++h)
                v += amplitudes[h - 1] * std::sin(2 * M_PI * 60 * h * f / 44100.0 + 0.7 * h);
            const auto sample = qint16(std::lround(3000 * v));
            qToLittleEndian<qint16>(sample, out + 4 * f);
            qToLittleEndian<qint16>(sample, out + 4 * f + 2);
        }
        info.write(bytes);
        QVERIFY2(view.notes.isEmpty(), qPrintable(view.notes.join(' ')));
    }

    void aDestroyedViewIsNeverCalled()
    {
        AudioInfo info(standard());
        info.start();
        RecordingView plain;
        info.addView(&plain);
        {
            auto widget = std::make_unique<QZMusic::ChromaticWidget>();
            widget->show();
            info.addView(widget.get());
            QCOMPARE(info.viewCount(), 2);
        }
        QCOMPARE(info.viewCount(), 1);
        info.write(sine(440, FramesPerBlock));
        QCOMPARE(plain.notes.size(), Confirmed);
        info.removeView(&plain);
        QCOMPARE(info.viewCount(), 0);
        info.write(sine(440, FramesPerBlock));
        QCOMPARE(plain.notes.size(), Confirmed);
    }

    // Other formats are read at their own rate, one value per frame, so
    // the note is the true one.
    void readsOtherFormats_data()
    {
        QTest::addColumn<QAudioFormat>("streamFormat");
        QTest::newRow("mono 16-bit") << format(44100, 1, 16);
        QTest::newRow("48 kHz stereo") << format(48000, 2, 16);
        QTest::newRow("8-bit unsigned") << format(44100, 2, 8, QAudioFormat::UnSignedInt);
        QTest::newRow("16-bit big-endian") << format(44100, 2, 16, QAudioFormat::SignedInt, QAudioFormat::BigEndian);
        QTest::newRow("24-bit") << format(44100, 2, 24);
        QTest::newRow("32-bit float mono") << format(22050, 1, 32, QAudioFormat::Float);
        QTest::newRow("four channels") << format(44100, 4, 32);
        // A window shorter than the samples between two analyses.
        QTest::newRow("8 kHz mono") << format(8000, 1, 16);
    }
    void readsOtherFormats()
    {
        QFETCH(QAudioFormat, streamFormat);
        QVERIFY(AudioInfo::isReadable(streamFormat));
        AudioInfo info(streamFormat);
        info.start();
        RecordingView view;
        info.addView(&view);
        const int rate = streamFormat.sampleRate();
        const int channels = streamFormat.channelCount();
        const int bytes = streamFormat.sampleSize() / 8;
        const int frames = 3 * FramesPerBlock;
        QByteArray data(frames * channels * bytes, '\0');
        for (int f = 0; f < frames; ++f) {
            const double x = 0.5 * std::sin(2 * M_PI * 196.0 * f / rate);
            for (int c = 0; c < channels; ++c) {
                char* at = data.data() + (f * channels + c) * bytes;
                if (streamFormat.sampleType() == QAudioFormat::Float) {
                    const float v = float(x);
                    std::memcpy(at, &v, 4);
                } else if (streamFormat.sampleType() == QAudioFormat::UnSignedInt) {
                    *reinterpret_cast<quint8*>(at) = quint8(128 + std::lround(x * 127));
                } else {
                    const qint64 full = std::llround(x * ((1LL << (8 * bytes - 1)) - 1));
                    for (int b = 0; b < bytes; ++b) {
                        const int shift = streamFormat.byteOrder() == QAudioFormat::LittleEndian ? b : bytes - 1 - b;
                        at[b] = char((full >> (8 * shift)) & 0xFF);
                    }
                }
            }
        }
        info.write(data);
        QVERIFY(!view.notes.isEmpty());
        QCOMPARE(view.notes.last(), QString("G3"));
        QVERIFY2(std::abs(1200 * std::log2(view.lastFrequency / 196.0)) < 2,
                 qPrintable(QString::number(view.lastFrequency)));
    }

    // A format that cannot be read is refused: its bytes are taken and
    // dropped, nothing is read past them.
    void refusesWhatItCannotRead_data()
    {
        QTest::addColumn<QAudioFormat>("streamFormat");
        QTest::newRow("no channels") << format(44100, 0, 16);
        QTest::newRow("12-bit") << format(44100, 2, 12);
        QTest::newRow("4-bit") << format(44100, 1, 4);
        QTest::newRow("64-bit float") << format(44100, 2, 64, QAudioFormat::Float);
        QTest::newRow("unknown type") << format(44100, 2, 16, QAudioFormat::Unknown);
        QTest::newRow("192 kHz needs a longer block") << format(192000, 2, 16);
        QTest::newRow("invalid") << QAudioFormat();
    }
    void refusesWhatItCannotRead()
    {
        QFETCH(QAudioFormat, streamFormat);
        QVERIFY(!AudioInfo::isReadable(streamFormat));
        AudioInfo info(streamFormat);
        info.start();
        RecordingView view;
        info.addView(&view);
        const QByteArray data(3, '\x7f'); // shorter than any frame it could claim
        QCOMPARE(info.write(data), qint64(3));
        QCOMPARE(info.write(sine(440, 3 * FramesPerBlock)), qint64(3 * FramesPerBlock * 4));
        QCOMPARE(info.fillCount(), 0);
        QCOMPARE(view.notes.size() + view.silences, 0);
    }

    void deliversNothingWhenRead()
    {
        AudioInfo info(standard());
        char buffer[16];
        info.open(QIODevice::ReadWrite);
        QCOMPARE(info.read(buffer, sizeof buffer), qint64(0));
    }

    void samplesToDoublesIsADivisionBy32768()
    {
        const int in[] = {-32768, -1, 0, 1, 16384, 32767};
        double out[6];
        QCOMPARE(QZMusic::samplesToDoubles(in, out, 6), 0);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(out[i], in[i] / 32768.0);
    }

    // The whole road: a sox-made WAV file replayed by the manager into the
    // capture's sink, analysed, shown on a tuner's dial.
    void aWavFileReachesTheDial()
    {
        QTemporaryDir dir;
        const QString wav = dir.filePath("d3.wav");
        QCOMPARE(QProcess::execute("sox", {"-q", "-n", "-r", "44100", "-c", "1", "-b", "16", wav, "synth", "1", "sine",
                                           "146.832", "sine", "293.665", "remix", "1v0.6,2v0.3"}),
                 0);
        QZMusic::ChromaticTunerManager* manager = QZMusic::ChromaticTunerManager::instance();
        QZMusic::ChromaticWidget dial;
        dial.resize(200, 200);
        dial.show();
        manager->addView(&dial);
        QString error;
        QVERIFY2(manager->feedWavFile(wav, &error), qPrintable(error));
        QCOMPARE(manager->format().channelCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(dial.note() + QString::number(dial.octave()), QString("D3"), 10000);
        QVERIFY(std::abs(dial.frequency() - 146.832f) < 0.2f);
        QCOMPARE(dial.indicatorPicture(), QString(":/ChromaticWidget_0_0.png"));

        QVERIFY(!manager->feedWavFile(dir.filePath("missing.wav"), &error));
        QVERIFY(error.contains("missing.wav"));
    }
};

BC_APP_TEST_MAIN(TestAudioInfo)
#include "tst_audioinfo.moc"
