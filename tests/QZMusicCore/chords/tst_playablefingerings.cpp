/*
 * Checks how many fingers a fretted shape takes and that the chord search leaves out shapes one
 * hand can't hold. fingersNeeded() feeds written shapes straight to the static counting method.
 * keptAndDropped() builds an adviser by instrument name, applies a named tuning, proves that the
 * shape fits the search by its frets and notes, and then looks for it in the chords() result. In
 * the rows, shapes of up to four fingers are listed and those of five are not.
 */
#include "QZMusicCore/chords/BalalaikaChordsAdviser.h"
#include "QZMusicCore/chords/BanjoChordsAdviser.h"
#include "QZMusicCore/chords/BassChordsAdviser.h"
#include "QZMusicCore/chords/GuitarChordsAdviser.h"
#include "QZMusicCore/chords/MandolinChordsAdviser.h"
#include "QZMusicCore/chords/UkuleleChordsAdviser.h"

#include "FingeringText.h"
#include "TestEnvironment.h"

#include <QLoggingCategory>
#include <QTest>

#include <memory>

using namespace QZMusic;

namespace {

// The caller owns the result. An unknown name gives nullptr, which keptAndDropped() checks before
// it uses the adviser.
BaseChordsAdviser* adviserFor(const QString& instrument)
{
    if (instrument == QLatin1String("guitar"))
        return new GuitarChordsAdviser;
    if (instrument == QLatin1String("bass"))
        return new BassChordsAdviser;
    if (instrument == QLatin1String("ukulele"))
        return new UkuleleChordsAdviser;
    if (instrument == QLatin1String("mandolin"))
        return new MandolinChordsAdviser;
    if (instrument == QLatin1String("banjo"))
        return new BanjoChordsAdviser;
    if (instrument == QLatin1String("balalaika"))
        return new BalalaikaChordsAdviser;
    return nullptr;
}

QMap<QString, QString> tuningsOf(const QString& instrument)
{
    if (instrument == QLatin1String("guitar"))
        return GuitarChordsAdviser::tunings();
    if (instrument == QLatin1String("bass"))
        return BassChordsAdviser::tunings();
    if (instrument == QLatin1String("ukulele"))
        return UkuleleChordsAdviser::tunings();
    if (instrument == QLatin1String("mandolin"))
        return MandolinChordsAdviser::tunings();
    if (instrument == QLatin1String("banjo"))
        return BanjoChordsAdviser::tunings();
    // Any other name ends up here too. keptAndDropped() has already failed on a null adviser by
    // then, so only the balalaika arrives.
    return BalalaikaChordsAdviser::tunings();
}

// Turns "x 3 2 0 1 0" into {-1, 3, 2, 0, 1, 0}. The parts must be separated by exactly one space:
// toInt() gives 0 for an empty part, which would read as an extra open string.
QVector<int> frets(const QString& text)
{
    QVector<int> values;
    for (const QString& fret : text.split(QLatin1Char(' ')))
        values << (fret == QLatin1String("x") ? -1 : fret.toInt());
    return values;
}

} // namespace

class TestPlayableFingerings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fingersNeeded_data();
    void fingersNeeded();
    void keptAndDropped_data();
    void keptAndDropped();
};

void TestPlayableFingerings::initTestCase()
{
    QLoggingCategory::setFilterRules("qzmusic.core.debug=false");
}

