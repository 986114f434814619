#include "QZMusicCore/chordbook/ChordBookInstrument.h"
#include "QZMusicCore/chordfinder/ChordFinderSamples.h"
#include "QZMusicCore/notes/Note.h"

#include "TestEnvironment.h"

#include <QProcess>
#include <QSet>
#include <QTest>

using QZMusic::Note;

// What bc_samplelist tells the sample generator covers the chord pages:
// every note of the chord book's sample sets and every note the chord
// finder can sound, at A4 = 440 Hz.
class TestSampleList : public QObject
{
    Q_OBJECT
private:
    // Prefix -> the notes listed at 440 Hz (lines of one prefix add up).
    QMap<QString, QSet<int>> listed;

    bool covers(const QString& prefix, const Note& lowest, const Note& highest) const
    {
        for (int midi = lowest.midi(); midi <= highest.midi(); ++midi) {
            if (!listed.value(prefix).contains(midi))
                return false;
        }
        return lowest.isValid() && highest.isValid();
    }

private slots:
    void initTestCase()
    {
        QProcess list;
        list.start(BC_SAMPLELIST, QStringList());
        QVERIFY(list.waitForFinished(30000));
        QCOMPARE(list.exitCode(), 0);
        for (const QByteArray& line : list.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            if (fields.size() != 4 || fields.at(1) != "440")
                continue;
            QSet<int>& notes = listed[QString::fromLatin1(fields.at(0))];
            for (int midi = Note::fromImageKey(fields.at(2)).midi(); midi <= Note::fromImageKey(fields.at(3)).midi();
                 ++midi)
                notes.insert(midi);
        }
    }

    void chordBookSetsAreCovered()
    {
        for (const QZMusic::ChordBookInstrument* instrument : QZMusic::ChordBookInstrument::all())
            QVERIFY2(covers(instrument->samplePrefix, instrument->lowestSample, instrument->highestSample),
                     qPrintable(instrument->name));
    }

    void chordFinderReachIsCovered()
    {
        const QVector<QZMusic::ChordFinderSamples::Range> finder = QZMusic::ChordFinderSamples::ranges();
        QCOMPARE(finder.size(), 7);
        for (const QZMusic::ChordFinderSamples::Range& range : finder)
            QVERIFY2(covers(range.prefix, range.lowest, range.highest), qPrintable(range.prefix));
        // The piano's 32 keys from C4; the guitar's highest open string, E4,
        // up to fret 20.
        QCOMPARE(finder.last().prefix, QString("piano"));
        QCOMPARE(finder.last().lowest.midiName(), QString("C4"));
        QCOMPARE(finder.last().highest.midiName(), QString("G6"));
        QVERIFY(listed.value("guitar").contains(Note::fromMidiName("C6").midi()));
    }
};

BC_TEST_CORE_MAIN(TestSampleList)
#include "tst_samplelist.moc"
