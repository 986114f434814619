#pragma once

#include "ExternalTool.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QVector>
#include <QtEndian>

namespace BcTest {

// Keeps a render made as `part` under its name `wav` once it is whole (a
// test beside this one never reads half), or says why it is not kept.
inline QString keepRender(const QString& part, const QString& wav, const QString& failed)
{
    if (!failed.isEmpty() || !QFile::rename(part, wav)) {
        QFile::remove(part);
        return failed.isEmpty() ? "cannot keep " + wav : failed;
    }
    return QString();
}

// The samples of a kept 16-bit WAV render, or why there are none.
inline QString readRender(const QString& wav, QByteArray* pcm)
{
    QFile file(wav);
    if (!file.open(QIODevice::ReadOnly))
        return "cannot read " + wav;
    const QByteArray bytes = file.readAll();
    const int data = bytes.indexOf("data");
    if (data < 0 || bytes.size() < data + 8)
        return wav + " has no samples";
    *pcm = bytes.mid(data + 8);
    return QString();
}

// A note of a General MIDI instrument: up to two keys struck together
// (second < 0: one key), held for `held` seconds.
struct GmNote
{
    int program = 0; // 0-based: 24 nylon guitar, 40 violin ...
    int key = 60;
    int second = -1;
    int velocity = 100;
    double held = 1.5;
    // Strikes a second while held (0: one strike): a fast repeated pluck.
    double strikesPerSecond = 0;
};

// Real instruments for the sound analysis tests: notes rendered by
// fluidsynth from the TimGM6mb bank (both Debian packages), or by another
// synthesiser and bank (timidity with freepats' patches), one after
// another into one 44.1 kHz stereo 16-bit stream. Each note has its slot:
// Lead seconds of silence, the key held, Tail seconds for it to die away.
// A rendering is kept in `cacheDir` under a name made from what was asked,
// so a second run, or a rebuild, reads it instead of rendering again.
class GmRender
{
public:
    static constexpr int Rate = 44100;
    static constexpr double Lead = 0.4;
    static constexpr double Tail = 1.0;
    // TimGM6mb, or the sound font BC_SOUND_FONT names: the tuner heard on
    // a bank no test was tuned on.
    static QString bank()
    {
        const QString other = qEnvironmentVariable("BC_SOUND_FONT");
        return other.isEmpty() ? QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2") : other;
    }
    // Debian's freepats patches, as timidity's own configuration names them.
    static QString freepats() { return QStringLiteral("/etc/timidity/freepats.cfg"); }

    enum class Synth { Fluidsynth, Timidity };

    // Empty on success, else what is missing or went wrong. `bankPath`: a
    // sound font for fluidsynth, a configuration for timidity.
    QString render(const QVector<GmNote>& notes, const QString& cacheDir, Synth synth = Synth::Fluidsynth,
                   const QString& bankPath = bank())
    {
        m_notes = notes;
        m_pcm.clear();
        const QFileInfo bankFile(bankPath);
        if (!bankFile.exists())
            return bankPath + " is missing (see scripts/debian-packages.txt)";
        const QByteArray midi = midiFile(notes);
        QCryptographicHash key(QCryptographicHash::Sha1);
        key.addData(midi);
        key.addData(QByteArray::number(bankFile.size()));
        // The default keeps the names renders already have.
        if (synth != Synth::Fluidsynth || bankPath != bank())
            key.addData(QByteArray::number(int(synth)) + bankPath.toUtf8());
        if (!QDir().mkpath(cacheDir))
            return "cannot make " + cacheDir;
        const QString wav = QDir(cacheDir).filePath("gm-" + key.result().toHex().left(16) + ".wav");
        if (!QFile::exists(wav)) {
            const QString mid = wav + QStringLiteral(".%1.mid").arg(QCoreApplication::applicationPid());
            const QString part = wav + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
            QFile file(mid);
            if (!file.open(QIODevice::WriteOnly) || file.write(midi) != midi.size())
                return "cannot write " + mid;
            file.close();
            // No reverb or chorus: the instrument as it sounds, not a hall.
            const QString failed
                = synth == Synth::Fluidsynth
                      ? checkTool(QStringLiteral("fluidsynth"),
                                  {"-n", "-i", "-q", "-R", "0", "-C", "0", "-g", "0.5", "-r", QString::number(Rate),
                                   "-O", "s16", "-T", "wav", "-F", part, bankPath, mid},
                                  nullptr, nullptr, 300000)
                      : checkTool(QStringLiteral("timidity"),
                                  {"-c", bankPath, "-idq", "-Ow", "--output-stereo", "--output-16bit",
                                   "--output-signed", "-s", QString::number(Rate), "-EFreverb=d", "-EFchorus=d", "-o",
                                   part, mid},
                                  nullptr, nullptr, 300000);
            QFile::remove(mid);
            const QString kept = keepRender(part, wav, failed);
            if (!kept.isEmpty())
                return kept;
        }
        return readRender(wav, &m_pcm);
    }

