/*
 * Pins down the file names under which chord pictures are stored and found, and how a dragged
 * chord chooses its content and its MIDI program. A name is built from the fingering itself, so
 * equal fingerings of one page share a photo. For the piano, the 24 key flags are first folded
 * into a pattern of 12 keys, from which the photo, diagram and tab names are all made.
 */
#include "QZMusicCore/chordbook/ChordBookIndex.h"
#include "QZMusicCore/chordbook/ChordBookInstrument.h"
#include "QZMusicCore/chordbook/ChordDrag.h"
#include "QZMusicCore/chordbook/ChordPictures.h"

#include "TestEnvironment.h"

#include <QTest>

using QZMusic::ChordBookInstrument;
using QZMusic::ChordDrag;
using QZMusic::ChordPictures;
using QZMusic::InstrumentId;

namespace {

// Returns the 24 flags of the piano page, 0 for a sounding key. The tests below take real table
// entries, so a change in the piano table shows up here as well.
QVector<int> pianoChord(int index)
{
    return ChordBookInstrument::get(InstrumentId::Piano).fingering(index);
}

} // namespace

// The names of the chord pictures, shared by the views and the generator,
// and what a dragged chord carries.
class TestChordPictures : public QObject
{
    Q_OBJECT
private slots:
    void photoNames_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QVector<int>>("values");
        QTest::addColumn<bool>("left");
        QTest::addColumn<QString>("name");
        // The values follow each other without a separator, and a muted string, -1, becomes X.
        QTest::newRow("guitar A") << "guitar" << QVector<int>{0, 0, 2, 2, 2, 0} << false << "guitar_002220.jpg";
        QTest::newRow("muted string") << "guitar" << QVector<int>{-1, 0, 3, 2, 2, 1} << false << "guitar_X03221.jpg";
        QTest::newRow("string photos are mirrored, not renamed")
            << "guitar" << QVector<int>{-1, 0, 3, 2, 2, 1} << true << "guitar_X03221.jpg";
        // Two-digit frets are run together as well: 10 12 10 11 becomes 10121011.
        QTest::newRow("two-digit frets") << "bass2" << QVector<int>{10, 12, 10, 11} << false << "bass2_10121011.jpg";
        // Chord 0 sounds keys 9, 13 and 16. Taken modulo 12 these are 9, 1 and 4, the places of
        // the three zeros in the pattern.
        QTest::newRow("piano") << "piano" << pianoChord(0) << false << "piano_X0XX0XXXX0XX.jpg";
        // Only the piano has a photo of its own for the left hand, marked by "_l".
        QTest::newRow("piano left") << "piano" << pianoChord(0) << true << "piano_X0XX0XXXX0XX_l.jpg";
    }
    void photoNames()
    {
        QFETCH(QString, instrument);
        QFETCH(QVector<int>, values);
        QFETCH(bool, left);
        QFETCH(QString, name);
        QCOMPARE(ChordPictures::photoName(instrument, values, left), name);
    }

    // Chords that share an index may still need different diagrams: "A b" and "G #" are both 11
    // with the same keys, but the flat name adds a "b". That is why the diagram needs the chord
    // name while the tab goes by the keys alone.
    void keyboardPictures_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("chordName");
        QTest::addColumn<QString>("diagram");
        QTest::addColumn<QString>("tab");
        QTest::newRow("A") << 0 << "A"
                           << "a_X0XX0XXXX0XX.png"
                           << "b_X0XX0XXXX0XX.png";
        QTest::newRow("A b") << 11 << "A b"
                             << "a_0XX0XXXX0XXXb.png"
                             << "b_0XX0XXXX0XXX.png";
        QTest::newRow("G #") << 11 << "G #"
                             << "a_0XX0XXXX0XXX.png"
                             << "b_0XX0XXXX0XXX.png";
        QTest::newRow("C b") << 22 << "C b"
                             << "a_XXX0XX0XXXX0b.png"
                             << "b_XXX0XX0XXXX0.png";
        // B # and E # are sharps that fall on white keys and get a "d", whereas a sharp on a black
        // key, as in "G #" or "F #7", adds nothing.
        QTest::newRow("B #") << 44 << "B #"
                             << "a_0XXX0XX0XXXXd.png"
                             << "b_0XXX0XX0XXXX.png";
        QTest::newRow("E #m") << 100 << "E #m"
                              << "a_0XXXX0XX0XXXd.png"
                              << "b_0XXXX0XX0XXX.png";
        QTest::newRow("F #7") << 127 << "F #7"
                              << "a_X0XX0X0XXX0X.png"
                              << "b_X0XX0X0XXX0X.png";
    }
    void keyboardPictures()
    {
        QFETCH(int, index);
        QFETCH(QString, chordName);
        QFETCH(QString, diagram);
        QFETCH(QString, tab);
        QCOMPARE(ChordPictures::diagramPictureName(pianoChord(index), chordName), diagram);
        QCOMPARE(ChordPictures::tabPictureName(pianoChord(index)), tab);
    }

    void keyPatternOfShortLists()
    {
        // Missing flags are silent keys; a flag other than 0 is silent too.
        QCOMPARE(ChordPictures::pianoKeyPattern({}), QString("XXXXXXXXXXXX"));
        QCOMPARE(ChordPictures::pianoKeyPattern({0, 1, -1, 0}), QString("0XX0XXXXXXXX"));
        QVector<int> highOnly(24, -1);
        // Key 23 lies in the upper octave and folds to 23 - 12 = 11, the last place of the
        // pattern.
        highOnly[23] = 0;
        QCOMPARE(ChordPictures::pianoKeyPattern(highOnly), QString("XXXXXXXXXXX0"));
        // The way back from pattern to pitch classes, in rising order: the zeros stand at 1, 4 and
        // 9.
        QCOMPARE(ChordPictures::patternPitchClasses("X0XX0XXXX0XX"), QVector<int>({1, 4, 9}));
    }

    void everyPictureOnce()
    {
        const QStringList names = ChordPictures::allNames();
        // A set drops repeats, so equal sizes mean that no picture is listed twice, even though
        // many chords and spellings lead to the same name.
        QCOMPARE(names.size(), QSet<QString>(names.begin(), names.end()).size());
        // A loose range leaves room for changed fingerings but still catches a page or picture
        // kind that has dropped out or multiplied.
        QVERIFY(names.size() > 1000 && names.size() < 1400);
        QVERIFY(names.contains("guitar_002220.jpg"));
        QVERIFY(names.contains("bass2_9776.jpg"));
        QVERIFY(names.contains("a_0XX0XXXX0XXXb.png"));
        QVERIFY(names.contains("piano_X0XX0XXXX0XX_l.jpg"));
    }

    void dragContentAndPrograms()
    {
        // A setting that was never stored means Image. Both the number 1 and the text "1" mean
        // Midi, as a settings store may hand numbers back as text.
        QCOMPARE(ChordDrag::contentFromSetting(QVariant()), int(ChordDrag::Image));
        QCOMPARE(ChordDrag::contentFromSetting(1), int(ChordDrag::Midi));
        QCOMPARE(ChordDrag::contentFromSetting("1"), int(ChordDrag::Midi));
        for (const QVariant& garbage : {QVariant(2), QVariant(-1), QVariant("MIDI"), QVariant(QStringList{"1", "0"})})
            QCOMPARE(ChordDrag::contentFromSetting(garbage), int(ChordDrag::Image));

        // The last row shows the fallback: a name that matches no page gets program 1, the same as
        // the piano.
        const QList<QPair<QString, int>> programs
            = {{"guitar", 25},  {"bass", 37}, {"bass2", 37},     {"banjo", 106}, {"mandolin", 45},
               {"ukulele", 25}, {"piano", 1}, {"balalaika", 45}, {"", 1}};
        for (const auto& program : programs)
            QCOMPARE(ChordDrag::midiProgram(program.first), program.second);
        // Read by leading letters: no page may be shadowed by an earlier
        // one whose name starts its own.
        for (const ChordBookInstrument* page : ChordBookInstrument::all()) {
            // Programs are counted from 1 to 128, not from 0 as in the MIDI message itself.
            QVERIFY2(page->midiProgram >= 1 && page->midiProgram <= 128, qPrintable(page->name));
            // "bass" also starts "bass2", which does no harm as long as both have 37. Giving the
            // two pages different programs would make the order of the comparisons matter.
            QCOMPARE(ChordDrag::midiProgram(page->name), page->midiProgram);
        }
    }
};

BC_TEST_CORE_MAIN(TestChordPictures)
#include "tst_chordpictures.moc"
