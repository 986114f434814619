/*
 * Drives the progression bar through mouse clicks and menu actions and checks its tabs, its panel
 * and the settings store. A chord goes from the panel through the add button into a tab, written
 * as root, line break and remainder; a click on a tab hands it back to the panel and signals play.
 * Favourites live in the store, which fills the menu and the delete dialog. Saving and deleting
 * open dialogs that wait for an answer, so the answers are scripted before the action is
 * triggered, and menu changes are waited for afterwards.
 */
#include "QZMusic/chordbook/ChordsButtonsPanel.h"
#include "QZMusic/chordbook/Transposer.h"
#include "QZMusicCore/chordbook/FavoriteProgressions.h"
#include "widgets/dialogs/InputDialog.h"
#include "widgets/dialogs/ZMessageBox.h"

#include "AppTestMain.h"
#include "DialogButtons.h"
#include "DialogScript.h"
#include "MenuActions.h"
#include "ShowAndWait.h"

#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

#include <functional>

using namespace QZMusic;
using BcTest::app;
using BcTest::stored;

namespace {

// A progression bar with its panel, shown.
struct Bar
{
    // Declared before the transposer, which is given its address: members are destroyed in reverse
    // order, so the panel outlives the bar that uses it.
    ChordsButtonsPanel panel;
    Transposer transposer;

    Bar()
    {
        transposer.setButtonsPanel(&panel);
        transposer.resize(600, 120);
        BcTest::showAndWait(&transposer);
    }
    void add(const QString& chord)
    {
        // The add button takes whatever chord the panel holds, so the panel has to be set before
        // the click.
        panel.setChord(chord);
        QTest::mouseClick(transposer.addButton(), Qt::LeftButton);
    }
    void clickTab(int index, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(transposer.tabBar(), button, {}, transposer.tabBar()->tabRect(index).center());
    }
    QStringList menu() const { return BcTest::menuTexts(transposer.favoritesMenu()->actions()); }
    QAction* favorite(const QString& name) const
    {
        // Compared by the action's data, which holds the plain name; the visible text has its
        // ampersands doubled, as in "Rock && Roll" for "Rock & Roll".
        for (QAction* action : transposer.favoritesMenu()->actions()) {
            if (action->data().toString() == name)
                return action;
        }
        return nullptr;
    }
};

// Answers the name prompt with `name`.
std::function<void(QWidget*)> typeName(const QString& name)
{
    // The name is captured by value because the function runs later, when the prompt opens, and by
    // then the argument of typeName may be gone.
    return [name](QWidget* shown) {
        auto* input = qobject_cast<QZWidgets::InputDialog*>(shown);
        QVERIFY(input);
        input->lineEdit()->setText(name);
        QTest::mouseClick(BcTest::buttonWithText(input, "Ok"), Qt::LeftButton);
    };
}

// The texts of the message boxes the script met, in order.
QStringList messagesOf(const BcTest::DialogScript& dialogs)
{
    QStringList texts;
    for (const BcTest::Asked& asked : dialogs.asked())
        if (asked.kind == DialogAnswers::Message)
            texts << asked.text;
    return texts;
}

} // namespace

// The progression bar: tabs, transposition, the sound toggle and the
// favourites kept in the settings store.
class TestTransposer : public QObject
{
    Q_OBJECT
private slots:
    void init() { app()->settings()->clear(); }

