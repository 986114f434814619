#include "QZMusic/staff/DecoratedNotesWidget.h"
#include "QZMusic/staff/NotesWidget.h"
#include "QZMusicCore/staff/StaffPositionTables.h"

#include "AppTestMain.h"
#include "TrainerProbe.h"

#include <QLoggingCategory>
#include <QSignalSpy>

using BcTest::TrainerProbe;
using QZMusic::DecoratedNotesWidget;
using QZMusic::NotesWidget;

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
        // The staff fills the panel inside its 15 pixel margin.
        QCOMPARE(panel.notesWidget()->geometry(), QRect(15, 15, 470, 370));
    }

    void modeSlotsShowOneOfTheTwo()
    {
        DecoratedNotesWidget panel;
        panel.resize(500, 400);
        panel.show();
        panel.slotSetTraningMode();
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
        probe.press("D#");
        QCOMPARE(probe.rightLabel(), QString("<FONT COLOR='green'>Correct:1</FONT>"));

        // The hidden staff kept it and shows it once it is back.
        probe.clickStart();
        panel.slotSetFindNoteMode();
        NotesWidget* staff = panel.notesWidget();
        QCOMPARE(staff->currentNote(), QString("D2"));
        QVERIFY(staff->noteLabelText().contains("D2"));
        QCOMPARE(staff->stepAt(staff->notePosition().y()), staff->stepAt(staff->notePoint("D2").y()));
    }

    void layoutSettersReachTheStaff()
    {
        DecoratedNotesWidget panel;
        panel.setInstrumentName("Bass");
        panel.setTrebleStaffHidden(true);
        panel.setOctaveDownClef();
        QCOMPARE(panel.notesWidget()->instrumentName(), QString("Bass"));
        QCOMPARE(panel.notesWidget()->clefMode(), 1);
        QCOMPARE(panel.notesWidget()->octaveShift(), 7);
        panel.setPlainClef();
        QCOMPARE(panel.notesWidget()->clefMode(), 0);
        QCOMPARE(panel.notesWidget()->octaveShift(), 0);
    }
};

BC_APP_TEST_MAIN(TestDecoratedNotesWidget)
#include "tst_decoratednoteswidget.moc"
