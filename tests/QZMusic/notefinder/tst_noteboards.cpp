#include "QZMusic/notefinder/BalalaikaClefora.h"
#include "QZMusic/notefinder/BanjoClefora.h"
#include "QZMusic/notefinder/BassBoard.h"
#include "QZMusic/notefinder/GuitarClefora.h"
#include "QZMusic/notefinder/MandolinClefora.h"
#include "QZMusic/notefinder/UkuleleClefora.h"
#include "QZMusic/notefinder/ViolaClefora.h"
#include "QZMusic/notefinder/ViolinClefora.h"
#include "QZMusicCore/notefinder/NoteFinderSettings.h"
#include "QZMusicCore/notes/Note.h"

#include "AppTestMain.h"
#include "SoundRecorder.h"

#include <QHash>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace QZMusic;

namespace {

// Every fretboard of the note finders, by its instrument.
std::unique_ptr<BoardBase> makeBoard(Instrument::Id id)
{
    switch (id) {
    case Instrument::Bass: return std::make_unique<BassBoard>();
    case Instrument::Guitar: return std::make_unique<GuitarBoard>();
    case Instrument::Ukulele: return std::make_unique<UkuleleBoard>();
    case Instrument::Violin: return std::make_unique<ViolinBoard>();
    case Instrument::Viola: return std::make_unique<ViolaBoard>();
    case Instrument::Mandolin: return std::make_unique<MandolinBoard>();
    case Instrument::Banjo: return std::make_unique<BanjoBoard>();
    case Instrument::Balalaika: return std::make_unique<BalalaikaBoard>();
    case Instrument::Piano: break;
    }
    return nullptr;
}

void addBoardRows()
{
    QTest::addColumn<int>("id");
    for (const Instrument* instrument : Instrument::all()) {
        if (instrument->fretboard)
            QTest::newRow(qPrintable(instrument->key)) << int(instrument->id);
    }
}

bool showAt(BoardBase& board, int width)
{
    board.show();
    board.resize(width, 100);
    return QTest::qWaitForWindowExposed(&board) && board.width() == width;
}

} // namespace

// Every fretboard: its class, its pictures, the notes its marks answer at
// every width, its training draw and its clicks.
class TestNoteBoards : public QObject
{
    Q_OBJECT
private slots:
    void init() { QZWidgets::App::instance()->settings()->clear(); }

    void boardOfItsInstrument_data() { addBoardRows(); }
    void boardOfItsInstrument()
    {
        QFETCH(int, id);
        const Instrument& instrument = Instrument::get(Instrument::Id(id));
        auto board = makeBoard(instrument.id);
        QCOMPARE(QString(board->metaObject()->className()), "QZMusic::" + instrument.name + "Board");
        QCOMPARE(board->instrumentName(), instrument.name);
        QCOMPARE(QImage(":/" + instrument.name + "_0@2x.jpg").size(), QSize(2048, 497));
        QCOMPARE(board->aspectRatio(), 2048.0f / 497.0f);
        QCOMPARE(board->noteKeys(), instrument.fretboard->noteKeys);
        for (const QString& key : board->noteKeys()) {
            const QString overlay = ":/" + instrument.name + "_" + key + "@2x.png";
            QCOMPARE(board->noteImages().value(":/" + instrument.name + "_" + key + ".png"), overlay);
            QVERIFY2(QImage(overlay).size() == QSize(2048, 497), qPrintable(overlay));
        }
        QCOMPARE(board->findNoteButton()->text(), QString("Find Note"));
        QCOMPARE(board->trainingButton()->text(), QString("Training"));
        QCOMPARE(board->stringPoints().size(), instrument.fretboard->stringCount());
    }

    // At every width from 300 to 2048 pixels each mark, converted to widget
    // pixels as the training draw does it, answers its own note, and that
    // note's overlay has its mark right there.
    void everyMarkAnswersAndIsMarked_data() { addBoardRows(); }
    void everyMarkAnswersAndIsMarked()
    {
        QFETCH(int, id);
        const Instrument& instrument = Instrument::get(Instrument::Id(id));
        const FretboardTable& table = *instrument.fretboard;
        auto board = makeBoard(instrument.id);
        QHash<QString, QImage> overlays;
        for (int width : {300, 333, 480, 640, 800, 1024, 1366, 1920, 2048}) {
            QVERIFY(showAt(*board, width));
            QCOMPARE(board->height(), int(width / board->aspectRatio()));
            for (int s = 0; s < table.stringCount(); ++s) {
                for (int p = 0; p < table.positionCount(s); ++p) {
                    const QString note = table.hitNameAt(s, p);
                    const QPoint pixel = board->toWidget(table.markerPoint(s, p));
                    const QString where = QString("width %1 string %2 position %3").arg(width).arg(s).arg(p);
                    QVERIFY2(board->noteAt(pixel.x(), pixel.y()) == note,
                             qPrintable(where + ": " + board->noteAt(pixel.x(), pixel.y())));

                    const QString key = Note::fromHitName(note).imageKey();
                    if (!overlays.contains(key))
                        overlays.insert(key, QImage(":/" + instrument.name + "_" + key + "@2x.png"));
                    const QImage& overlay = overlays[key];
                    const QPoint inOverlay(int(pixel.x() * double(overlay.width()) / width),
                                           int(pixel.y() * double(overlay.height()) / board->height()));
                    QVERIFY2(qAlpha(overlay.pixel(inOverlay)) > 200, qPrintable(where));
                }
            }
        }
    }

