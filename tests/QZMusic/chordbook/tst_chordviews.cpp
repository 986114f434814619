/*
 * Checks the chord views by drawing them into images and examining the pixels, by reading back the
 * labels and names they hold, and by preparing drags and looking at what those carry. MIDI drags
 * go through a real file: the view writes Chord.mid into the work directory and mido reads it back
 * as lines of text. Settings choose the hand and the drag content, so a test sets them before the
 * view draws or prepares. A last data-driven test covers the function that appends a missing line
 * to a text file.
 */
#include "QZMusic/chordbook/ChordBaseView.h"
#include "QZMusic/chordbook/ChordDiagramViews.h"
#include "QZMusic/chordbook/ChordView.h"
#include "QZMusic/chordbook/ChordsInstrumentPages.h"
#include "QZMusicCore/chordbook/ChordBookInstrument.h"

#include "AppTestMain.h"
#include "MidoReader.h"
#include "ShowAndWait.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

using namespace QZMusic;
using BcTest::app;

namespace {

QVector<int> chord(InstrumentId id, int index)
{
    return ChordBookInstrument::get(id).fingering(index);
}

template<typename View>
QImage rendered(View& view)
{
    QPixmap picture(view.size());
    view.render(&picture);
    return picture.toImage();
}

// Dark pixels in a band of columns, between two rows.
int darkIn(const QImage& image, int fromX, int toX, int fromY, int toY)
{
    int dark = 0;
    for (int y = fromY; y <= toY; ++y)
        for (int x = fromX; x <= toX; ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++dark;
    return dark;
}

// The middle of the widest run of upright dark lines between two heights
// (mostly dark columns side by side); -1 without one.
int nutColumn(const QImage& image, int fromY, int toY)
{
    int best = -1;
    int widest = 0;
    int run = 0;
    // The extra step past the last column closes a run that touches the right edge. The width test
    // comes first so that darkIn does not read outside the image.
    for (int x = 0; x <= image.width(); ++x) {
        // At least 70% of the rows must be dark, in whole numbers: rows 37 to 172 are 136 rows, so
        // 96 dark pixels pass (960 >= 952) and 95 do not (950).
        const bool line = x < image.width() && darkIn(image, x, x, fromY, toY) * 10 >= (toY - fromY + 1) * 7;
        if (line) {
            ++run;
        } else {
            if (run > widest) {
                widest = run;
                // Here x is the first column after the run: columns 20 to 22 end with x = 23 and
                // give 23 - 2 = 21. An even run, 20 to 23, gives 24 - 2 = 22, just right of its
                // centre.
                best = x - (run + 1) / 2;
            }
            run = 0;
        }
    }
    return best;
}

} // namespace

// The chord's three views: what they keep, how they draw, and what a drag
// of them carries.
class TestChordViews : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so a key such as KeyLeftHand
    // set by one test does not reach the next.
    void init() { app()->settings()->clear(); }

    void noteLabelsComeFromTheSampleNames()
    {
        ChordStandardView view;
        // The label is what follows the last underscore, without the extension, and a d after the
        // letter becomes a sharp: Gd2 gives G#2. The underscores in the first folder must not
        // disturb this. An empty path keeps its place as an empty label, so labels stay in step
        // with the sounds.
        view.setSounds(
            {"/some_folder/with_blanks/bass_440_Gd2.mp3", "", "/r/guitar_440_Ad4.mp3", "/r/piano_440_C3.mp3"});
        QCOMPARE(view.noteLabels(), QStringList({"G#2", "", "A#4", "C3"}));
        QCOMPARE(view.toolTip(), QString("Drag&Drop this picture to any editor"));
    }

