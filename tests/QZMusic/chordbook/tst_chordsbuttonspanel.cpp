/*
 * Checks the chord button panel on its own, without a chord book page around it. The tests drive
 * it either by clicking buttons or by handing it a chord name, then compare the current root, type
 * and name with the index and name carried by chordChanged. A name is the root's text followed
 * directly by the type's text, and a major chord has an empty type, so the root alone names it.
 */
#include "QZMusic/chordbook/ChordsButtonsPanel.h"

#include "AppTestMain.h"

#include <QPushButton>
#include <QSignalSpy>

using QZMusic::ChordsButtonsPanel;

namespace {

// The flag picks the lookup, as roots and types are found separately. A failed check here leaves
// only this helper, and the calling test runs on to its own comparisons.
void click(ChordsButtonsPanel& panel, const QString& text, bool root)
{
    QPushButton* button = root ? panel.rootButton(text) : panel.typeButton(text);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// The chord chooser: clicks and names become chord book indexes.
class TestChordsButtonsPanel : public QObject
{
    Q_OBJECT
private slots:
    void startsOnAMajorSilently()
    {
        ChordsButtonsPanel panel;
        QCOMPARE(panel.currentChordName(), QString("A"));
        QCOMPARE(panel.currentRoot(), QString("A"));
        QCOMPARE(panel.currentType(), QString());
        // The search is recursive, so this counts root and type buttons together, in whichever
        // frame they sit.
        QCOMPARE(panel.findChildren<QPushButton*>().size(), 32);
        for (QPushButton* button : panel.findChildren<QPushButton*>()) {
            QCOMPARE(button->objectName(), QString("PanelButton"));
            QVERIFY(button->isCheckable() && button->isFlat());
        }
        // The major button's text is the major chord's empty type text; it
        // still has a name (its face is checked on the chord book pages).
        QCOMPARE(panel.typeButton("")->text(), QString());
        QCOMPARE(panel.typeButton("")->accessibleName(), QString("maj"));
        // Type buttons are looked up by chord text, not by accessible name: "" finds the major
        // button, "maj" finds none.
        QVERIFY(!panel.typeButton("maj"));
        QVERIFY(panel.findChild<QFrame*>("ChordButtonsFrame"));
        QVERIFY(panel.findChild<QFrame*>("ChordOptionsFrame"));
    }

    void clicksEmitIndexAndName()
    {
        ChordsButtonsPanel panel;
        panel.show();
        QSignalSpy spy(&panel, &ChordsButtonsPanel::chordChanged);
        click(panel, "C #", true);
        click(panel, "m7", false);
        // Clicking the type that is already chosen keeps it and emits again, so the second and
        // third signals are equal.
        click(panel, "m7", false);
        click(panel, "", false);
        QCOMPARE(spy.count(), 4);
        QCOMPARE(spy.at(0), QVariantList({66, QString("C #")}));
        QCOMPARE(spy.at(1), QVariantList({74, QString("C #m7")}));
        QCOMPARE(spy.at(2), QVariantList({74, QString("C #m7")}));
        QCOMPARE(spy.at(3), QVariantList({66, QString("C #")}));
    }

    // The expected indexes step by 11 from root to root, with the type added: D maj7 is 5 * 11 + 7
    // = 62, and F # sus4 is 11 * 11 + 10 = 131.
    void settingANameChecksItsButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("index");
        QTest::newRow("B b") << "B b"
                             << "B b"
                             << "" << 33;
        // The text also ends in "6" and contains "m", so taking the first type that fits part of
        // it would give a wrong index.
        QTest::newRow("A bm6 is not 6 or m") << "A bm6"
                                             << "A b"
                                             << "m6" << 16;
        QTest::newRow("E") << "E"
                           << "E"
                           << "" << 77;
        QTest::newRow("F #sus4") << "F #sus4"
                                 << "F #"
                                 << "sus4" << 131;
        QTest::newRow("D maj7 is not 7") << "Dmaj7"
                                         << "D"
                                         << "maj7" << 62;
    }
    void settingANameChecksItsButtons()
    {
        QFETCH(QString, name);
        QFETCH(QString, root);
        QFETCH(QString, type);
        QFETCH(int, index);
        ChordsButtonsPanel panel;
        QSignalSpy spy(&panel, &ChordsButtonsPanel::chordChanged);
        panel.setChord(name);
        QCOMPARE(panel.currentRoot(), root);
        QCOMPARE(panel.currentType(), type);
        QCOMPARE(panel.currentChordName(), name);
        // Root and type may both change in one call, yet listeners hear of it once, with the
        // finished chord.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first(), QVariantList({index, name}));
    }

    // An unknown text would otherwise show the last chord, G b sus4.
    void unknownNamesSelectNothing_data()
    {
        QTest::addColumn<QString>("name");
        // Flats are spelled with a blank, "A b", so "Ab" is neither that root nor A with a known
        // type.
        QTest::newRow("no blank") << "Ab";
        QTest::newRow("unknown root") << "Xm7";
        QTest::newRow("empty") << "";
    }
    void unknownNamesSelectNothing()
    {
        QFETCH(QString, name);
        ChordsButtonsPanel panel;
        // Chosen before the spy exists, so its own signal is not counted, and different from the
        // starting chord, so a fall back to A would show.
        panel.setChord("D #7");
        QSignalSpy spy(&panel, &ChordsButtonsPanel::chordChanged);
        panel.setChord(name);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(panel.currentChordName(), QString("D #7"));
    }

    void hiddenTypeButtonsStaySelectable()
    {
        ChordsButtonsPanel panel;
        panel.show();
        panel.hideSus4Button();
        panel.hideMajorButton();
        // isHidden() reports the button's own hidden state, whereas isVisible() would also depend
        // on its parents.
        QVERIFY(panel.typeButton("sus4")->isHidden());
        QVERIFY(panel.typeButton("")->isHidden());
        panel.setChord("Gsus4");
        QCOMPARE(panel.currentChordName(), QString("Gsus4"));
    }
};

BC_APP_TEST_MAIN(TestChordsButtonsPanel)
#include "tst_chordsbuttonspanel.moc"
