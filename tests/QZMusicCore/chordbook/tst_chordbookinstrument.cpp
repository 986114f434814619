#include "QZMusicCore/chordbook/ChordBookIndex.h"
#include "QZMusicCore/chordbook/ChordBookInstrument.h"
#include "QZMusicCore/notes/Note.h"

#include "TestEnvironment.h"

#include <QSet>
#include <QtTest>

using QZMusic::ChordBookIndex;
using QZMusic::ChordBookInstrument;
using QZMusic::Note;

Q_DECLARE_METATYPE(ChordBookInstrument::Id)

namespace {

// The notes a fingering sounds, as the files' keys ("Cd4"), "-" where silent.
QStringList soundingKeys(const ChordBookInstrument& instrument, int index)
{
    QStringList keys;
    for (const QString& file : instrument.sampleFiles(instrument.fingering(index)))
        keys << (file.isEmpty() ? QStringLiteral("-") : file.section('_', 2).chopped(4));
    return keys;
}

// The chord types' notes as semitones above the root (the diminished chord
// may hold its diminished seventh).
const QVector<QSet<int>> ChordTones
    = {{0, 4, 7},     {0, 3, 7},     {0, 4, 8},     {0, 3, 6, 9},     {0, 4, 7, 9}, {0, 3, 7, 9},
       {0, 4, 7, 10}, {0, 4, 7, 11}, {0, 3, 7, 10}, {0, 4, 7, 10, 2}, {0, 5, 7}};

} // namespace