    void startsEmpty()
    {
        Bar bar;
        QCOMPARE(bar.transposer.currentChordIndex(), -1);
        QVERIFY(bar.transposer.chords().isEmpty());
        for (QPushButton* button :
             {bar.transposer.transposeButton(), bar.transposer.removeButton(), bar.transposer.soundButton()})
            QVERIFY(!button->isEnabled());
        QVERIFY(bar.transposer.addButton()->isEnabled() && bar.transposer.favoritesButton()->isEnabled());
        QVERIFY(bar.transposer.soundButton()->isChecked());
        QCOMPARE(bar.transposer.soundButton()->text(), QString("Sound On"));
        QCOMPARE(bar.menu(), QStringList({"&New", "&Save...", "&Delete...", "-", FavoriteProgressions::sampleName()}));
        QVERIFY(!bar.transposer.saveAction()->isEnabled());
        QStringList items = BcTest::menuTexts(bar.transposer.transposeMenu()->actions());
        // Eleven steps up and eleven down; a twelfth would be an octave and bring back the same
        // names. Entries 0 to 10 run from "11 #" to "1 #", entries 11 to 21 from "1 b" to "11 b".
        QCOMPARE(items.size(), 22);
        QCOMPARE(items.first(), QString("11 #"));
        QCOMPARE(items.at(10), QString("1 #"));
        QCOMPARE(items.at(11), QString("1 b"));
        QCOMPARE(items.last(), QString("11 b"));
    }

    void addingAndRemoving()
    {
        Bar bar;
        bar.add("F #7");
        bar.add("F #7");
        // A chord added twice gives two tabs. The break falls between root and remainder, and it
        // stays even with no remainder, as "D" further down becomes "D\n".
        QCOMPARE(bar.transposer.chords(), QStringList({"F #\n7", "F #\n7"}));
        QVERIFY(bar.transposer.saveAction()->isEnabled());
        QTest::mouseClick(bar.transposer.removeButton(), Qt::LeftButton);
        QCOMPARE(bar.transposer.chords(), QStringList({"F #\n7"}));
        QTest::mouseClick(bar.transposer.removeButton(), Qt::LeftButton);
        QVERIFY(!bar.transposer.transposeButton()->isEnabled());
        QVERIFY(!bar.transposer.saveAction()->isEnabled());
        bar.add("D");
        QVERIFY(bar.transposer.transposeButton()->isEnabled());
        QCOMPARE(bar.transposer.chords(), QStringList({"D\n"}));
    }

    void transposingMovesEveryTab()
    {
        Bar bar;
        bar.transposer.setChords({"C\nm", "C #\n7", "Am\n", "B\nsus4"});
        bar.transposer.setCurrentChordIndex(2);
        bar.panel.setChord("G");
        QAction* up = BcTest::actionNamed(bar.transposer.transposeMenu()->actions(), "1 #");
        up->trigger();
        // What stands before the break moves if it is a plain root: C becomes D b, and B wraps
        // round to C. The third tab has "Am" there, which is no root by itself, so it stays as it
        // is.
        QCOMPARE(bar.transposer.chords(), QStringList({"D b\nm", "D\n7", "Am\n", "C\nsus4"}));
        BcTest::actionNamed(bar.transposer.transposeMenu()->actions(), "11 b")->trigger();
        // Eleven half tones down land on the same note names as one up, since twelve make an
        // octave: D b goes to D, and C to D b.
        QCOMPARE(bar.transposer.chords(), QStringList({"D\nm", "E b\n7", "Am\n", "D b\nsus4"}));
        // Transposing chooses nothing: the current tab and the chord in the panel stay as they
        // were.
        QCOMPARE(bar.transposer.currentChordIndex(), 2);
        QCOMPARE(bar.panel.currentChordName(), QString("G"));
    }

    void clickingATabChoosesAndPlays()
    {
        Bar bar;
        bar.transposer.setChords({"E\nm", "B b\n7"});
        QSignalSpy plays(&bar.transposer, &Transposer::play);
        QSignalSpy chosen(&bar.panel, &ChordsButtonsPanel::chordChanged);
        bar.clickTab(1);
        QCOMPARE(bar.panel.currentChordName(), QString("B b7"));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(plays.count(), 1);

        QTest::mouseClick(bar.transposer.soundButton(), Qt::LeftButton);
        QCOMPARE(bar.transposer.soundButton()->text(), QString("Sound Off"));
        QCOMPARE(stored("TransposerSoundOn").toBool(), false);
        bar.clickTab(0);
        QCOMPARE(bar.panel.currentChordName(), QString("Em"));
        // With the sound off the click still chooses the chord, but the count stays at the one
        // play from before.
        QCOMPARE(plays.count(), 1);
    }

