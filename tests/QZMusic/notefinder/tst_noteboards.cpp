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
#include "ChildProcess.h"
#include "SoundRecorder.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace QZMusic;

namespace {

// Every fretboard of the note finders, by its instrument.
std::unique_ptr<BoardBase> makeBoard(InstrumentId id)
{
    switch (id) {
    case InstrumentId::BassGuitar: return std::make_unique<BassBoard>();
    case InstrumentId::Guitar: return std::make_unique<GuitarBoard>();
    case InstrumentId::Ukulele: return std::make_unique<UkuleleBoard>();
    case InstrumentId::Violin: return std::make_unique<ViolinBoard>();
    case InstrumentId::Viola: return std::make_unique<ViolaBoard>();
    case InstrumentId::Mandolin: return std::make_unique<MandolinBoard>();
    case InstrumentId::Banjo: return std::make_unique<BanjoBoard>();
    case InstrumentId::Balalaika: return std::make_unique<BalalaikaBoard>();
    case InstrumentId::Piano: // a keyboard
    case InstrumentId::Cello:
    case InstrumentId::DoubleBass:
    case InstrumentId::Dombra: break;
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

// A fretboard whose note overlays can be mapped to other pictures.
class MappedBoard : public BoardBase
{
public:
    explicit MappedBoard(const Instrument& instrument)
        : BoardBase(instrument)
    {
    }
    using PictureBoard::addNoteImage;
};

// How far two grabs of a board differ within a rectangle, pixel by pixel:
// the sum of the largest channel difference, and where that difference
// lies on average.
struct Difference
{
    double sum = 0;
    QPointF centre;
};

Difference differenceOf(const QImage& a, const QImage& b, const QRect& within)
{
    Difference d;
    const QRect area = within.intersected(a.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int most = qMax(qMax(qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q))),
                                  qMax(qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))));
            d.sum += most;
            d.centre += QPointF(x, y) * most;
        }
    }
    if (d.sum > 0)
        d.centre /= d.sum;
    return d;
}

