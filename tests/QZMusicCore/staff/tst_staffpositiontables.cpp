/*
 * Checks how staff steps are named and what the stored tables give for an instrument. Steps count
 * downwards, one for each letter name, and the shift is added to the step before naming.
 * stepName() and noteStep() undo each other wherever a name exists; outside that they give an
 * empty string and INT_MIN. The table slots pin a few entries and the handling of names.
 */
#include "QZMusicCore/staff/StaffPositionTables.h"

#include "TestEnvironment.h"

#include <QTest>

#include <climits>

using QZMusic::StaffPositionTables;

// Naming of the staff's half-space steps and the per-instrument tables.
class TestStaffPositionTables : public QObject
{
    Q_OBJECT
private slots:
    void stepNames_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("name");
        QTest::newRow("C0") << 58 << 0 << "C0";
        QTest::newRow("middle C on line 15") << 30 << 0 << "C4";
        QTest::newRow("C8 on line 1") << 2 << 0 << "C8";
        QTest::newRow("top treble line") << 20 << 0 << "F5";
        QTest::newRow("bottom treble line") << 28 << 0 << "E4";
        QTest::newRow("top bass line") << 32 << 0 << "A3";
        QTest::newRow("bottom bass line") << 40 << 0 << "G2";
        QTest::newRow("octave down: line 15") << 30 << 7 << "C3";
        // 58 - (40 + 7) = 11 letters above C0, which is one octave and four letters: G1.
        QTest::newRow("octave down: line 20") << 40 << 7 << "G1";
        QTest::newRow("octave down: first ledger below") << 42 << 7 << "E1";
        QTest::newRow("below the lowest") << 59 << 0 << "";
        // 58 + 5 = 63 letters above C0 would be C9, one past the highest named note, B8.
        QTest::newRow("above the highest") << -5 << 0 << "";
    }

    void stepNames()
    {
        QFETCH(int, step);
        QFETCH(int, shift);
        QFETCH(QString, name);
        QCOMPARE(StaffPositionTables::stepName(step, shift), name);
        // An empty name has no step to lead back to.
        if (!name.isEmpty())
            QCOMPARE(StaffPositionTables::noteStep(name, shift), step);
    }

    void noteStepOfEveryNamedStep()
    {
        for (int shift : {0, 7}) {
            // The loop runs well past both ends of the named steps, so the edges are covered for
            // either shift.
            for (int step = -20; step < 80; ++step) {
                const QString name = StaffPositionTables::stepName(step, shift);
                if (!name.isEmpty())
                    QCOMPARE(StaffPositionTables::noteStep(name, shift), step);
            }
        }
        QCOMPARE(StaffPositionTables::noteStep("H2", 0), INT_MIN);
        QCOMPARE(StaffPositionTables::noteStep("c2", 0), INT_MIN);
        QCOMPARE(StaffPositionTables::noteStep("", 0), INT_MIN);
    }

    void rowsByName()
    {
        bool found = false;
        QCOMPARE(StaffPositionTables::row("Bass", 0), StaffPositionTables::row("bass", 0));
        // An instrument with one clef gives the same row for either index, while the bass has two
        // different rows.
        QCOMPARE(StaffPositionTables::row("Violin", 1), StaffPositionTables::row("violin", 0));
        QVERIFY(StaffPositionTables::row("Bass", 1) != StaffPositionTables::row("Bass", 0));
        QCOMPARE(StaffPositionTables::row("Bass", 1).first(), qMakePair(QString("D1"), 318));
        QCOMPARE(StaffPositionTables::row("Bass", 0).last(), qMakePair(QString("D4"), 67));
        QVERIFY(StaffPositionTables::row("Cello", 0, &found).isEmpty());
        QVERIFY(!found);
        StaffPositionTables::row("balalaika", 0, &found);
        // The flag was false after the unknown name, so this shows that a hit sets it to true.
        QVERIFY(found);
    }

    void bassLineParameters()
    {
        const auto plain = StaffPositionTables::lineParameters("Bass", false);
        QCOMPARE(plain.firstLine, 15);
        QCOMPARE(plain.lineCount, 25);
        QCOMPARE(plain.lineOffset, 12);
        // The float suffix matters: QCOMPARE needs both sides to be of the same type.
        QCOMPARE(plain.staffScale, 1.94f);
        QVERIFY(plain.trebleStaffHidden && !plain.bassStaffHidden && !plain.octaveDownClef);
        const auto down = StaffPositionTables::lineParameters("bass", true);
        QCOMPARE(down.firstLine, 11);
        QCOMPARE(down.lineOffset, 9);
        QVERIFY(down.octaveDownClef);
        // The name comes back in the table's spelling, although the caller passed it in lower
        // case.
        QCOMPARE(down.instrumentName, QString("Bass"));
    }
};

BC_TEST_CORE_MAIN(TestStaffPositionTables)
#include "tst_staffpositiontables.moc"