// Strings are written from string 1 on, "x" for a muted one.
void TestPlayableFingerings::fingersNeeded_data()
{
    QTest::addColumn<QString>("fingering");
    QTest::addColumn<int>("fingers");

    QTest::newRow("open strings only") << "0 0 0 0" << 0;
    // Open and muted strings take no finger, so just frets 3, 2 and 1 count.
    QTest::newRow("open C") << "x 3 2 0 1 0" << 3;
    QTest::newRow("one bar over all six") << "1 1 1 1 1 1" << 1;
    // Fret 1 is one bar from string 1 to 6, the neighbouring 3s share a second finger and the 2
    // takes the third.
    QTest::newRow("F barre") << "1 3 3 2 1 1" << 3;
    QTest::newRow("Bb barre, A shape") << "x 1 3 3 3 1" << 2;
    QTest::newRow("a bar rides over higher frets") << "3 5 5 4 3 3" << 3;
    // A finger laid across fret 3 would also stop the middle string there and silence its fret 1,
    // so the two 3s need a finger each.
    QTest::newRow("a lower fret between ends the bar") << "3 1 3" << 3;
    // Same as above, but the open string between needs no finger of its own, which leaves 2.
    QTest::newRow("an open string between ends the bar") << "3 0 3" << 2;
    QTest::newRow("a muted string between ends the bar") << "2 x 2 2" << 2;
    QTest::newRow("four frets, four fingers") << "1 2 3 4" << 4;
    // Only the two neighbouring 6s share a finger. The 8s have lower frets between them, so the
    // count is 8, 6, 5, 8, 7.
    QTest::newRow("five frets stopped apart") << "8 6 6 5 8 7" << 5;
    // Between the two 4s lie 3, 1 and 2, all lower, so nothing can be shared.
    QTest::newRow("two bars would cross a lower fret") << "x 4 3 1 2 4" << 5;
    QTest::newRow("the banjo's open short string") << "0 2 0 1 2" << 3;
}

void TestPlayableFingerings::fingersNeeded()
{
    QFETCH(QString, fingering);
    QFETCH(int, fingers);
    QCOMPARE(FrettedChordsAdviser::fingersNeeded(frets(fingering)), fingers);
}

// Shapes that sound the chord inside the position's window: the hand decides
// whether the finder lists them. A row that is dropped would have been
// listed by its notes alone (checked here), so its absence is the hand's.
void TestPlayableFingerings::keptAndDropped_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QString>("tuning");
    QTest::addColumn<QString>("chord");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("fingering");
    QTest::addColumn<bool>("kept");
    // Keeps the order of the values in one place, where it must match the columns above.
    auto row = [](const char* name, const char* instrument, const char* tuning, const char* chord, int position,
                  const char* fingering, bool kept) {
        QTest::newRow(name) << QString(instrument) << QString(tuning) << QString(chord) << position
                            << QString(fingering) << kept;
    };

    // Guitar: the shapes every chord book shows, and two that no hand holds.
    row("guitar open C", "guitar", "Standard", "C-E-G", 1, "x 3 2 0 1 0", true);
    row("guitar F barre", "guitar", "Standard", "F-A-C", 1, "1 3 3 2 1 1", true);
    row("guitar Bb barre, A shape", "guitar", "Standard", "A#-D-F", 1, "x 1 3 3 3 1", true);
    // Uses the whole window of position 4, frets 4 to 7, with one finger on each fret.
    row("guitar four frets, four fingers", "guitar", "Standard", "A-C#-E", 4, "x 4 7 6 5 x", true);
    row("guitar five fingers", "guitar", "All Fourth", "G#-C-D#", 5, "8 6 6 5 8 7", false);
    // The neighbouring 4s at the end share a finger, but the 4 on string 1 is cut off from them by
    // the 3. That makes 4, 3, 6, 5 and 4: five fingers.
    row("guitar a bar at 4 would cross the 3", "guitar", "Standard", "G#-C-D#", 3, "4 3 6 5 4 4", false);
    // Bass: four strings never need five fingers; five and six can.
    row("bass four strings, four frets", "bass", "Standard (4 String)", "F#-D#-A#-C#", 1, "2 4 1 3", true);
    // The two 1s share a finger, which brings five stopped strings down to four fingers. The 3s
    // can't share, as the 1s lie between them.
    row("bass six strings, bar on two", "bass", "Standard (6 String)", "G#-C-D#", 1, "x 4 3 1 1 3", true);
    row("bass five strings, five fingers", "bass", "Standard (5 String)", "F#-D#-A#-C#", 1, "4 2 4 1 3", false);
    row("bass six strings, bars would cross lower frets", "bass", "Alternative (6 String)", "G#-C-D#", 1, "x 4 3 1 2 4",
        false);
    // At most four strings to stop: every shape the notes allow is kept.
    row("ukulele open C", "ukulele", "Soprano Standard", "C-E-G", 3, "0 0 0 3", true);
    row("ukulele D barre", "ukulele", "Soprano Standard", "D-F#-A", 2, "2 2 2 5", true);
    row("ukulele four frets, four fingers", "ukulele", "Soprano Standard", "F#-A#-C#", 1, "3 1 2 4", true);
    row("mandolin open G", "mandolin", "Mandolin Standard", "G-B-D", 2, "0 0 2 3", true);
    row("mandolin four frets, four fingers", "mandolin", "Mandolin Standard", "F#-D#-A#-C#", 1, "3 1 4 2", true);
    row("banjo open C, short string open", "banjo", "Open G (5 String)", "C-E-G", 1, "0 2 0 1 2", true);
    // The muted string lies outside the bar and doesn't interrupt it.
    row("banjo C barre", "banjo", "Open G (5 String)", "C-E-G", 5, "x 5 5 5 5", true);
    row("banjo four frets, four fingers", "banjo", "Open G (5 String)", "G#-F-C-D#", 3, "x 3 5 4 6", true);
    row("balalaika C", "balalaika", "Academic", "C-E-G", 3, "0 3 3", true);
    row("balalaika C5 barre", "balalaika", "Academic", "C-G", 3, "3 3 3", true);
}

