#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdio>
#include <memory>

namespace ZTools {
class FileReplacement;
}

namespace QZMultiMedia {

// Writes one chord as a small Standard MIDI File (format 1, two tracks, 96
// ticks per quarter note): a tempo track with 4/4 at 120 beats per minute,
// and a track that names the General MIDI instrument, selects it and holds
// every note of the chord for one bar. Chord pages drag the file out into
// sequencers and notation programs.
class MidiFile : public QObject
{
    Q_OBJECT
public:
    static constexpr int TicksPerQuarter = 96;
    static constexpr int NoteCount = 128;
    static constexpr int ProgramCount = 128;

    explicit MidiFile(QObject* parent = nullptr);
    ~MidiFile() override;

    // Writes the chord to `path`, replacing an old file. `notes` are note
    // names of the table ("C#4", "C-1" ... "G9"); empty names are skipped.
    // `program` is a General MIDI program counted from 1 (0 names no
    // instrument and selects none). Nothing is written when a non-empty name
    // is not in the table or the program is out of range. The file is
    // replaced whole or not at all (ZTools::FileReplacement): a failure
    // leaves an older file as it was, and errorString() says why. Returns
    // whether the file was written.
    bool writeChord(const QStringList& notes, const QString& path, int program);

    // Entry n names MIDI note n: "C-1" (0), "C4" (60), "A4" (69), "G9" (127).
    const QVector<QString>& noteNames() const { return m_noteNames; }
    // Entry 0 is "None", entry n General MIDI program n (translated).
    const QVector<QString>& instrumentNames() const { return m_instrumentNames; }
    // -1 for a name that is not in the table.
    int noteNumber(const QString& name) const;

    // The writing steps, for files of other shapes. Each returns 0 on
    // success and 1 when no file is open or a write failed. The new file
    // takes the old one's place at close(), and only when every step
    // succeeded (hasFailed() tells).
    int open(const QString& path);
    int close();
    int startTrack();
    int endTrack();
    int writeMetaEvent(quint8 type, int length, const char* data);
    int writeChannelEvent(quint32 delta, quint8 status, int data1, int data2);
    int writeProgramChange(int channel, int program);
    int writeTimeSignature(quint8 numerator, quint8 denominator);
    int writeTempo(int bpm);
    // True once any write or seek since open() failed, or the file could
    // not be put in place; errorString() names the file and the reason.
    bool hasFailed() const { return m_failed; }
    QString errorString() const { return m_error; }

    // The variable-length quantity of `value` in `out` (room for 4 bytes);
    // returns its byte count, 0 for values above 0x0FFFFFFF.
    static short toVariableLength(quint32 value, quint8* out);
    static quint32 swap32(quint32 value);

private:
    bool put(const void* data, size_t size);
    bool put32(quint32 value);

    std::unique_ptr<ZTools::FileReplacement> m_file;
    std::FILE* m_stream = nullptr;
    QString m_error;
    long m_trackStart = 0;
    bool m_failed = false;
    QVector<QString> m_noteNames;
    QVector<QString> m_instrumentNames;
};

// Writes a demonstration file, "testMelodie.mid" in the current folder: the
// tempo track and an empty second track. Returns whether it was written.
bool writeMelodyDemo();

} // namespace QZMultiMedia