    void onlyTheLeftButtonSetsThePressPoint()
    {
        ChordTabView view;
        view.resize(200, 150);
        BcTest::showAndWait(&view);
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(20, 30));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(20, 30));
        QTest::mousePress(&view, Qt::RightButton, {}, QPoint(90, 90));
        QTest::mouseRelease(&view, Qt::RightButton, {}, QPoint(90, 90));
        QCOMPARE(view.pressPoint(), QPoint(20, 30));
    }

    void chordViewHandsOnToItsViews()
    {
        ChordView view;
        QVERIFY(view.instrumentPicture()->objectName().isEmpty());
        QCOMPARE(view.instrumentPicture()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        view.setInstrument("lute");
        QCOMPARE(view.instrumentPicture()->objectName(), QString("InstrumentLabel_lute"));
        QCOMPARE(view.instrumentPicture()->size(), QSize(40, 105));
        view.setChord(7, {1, 2}, "Am");
        view.setSounds({"x_440_A2.mp3", ""});
        for (ChordBaseView* part :
             std::initializer_list<ChordBaseView*>{view.standardView(), view.tabView(), view.photoView()}) {
            QCOMPARE(part->instrument(), QString("lute"));
            QCOMPARE(part->chordIndex(), 7);
            QCOMPARE(part->chordName(), QString("Am"));
            QCOMPARE(part->noteLabels(), QStringList({"A2", ""}));
        }
        QCOMPARE(view.playButton()->objectName(), QString("PlayButton"));
    }

    // The diagram's nut is at the left for the right hand, at the right for
    // the left hand.
    void diagramIsMirroredForTheLeftHand()
    {
        ChordStandardView view;
        view.setInstrument("guitar");
        view.setChord(0, chord(InstrumentId::Guitar, 0), "A");
        view.resize(300, 200);
        const int S = (200 - 10) / 7;
        const QImage right = rendered(view);
        // The same view is drawn again with no other call on it, so the changed setting has to
        // reach the drawing by itself.
        app()->setSettingsValue("KeyLeftHand", true);
        const QImage left = rendered(view);
        // The nut, the widest upright line, stands a little way in, with
        // the open and muted marks beyond it.
        const int rightNut = nutColumn(right, 10 + S, 10 + 6 * S);
        const int leftNut = nutColumn(left, 10 + S, 10 + 6 * S);
        // The picture is 300 wide, so the bounds mirror each other: under 60 on one side, over 240
        // on the other. A result of -1, no line found, fails both checks.
        QVERIFY2(rightNut > 0 && rightNut < 60, qPrintable(QString::number(rightNut)));
        QVERIFY2(leftNut > 240, qPrintable(QString::number(leftNut)));
    }

    void oddChordsDrawWithoutHarm()
    {
        for (const char* instrument : {"guitar", "bass2", "banjo", "piano"}) {
            // Fret lists of length 0, 3 and 5 go to all four instruments alike. The parentheses in
            // the last one matter: they make five zeros, where braces would make the two numbers 5
            // and 0.
            for (const QVector<int>& frets : {QVector<int>(), QVector<int>{7, -1, 0}, QVector<int>(5, 0)}) {
                ChordStandardView standard;
                ChordTabView tab;
                ChordPhotoView photo;
                for (ChordBaseView* view : std::initializer_list<ChordBaseView*>{&standard, &tab, &photo}) {
                    view->setInstrument(instrument);
                    view->setChord(0, frets, QString());
                    view->resize(50, 40);
                    QVERIFY(!rendered(*view).isNull());
                }
            }
        }
    }

    void photosAndKeyboardPicturesShow()
    {
        // No chord is selected here, so the page must have set one up while it was built; the
        // photo name below belongs to that first chord.
        GuitarChordsMainPage guitar;
        ChordPhotoView* photo = guitar.chordView()->photoView();
        photo->resize(240, 200);
        const QImage shown = rendered(*photo);
        // The photo covers the grey background in the middle.
        QVERIFY(shown.pixel(120, 100) != qRgb(71, 71, 71));
        QCOMPARE(photo->photoName(false), QString("guitar_002220.jpg"));

        PianoChordsMainPage piano;
        ChordStandardView* keys = piano.chordView()->standardView();
        keys->resize(300, 180);
        const QImage keyboard = rendered(*keys);
        int coloured = 0;
        for (int x = 0; x < 300; x += 3)
            coloured += qGray(keyboard.pixel(x, 150)) < 250;
        QVERIFY(coloured > 30);
    }

    void imageDragCarriesTheViewAsShown()
    {
        ChordTabView view;
        view.setInstrument("ukulele");
        view.setChord(0, chord(InstrumentId::Ukulele, 0), "A");
        view.resize(220, 160);
        // The settings are empty here, so this is the default content, an image. The tests below
        // store KeyDragAndDropContent = 1 first to get a MIDI file instead.
        const PreparedDrag drag = view.prepareChordDrag();
        QVERIFY(drag.isReady());
        QVERIFY(drag.data->hasImage());
        QCOMPARE(drag.pixmap.size(), QSize(220, 160));
        QCOMPARE(qvariant_cast<QImage>(drag.data->imageData()).size(), QSize(220, 160));
        QVERIFY(drag.data->urls().isEmpty());
    }

    void midiDragWritesTheChord()
    {
        app()->setSettingsValue("KeyDragAndDropContent", 1);
        GuitarChordsMainPage page;
        page.selectChord("A");
        page.selectChord("Aaug"); // -1 0 3 2 2 1: five strings sound
        ChordStandardView* view = page.chordView()->standardView();
        view->resize(200, 120);
        const PreparedDrag drag = view->prepareChordDrag();
        QVERIFY(drag.isReady());
        QVERIFY(!drag.data->hasImage());
        const QString path = app()->workDirectory() + "Chord.mid";
        QCOMPARE(drag.data->urls(), QList<QUrl>({QUrl::fromLocalFile(path)}));
        const QJsonObject file = BcTest::readMidiWithMido(path);
        // Fret -1 mutes the low E string (note 40), so the first note to sound is the open A
        // string, 45.
        QCOMPARE(BcTest::midiTrack(file, 1).mid(0, 3),
                 QStringList({"instrument_name name=Acoustic Guitar (nylon) time=0",
                              "program_change channel=0 program=24 time=0",
                              "note_on channel=0 note=45 time=0 velocity=80"}));
        // Instrument name and program, five note starts, five note ends and the end of the track:
        // 13 lines.
        QCOMPARE(BcTest::midiTrack(file, 1).count(), 2 + 5 + 5 + 1);
        // The picture is marked: a red band along the bottom fifth.
        const QImage marked = drag.pixmap.toImage();
        QCOMPARE(marked.size(), QSize(200, 120));
        // In a picture 120 high the bottom fifth starts at row 96, so row 117 lies in the band and
        // row 50 well above it.
        QCOMPARE(QColor(marked.pixel(3, 117)), QColor(Qt::red));
        QCOMPARE(QColor(marked.pixel(3, 50)), QColor(Qt::white));
    }

    void midiDragOfTheBassAndThePiano()
    {
        app()->setSettingsValue("KeyDragAndDropContent", 1);
        BassChordsMainPage2 bass;
        ChordPhotoView* photo = bass.chordView()->photoView();
        photo->resize(100, 100);
        QVERIFY(photo->prepareChordDrag().isReady());
        // Both drags write the same Chord.mid, so the bass file has to be read before the piano's
        // replaces it.
        const QString path = app()->workDirectory() + "Chord.mid";
        QVERIFY(BcTest::midiTrack(BcTest::readMidiWithMido(path), 1)
                    .contains("program_change channel=0 program=36 time=0"));

        PianoChordsMainPage piano;
        piano.selectChord("B9"); // C#3 B3 D#4 F#4 A4
        piano.chordView()->tabView()->resize(100, 100);
        QVERIFY(piano.chordView()->tabView()->prepareChordDrag().isReady());
        QStringList notes;
        for (const QString& line : BcTest::midiTrack(BcTest::readMidiWithMido(path), 1))
            if (line.startsWith("note_on"))
                notes << line.section(' ', 2, 2);
        QCOMPARE(notes, QStringList({"note=49", "note=59", "note=63", "note=66", "note=69"}));
    }

    // A file that cannot be written is reported, and no stale file is offered.
    void midiDragThatCannotWrite()
    {
        app()->setSettingsValue("KeyDragAndDropContent", 1);
        const QString path = app()->workDirectory(true) + "Chord.mid";
        QFile::remove(path);
        // A directory under the file's name makes opening it for writing fail. A file left by an
        // earlier test has to go first, since mkpath cannot create a directory in its place.
        QVERIFY(QDir().mkpath(path));
        BanjoChordsMainPage page;
        ChordTabView* view = page.chordView()->tabView();
        view->resize(100, 100);
        const PreparedDrag drag = view->prepareChordDrag();
        // Cleared away before the checks, because a failing QVERIFY leaves the function at once
        // and the directory would then block later writes of Chord.mid.
        QDir(path).removeRecursively();
        QVERIFY(!drag.isReady());
        QVERIFY(drag.failure.contains("Chord.mid"));
    }

    // A line followed by a break anywhere (even ending a longer line) is
    // there already; one standing last without a break is appended again.
    void appendLineIfMissing_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("after");
        const QString sharp = QStringLiteral("shown\u266F");
        QTest::newRow("missing file") << false << QByteArray() << "shown" << QByteArray("shown\n");
        QTest::newRow("present") << true << QByteArray("a\nshown\nb\n") << "shown" << QByteArray("a\nshown\nb\n");
        QTest::newRow("ends a longer line") << true << QByteArray("notshown\n") << "shown" << QByteArray("notshown\n");
        // No break is put in front of the added text, so it joins the old last line and gives
        // shownshown.
        QTest::newRow("last without break")
            << true << QByteArray("a\nshown") << "shown" << QByteArray("a\nshownshown\n");
        // The lengths 9 and 15 are needed because a QByteArray built from a plain literal stops at
        // the zero byte. The line right after that byte does not count as present, so its six
        // bytes are added.
        QTest::newRow("after a zero byte")
            << true << QByteArray("a\n\0shown\n", 9) << "shown" << QByteArray("a\n\0shown\nshown\n", 15);
        // Written as it is read, so a line beyond Latin-1 is found again.
        QTest::newRow("beyond Latin-1") << true << QByteArray("a\n") << sharp << QByteArray("a\nshown\xe2\x99\xaf\n");
        QTest::newRow("beyond Latin-1 present")
            << true << QByteArray("shown\xe2\x99\xaf\n") << sharp << QByteArray("shown\xe2\x99\xaf\n");
    }
    void appendLineIfMissing()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, before);
        QFETCH(QString, line);
        QFETCH(QByteArray, after);
        const QString path = app()->supportDirectory(true) + "/lines.txt";
        QFile::remove(path);
        if (exists) {
            // Leaving this block closes the file, so the bytes are written out before the function
            // under test reads them.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        // The qualifier is needed: inside the class the plain name means this slot, which takes no
        // arguments.
        QZMusic::appendLineIfMissing("/lines.txt", line);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), after);
    }
};

BC_APP_TEST_MAIN(TestChordViews)
#include "tst_chordviews.moc"