    // The note a training draw announces is its position's own, even where
    // the converted marker would fall into a neighbour's box.
    void drawnNoteComesFromTheTable_data() { addBoardRows(); }
    void drawnNoteComesFromTheTable()
    {
        QFETCH(int, id);
        const FretboardTable& table = *Instrument::get(Instrument::Id(id)).fretboard;
        auto board = makeBoard(Instrument::Id(id));
        QVERIFY(showAt(*board, 300));
        QSignalSpy notes(board.get(), &BoardBase::noteChanged);
        for (int s = 0; s < table.stringCount(); ++s) {
            for (int p = 0; p < table.positionCount(s); ++p) {
                board->showTrainingPosition(s, p);
                const Note expected = Note::fromHitName(table.hitNameAt(s, p));
                QCOMPARE(notes.last().at(0).toString(), expected.name());
                QCOMPARE(notes.last().at(1).toInt(), expected.accidental());
                QCOMPARE(board->marker(), table.markerPoint(s, p));
            }
        }
    }

    // In training the note's overlay is cut to the band around the drawn
    // marker, however large the board is shown: the drawn position is marked,
    // another position of the same note far from it is not.
    void trainingShowsOnlyTheDrawnPosition_data() { addBoardRows(); }
    void trainingShowsOnlyTheDrawnPosition()
    {
        QFETCH(int, id);
        const FretboardTable& table = *Instrument::get(Instrument::Id(id)).fretboard;
        // The first note with two marked positions at least 60 units apart.
        QPoint drawn(-1, -1), other(-1, -1);
        for (int s = 0; s < table.stringCount() && drawn.x() < 0; ++s) {
            for (int p = 0; p < table.positionCount(s) && drawn.x() < 0; ++p) {
                for (int t = 0; t < table.stringCount() && drawn.x() < 0; ++t) {
                    for (int q = 0; q < table.positionCount(t); ++q) {
                        if (table.hitNameAt(t, q) == table.hitNameAt(s, p)
                            && qAbs(table.markerPoint(t, q).x() - table.markerPoint(s, p).x()) >= 60) {
                            drawn = QPoint(s, p);
                            other = QPoint(t, q);
                            break;
                        }
                    }
                }
            }
        }
        QVERIFY(drawn.x() >= 0);

        for (int width : {400, 1600}) {
            auto board = makeBoard(Instrument::Id(id));
            QVERIFY(showAt(*board, width));
            const QImage plain = board->grab().toImage();
            board->slotSetInTraining(true);
            board->showTrainingPosition(drawn.x(), drawn.y());
            const QImage trained = board->grab().toImage();
            const QPoint marked = board->toWidget(table.markerPoint(drawn.x(), drawn.y()));
            const QPoint hidden = board->toWidget(table.markerPoint(other.x(), other.y()));
            const QString where = QString("width %1").arg(width);
            QVERIFY2(trained.pixel(marked) != plain.pixel(marked), qPrintable(where));
            QVERIFY2(trained.pixel(hidden) == plain.pixel(hidden), qPrintable(where));
        }
    }