// The size of the picture in a file that decodes whole, as QImage(path)
// gives it; an empty size otherwise. Decoded into a small picture: every
// row of the file is still read and checked, but no full-size copy of a
// 2,048-pixel overlay is made for a look at its size.
QSize decodedSize(const QString& path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid())
        return QSize();
    reader.setScaledSize(QSize(qMin(size.width(), 64), qMin(size.height(), 16)));
    return reader.read().isNull() ? QSize() : size;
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
        const Instrument& instrument = Instrument::get(InstrumentId(id));
        auto board = makeBoard(instrument.id);
        QCOMPARE(QString(board->metaObject()->className()), "QZMusic::" + instrument.name + "Board");
        QCOMPARE(board->instrumentName(), instrument.name);
        QCOMPARE(QImage(":/" + instrument.name + "_0@2x.jpg").size(), QSize(2048, 497));
        QCOMPARE(board->aspectRatio(), 2048.0f / 497.0f);
        QCOMPARE(board->noteKeys(), instrument.fretboard->noteKeys);
        for (const QString& key : board->noteKeys()) {
            const QString overlay = ":/" + instrument.name + "_" + key + "@2x.png";
            QCOMPARE(board->noteImages().value(":/" + instrument.name + "_" + key + ".png"), overlay);
            QVERIFY2(decodedSize(overlay) == QSize(2048, 497), qPrintable(overlay));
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
        const Instrument& instrument = Instrument::get(InstrumentId(id));
        const FretboardTable& table = *instrument.fretboard;
        auto board = makeBoard(instrument.id);
        QHash<QString, QImage> overlays;
        const QVector<int> widths{300, 333, 480, 640, 800, 1024, 1366, 1920, 2048};
        // Under the sanitizers every third width, small to large.
        for (int w = 0; w < widths.size(); w += BcTest::sanitizerSampleStep(3)) {
            const int width = widths[w];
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
        const FretboardTable& table = *Instrument::get(InstrumentId(id)).fretboard;
        auto board = makeBoard(InstrumentId(id));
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
        const FretboardTable& table = *Instrument::get(InstrumentId(id)).fretboard;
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
            auto board = makeBoard(InstrumentId(id));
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

    // The marks a board shows are its note's overlay as that picture has
    // them, in the Find Note mode and cut to the drawn position's band in
    // training, at any width and pixel ratio: a board showing the overlay
    // itself (a copy of it outside the resources, which is drawn whole) and
    // one showing its own overlay paint the same marks in the same places.
    void marksAreTheOverlays_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("training");
        for (const Instrument* instrument : Instrument::all()) {
            if (!instrument->fretboard)
                continue;
            QTest::addRow("%s find note", qPrintable(instrument->key)) << int(instrument->id) << false;
            QTest::addRow("%s training", qPrintable(instrument->key)) << int(instrument->id) << true;
        }
    }

    void marksAreTheOverlays()
    {
        QFETCH(int, id);
        QFETCH(bool, training);
        if (ChildProcess::isChild())
            ChildProcess::report("ratio", QZWidgets::App::instance()->devicePixelRatio());
        const Instrument& instrument = Instrument::get(InstrumentId(id));
        const FretboardTable& table = *instrument.fretboard;
        // A position past the nut whose note has other positions to hide.
        QPoint drawn(-1, -1);
        for (int s = 0; s < table.stringCount() && drawn.x() < 0; ++s) {
            for (int p = 3; p < table.positionCount(s) && drawn.x() < 0; ++p) {
                if (table.positionsOfKey(table.imageKeyAt(s, p)).size() > 1)
                    drawn = QPoint(s, p);
            }
        }
        QVERIFY(drawn.x() >= 0);
        const QString key = table.imageKeyAt(drawn.x(), drawn.y());
        QTemporaryDir folder;
        const QString copy = folder.filePath("overlay.png");
        QVERIFY(QFile::copy(":/" + instrument.name + "_" + key + "@2x.png", copy));

        MappedBoard own(instrument), whole(instrument);
        whole.addNoteImage(key, copy);
        for (int width : {333, 1920}) {
            QImage neck;
            QImage shown[2];
            MappedBoard* boards[2] = {&own, &whole};
            for (int i = 0; i < 2; ++i) {
                QVERIFY(showAt(*boards[i], width));
                boards[i]->slotSetNote(QString(), 0);
                if (i == 0)
                    neck = boards[i]->grab().toImage();
                boards[i]->slotSetInTraining(training);
                boards[i]->showTrainingPosition(drawn.x(), drawn.y());
                shown[i] = boards[i]->grab().toImage();
            }
            // Each mark, in a box of 24 x 24 units around its position.
            const qreal unit = qreal(neck.width()) / FretboardTable::referenceSize().width();
            for (const QPoint& place : table.positionsOfKey(key)) {
                const QPointF centre = QPointF(table.markerPoint(place.x(), place.y())) * unit;
                const QRect box = QRectF(centre - QPointF(12, 12) * unit, QSizeF(24, 24) * unit).toAlignedRect();
                const Difference marks = differenceOf(shown[1], neck, box);
                const Difference stamped = differenceOf(shown[0], neck, box);
                const Difference apart = differenceOf(shown[0], shown[1], box);
                const QString where
                    = QString("width %1, string %2 position %3: ").arg(width).arg(place.x()).arg(place.y());
                // In training the band hides the positions away from the drawn one.
                if (marks.sum == 0) {
                    QVERIFY2(training && place != drawn, qPrintable(where + "not shown"));
                    QVERIFY2(stamped.sum == 0, qPrintable(where + "shown"));
                    continue;
                }
                // The same marks, resampled alike, at most a pixel apart.
                QVERIFY2(apart.sum < 0.5 * marks.sum,
                         qPrintable(where + QString("%1 of %2 apart").arg(apart.sum).arg(marks.sum)));
                const QPointF off = stamped.centre - marks.centre;
                QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
                         qPrintable(where + QString("off by %1, %2").arg(off.x()).arg(off.y())));
            }
        }
    }

    // A few rows of the test above in a fresh program whose screen has
    // another pixel ratio.
    void marksAreTheOverlaysAtOtherPixelRatios_data()
    {
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QString>("row");
        QTest::newRow("1.5, bass training") << "1.5"
                                            << "bass training";
        QTest::newRow("2, bass find note") << "2"
                                           << "bass find note";
        QTest::newRow("2, banjo training") << "2"
                                           << "banjo training";
    }

    void marksAreTheOverlaysAtOtherPixelRatios()
    {
        QFETCH(QString, ratio);
        QFETCH(QString, row);
        const auto child = ChildProcess::run("marksAreTheOverlays:" + row, {{"QT_SCALE_FACTOR", ratio}});
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["ratio"], ratio);
    }

    // An overlay that is missing or no picture, or a board whose pictures
    // are all missing, shows the neck alone in both modes.
    void missingOrBrokenOverlayShowsNothing_data()
    {
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("training");
        for (bool training : {false, true}) {
            const char* mode = training ? "training" : "find note";
            QTest::addRow("missing, %s", mode) << "missing.png" << QByteArray() << training;
            QTest::addRow("not a picture, %s", mode) << "broken.png" << QByteArray("not a picture") << training;
            QTest::addRow("cut short, %s", mode)
                << "short.png" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << training;
            QTest::addRow("no pictures at all, %s", mode) << QString() << QByteArray() << training;
        }
    }

    void missingOrBrokenOverlayShowsNothing()
    {
        QFETCH(QString, overlay);
        QFETCH(QByteArray, content);
        QFETCH(bool, training);
        // Without a name of its own the board finds none of its pictures.
        Instrument nameless = Instrument::get(InstrumentId::BassGuitar);
        nameless.name = "Nameless";
        QTemporaryDir folder;
        MappedBoard board(overlay.isEmpty() ? nameless : Instrument::get(InstrumentId::BassGuitar));
        // A1: the E string at fret 5 and the open A string.
        if (!overlay.isEmpty()) {
            const QString path = folder.filePath(overlay);
            if (!content.isEmpty()) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(content);
            }
            board.addNoteImage("A1", path);
        }
        QVERIFY(showAt(board, 640));
        const QImage neck = board.grab().toImage();
        board.slotSetInTraining(training);
        board.showTrainingPosition(0, 5);
        QCOMPARE(board.currentNoteKey(), QString("A1"));
        QCOMPARE(board.grab().toImage(), neck);
        board.resize(900, 100);
        QTRY_COMPARE(board.width(), 900);
        const QImage wider = board.grab().toImage();
        board.slotSetNote(QString(), 0);
        QCOMPARE(board.grab().toImage(), wider);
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
        QTest::newRow("ukulele default") << int(InstrumentId::Ukulele) << none << none << 0 << 12
                                         << QList<int>{0, 1, 2, 3};
        QTest::newRow("violin default") << int(InstrumentId::Violin) << none << none << 0 << 6
                                        << QList<int>{0, 1, 2, 3};
        QTest::newRow("viola default") << int(InstrumentId::Viola) << none << none << 0 << 7 << QList<int>{0, 1, 2, 3};
        QTest::newRow("balalaika default")
            << int(InstrumentId::Balalaika) << none << none << 0 << 11 << QList<int>{0, 1, 2};
        QTest::newRow("banjo default") << int(InstrumentId::Banjo) << none << none << 0 << 12 << QList<int>{1, 2, 3, 4};
        QTest::newRow("mandolin default")
            << int(InstrumentId::Mandolin) << none << none << 0 << 12 << QList<int>{0, 1, 2, 3};
        QTest::newRow("guitar default") << int(InstrumentId::Guitar) << none << none << 0 << 12
                                        << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("guitar to fret 22")
            << int(InstrumentId::Guitar) << QVariant(0) << QVariant(21) << 0 << 22 << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("mandolin last picker fret")
            << int(InstrumentId::Mandolin) << QVariant(3) << QVariant(16) << 4 << 17 << QList<int>{0, 1, 2, 3};
        QTest::newRow("violin past its strings")
            << int(InstrumentId::Violin) << QVariant(2) << QVariant(30) << 3 << 7 << QList<int>{0, 1, 2, 3};
        QTest::newRow("banjo maximum below minimum")
            << int(InstrumentId::Banjo) << QVariant(6) << QVariant(2) << 7 << 7 << QList<int>{1, 2, 3, 4};
        QTest::newRow("balalaika negative minimum")
            << int(InstrumentId::Balalaika) << QVariant(-4) << QVariant(2) << 0 << 2 << QList<int>{0, 1, 2};
    }

    void drawCoversTheRangeAndItsStrings()
    {
        QFETCH(int, id);
        QFETCH(QVariant, min);
        QFETCH(QVariant, max);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QList<int>, strings);
        const Instrument& instrument = Instrument::get(InstrumentId(id));
        if (min.isValid())
            NoteFinderSettings::setRange(instrument.name, min.toInt(), max.toInt());
        // Another instrument's range does not count (the viola keeps its own).
        NoteFinderSettings::setRange(instrument.id == InstrumentId::Violin ? "Viola" : "Violin", 1, 1);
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
        QTest::newRow("guitar A2#") << int(InstrumentId::Guitar) << QPoint(140, 121) << "A2" << 1
                                    << "guitar_440_Ad2.mp3";
        QTest::newRow("guitar open E") << int(InstrumentId::Guitar) << QPoint(104, 132) << "E2" << 0
                                       << "guitar_440_E2.mp3";
        QTest::newRow("ukulele open C") << int(InstrumentId::Ukulele) << QPoint(92, 119) << "C4" << 0
                                        << "ukulele_440_C4.mp3";
        QTest::newRow("viola A3#") << int(InstrumentId::Viola) << QPoint(364, 101) << "A3" << 1 << "viola_440_Ad3.mp3";
        QTest::newRow("violin B5") << int(InstrumentId::Violin) << QPoint(580, 45) << "B5" << 0 << "violin_440_B5.mp3";
        QTest::newRow("balalaika body") << int(InstrumentId::Balalaika) << QPoint(786, 63) << "A4" << 0
                                        << "balalaika_440_A4.mp3";
        QTest::newRow("banjo fifth string")
            << int(InstrumentId::Banjo) << QPoint(646, 113) << "G4" << 0 << "banjo_440_G4.mp3";
        QTest::newRow("mandolin G6#") << int(InstrumentId::Mandolin) << QPoint(690, 63) << "G6" << 1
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
        auto board = makeBoard(InstrumentId(id));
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