void TestPlayableFingerings::keptAndDropped()
{
    QFETCH(QString, instrument);
    QFETCH(QString, tuning);
    QFETCH(QString, chord);
    QFETCH(int, position);
    QFETCH(QString, fingering);
    QFETCH(bool, kept);

    std::unique_ptr<BaseChordsAdviser> adviser(adviserFor(instrument));
    QVERIFY(adviser);
    const QMap<QString, QString> tunings = tuningsOf(instrument);
    // Without this check a misspelt tuning name would reach applyTuning() as an empty string, and
    // the failure would not show the name.
    QVERIFY2(tunings.contains(tuning), qPrintable(tuning));
    QVERIFY(adviser->applyTuning(tunings.value(tuning)));

    const QVector<int> shape = frets(fingering);
    QCOMPARE(shape.size(), adviser->stringsCount());
    // The shape itself fits the search: a string on the position, the
    // others open, muted or in the window, sounding the chord's names.
    QVERIFY(shape.contains(position));
    // Values up to 0 are open or muted strings. Stopped ones must lie in a window of four frets,
    // for example 4 to 7 for position 4.
    for (int fret : shape)
        QVERIFY(fret <= 0 || (fret >= position && fret <= position + 3));
    QStringList sounding;
    // noteList() skips muted strings and ends each name with one octave digit, so cutting the last
    // character turns "A#2" into "A#".
    for (const QString& note : adviser->noteList(shape))
        sounding << note.left(note.size() - 1);
    const QStringList names = chord.split(QLatin1Char('-'));
    // Sets let a shape double a note, but it must sound all names of the chord and no others.
    QCOMPARE(QSet<QString>(sounding.begin(), sounding.end()), QSet<QString>(names.begin(), names.end()));

    const QList<QVector<int>> listed = adviser->chords(position, chord);
    // One comparison covers both kinds of row: a kept shape must be in the list and a dropped one
    // must be missing. On failure the whole list is printed.
    QVERIFY2(listed.contains(shape) == kept, qPrintable(fingeringsText(listed)));
}

BC_TEST_CORE_MAIN(TestPlayableFingerings)
#include "tst_playablefingerings.moc"