    // The stored range, as the picker shows it (one past the maximum where
    // the draw reaches it), on every string the board asks: all of them but
    // the banjo's short fifth string.
    void drawCoversTheRangeAndItsStrings_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariant>("min");
        QTest::addColumn<QVariant>("max");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QList<int>>("strings");
        const QVariant none;
        QTest::newRow("ukulele default") << int(Instrument::Ukulele) << none << none << 0 << 12
                                         << QList<int>{0, 1, 2, 3};
        QTest::newRow("violin default") << int(Instrument::Violin) << none << none << 0 << 6 << QList<int>{0, 1, 2, 3};
        QTest::newRow("viola default") << int(Instrument::Viola) << none << none << 0 << 7 << QList<int>{0, 1, 2, 3};
        QTest::newRow("balalaika default")
            << int(Instrument::Balalaika) << none << none << 0 << 11 << QList<int>{0, 1, 2};
        QTest::newRow("banjo default") << int(Instrument::Banjo) << none << none << 0 << 12 << QList<int>{1, 2, 3, 4};
        QTest::newRow("mandolin default")
            << int(Instrument::Mandolin) << none << none << 0 << 12 << QList<int>{0, 1, 2, 3};
        QTest::newRow("guitar default") << int(Instrument::Guitar) << none << none << 0 << 12
                                        << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("guitar to fret 22")
            << int(Instrument::Guitar) << QVariant(0) << QVariant(21) << 0 << 22 << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("mandolin last picker fret")
            << int(Instrument::Mandolin) << QVariant(3) << QVariant(16) << 3 << 17 << QList<int>{0, 1, 2, 3};
        QTest::newRow("violin past its strings")
            << int(Instrument::Violin) << QVariant(2) << QVariant(30) << 2 << 7 << QList<int>{0, 1, 2, 3};
        QTest::newRow("banjo maximum below minimum")
            << int(Instrument::Banjo) << QVariant(6) << QVariant(2) << 6 << 6 << QList<int>{1, 2, 3, 4};
        QTest::newRow("balalaika negative minimum")
            << int(Instrument::Balalaika) << QVariant(-4) << QVariant(2) << 0 << 2 << QList<int>{0, 1, 2};
    }

    void drawCoversTheRangeAndItsStrings()
    {
        QFETCH(int, id);
        QFETCH(QVariant, min);
        QFETCH(QVariant, max);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QList<int>, strings);
        const Instrument& instrument = Instrument::get(Instrument::Id(id));
        if (min.isValid())
            NoteFinderSettings::setRange(instrument.name, min.toInt(), max.toInt());
        // Another instrument's range does not count (the viola keeps its own).
        NoteFinderSettings::setRange(instrument.id == Instrument::Violin ? "Viola" : "Violin", 1, 1);
        auto board = makeBoard(instrument.id);
        QSet<int> drawnStrings, drawnPositions;
        for (quint32 a = 0; a < 60; ++a) {
            for (quint32 b = 0; b < 60; ++b) {
                const QPoint p = board->trainingPosition(a, b);
                drawnStrings.insert(p.x());
                drawnPositions.insert(p.y());
            }
        }
        QCOMPARE(drawnStrings, QSet<int>(strings.begin(), strings.end()));
        QSet<int> expected;
        for (int p = low; p <= high; ++p)
            expected.insert(p);
        QCOMPARE(drawnPositions, expected);
    }

    void clickShowsAndPlays_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QPoint>("reference");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("accidental");
        QTest::addColumn<QString>("sample");
        QTest::newRow("guitar A2#") << int(Instrument::Guitar) << QPoint(140, 121) << "A2" << 1 << "guitar_440_Ad2.mp3";
        QTest::newRow("guitar open E") << int(Instrument::Guitar) << QPoint(104, 132) << "E2" << 0
                                       << "guitar_440_E2.mp3";
        QTest::newRow("ukulele open C") << int(Instrument::Ukulele) << QPoint(92, 119) << "C4" << 0
                                        << "ukulele_440_C4.mp3";
        QTest::newRow("viola A3#") << int(Instrument::Viola) << QPoint(364, 101) << "A3" << 1 << "viola_440_Ad3.mp3";
        QTest::newRow("violin B5") << int(Instrument::Violin) << QPoint(580, 45) << "B5" << 0 << "violin_440_B5.mp3";
        QTest::newRow("balalaika body") << int(Instrument::Balalaika) << QPoint(786, 63) << "A4" << 0
                                        << "balalaika_440_A4.mp3";
        QTest::newRow("banjo fifth string")
            << int(Instrument::Banjo) << QPoint(646, 113) << "G4" << 0 << "banjo_440_G4.mp3";
        QTest::newRow("mandolin G6#") << int(Instrument::Mandolin) << QPoint(690, 63) << "G6" << 1
                                      << "mandolin_440_Gd6.mp3";
    }

    void clickShowsAndPlays()
    {
        QFETCH(int, id);
        QFETCH(QPoint, reference);
        QFETCH(QString, note);
        QFETCH(int, accidental);
        QFETCH(QString, sample);
        NoteFinderSettings::setVolume(61);
        BcTest::SoundRecorder recorder;
        auto board = makeBoard(Instrument::Id(id));
        // At 800 pixels the board is the reference board.
        QVERIFY(showAt(*board, 800));
        QCOMPARE(board->height(), 194);
        QSignalSpy notes(board.get(), &BoardBase::noteChanged);
        QSignalSpy files(board.get(), &BoardBase::noteFileChanged);
        QTest::mouseClick(board.get(), Qt::LeftButton, {}, reference);
        const QString path = QZWidgets::App::instance()->resourcesDirectory() + sample;
        QCOMPARE(notes.count(), 1);
        QCOMPARE(notes.at(0).at(0).toString(), note);
        QCOMPARE(notes.at(0).at(1).toInt(), accidental);
        QCOMPARE(files.count(), 1);
        QCOMPARE(files.at(0).at(0).toString(), path);
        QCOMPARE(recorder.sounds(), (QVector<BcTest::RecordedSound>{{path, 61}}));
        QCOMPARE(board->currentNoteKey(), sample.section('_', 2).chopped(4));
        recorder.finishAll();
    }
};

BC_APP_TEST_MAIN(TestNoteBoards)
#include "tst_noteboards.moc"
