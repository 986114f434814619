/*
 * Writes small Standard MIDI Files and translates between note names, instrument names and their
 * numbers. The calls follow a fixed order: open() writes the header, each track is framed by
 * startTrack() and endTrack() with events between them, and close() puts the finished file in
 * place of the old one. All bytes go through put(), which records any failure in m_failed; that
 * flag stays set until the next open(), so callers may write a whole file and check once after
 * close(). writeChord() and writeMelodyDemo() show the full sequence.
 */
#include "QZMultiMedia/midi/MidiFile.h"

#include "QZMultiMedia/Logging.h"
#include "ZTools/FileWriting.h"

#include <QFile>

namespace QZMultiMedia {

namespace {

// Black keys have sharp names only, so a flat such as "Bb" is not found by noteNumber().
const char* const PitchClasses[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// General MIDI Level 1 programs 1 to 128.
const char* const Programs[MidiFile::ProgramCount] = {
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Acoustic Grand Piano"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Bright Acoustic Piano"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Electric Grand Piano"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Honky-tonk Piano"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Electric Piano 1"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Electric Piano 2"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Harpsichord"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Clavinet"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Celesta"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Glockenspiel"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Music Box"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Vibraphone"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Marimba"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Xylophone"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Tubular Bells"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Dulcimer"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Drawbar Organ"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Percussive Organ"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Rock Organ"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Church Organ"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Reed Organ"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Accordion"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Harmonica"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Tango Accordion"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Acoustic Guitar (nylon)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Acoustic Guitar (steel)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Electric Guitar (jazz)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Electric Guitar (clean)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Electric Guitar (mute)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Overdriven Guitar"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Distortion Guitar"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Guitar Harmonics"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Acoustic Bass"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Electric Bass (finger)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Electric Bass (pick)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Fretless Bass"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Slap Bass 1"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Slap Bass 2"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Synth Bass 1"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Synth Bass 2"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Violin"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Viola"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Cello"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Contrabass"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Tremolo Strings"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Pizzicato Strings"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Orchestral Harp"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Timpani"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "String Ensemble 1"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "String Ensemble 2"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "SynthStrings 1"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "SynthStrings 2"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Choir Aahs"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Voice Oohs"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Synth Voice"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Orchestra Hit"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Trumpet"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Trombone"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Tuba"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Muted Trumpet"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "French Horn"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Brass Section"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "SynthBrass 1"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "SynthBrass 2"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Soprano Sax"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Alto Sax"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Tenor Sax"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Baritone Sax"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Oboe"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "English Horn"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Bassoon"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Clarinet"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Piccolo"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Flute"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Recorder"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Pan Flute"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Blown Bottle"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Shakuhachi"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Whistle"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Ocarina"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Lead 1 (square)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Lead 2 (sawtooth)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Lead 3 (calliope)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Lead 4 (chiff)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Lead 5 (charang)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Lead 6 (voice)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Lead 7 (fifths)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Lead 8 (bass+lead)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Pad 1 (new age)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Pad 2 (warm)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Pad 3 (polysynth)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Pad 4 (choir)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Pad 5 (bowed)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Pad 6 (metallic)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Pad 7 (halo)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Pad 8 (sweep)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "FX 1 (rain)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "FX 2 (soundtrack)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "FX 3 (crystal)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "FX 4 (atmosphere)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "FX 5 (brightness)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "FX 6 (goblins)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "FX 7 (echoes)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "FX 8 (sci-fi)"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Sitar"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Banjo"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Shamisen"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Koto"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Kalimba"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Bag pipe"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Fiddle"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Shanai"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Tinkle Bell"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Agogo"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Steel Drums"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Woodblock"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Taiko Drum"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Melodic Tom"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Synth Drum"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Reverse Cymbal"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Guitar Fret Noise"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Breath Noise"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Seashore"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Bird Tweet"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Telephone Ring"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Helicopter"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Applause"),
    QT_TRANSLATE_NOOP("QZMultiMedia::MidiFile", "Gunshot"),
};

// Four quarters of 96 ticks make 384 ticks, the length of a chord.
constexpr quint32 WholeBar = 4 * MidiFile::TicksPerQuarter;

} // namespace

MidiFile::MidiFile(QObject* parent)
    : QObject(parent)
{
    m_noteNames.reserve(NoteCount);
    // The position in the list is the MIDI note number, and octaves start at -1: 60 gives index 0
    // and 60 / 12 - 1 = 4, so "C4", and 69 gives "A4".
    for (int n = 0; n < NoteCount; ++n)
        m_noteNames.append(QLatin1String(PitchClasses[n % 12]) + QString::number(n / 12 - 1));
    // One entry more than there are programs: "None" takes index 0 and shifts every program up by
    // one. writeChord() takes its `program` in this numbering.
    m_instrumentNames.reserve(ProgramCount + 1);
    m_instrumentNames.append(tr("None"));
    for (const char* name : Programs)
        m_instrumentNames.append(tr(name));
}

MidiFile::~MidiFile()
{
    // An open file is still committed here if no write has failed, even when its tracks are
    // incomplete.
    close();
}

int MidiFile::noteNumber(const QString& name) const
{
    // The match is exact and case-sensitive, and -1 means no such note. Each name occurs once, so
    // searching from the end finds the same entry as searching from the start.
    return m_noteNames.lastIndexOf(name);
}

bool MidiFile::put(const void* data, size_t size)
{
    // A missing stream counts as a failure too. A size of 0 skips fwrite and succeeds, which lets
    // an event carry empty data.
    if (!m_stream || (size > 0 && std::fwrite(data, 1, size, m_stream) != size)) {
        m_failed = true;
        return false;
    }
    return true;
}

bool MidiFile::put32(quint32 value)
{
    // MIDI files store numbers with the high byte first. Shifting gives that order on any machine:
    // 384 becomes 00 00 01 80.
    const quint8 bytes[4] = {quint8(value >> 24), quint8(value >> 16), quint8(value >> 8), quint8(value)};
    return put(bytes, 4);
}

int MidiFile::open(const QString& path)
{
    // Finishes a file still open from before, and must come ahead of the reset of m_failed, which
    // decides whether that file is kept.
    close();
    m_failed = false;
    m_error.clear();
    // The old file stays until the new one is complete (close()).
    m_file.reset(new ZTools::FileReplacement(path));
    // The stream is borrowed from m_file and is valid only as long as that object has it open.
    m_stream = m_file->open() ? m_file->stream() : nullptr;
    if (!m_stream) {
        // The text has to be fetched before the reset destroys its source. With m_file gone, a
        // later close() does nothing.
        m_error = m_file->failureText();
        m_file.reset();
        return 1;
    }
    // Header: format 1, two tracks, 96 ticks per quarter note.
    const quint8 header[14] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, TicksPerQuarter};
    // The 6 is the length of the three 16-bit fields after it. The track count is fixed at 2, so a
    // caller has to write exactly two tracks, and TicksPerQuarter must fit in one byte because the
    // byte above it is fixed at 0.
    return put(header, sizeof header) ? 0 : 1;
}

int MidiFile::close()
{
    // Makes repeated calls harmless, such as the destructor's after an explicit close().
    if (!m_file)
        return 0;
    // Cleared first, so that no later put() can reach a stream that m_file is about to give up.
    m_stream = nullptr;
    // A file that failed anywhere is dropped and the old one kept.
    if (m_failed || !m_file->commit()) {
        m_failed = true;
        m_error = m_file->failureText();
        m_file->cancel();
    }
    m_file.reset();
    // The result is 0 even after a failed commit; m_failed and m_error tell the outcome.
    return 0;
}

int MidiFile::startTrack()
{
    if (!m_stream)
        return 1;
    // Remembers where the tag begins so that endTrack() can fill in the length. There is one such
    // position, so a track must be ended before the next one starts.
    m_trackStart = std::ftell(m_stream);
    if (m_trackStart < 0)
        m_failed = true;
    // The last four bytes hold the place of the track length, unknown until the track ends.
    const quint8 tag[8] = {'M', 'T', 'r', 'k', 0, 0, 0, 0};
    return put(tag, sizeof tag) && m_trackStart >= 0 ? 0 : 1;
}

int MidiFile::endTrack()
{
    // The end-of-track event, with a delta of 0. It is written before the position is taken
    // because the track length includes it.
    const quint8 end[4] = {0x00, 0xFF, 0x2F, 0x00};
    if (!put(end, sizeof end))
        return 1;
    const long position = std::ftell(m_stream);
    // The length leaves out the 8 bytes of tag and length field. The first track of writeChord()
    // starts at 14 and ends at 41, so 41 - 14 - 8 = 19 is stored at offset 18. The last seek
    // returns to the end; without it the next track would overwrite this one.
    if (position < 0 || std::fseek(m_stream, m_trackStart + 4, SEEK_SET) != 0
        || !put32(quint32(position - m_trackStart - 8)) || std::fseek(m_stream, position, SEEK_SET) != 0) {
        m_failed = true;
        return 1;
    }
    return 0;
}

int MidiFile::writeMetaEvent(quint8 type, int length, const char* data)
{
    quint8 vlq[4];
    // A negative length counts as 0, both in the length field and in the data written, so the two
    // agree.
    const short count = toVariableLength(quint32(qMax(0, length)), vlq);
    const quint8 head[3] = {0x00, 0xFF, type};
    const bool ok = put(head, 3) && put(vlq, size_t(count)) && put(data, size_t(qMax(0, length)));
    return ok ? 0 : 1;
}

int MidiFile::writeChannelEvent(quint32 delta, quint8 status, int data1, int data2)
{
    if (!m_stream)
        return 1;
    quint8 vlq[4];
    const short count = toVariableLength(delta, vlq);
    // Always two data bytes, which suits note on and note off. A program change has just one, so
    // it is written by writeProgramChange() instead.
    const quint8 event[3] = {status, quint8(data1 & 0xFF), quint8(data2 & 0xFF)};
    return put(vlq, size_t(count)) && put(event, 3) ? 0 : 1;
}

int MidiFile::writeProgramChange(int channel, int program)
{
    // A delta of 0, then the status with the channel in its low four bits. Here `program` counts
    // from 0, unlike the instrument list, and is cut to seven bits.
    const quint8 event[3] = {0x00, quint8(0xC0 | (channel & 0x0F)), quint8(program & 0x7F)};
    return put(event, 3) ? 0 : 1;
}

int MidiFile::writeTimeSignature(quint8 numerator, quint8 denominator)
{
    // The denominator as a power of two; anything that is none counts as 4.
    quint8 power = 2;
    // An 8 is found at p = 3 and stored as 3; a 6 matches no power and leaves the 2 that stands
    // for quarters.
    for (quint8 p = 0; p < 8; ++p) {
        if (denominator == (1 << p))
            power = p;
    }
    // After the signature come 24 MIDI clocks per metronome click and 8 thirty-second notes per
    // quarter.
    const char data[4] = {char(numerator), char(power), 24, 8};
    return writeMetaEvent(0x58, 4, data);
}

int MidiFile::writeTempo(int bpm)
{
    // The file stores the time per quarter note, not the beats: 120 bpm gives 500000 microseconds,
    // written as 07 A1 20. A bpm of 0 or less counts as 1, which avoids dividing by zero.
    const quint32 microseconds = 60000000u / quint32(qMax(1, bpm));
    const char data[3]
        = {char((microseconds >> 16) & 0xFF), char((microseconds >> 8) & 0xFF), char(microseconds & 0xFF)};
    return writeMetaEvent(0x51, 3, data);
}

// Splits the value into groups of seven bits, highest first, with the top bit set on all bytes but
// the last. 384 has the groups 3 and 0 and becomes 83 00. `out` needs room for four bytes, the
// most that 28 bits take; a larger value returns 0 and leaves `out` untouched.
short MidiFile::toVariableLength(quint32 value, quint8* out)
{
    if (value > 0x0FFFFFFF)
        return 0;
    // Starts at 1 because the value 0 still takes one byte.
    short count = 1;
    for (quint32 rest = value >> 7; rest; rest >>= 7)
        ++count;
    for (short i = 0; i < count; ++i) {
        const quint8 group = quint8((value >> (7 * (count - 1 - i))) & 0x7F);
        out[i] = i + 1 < count ? quint8(group | 0x80) : group;
    }
    return count;
}

quint32 MidiFile::swap32(quint32 value)
{
    // Reverses the four bytes: 0x11223344 becomes 0x44332211.
    return ((value & 0xFF) << 24) | ((value & 0xFF00) << 8) | ((value >> 8) & 0xFF00) | (value >> 24);
}

bool MidiFile::writeChord(const QStringList& notes, const QString& path, int program)
{
    // Check everything before the old file is touched: a name without a
    // number would otherwise become a key of 255.
    QVector<int> keys;
    for (const QString& name : notes) {
        // Empty names are skipped, while a single unknown name refuses the whole chord.
        if (name.isEmpty())
            continue;
        const int key = noteNumber(name);
        if (key < 0) {
            qCWarning(lcMedia) << "MIDI chord: no note" << name;
            return false;
        }
        keys.append(key);
    }
    // ProgramCount itself is allowed, because 0 stands for "None" and the programs run from 1.
    if (program < 0 || program > ProgramCount) {
        qCWarning(lcMedia) << "MIDI chord: no program" << program;
        return false;
    }
    if (open(path) != 0) {
        qCWarning(lcMedia).noquote() << "MIDI chord:" << m_error;
        return false;
    }

    // The first track carries only meter and tempo, and the notes go into the second. Return
    // values are ignored here since m_failed keeps any failure until the check at the end.
    startTrack();
    writeTimeSignature(4, 4);
    writeTempo(120);
    endTrack();

    startTrack();
    const QByteArray name = m_instrumentNames.at(program).toLocal8Bit();
    writeMetaEvent(0x04, name.size(), name.constData());
    // Back from the list's numbering to MIDI's: "Acoustic Grand Piano" is 1 in the list and 0 in
    // the file. "None" sends no program change and leaves the choice to the player.
    if (program > 0)
        writeProgramChange(0, program - 1);
    // Each note on has a delta of 0, so all keys sound together, on the first channel at velocity
    // 80.
    for (int key : qAsConst(keys))
        writeChannelEvent(0, 0x90, key, 80);
    // Deltas count from the previous event, so only the first note off waits the 384 ticks, 2
    // seconds at 120 bpm. If each one waited, the notes would end one bar after another.
    for (int i = 0; i < keys.size(); ++i)
        writeChannelEvent(i == 0 ? WholeBar : 0, 0x80, keys.at(i), 0);
    endTrack();
    close();

    // Checked only after close(), because the commit there can fail as well.
    if (m_failed) {
        qCWarning(lcMedia).noquote() << "MIDI chord:" << m_error;
        return false;
    }
    return true;
}

bool writeMelodyDemo()
{
    MidiFile file;
    // A relative path, so the file lands in the current working directory.
    const QString path = QStringLiteral("testMelodie.mid");
    if (file.open(path) != 0)
        return false;
    file.startTrack();
    file.writeTimeSignature(4, 4);
    file.writeTempo(120);
    file.endTrack();
    // Holds nothing but its end event, yet it has to be there because the header announces two
    // tracks.
    file.startTrack();
    file.endTrack();
    file.close();
    return !file.hasFailed();
}

} // namespace QZMultiMedia

// The moc code here rather than in the library's shared moc object, so
// that linking this file is decided by its own use, not by every other class.
#include "moc_MidiFile.cpp"
