/*
 * Drives the tuners' two control bars as a user would: a test builds a bar, reads its buttons and
 * menus, triggers entries, then checks the button texts, the signals sent and the values left in
 * the settings. The settings are the state the tests share. They are cleared before each test, and
 * a test that needs a stored choice writes it before building the bar, because the bar has to show
 * stored choices straight after construction. Commands and links are collected by recording
 * objects, which are set up ahead of the bar.
 */
#include "QZMusic/tuner/TunersCommonPanel.h"

#include "AppTestMain.h"
#include "MenuActions.h"
#include "ShellStandIn.h"
#include "UrlRecorder.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

using BcTest::app;
using QZMusic::ModesPanel;
using QZMusic::TunersCommonPanel;

// The tuners' control bars.
class TestTunerPanels : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the pitch or repeat state that an earlier one stored.
    void init() { app()->settings()->clear(); }

    void firstConstruction()
    {
        const BcTest::ShellStandIn shell;
        TunersCommonPanel panel;
        QCOMPARE(panel.objectName(), QString("TunersCommonPanel"));
        QCOMPARE(panel.pitchButtonWidget()->text(), QString("A4:440Hz"));
        QVERIFY(!panel.repeatButtonWidget()->isChecked());
        QVERIFY(panel.repeatButtonWidget()->isCheckable());
        // The panel is not shown in this test, so isVisible() would be false for each of its
        // buttons. isHidden() still tells which one was hidden on its own account.
        QVERIFY(panel.appButtonWidget()->isHidden());
        // The fallback of 0 differs from the expected 440, so this passes only if construction
        // itself stored the default pitch.
        QCOMPARE(app()->settingsValue("Pitch", 0).toInt(), 440);
        for (QPushButton* button : {panel.pitchButtonWidget(), panel.repeatButtonWidget(), panel.appButtonWidget()}) {
            QCOMPARE(button->objectName(), QString("PanelButton"));
            QVERIFY(button->isFlat());
            QCOMPARE(button->minimumHeight(), 32);
        }
        QMenu* pitches = panel.pitchButtonWidget()->menu();
        QCOMPARE(pitches->objectName(), QString("PitchesMenu"));
        // The menu is compared whole, so a change of order or wording fails too. The entries carry
        // a remark in brackets that the button leaves out: "A4:440Hz (Concert)" against
        // "A4:440Hz".
        QCOMPARE(BcTest::menuTexts(pitches->actions()),
                 (QStringList{"A4:415Hz (Baroque)", "A4:430Hz (Scientific)", "A4:435Hz (France1859)",
                              "A4:439Hz (New Philharmonic)", "A4:440Hz (Concert)",
                              "A4:442Hz (Boston Symphony Orchestra)", "A4:443Hz (New Berliner Philharmonic)",
                              "A4:444Hz (Moscow Theater)", "A4:445Hz (Old Berliner Philharmonic)",
                              "A4:452Hz (Old Philharmonic)", "A4:460Hz (Renaissance)"}));
        const QStringList appEntries = BcTest::menuTexts(panel.appButtonWidget()->menu()->actions());
        // Only the last eight entries are fixed, and what comes before them may vary. With ten
        // entries, mid(2) would leave the eight that must end the menu. A "-" stands for a
        // separator.
        QCOMPARE(appEntries.mid(appEntries.size() - 8),
                 (QStringList{"Share", "Join", "More Apps", "Contacts Us", "Support Page", "About", "-", "Quit"}));
    }

    // The application entries are the shell's commands, run when chosen.
    void appEntriesRunTheShellsCommands()
    {
        using Command = QZContext::ShellServices::Command;
        BcTest::ShellStandIn shell;
        TunersCommonPanel panel;
        const QList<QAction*> entries = panel.appButtonWidget()->menu()->actions();
        for (const char* text : {"Share", "Join", "More Apps", "Contacts Us", "Support Page"})
            BcTest::actionNamed(entries, text)->trigger();
        // The full list is compared, so an entry that sends its command twice or not at all fails,
        // as does one wired to another entry's command.
        QCOMPARE(shell.commands, (QList<Command>{Command::ShareApp, Command::Join, Command::MoreApps,
                                                 Command::ContactUs, Command::SupportPage}));
    }

    void storedChoicesShow_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        // 441 is a number and is kept, though no menu entry offers it. "A4" does not convert to a
        // number, so the bar falls back to 440.
        QTest::newRow("not in the menu") << QVariant(441) << "A4:441Hz";
        QTest::newRow("garbage") << QVariant("A4") << "A4:440Hz";
    }
    void storedChoicesShow()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        app()->setSettingsValue("Pitch", stored);
        app()->setSettingsValue("Repeat", true);
        TunersCommonPanel panel;
        QCOMPARE(panel.pitchButtonWidget()->text(), shown);
        // The number is cut out of the shown text: "A4:441Hz" without its first three characters
        // is "441Hz", and without the last two "441". In the garbage row the store must read
        // "440", so the bad value has been overwritten.
        QCOMPARE(app()->settingsValue("Pitch", 0).toString(), shown.mid(3).chopped(2));
        QVERIFY(panel.repeatButtonWidget()->isChecked());
    }

    void choosingAPitch()
    {
        TunersCommonPanel panel;
        QSignalSpy pitches(&panel, &TunersCommonPanel::a4pitchChanged);
        QAction* baroque = BcTest::actionNamed(panel.pitchButtonWidget()->menu()->actions(), "A4:415Hz (Baroque)");
        // trigger() activates the entry without opening the menu, so the panel need not be on
        // screen.
        baroque->trigger();
        QCOMPARE(panel.pitchButtonWidget()->text(), QString("A4:415Hz"));
        QCOMPARE(app()->settingsValue("Pitch", 0).toInt(), 415);
        // The current one again: stored and announced all the same.
        baroque->trigger();
        QCOMPARE(pitches.count(), 2);
        QCOMPARE(pitches.last().first().toInt(), 415);
    }

    // The Pitch menu marks the current pitch and only it, as a group of
    // exclusive choices; a stored pitch the menu lacks marks none.
    void pitchMenuMarksTheCurrentPitch_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("marked");
        // An invalid QVariant makes the test store nothing, so this row goes through the default
        // of 440.
        QTest::newRow("none stored") << QVariant() << QStringList{"A4:440Hz (Concert)"};
        QTest::newRow("442") << QVariant(442) << QStringList{"A4:442Hz (Boston Symphony Orchestra)"};
        QTest::newRow("not in the menu") << QVariant(441) << QStringList();
    }
    void pitchMenuMarksTheCurrentPitch()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, marked);
        if (stored.isValid())
            app()->setSettingsValue("Pitch", stored);
        TunersCommonPanel panel;
        const QList<QAction*> entries = panel.pitchButtonWidget()->menu()->actions();
        QCOMPARE(BcTest::checkedTexts(entries), marked);
        for (QAction* entry : entries) {
            QVERIFY(entry->isCheckable());
            // The null check is needed: if no entry had a group, the pointers would all be null
            // and the comparison alone would hold.
            QVERIFY(entry->actionGroup() && entry->actionGroup() == entries.first()->actionGroup());
        }
        QAction* baroque = BcTest::actionNamed(entries, "A4:415Hz (Baroque)");
        baroque->trigger();
        QCOMPARE(BcTest::checkedTexts(entries), QStringList{"A4:415Hz (Baroque)"});
        // The marked one chosen again stays marked.
        baroque->trigger();
        QCOMPARE(BcTest::checkedTexts(entries), QStringList{"A4:415Hz (Baroque)"});
        // setPitch() changes the pitch without going through the menu, and the mark still has to
        // follow, here from 415 to 460.
        panel.setPitch(460);
        QCOMPARE(BcTest::checkedTexts(entries), QStringList{"A4:460Hz (Renaissance)"});
    }

    void repeatToggle()
    {
        TunersCommonPanel panel;
        QSignalSpy repeats(&panel, &TunersCommonPanel::repeatModeChangedTo);
        QTest::mouseClick(panel.repeatButtonWidget(), Qt::LeftButton);
        QCOMPARE(repeats.count(), 1);
        QCOMPARE(repeats.first().first().toBool(), true);
        // Each fallback is the opposite of the expected value, here false for true and below true
        // for false, so a missing entry cannot pass.
        QCOMPARE(app()->settingsValue("Repeat", false).toBool(), true);
        QTest::mouseClick(panel.repeatButtonWidget(), Qt::LeftButton);
        QCOMPARE(app()->settingsValue("Repeat", true).toBool(), false);
    }

    void modesPanel()
    {
        ModesPanel panel;
        panel.resize(600, 60);
        // isVisible() is true only while the parents are shown as well, so the panel has to be
        // shown before the checks that follow.
        panel.show();
        QCOMPARE(panel.objectName(), QString("ModesPanel"));
        QVERIFY(panel.repeatButtonWidget()->isVisible());
        QVERIFY(panel.pitchButtonWidget()->isVisible());
        QVERIFY(!panel.modesButton()->isVisible());
        QVERIFY(!panel.moreButton()->isVisible());
        QVERIFY(!panel.backButton()->isVisible());
        QVERIFY(!panel.appButtonWidget()->isVisible());
        QCOMPARE(panel.backButton()->objectName(), QString("BackButton"));

        QSignalSpy back(&panel, &ModesPanel::goBack);
        panel.showBackButton();
        QVERIFY(panel.backButton()->isVisible());
        // static_cast checks nothing at run time and relies on the panel's layout being a
        // QBoxLayout. RightToLeft places the first item at the right end.
        QCOMPARE(static_cast<QBoxLayout*>(panel.layout())->direction(), QBoxLayout::RightToLeft);
        QTest::mouseClick(panel.backButton(), Qt::LeftButton);
        QCOMPARE(back.count(), 1);

        // This stays at the end, because the checks at the top need Repeat and Pitch still
        // showing.
        panel.hideCommonButtons();
        QVERIFY(!panel.repeatButtonWidget()->isVisible());
        QVERIFY(!panel.pitchButtonWidget()->isVisible());
    }

    void moreMenuLinks()
    {
        BcTest::UrlRecorder recorder;
        ModesPanel panel;
        panel.fillMoreMenu();
        panel.addMoreSeparator();
        panel.addMoreAction(QPixmap(), "Tutorial", "https://example.org/tutorial");
        QCOMPARE(BcTest::menuTexts(panel.moreMenu()->actions()),
                 (QStringList{"Must Have", "Nice to Have", "Read", "Hear", "See", "-", "Wikipedia", "-", "Tutorial"}));
        // The link is set after the menu was filled, so it has to reach a Read entry that already
        // exists.
        panel.setReadUrl("https://example.org/read");
        BcTest::actionNamed(panel.moreMenu()->actions(), "Read")->trigger();
        BcTest::actionNamed(panel.moreMenu()->actions(), "Tutorial")->trigger();
        // An empty link opens nothing.
        BcTest::actionNamed(panel.moreMenu()->actions(), "Wikipedia")->trigger();
        // Three entries were triggered, yet two links are expected, in the order of the triggers.
        QCOMPARE(recorder.urls, (QList<QUrl>{QUrl("https://example.org/read"), QUrl("https://example.org/tutorial")}));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the meta-object code that moc makes for it is
// included after the class, where the definition is known.
BC_APP_TEST_MAIN(TestTunerPanels)
#include "tst_tunerpanels.moc"