    int count() const { return m_notes.size(); }
    const GmNote& note(int i) const { return m_notes.at(i); }
    // Where a note's slot starts, in frames from the stream's start.
    qint64 slotStart(int i) const
    {
        qint64 frames = 0;
        for (int n = 0; n < i; ++n)
            frames += slotFrames(m_notes.at(n));
        return frames;
    }
    static qint64 slotFrames(const GmNote& note) { return ticks(Lead + note.held + Tail) * Rate / 1000; }
    // Frames from a slot's start to its key going down and up again.
    static qint64 onsetFrame() { return ticks(Lead) * Rate / 1000; }
    static qint64 releaseFrame(const GmNote& note) { return ticks(Lead + note.held) * Rate / 1000; }
    // The slot's stereo frames (silence past the stream's end).
    QByteArray slot(int i) const
    {
        const qint64 start = slotStart(i) * 4;
        const qint64 length = slotFrames(m_notes.at(i)) * 4;
        QByteArray bytes = m_pcm.mid(int(qMin<qint64>(start, m_pcm.size())), int(length));
        bytes.append(QByteArray(int(length - bytes.size()), '\0'));
        return bytes;
    }

private:
    // Milliseconds: the file counts 1000 ticks a second.
    static qint64 ticks(double seconds) { return qRound64(seconds * 100) * 10; }

    static void number(QByteArray& out, quint32 value)
    {
        char bytes[5];
        int n = 0;
        bytes[n++] = char(value & 0x7F);
        while ((value >>= 7) != 0)
            bytes[n++] = char(0x80 | (value & 0x7F));
        while (n > 0)
            out.append(bytes[--n]);
    }

    // One track, 1000 ticks a second, every note on channel 0 after its
    // own program change.
    static QByteArray midiFile(const QVector<GmNote>& notes)
    {
        QByteArray track;
        auto event = [&track](qint64 delta, std::initializer_list<int> bytes) {
            number(track, quint32(delta));
            for (int b : bytes)
                track.append(char(b));
        };
        event(0, {0xFF, 0x51, 3, 0x0F, 0x42, 0x40}); // a beat of 1 s
        qint64 pending = 0;
        for (const GmNote& note : notes) {
            // The last note's release may ring on past its tail (a sampled
            // string's own decay): each slot holds its own note alone.
            event(pending, {0xB0, 120, 0});
            event(0, {0xC0, note.program});
            if (note.strikesPerSecond > 0) {
                // Each strike lifted just before the next: a string damped
                // and plucked again.
                const qint64 every = qRound64(1000 / note.strikesPerSecond);
                const qint64 count = qMax<qint64>(1, ticks(note.held) / every);
                for (qint64 k = 0; k < count; ++k) {
                    event(k == 0 ? ticks(Lead) : 10, {0x90, note.key, note.velocity});
                    event(every - 10, {0x80, note.key, 0});
                }
                // From the last lift to the slot's end.
                pending = ticks(Lead + note.held + Tail) - (ticks(Lead) + count * every - 10);
                continue;
            }
            event(ticks(Lead), {0x90, note.key, note.velocity});
            if (note.second >= 0)
                event(0, {0x90, note.second, note.velocity});
            event(ticks(Lead + note.held) - ticks(Lead), {0x80, note.key, 0});
            if (note.second >= 0)
                event(0, {0x80, note.second, 0});
            pending = ticks(Lead + note.held + Tail) - ticks(Lead + note.held);
        }
        event(pending, {0xB0, 7, 100}); // the last tail is rendered too
        event(0, {0xFF, 0x2F, 0});
        QByteArray file("MThd");
        uchar header[10];
        qToBigEndian<quint32>(6, header);
        qToBigEndian<quint16>(0, header + 4);
        qToBigEndian<quint16>(1, header + 6);
        qToBigEndian<quint16>(1000, header + 8);
        file.append(reinterpret_cast<const char*>(header), 10);
        file.append("MTrk");
        uchar length[4];
        qToBigEndian<quint32>(quint32(track.size()), length);
        file.append(reinterpret_cast<const char*>(length), 4);
        return file + track;
    }

    QVector<GmNote> m_notes;
    QByteArray m_pcm;
};

} // namespace BcTest
