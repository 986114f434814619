/*
 * Checks a panel that holds a staff and a trainer, shows one of them at a time and paints a paper
 * picture behind them. Calls go to the panel and results are read from its two child widgets; user
 * input goes the other way, from a click on the staff or the trainer to a signal of the panel.
 * init() empties the application's settings before each test so that nothing stored by an earlier
 * one counts. Tests of geometry and clicks show the panel and wait until it is exposed, since
 * layout and visibility are settled by then.
 */
#include "QZMusic/staff/DecoratedNotesWidget.h"
#include "QZMusic/staff/NotesWidget.h"
#include "QZMusicCore/staff/StaffPositionTables.h"

#include "AppTestMain.h"
#include "TrainerProbe.h"

#include <QFile>
#include <QLoggingCategory>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

using BcTest::TrainerProbe;
using QZMusic::DecoratedNotesWidget;
using QZMusic::NotesWidget;

namespace {

// A paper whose quarters have different colours, so a stretched, cut or
// misplaced paper shows at the panel's corners.
QString writeQuarters(const QTemporaryDir& dir)
{
    // The colours meet at 60 and 45, half the width and half the height, so each corner of the
    // scaled picture has a colour of its own whatever the panel's proportions.
    QImage image(120, 90, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 60, 45, Qt::red);
    painter.fillRect(60, 0, 60, 45, Qt::green);
    painter.fillRect(0, 45, 60, 45, Qt::blue);
    painter.fillRect(60, 45, 60, 45, Qt::yellow);
    painter.end();
    const QString path = dir.filePath("paper.jpg");
    // An empty path reports a failed save. The format follows from the .jpg suffix, and quality
    // 100 keeps the loss small enough for near().
    return image.save(path, nullptr, 100) ? path : QString();
}

// JPEG is lossy, so each channel may be off by up to 8: a red of 250, 5, 3 still passes for 255,
// 0, 0, while 240, 0, 0 does not.
bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
}

} // namespace

class TestDecoratedNotesWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLoggingCategory::setFilterRules("default.debug=false"); }
    void init() { QZWidgets::App::instance()->settings()->clear(); }

    void startsWithTheStaffShown()
    {
        DecoratedNotesWidget panel;
        // Decided before the panel is ever shown.
        QVERIFY(panel.trainerWidget()->isHidden());
        QVERIFY(!panel.notesWidget()->isHidden());
        QCOMPARE(panel.minimumSize(), QSize(400, 300));
        QCOMPARE(panel.trainerWidget()->objectName(), QString("DecoratedNotesWidget"));
        QVERIFY(!panel.isTrainingStarted());

        panel.resize(500, 400);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(panel.notesWidget()->isVisible());
        QVERIFY(!panel.trainerWidget()->isVisible());
        // The staff is laid out inside the panel's 15 pixel margin; the
        // widget reaches down over the bottom margin, where the heads under
        // its lowest note are drawn.
        QCOMPARE(panel.notesWidget()->geometry(), QRect(15, 15, 470, 385));
        // 400 minus 15 at the top and at the bottom is 370, while the widget itself is 385 high:
        // the staff height leaves out the last 15 pixels, which are room for low heads.
        QCOMPARE(panel.notesWidget()->staffHeight(), 370);
    }

    void modeSlotsShowOneOfTheTwo()
    {
        DecoratedNotesWidget panel;
        panel.resize(500, 400);
        panel.show();
        panel.slotSetTraningMode();
        // The second call must change nothing: the slot sets a mode and does not toggle it.
        panel.slotSetTraningMode();
        QVERIFY(panel.trainerWidget()->isVisible());
        QVERIFY(!panel.notesWidget()->isVisible());
        panel.slotSetFindNoteMode();
        QVERIFY(panel.notesWidget()->isVisible());
        QVERIFY(!panel.trainerWidget()->isVisible());
        panel.slotSetFindNoteMode();
        QVERIFY(panel.notesWidget()->isVisible());
    }

    void signalsOfStaffAndTrainerAreForwarded()
    {
        DecoratedNotesWidget panel;
        panel.setLineParameters(QZMusic::StaffPositionTables::lineParameters("bass", true));
        panel.resize(500, 400);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));

        QSignalSpy notes(&panel, &DecoratedNotesWidget::noteChanged);
        NotesWidget* staff = panel.notesWidget();
        const QPoint g2 = staff->notePoint("G2");
        QTest::mouseClick(staff, Qt::LeftButton, {}, QPoint(staff->width() / 2, g2.y()));
        QCOMPARE(notes.count(), 1);
        QCOMPARE(notes.first(), (QVariantList{"G2", 0}));

        panel.slotSetTraningMode();
        TrainerProbe probe(panel.trainerWidget());
        QSignalSpy asked(&panel, &DecoratedNotesWidget::needNextNote);
        QSignalSpy started(&panel, &DecoratedNotesWidget::trainingStarted);
        probe.clickStart();
        QCOMPARE(asked.count(), 1);
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.first().first().toBool(), true);
        QVERIFY(panel.isTrainingStarted());
        probe.clickStart();
        QCOMPARE(started.last().first().toBool(), false);
        QVERIFY(!panel.isTrainingStarted());
    }

    void noteShownInTrainingReachesTrainerAndStaff()
    {
        DecoratedNotesWidget panel;
        panel.setLineParameters(QZMusic::StaffPositionTables::lineParameters("bass", true));
        panel.resize(500, 400);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.slotSetTraningMode();
        TrainerProbe probe(panel.trainerWidget());
        probe.clickStart();

        // What the board would announce: the trainer judges against it.
        panel.slotShowNote("D2", 1);
        // D2 arrives with accidental 1, so the right answer is D#; answering the plain D would
        // ignore the sign.
        probe.press("D#");
        QCOMPARE(probe.rightLabel(), QString("<FONT COLOR='#006400'>Correct:1</FONT>"));

        // The hidden staff kept it and shows it once it is back.
        probe.clickStart();
        panel.slotSetFindNoteMode();
        NotesWidget* staff = panel.notesWidget();
        QCOMPARE(staff->currentNote(), QString("D2"));
        QVERIFY(staff->noteLabelText().contains("D2"));
        QCOMPARE(staff->stepAt(staff->notePosition().y()), staff->stepAt(staff->notePoint("D2").y()));
    }

    void paperCoversThePanelAtEverySize()
    {
        QTemporaryDir dir;
        const QString paper = writeQuarters(dir);
        DecoratedNotesWidget panel;
        panel.setPaperPicture(paper);
        QCOMPARE(panel.paperPicture(), paper);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The corners lie in the margin round the staff, where only the
        // paper is painted; the paper follows every size, in both modes.
        for (const QSize& size : {QSize(500, 400), QSize(900, 320), QSize(420, 700)}) {
            panel.resize(size);
            // Just the last size, 420 by 700, is grabbed with the trainer showing; the first two
            // show the staff.
            if (size.height() > 600)
                panel.slotSetTraningMode();
            const QImage image = panel.grab().toImage();
            // The corner points below are widget coordinates used as image pixels, which holds
            // while the image is exactly as large as the panel.
            QCOMPARE(image.size(), size);
            // Mirrors the 3 pixel offset of the left and top: at 500 wide, 496 is the fourth
            // column from the right as 3 is from the left.
            const int right = size.width() - 4, bottom = size.height() - 4;
            const QVector<QPair<QPoint, QColor>> corners
                = {{{3, 3}, Qt::red}, {{right, 3}, Qt::green}, {{3, bottom}, Qt::blue}, {{right, bottom}, Qt::yellow}};
            for (const auto& corner : corners)
                QVERIFY2(near(image.pixelColor(corner.first), corner.second),
                         qPrintable(QString("%1x%2 at %3,%4: %5")
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(corner.first.x())
                                        .arg(corner.first.y())
                                        .arg(image.pixelColor(corner.first).name())));
        }
    }

    void withoutAUsablePaperThePlainBackgroundShows()
    {
        QTemporaryDir dir;
        // Exists and has the right suffix but can't be decoded, which is a different failure from
        // a missing path.
        QFile broken(dir.filePath("broken.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        for (const QString& path : {QString(), dir.filePath("missing.jpg"), broken.fileName()}) {
            DecoratedNotesWidget panel;
            panel.setPaperPicture(path);
            panel.resize(500, 400);
            const QImage image = panel.grab().toImage();
            QCOMPARE(image.pixelColor(3, 3), panel.palette().color(QPalette::Window));
        }
    }

    void layoutSettersReachTheStaff()
    {
        DecoratedNotesWidget panel;
        panel.setInstrumentName("Bass");
        panel.setTrebleStaffHidden(true);
        panel.setOctaveDownClef();
        QCOMPARE(panel.notesWidget()->instrumentName(), QString("Bass"));
        QCOMPARE(panel.notesWidget()->clefMode(), 1);
        // An octave is seven steps on the staff, one for each note letter, hence a shift of 7 and
        // not 12; the plain clef has to bring it back to 0.
        QCOMPARE(panel.notesWidget()->octaveShift(), 7);
        panel.setPlainClef();
        QCOMPARE(panel.notesWidget()->clefMode(), 0);
        QCOMPARE(panel.notesWidget()->octaveShift(), 0);
    }
};

BC_APP_TEST_MAIN(TestDecoratedNotesWidget)
#include "tst_decoratednoteswidget.moc"
