/*
 * Writes chords with MidiFile into a temporary directory and checks the result three ways: against
 * exact bytes, through the independent reader mido, and by the size and tail of the file. The
 * writer's parts are also tested alone: note numbers, instrument names, variable-length quantities
 * and byte swapping. Refused input must leave an existing file as it was. The demonstration writer
 * uses a relative file name, so its test changes the working directory for the call.
 */
#include "QZMultiMedia/midi/MidiFile.h"

#include "MidoReader.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using QZMultiMedia::MidiFile;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace

// The chord pages' MIDI writer: a two-track Standard MIDI File that names
// and selects the instrument and holds the chord for a bar.
class TestMidiFile : public QObject
{
    Q_OBJECT
private slots:
    // Note names become numbers, E2 = 0x28, B2 = 0x2f and E3 = 0x34, each struck with velocity
    // 0x50. Program 25 is stored as 0x18, one less, because the byte counts from 0.
    void writesTheGuitarChordByteForByte()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Chord.mid");
        MidiFile writer;
        QVERIFY(writer.writeChord({"E2", "B2", "E3"}, path, 25));
        // Chunk lengths exclude the 8 bytes of tag and length. The first track has 8 + 7 + 4 = 19
        // (0x13) bytes. The second has 27 for the name, 3 for the program, 12 for the note-ons, 13
        // for the note-offs and 4 for the end, 59 (0x3b) in all.
        const QByteArray expected = hex("4d546864"
                                        "00000006"
                                        "0001"
                                        "0002"
                                        "0060") // header
                                    + hex("4d54726b"
                                          "00000013"
                                          "00ff580404021808"
                                          "00ff510307a120"
                                          "00ff2f00")
                                    + hex("4d54726b"
                                          "0000003b"
                                          "00ff0417")
                                    + QByteArray("Acoustic Guitar (nylon)")
                                    + hex("00c018"
                                          "00902850"
                                          "00902f50"
                                          "00903450")
                                    + hex("8300802800"
                                          "00802f00"
                                          "00803400"
                                          "00ff2f00");
        const QByteArray written = bytesOf(path);
        // 14 for the header, 8 + 19 for the first track and 8 + 59 for the second.
        QCOMPARE(written.size(), 108);
        QCOMPARE(written.toHex(), expected.toHex());
    }

    void independentReaderSeesTheChord()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Chord.mid");
        MidiFile writer;
        QVERIFY(writer.writeChord({"", "A#2", "", "C#4"}, path, 37));
        const QJsonObject file = BcTest::readMidiWithMido(path);
        QCOMPARE(file.value("type").toInt(), 1);
        QCOMPARE(file.value("ticks").toInt(), 96);
        QCOMPARE(BcTest::midiTrack(file, 0),
                 QStringList({"time_signature clocks_per_click=24 denominator=4 notated_32nd_notes_per_beat=8 "
                              "numerator=4 time=0",
                              "set_tempo tempo=500000 time=0", "end_of_track time=0"}));
        // The empty strings produce no events. Only the first note-off carries the bar, 4 beats of
        // 96 ticks = 384; the next has delta 0, so both notes end together.
        QCOMPARE(
            BcTest::midiTrack(file, 1),
            QStringList({"instrument_name name=Slap Bass 1 time=0", "program_change channel=0 program=36 time=0",
                         "note_on channel=0 note=46 time=0 velocity=80", "note_on channel=0 note=61 time=0 velocity=80",
                         "note_off channel=0 note=46 time=384 velocity=0",
                         "note_off channel=0 note=61 time=0 velocity=0", "end_of_track time=0"}));
    }

    // Program numbers count from 1 as in the name table, where index 0 is "None". The byte in the
    // file is one lower, so 128 becomes 127, the largest data byte MIDI allows.
    void programsAndNoteTable_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("programByte");
        QTest::newRow("piano") << 1 << "Acoustic Grand Piano" << 0;
        QTest::newRow("banjo") << 106 << "Banjo" << 0x69;
        QTest::newRow("strings") << 45 << "Tremolo Strings" << 44;
        QTest::newRow("last") << 128 << "Gunshot" << 127;
    }
    void programsAndNoteTable()
    {
        QFETCH(int, program);
        QFETCH(QString, name);
        QFETCH(int, programByte);
        QTemporaryDir dir;
        const QString path = dir.filePath("Chord.mid");
        MidiFile writer;
        QCOMPARE(writer.instrumentNames().at(program), name);
        QVERIFY(writer.writeChord({}, path, program));
        const QByteArray written = bytesOf(path);
        // One length byte is enough as long as a name stays below 128 characters.
        const QByteArray nameEvent = hex("00ff04") + char(name.size()) + name.toLatin1();
        // The end of track follows the program change with delta 0, so an empty chord does not
        // hold a bar of silence. The 41 below is the header's 14 bytes plus the first track's 27.
        QVERIFY(written.contains(nameEvent + hex("00c0") + char(programByte) + hex("00ff2f00")));
        // An empty chord: name, program and the end only.
        QCOMPARE(written.size(), 41 + 8 + nameEvent.size() + 3 + 4);

        QCOMPARE(writer.noteNumber("C-1"), 0);
        // Twelve notes per octave, counted from octave -1: (4 + 1) * 12 = 60. G9 is 10 * 12 + 7 =
        // 127, the top of the range.
        QCOMPARE(writer.noteNumber("C4"), 60);
        QCOMPARE(writer.noteNumber("A4"), 69);
        QCOMPARE(writer.noteNumber("G9"), 127);
        QCOMPARE(writer.instrumentNames().size(), 129);
        QCOMPARE(writer.instrumentNames().first(), QString("None"));
    }

    // A repeated name is not merged: both E4 (0x40) get their own note-on and note-off.
    void repeatedAndEmptyNames()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Chord.mid");
        MidiFile writer;
        QVERIFY(writer.writeChord({"", "", "E4", "E4"}, path, 25));
        const QByteArray written = bytesOf(path);
        // The bar's delta goes to the first sounding note, after the empty ones.
        QVERIFY(written.endsWith(hex("00904050") + hex("00904050") + hex("8300804000") + hex("00804000")
                                 + hex("00ff2f00")));
    }

    void refusesWhatItCannotWrite_data()
    {
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<int>("program");
        QTest::newRow("flat name") << QStringList{"E2", "Bb2"} << 25;
        QTest::newRow("file form") << QStringList{"Ad4"} << 25;
        QTest::newRow("lower case") << QStringList{"e2"} << 25;
        // Would be note 128, one more than a data byte can hold.
        QTest::newRow("beyond G9") << QStringList{"G#9"} << 25;
        QTest::newRow("program") << QStringList{"E2"} << 129;
    }
    void refusesWhatItCannotWrite()
    {
        QFETCH(QStringList, notes);
        QFETCH(int, program);
        QTemporaryDir dir;
        const QString path = dir.filePath("Chord.mid");
        MidiFile writer;
        // A file from an earlier chord is not replaced by a broken one.
        QVERIFY(writer.writeChord({"C4"}, path, 1));
        const QByteArray before = bytesOf(path);
        // One bad name refuses the whole chord, even when a valid E2 stands before it.
        QVERIFY(!writer.writeChord(notes, path, program));
        QCOMPARE(bytesOf(path), before);
    }

    void reportsAFileItCannotCreate()
    {
        QTemporaryDir dir;
        MidiFile writer;
        // The parent folder does not exist, and the writer must fail rather than create it.
        const QString path = dir.filePath("no such folder/Chord.mid");
        QVERIFY(!writer.writeChord({"E2"}, path, 25));
        QVERIFY(!QFile::exists(path));
    }

    // Seven bits per byte, highest group first, with the top bit set on all but the last byte: 384
    // = 3 * 128 + 0 gives 83 00. Four bytes hold 28 bits, so 0x0FFFFFFF is the largest value that
    // fits.
    void variableLengthQuantities_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("0") << 0u << hex("00");
        QTest::newRow("127") << 127u << hex("7f");
        QTest::newRow("bar") << 384u << hex("8300");
        QTest::newRow("three") << 0x4000u << hex("818000");
        QTest::newRow("largest") << 0x0FFFFFFFu << hex("ffffff7f");
        QTest::newRow("too large") << 0x10000000u << QByteArray();
    }
    void variableLengthQuantities()
    {
        QFETCH(quint32, value);
        QFETCH(QByteArray, bytes);
        quint8 out[4] = {};
        const short count = MidiFile::toVariableLength(value, out);
        // For a value that is too large the count is 0, which makes an empty array.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), count), bytes);
    }

    void demonstrationFile()
    {
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const bool written = QZMultiMedia::writeMelodyDemo();
        // Restored before any check can return, and before the temporary directory is removed on
        // leaving.
        QDir::setCurrent(previous);
        QVERIFY(written);
        const QByteArray bytes = bytesOf(dir.filePath("testMelodie.mid"));
        // The final track is 12 bytes, a chunk header and an end event without notes. With the
        // 14-byte file header that leaves 27 bytes for the track before it.
        QCOMPARE(bytes.size(), 53);
        QVERIFY(bytes.endsWith(hex("4d54726b0000000400ff2f00")));
        QCOMPARE(MidiFile::swap32(0x11223344u), 0x44332211u);
    }
};

BC_TEST_CORE_MAIN(TestMidiFile)
#include "tst_midifile.moc"