    // Only a left click on a tab chooses: the bar's empty part, another button
    // and a tab that names no chord select and play nothing.
    void releasesThatAreNoClickOnAChord()
    {
        Bar bar;
        QSignalSpy plays(&bar.transposer, &Transposer::play);
        QSignalSpy chosen(&bar.panel, &ChordsButtonsPanel::chordChanged);
        QTest::mouseClick(bar.transposer.tabBar(), Qt::LeftButton, {}, QPoint(5, 5));
        bar.transposer.setChords({"A\n7", "nonsense", ""});
        const QPoint pastTheTabs(bar.transposer.tabBar()->tabRect(2).right() + 4, 5);
        // Whether the tabs leave room at the end depends on the style and the width, so the click
        // is made just when the point hits no tab.
        if (bar.transposer.tabBar()->tabAt(pastTheTabs) < 0)
            QTest::mouseClick(bar.transposer.tabBar(), Qt::LeftButton, {}, pastTheTabs);
        bar.clickTab(0, Qt::RightButton);
        bar.clickTab(1);
        bar.clickTab(2);
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(plays.count(), 0);
        // This is the panel's chord from the start. The first tab holds A7, so a right click that
        // wrongly chose it would show up here as well as in the counts.
        QCOMPARE(bar.panel.currentChordName(), QString("A"));
    }

    void loadingAFavoriteReplacesTheBar()
    {
        FavoriteProgressions::save({{"Rock & Roll", {"A\n", "D\n7"}}, {"Blues", {"E\n7"}}});
        Bar bar;
        bar.transposer.setChords({"G\n"});
        // The first four entries are New, Save, Delete and the separator. The names follow in
        // sorted order, not in the order they were saved.
        QCOMPARE(bar.menu().mid(4), QStringList({"Blues", "Rock && Roll"}));
        bar.favorite("Rock & Roll")->trigger();
        QCOMPARE(bar.transposer.chords(), QStringList({"A\n", "D\n7"}));
        QCOMPARE(bar.transposer.currentChordIndex(), 0);
        QCOMPARE(bar.panel.currentChordName(), QString("A"));
        bar.transposer.favoritesMenu()->actions().first()->trigger();
        QVERIFY(bar.transposer.chords().isEmpty());
    }

    void savingStoresAndRebuildsTheMenuAfterwards()
    {
        Bar bar;
        bar.add("A b");
        bar.add("E bm7");
        BcTest::DialogScript dialogs;
        dialogs.window("QZWidgets::InputDialog", typeName("Verse"));
        bar.transposer.saveAction()->trigger();
        QVERIFY(dialogs.asked().isEmpty());
        // Two, because the sample progression offered on an empty store is written along with the
        // new one.
        QCOMPARE(stored("FavoritesCount").toInt(), 2);
        QCOMPARE(FavoriteProgressions::load().value("Verse"), QStringList({"A b\n", "E b\nm7"}));
        // The new entry need not be there when the trigger returns, so the event loop is run until
        // the menu has been rebuilt.
        QTRY_VERIFY(bar.favorite("Verse"));
        QVERIFY(bar.menu().contains("Verse"));
    }

    void namesTheStoreCannotHoldAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Can not create the favorite without name";
        // A favourite is stored as one text, name and chords joined by a colon, as in "b:D\n"; a
        // colon within the name would blur where the chords begin.
        QTest::newRow("colon") << "Verse: 2"
                               << "The favorite's name can not hold \":\".";
    }
    void namesTheStoreCannotHoldAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Bar bar;
        bar.add("D");
        BcTest::DialogScript dialogs;
        dialogs.window("QZWidgets::InputDialog", typeName(name)).button(QMessageBox::Ok);
        bar.transposer.saveAction()->trigger();
        QCOMPARE(messagesOf(dialogs), QStringList({message}));
        QCOMPARE(dialogs.lastAsked().icon, int(QZWidgets::ZMessageBox::Warning));
        // Refusing writes nothing at all: even the count, which a successful save stores, is still
        // missing.
        QVERIFY(!stored("FavoritesCount").isValid());
    }

    void anExistingNameIsReplacedOnlyWhenConfirmed()
    {
        FavoriteProgressions::save({{"Verse", {"C\n"}}});
        Bar bar;
        bar.add("G");
        BcTest::DialogScript dialogs;
        dialogs.window("QZWidgets::InputDialog", typeName("Verse")).button(QMessageBox::No);
        bar.transposer.saveAction()->trigger();
        QCOMPARE(FavoriteProgressions::load().value("Verse"), QStringList({"C\n"}));
        QCOMPARE(messagesOf(dialogs).size(), 1);
        QVERIFY(messagesOf(dialogs).first().contains("Verse"));
        dialogs.window("QZWidgets::InputDialog", typeName("Verse")).button(QMessageBox::Yes);
        bar.transposer.saveAction()->trigger();
        QCOMPARE(FavoriteProgressions::load().value("Verse"), QStringList({"G\n"}));
        // Replacing must not leave a second entry of the same name in the rebuilt menu.
        QTRY_COMPARE(bar.menu().count("Verse"), 1);
    }

    // Two pages share the store: a save on one keeps what the other saved.
    void twoBarsSavingInTurn()
    {
        Bar first;
        // Built before the first bar saves, so this one's menu was filled without "One". Its own
        // save must therefore start from what the store holds by then, or "One" would be lost.
        Bar second;
        first.add("A");
        second.add("E");
        BcTest::DialogScript dialogs;
        dialogs.window("QZWidgets::InputDialog", typeName("One")).window("QZWidgets::InputDialog", typeName("Two"));
        first.transposer.saveAction()->trigger();
        second.transposer.saveAction()->trigger();
        const QStringList names = FavoriteProgressions::load().keys();
        QVERIFY(names.contains("One") && names.contains("Two"));
        first.transposer.updateFavoritesMenu();
        QVERIFY(first.favorite("Two"));
    }

    void deletingAsksAndStoresTheRest()
    {
        FavoriteProgressions::save({{"a", {"C\n"}}, {"b", {"D\n"}}, {"c", {"E\n"}}});
        Bar bar;
        FavoritesDeleteDlg* dialog = bar.transposer.deleteDialog();
        QCOMPARE(dialog->nameList()->count(), 3);
        QCOMPARE(dialog->nameList()->item(0)->text(), QString("c"));
        BcTest::DialogScript dialogs;
        dialogs
            .window("QZMusic::FavoritesDeleteDlg",
                    [](QWidget* shown) {
                        auto* dialog = qobject_cast<FavoritesDeleteDlg*>(shown);
                        QVERIFY(dialog);
                        // The row is looked up by its text because the dialog lists the names in
                        // reverse, with "c" at row 0.
                        for (int row = 0; row < dialog->nameList()->count(); ++row)
                            if (dialog->nameList()->item(row)->text() == "a")
                                dialog->nameList()->setCurrentRow(row);
                        // This click raises the question that the scripted Yes answers, so the box
                        // opens while the delete dialog is still running.
                        QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
                    })
            .button(QMessageBox::Yes);
        QAction* remove = BcTest::actionNamed(bar.transposer.favoritesMenu()->actions(), "&Delete...");
        remove->trigger();
        QCOMPARE(messagesOf(dialogs), QStringList({"Remove the favorite:\n \"a\"?"}));
        QCOMPARE(stored("FavoritesCount").toInt(), 2);
        // The rest is numbered afresh from 0: "b" moves from Favorite1 to Favorite0. The old last
        // key, Favorite2, has to be removed, or an entry beyond the new count would linger in the
        // store.
        QCOMPARE(stored("Favorite0").toString(), QString("b:D\n"));
        QVERIFY(!stored("Favorite2").isValid());
        QTRY_VERIFY(!bar.favorite("a"));
        // The dialog is asked for again instead of using the earlier pointer, and after the wait,
        // so its list reflects the deletion.
        QCOMPARE(bar.transposer.deleteDialog()->nameList()->count(), 2);
    }
};

BC_APP_TEST_MAIN(TestTransposer)
#include "tst_transposer.moc"