// The eight chord book tables: complete, sounding what the tunings and the
// sample sets say, and musically what their names say, bar the cells the
// instrument pages have always shown otherwise.
class TestChordBookInstrument : public QObject
{
    Q_OBJECT
private slots:
    void tablesAreComplete()
    {
        int cells = 0;
        for (const ChordBookInstrument* instrument : ChordBookInstrument::all()) {
            for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
                const QVector<int> values = instrument->fingering(index);
                QCOMPARE(values.size(), instrument->valueCount());
                ++cells;
                if (instrument->isPiano()) {
                    QVERIFY(values.count(0) >= 3 && values.count(0) <= 5);
                    QCOMPARE(values.count(0) + values.count(-1), 24);
                }
            }
            QVERIFY(instrument->fingering(-1).isEmpty());
            QVERIFY(instrument->fingering(132).isEmpty());
        }
        QCOMPARE(cells, 1056);
    }

    void sampleSetsHold223Notes()
    {
        QSet<QString> names;
        const QList<QPair<ChordBookInstrument::Id, int>> sizes = {
            {ChordBookInstrument::Guitar, 44},   {ChordBookInstrument::Ukulele, 27},  {ChordBookInstrument::Piano, 24},
            {ChordBookInstrument::Mandolin, 35}, {ChordBookInstrument::Bass, 41},     {ChordBookInstrument::Bass2, 41},
            {ChordBookInstrument::Banjo, 37},    {ChordBookInstrument::Balalaika, 15}};
        for (const auto& size : sizes) {
            const QStringList set = ChordBookInstrument::get(size.first).sampleSet();
            QCOMPARE(set.size(), size.second);
            for (const QString& name : set)
                names.insert(name);
        }
        QCOMPARE(names.size(), 223);
        QVERIFY(names.contains("bass_440_B0.mp3") && names.contains("banjo_440_Cd6.mp3"));
    }

    // Every sounding note is the open string's note plus the value, and a
    // file of the instrument's sample set.
    void soundsFollowTuningAndSamples()
    {
        for (const ChordBookInstrument* instrument : ChordBookInstrument::all()) {
            const QStringList files = instrument->sampleSet();
            const QSet<QString> set(files.begin(), files.end());
            for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
                const QVector<int> values = instrument->fingering(index);
                const QStringList sounding = instrument->sampleFiles(values);
                QCOMPARE(sounding.size(), values.size());
                for (int position = 0; position < values.size(); ++position) {
                    const QString& file = sounding.at(position);
                    const bool sounds = instrument->isPiano() ? values.at(position) == 0 : values.at(position) >= 0;
                    QCOMPARE(!file.isEmpty(), sounds);
                    if (file.isEmpty())
                        continue;
                    QVERIFY2(set.contains(file), qPrintable(file));
                    const int open = instrument->isPiano() ? 48 : instrument->openNotes.at(position).midi();
                    const int played = instrument->isPiano() ? position : values.at(position);
                    QCOMPARE(Note::fromImageKey(file.section('_', 2).chopped(4)).midi(), open + played);
                }
            }
        }
    }

    // The pitch classes each chord sounds, against the chord it names.
    void chordsSoundTheirNames()
    {
        // Kept as the pages have always shown them, though they hold a note
        // their chord has not (the high bass's B b 7 is its G b 7).
        const QStringList doubtful = {"balalaika 109", "balalaika 27", "balalaika 28", "balalaika 74", "banjo 26",
                                      "banjo 48",      "banjo 70",     "banjo 76",     "banjo 94",     "banjo 96",
                                      "bass 73",       "bass2 39",     "mandolin 73",  "ukulele 87",   "ukulele 98"};
        QStringList outside;
        for (const ChordBookInstrument* instrument : ChordBookInstrument::all()) {
            for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
                const int root = ChordBookIndex::rootPitchClass(index / ChordBookIndex::TypeCount);
                const QSet<int>& tones = ChordTones.at(index % ChordBookIndex::TypeCount);
                for (const QString& key : soundingKeys(*instrument, index)) {
                    const QString cell = instrument->name + ' ' + QString::number(index);
                    if (key != "-" && !tones.contains((Note::fromImageKey(key).pitchClass() - root + 12) % 12)
                        && !outside.contains(cell))
                        outside << cell;
                }
            }
        }
        outside.sort();
        QCOMPARE(outside, doubtful);
        // The high bass's B b 7 and G b 7 are one fingering.
        const ChordBookInstrument& high = ChordBookInstrument::get(ChordBookInstrument::Bass2);
        QCOMPARE(high.fingering(39), high.fingering(127));
    }

    void namedChords_data()
    {
        QTest::addColumn<ChordBookInstrument::Id>("id");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("sounds");
        using I = ChordBookInstrument;
        QTest::newRow("guitar A") << I::Guitar << 0 << "0 0 2 2 2 0"
                                  << "E2 A2 E3 A3 Cd4 E4";
        QTest::newRow("guitar A aug") << I::Guitar << 2 << "-1 0 3 2 2 1"
                                      << "- A2 F3 A3 Cd4 F4";
        QTest::newRow("guitar A b aug") << I::Guitar << 13 << "-1 -1 2 1 1 0"
                                        << "- - E3 Gd3 C4 E4";
        QTest::newRow("guitar C") << I::Guitar << 44 << "3 3 2 0 1 0"
                                  << "G2 C3 E3 G3 C4 E4";
        QTest::newRow("guitar D b sus4") << I::Guitar << 76 << "4 4 6 6 7 4"
                                         << "Gd2 Cd3 Gd3 Cd4 Fd4 Gd4";
        QTest::newRow("ukulele A") << I::Ukulele << 0 << "2 1 0 0"
                                   << "A4 Cd4 E4 A4";
        QTest::newRow("ukulele C") << I::Ukulele << 44 << "0 0 0 3"
                                   << "G4 C4 E4 C5";
        QTest::newRow("ukulele G") << I::Ukulele << 110 << "0 2 3 2"
                                   << "G4 D4 G4 B4";
        QTest::newRow("ukulele B b aug") << I::Ukulele << 35 << "3 2 2 5"
                                         << "Ad4 D4 Fd4 D5";
        QTest::newRow("mandolin A") << I::Mandolin << 0 << "2 2 4 0"
                                    << "A3 E4 Cd5 E5";
        QTest::newRow("mandolin B") << I::Mandolin << 22 << "-1 1 2 2"
                                    << "- Dd4 B4 Fd5";
        QTest::newRow("mandolin E b maj7") << I::Mandolin << 95 << "-1 0 6 3"
                                           << "- D4 Dd5 G5";
        QTest::newRow("bass A") << I::Bass << 0 << "0 4 2 2"
                                << "E1 Cd2 E2 A2";
        QTest::newRow("bass B") << I::Bass << 22 << "2 2 1 -1"
                                << "Fd1 B1 Dd2 -";
        QTest::newRow("bass B b m") << I::Bass << 34 << "-1 4 3 3"
                                    << "- Cd2 F2 Ad2";
        QTest::newRow("bass E b maj7") << I::Bass << 95 << "3 6 0 -1"
                                       << "G1 Dd2 D2 -";
        QTest::newRow("bass2 A") << I::Bass2 << 0 << "9 7 7 6"
                                 << "Cd2 E2 A2 Cd3";
        QTest::newRow("bass2 D 9") << I::Bass2 << 64 << "10 12 10 11"
                                   << "D2 A2 C3 Fd3";
        QTest::newRow("bass2 F m") << I::Bass2 << 100 << "8 8 6 -1"
                                   << "C2 F2 Gd2 -";
        QTest::newRow("bass2 C") << I::Bass2 << 44 << "8 7 10 0"
                                 << "C2 E2 C3 G2";
        QTest::newRow("banjo A") << I::Banjo << 0 << "-1 2 2 2 2"
                                 << "- E3 A3 Cd4 E4";
        QTest::newRow("banjo G") << I::Banjo << 110 << "0 0 0 0 0"
                                 << "G4 D3 G3 B3 D4";
        QTest::newRow("banjo D b maj7") << I::Banjo << 73 << "-1 -1 1 1 3"
                                        << "- - Gd3 C4 F4";
        QTest::newRow("banjo A b maj7") << I::Banjo << 18 << "0 6 5 4 5"
                                        << "G4 Gd3 C4 Dd4 G4";
        QTest::newRow("balalaika A") << I::Balalaika << 0 << "5 0 4"
                                     << "A4 E4 Cd5";
        QTest::newRow("balalaika C") << I::Balalaika << 44 << "3 0 3"
                                     << "G4 E4 C5";
        QTest::newRow("balalaika E") << I::Balalaika << 77 << "4 0 2"
                                     << "Gd4 E4 B4";
        QTest::newRow("balalaika F") << I::Balalaika << 99 << "1 5 3"
                                     << "F4 A4 C5";
        QTest::newRow("balalaika G") << I::Balalaika << 110 << "3 3 5"
                                     << "G4 G4 D5";
        QTest::newRow("balalaika A b maj7") << I::Balalaika << 18 << "3 4 6"
                                            << "G4 Gd4 Dd5";
    }
    void namedChords()
    {
        QFETCH(ChordBookInstrument::Id, id);
        QFETCH(int, index);
        QFETCH(QString, values);
        QFETCH(QString, sounds);
        const ChordBookInstrument& instrument = ChordBookInstrument::get(id);
        QStringList fingering;
        for (int value : instrument.fingering(index))
            fingering << QString::number(value);
        QCOMPARE(fingering.join(' '), values);
        QCOMPARE(soundingKeys(instrument, index).join(' '), sounds);
    }

    void pianoChordZero()
    {
        const ChordBookInstrument& piano = ChordBookInstrument::get(ChordBookInstrument::Piano);
        const QVector<int> flags = piano.fingering(0);
        QVector<int> expected(24, -1);
        expected[9] = expected[13] = expected[16] = 0;
        QCOMPARE(flags, expected);
        const QStringList files = piano.sampleFiles(flags);
        QCOMPARE(files.count(QString()), 21);
        QCOMPARE(files.at(9), QString("piano_440_A3.mp3"));
        QCOMPARE(files.at(13), QString("piano_440_Cd4.mp3"));
        QCOMPARE(files.at(16), QString("piano_440_E4.mp3"));
        // Any flag but 0 is silent.
        QCOMPARE(piano.sampleFiles({1, 0}), QStringList({QString(), "piano_440_Cd3.mp3"}));
    }

    void valuesAtTheEdgeOfTheSamples_data()
    {
        QTest::addColumn<ChordBookInstrument::Id>("id");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("file");
        using I = ChordBookInstrument;
        QTest::newRow("guitar 8") << I::Guitar << 5 << 8 << "guitar_440_C5.mp3";
        QTest::newRow("guitar 9") << I::Guitar << 5 << 9 << "";
        QTest::newRow("guitar -2") << I::Guitar << 0 << -2 << "";
        QTest::newRow("ukulele 8") << I::Ukulele << 3 << 8 << "ukulele_440_F5.mp3";
        QTest::newRow("bass 8") << I::Bass << 3 << 8 << "bass_440_Dd3.mp3";
        QTest::newRow("bass 9") << I::Bass << 3 << 9 << "";
        QTest::newRow("bass2 13") << I::Bass2 << 3 << 13 << "bass_440_Gd3.mp3";
        QTest::newRow("bass2 14") << I::Bass2 << 3 << 14 << "";
        QTest::newRow("banjo 11") << I::Banjo << 0 << 11 << "banjo_440_Fd5.mp3";
        QTest::newRow("banjo 12") << I::Banjo << 0 << 12 << "";
        QTest::newRow("balalaika 9") << I::Balalaika << 2 << 9 << "balalaika_440_Fd5.mp3";
        QTest::newRow("balalaika 10") << I::Balalaika << 2 << 10 << "";
        QTest::newRow("mandolin 8") << I::Mandolin << 3 << 8 << "mandolin_440_C6.mp3";
    }
    void valuesAtTheEdgeOfTheSamples()
    {
        QFETCH(ChordBookInstrument::Id, id);
        QFETCH(int, position);
        QFETCH(int, value);
        QFETCH(QString, file);
        const ChordBookInstrument& instrument = ChordBookInstrument::get(id);
        QVector<int> values(instrument.valueCount(), -1);
        values[position] = value;
        QCOMPARE(instrument.sampleFiles(values).at(position), file);
    }
};

BC_TEST_CORE_MAIN(TestChordBookInstrument)
#include "tst_chordbookinstrument.moc"
