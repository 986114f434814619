/*
 * Qt Test cases that build tuner pages through createTunerPage and check them from outside: the
 * texts on the buttons, the dial's range and size, the notices and the sounds asked for. Input
 * goes in as clicks, menu actions, emitted signals or direct slot calls, and a recorder then tells
 * which file was to be played and how loud. All tests share one settings store, which is emptied
 * before each of them, so a test that needs a pitch, a volume or repeat mode stores it before it
 * creates the page.
 */
#include "QZMultiMedia/capture/AudioCapture.h"
#include "QZMusic/tuner/AudioInfo.h"
#include "QZMusic/tuner/ChromaticTunerManager.h"
#include "QZMusic/tuner/ChromaticWidget.h"
#include "QZMusic/tuner/InstrumentTunerPages.h"
#include "QZMusic/tuner/TunersCommonPanel.h"
#include "QZMusicCore/tuner/ChromaticTuner.h"

#include "AppTestMain.h"
#include "EventOrder.h"
#include "MenuActions.h"
#include "MessageLog.h"
#include "RecordingNotePlayer.h"
#include "SoundRecorder.h"
#include "TestEnvironment.h"

#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTimer>

#include <memory>

using BcTest::app;
using QZMusic::ButtonsPanel;
using QZMusic::InstrumentId;
using QZMusic::TunerBasePage;
using QZMusic::TunerInstrument;

namespace {

// The name is appended with no separator, so the application's directory string has to end in one
// if it needs it. The file check in referenceTones uses another function of the same name and adds
// the "/" itself.
QString resource(const QString& name)
{
    return app()->resourcesDirectory() + name;
}

// Walks the button slots by index, so the list tells both which strings are on show and in what
// order.
QStringList shownTexts(TunerBasePage* page)
{
    QStringList texts;
    for (int i = 0; i < ButtonsPanel::ButtonCount; ++i) {
        // isHidden() asks only about the button's own state. isVisible() would also be false for
        // every button of a page that is not on screen.
        if (!page->button(i)->isHidden())
            texts << page->button(i)->text();
    }
    return texts;
}

// The caller owns the page. It has to be shown, because a hidden page plays nothing (see
// hiddenPageStaysSilent).
std::unique_ptr<TunerBasePage> shownPage(InstrumentId id)
{
    std::unique_ptr<TunerBasePage> page(QZMusic::createTunerPage(id));
    page->resize(600, 400);
    page->show();
    return page;
}

} // namespace

// A tuner page: its strings, its reference tones, repeat mode and sizes.
class TestTunerPages : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and every data row, so a stored pitch or repeat
    // mode cannot leak into the next one.
    void init() { app()->settings()->clear(); }

    void everyTunerHasItsPage()
    {
        for (const TunerInstrument* instrument : TunerInstrument::all()) {
            std::unique_ptr<TunerBasePage> page(QZMusic::createTunerPage(instrument->id));
            auto* own = qobject_cast<QZMusic::InstrumentTunerPage*>(page.get());
            // The cast gives null for a page of another type. The check ends the test there,
            // before the next line would use the pointer.
            QVERIFY2(own, qPrintable(instrument->key));
            QCOMPARE(int(own->instrument().id), int(instrument->id));
        }
        // An id without a tuner gives null rather than an empty page.
        QVERIFY(!QZMusic::createTunerPage(InstrumentId::Piano));
    }

    void strings_data()
    {
        // The id travels as an int and is cast back in the test, so the enum needs no registration
        // as a meta type.
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("ukulele, not ascending") << int(InstrumentId::Ukulele) << QStringList{"G4", "C4", "E4", "A4"};
        QTest::newRow("banjo, short string first")
            << int(InstrumentId::Banjo) << QStringList{"G4", "D3", "G3", "B3", "D4"};
        QTest::newRow("guitar") << int(InstrumentId::Guitar) << QStringList{"E2", "A2", "D3", "G3", "B3", "E4"};
        QTest::newRow("bass guitar starts with four")
            << int(InstrumentId::BassGuitar) << QStringList{"E1", "A1", "D2", "G2"};
    }
    // Only the button texts are spelled out in the rows. The range and the number of strings are
    // compared with the instrument's own record.
    void strings()
    {
        QFETCH(int, id);
        QFETCH(QStringList, buttons);
        auto page = shownPage(InstrumentId(id));
        QCOMPARE(shownTexts(page.get()), buttons);
        const TunerInstrument& record = TunerInstrument::get(InstrumentId(id));
        QCOMPARE(page->chromaticDisplay()->minFrequency, record.minFrequency);
        QCOMPARE(page->chromaticDisplay()->maxFrequency, record.maxFrequency);
        QCOMPARE(page->chromaticDisplay()->stringNotes.size(), record.strings.size());
        // -1 means no string seen yet. The minimum has to be searched for because the first string
        // need not be the lowest: the ukulele starts with G4, while its lowest is C4.
        int lowest = -1;
        for (const QZMusic::Note& string : record.distinctNotes())
            lowest = lowest < 0 ? string.midi() : qMin(lowest, string.midi());
        QCOMPARE(page->chromaticDisplay()->lowestString(), lowest);
        QCOMPARE(page->objectName(), QString("TunerPage"));
    }

    // Pressing a string plays its sample at the stored pitch and volume.
    void referenceTones_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("button");
        // A QVariant lets one column hold a number, a text that is no number, or nothing at all.
        QTest::addColumn<QVariant>("pitch");
        QTest::addColumn<QString>("file");
        QTest::newRow("violin G3 at 442") << int(InstrumentId::Violin) << 0 << QVariant(442) << "violine_442_G3.mp3";
        QTest::newRow("violin G3, no pitch stored")
            << int(InstrumentId::Violin) << 0 << QVariant() << "violine_440_G3.mp3";
        QTest::newRow("viola C3 from the violin's set")
            << int(InstrumentId::Viola) << 0 << QVariant(415) << "violine_415_C3.mp3";
        QTest::newRow("balalaika's second E4")
            << int(InstrumentId::Balalaika) << 1 << QVariant(460) << "balalaika_460_E4.mp3";
        QTest::newRow("garbage pitch plays 440")
            << int(InstrumentId::Cello) << 3 << QVariant("high") << "cello_440_A3.mp3";
    }
    void referenceTones()
    {
        QFETCH(int, id);
        QFETCH(int, button);
        QFETCH(QVariant, pitch);
        QFETCH(QString, file);
        // An invalid value stands for "never stored": the key is left out, and the row expects the
        // 440 file.
        if (pitch.isValid())
            app()->setSettingsValue("Pitch", pitch);
        app()->setSettingsValue("KeyVolume", 70);
        BcTest::SoundRecorder recorder;
        auto page = shownPage(InstrumentId(id));
        // Only the press is sent before the check, so the tone has to start on the press and not
        // wait for the release.
        QTest::mousePress(page->button(button), Qt::LeftButton);
        // Compares the whole list, so a second sound from the same press would fail too.
        QCOMPARE(recorder.sounds(), (QVector<BcTest::RecordedSound>{{resource(file), 70}}));
        QTest::mouseRelease(page->button(button), Qt::LeftButton);
        // Outside repeat mode a button does not stay down after the release.
        QVERIFY(!page->button(button)->isChecked());
        // The build makes the file beside the program.
        QVERIFY2(QFile::exists(BcTest::resourcesDirectory() + "/" + file), qPrintable(file));
        recorder.finishAll();
    }

    // The page plays through the player it is handed, not the sound pool.
    void handedPlayerPlaysTheTone()
    {
        BcTest::SoundRecorder recorder;
        // The page is given only the player's address. Declared before the page, the player is
        // destroyed after it.
        BcTest::RecordingNotePlayer player;
        auto page = shownPage(InstrumentId::Violin);
        page->setNotePlayer(&player);
        QTest::mouseClick(page->button(0), Qt::LeftButton);
        QCOMPARE(player.played, QStringList{resource("violine_440_G3.mp3")});
        QVERIFY(recorder.sounds().isEmpty());
    }

    void hiddenPageStaysSilent()
    {
        BcTest::SoundRecorder recorder;
        // Built without shownPage, because this page must never be shown.
        std::unique_ptr<TunerBasePage> page(QZMusic::createTunerPage(InstrumentId::Guitar));
        // Emitting the signal reaches the page's handler without a click on a hidden widget.
        emit page->button(0)->play();
        page->slotPlayVolumeNote();
        QCOMPARE(recorder.sounds().size(), 0);
    }

    // Without a sound device a string's button says so on the page, once
    // and for good, and the log has one line however often it is pressed.
    void tellsOnceWithoutASoundDevice()
    {
        BcTest::MessageLog warnings("qzmultimedia", QtWarningMsg);
        BcTest::SoundRecorder recorder;
        BcTest::NoSoundDevice noDevice;
        auto page = shownPage(InstrumentId::Violin);
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QLabel* notice = page->soundNoticeLabel();
        // The missing device is not announced when the page opens, only once a tone has been asked
        // for.
        QVERIFY(notice->isHidden());
        // Presses buttons 0, 1, 2, 3 and then 0 again, so both a new string and a repeated one
        // come after the first failure.
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(page->button(i % 4), Qt::LeftButton);
        page->slotPlayVolumeNote();
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QString("No sound device was found: the reference tones cannot be heard."));
        QCOMPARE(recorder.sounds().size(), 0);
        QCOMPARE(warnings.lines(), QStringList{"No sound output device was found: sounds stay silent"});
        // It takes room from the dial, never lies over it or the buttons.
        QVERIFY(BcTest::deliverPostedEvents());
        // Showing the notice only posts a request for a new layout. The geometries mean something
        // once the posted events have been delivered.
        QVERIFY(!notice->geometry().intersects(page->chromaticDisplay()->geometry()));
        QVERIFY(!notice->geometry().intersects(page->getButtonsPanel()->geometry()));
    }

    // Without a microphone the page says so as it shows, in the notice's
    // style, beside the dial rather than over it.
    void tellsWithoutAMicrophone()
    {
        // With a microphone present there is no notice to test, so the test is skipped rather than
        // failed.
        if (!QZMultiMedia::AudioCapture::defaultInputName().isEmpty())
            QSKIP("this machine has a microphone");
        auto page = shownPage(InstrumentId::Guitar);
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QLabel* notice = page->microphoneNoticeLabel();
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QString("No microphone was found: the tuner cannot hear the strings."));
        QCOMPARE(notice->objectName(), page->soundNoticeLabel()->objectName());
        QVERIFY(BcTest::deliverPostedEvents());
        QVERIFY(!notice->geometry().intersects(page->chromaticDisplay()->geometry()));
        QVERIFY(!notice->geometry().intersects(page->getButtonsPanel()->geometry()));
        // Showing the page a second time must not add another label. The two found are the sound
        // notice and the microphone notice, which share one object name.
        page->hide();
        page->show();
        QCOMPARE(page->findChildren<QLabel*>(QStringLiteral("SoundNotice")).size(), 2);
    }

    void volumeTestNote()
    {
        BcTest::SoundRecorder recorder;
        auto page = shownPage(InstrumentId::Viola);
        page->slotPlayVolumeNote();
        // With no pitch stored the test note is A4 at 440, and the viola takes it from the
        // violin's files.
        QCOMPARE(recorder.paths(), QStringList{resource("violine_440_A4.mp3")});
        recorder.finishAll();
    }

    void repeatMode()
    {
        BcTest::SoundRecorder recorder;
        auto page = shownPage(InstrumentId::Violin);
        ButtonsPanel* panel = page->getButtonsPanel();
        QVERIFY(!panel->timer()->isActive());
        page->slotSetRepeatMode(true);
        QVERIFY(panel->timer()->isActive());
        // One second between repeats. The test calls slotTimeOut() itself instead of waiting for
        // the timer.
        QCOMPARE(panel->timer()->interval(), 1000);
        QTest::mouseClick(page->button(0), Qt::LeftButton);
        QTest::mouseClick(page->button(1), Qt::LeftButton);
        // Checking one string unchecks the other, so a single tone repeats at a time.
        QVERIFY(!page->button(0)->isChecked());
        QVERIFY(page->button(1)->isChecked());
        // Drops the sounds of the two clicks, so that the list holds only what the timeout plays.
        recorder.clear();
        panel->slotTimeOut();
        QCOMPARE(recorder.paths(), QStringList{resource("violine_440_D4.mp3")});
        // The checked one again (its press plays it once more): none
        // checked, nothing replayed, the timer goes on.
        QTest::mouseClick(page->button(1), Qt::LeftButton);
        QVERIFY(!page->button(1)->isChecked());
        recorder.clear();
        panel->slotTimeOut();
        QCOMPARE(recorder.sounds().size(), 0);
        QVERIFY(panel->timer()->isActive());
        // Off: nothing checked, timer stopped; on again: still nothing.
        QTest::mouseClick(page->button(2), Qt::LeftButton);
        page->slotSetRepeatMode(false);
        QVERIFY(!panel->timer()->isActive());
        QVERIFY(!page->button(2)->isChecked());
        // Switching repeat mode off forgets the checked string, and switching it on again does not
        // bring it back.
        page->slotSetRepeatMode(true);
        QVERIFY(!page->button(2)->isChecked());
        recorder.finishAll();
    }

    void repeatModeFromTheStoreAndThePanel()
    {
        // Has to be stored before the page is created, as the new page is expected to be in repeat
        // mode already.
        app()->setSettingsValue("Repeat", true);
        auto page = shownPage(InstrumentId::Guitar);
        QVERIFY(page->getButtonsPanel()->isRepeatMode());
        // Goes through the real button, which checks that the modes panel passes the change on to
        // the buttons panel.
        QTest::mouseClick(page->getModesPanel()->repeatButtonWidget(), Qt::LeftButton);
        QVERIFY(!page->getButtonsPanel()->isRepeatMode());
    }

    void fiveStrings()
    {
        BcTest::SoundRecorder recorder;
        auto page = shownPage(InstrumentId::BassGuitar);
        QPushButton* modes = page->getModesPanel()->modesButton();
        QVERIFY(modes->isVisible());
        QCOMPARE(BcTest::menuTexts(modes->menu()->actions()), (QStringList{"5 Strings", "4 Strings"}));
        // The current mode carries the mark, one of the two at a time.
        QCOMPARE(BcTest::checkedTexts(modes->menu()->actions()), QStringList{"4 Strings"});
        QVERIFY(modes->menu()->actions().first()->actionGroup()->isExclusive());
        BcTest::actionNamed(modes->menu()->actions(), "5 Strings")->trigger();
        QCOMPARE(shownTexts(page.get()), (QStringList{"B0", "E1", "A1", "D2", "G2"}));
        QCOMPARE(BcTest::checkedTexts(modes->menu()->actions()), QStringList{"5 Strings"});
        // Choosing the current mode again must leave its mark in place, not toggle it off.
        BcTest::actionNamed(modes->menu()->actions(), "5 Strings")->trigger();
        QCOMPARE(BcTest::checkedTexts(modes->menu()->actions()), QStringList{"5 Strings"});
        // The press path itself is covered by referenceTones.
        emit page->button(0)->pressed();
        QCOMPARE(recorder.paths(), QStringList{resource("bassguitar_440_B0.mp3")});
        // A checked B0 keeps ringing in four-string mode.
        page->slotSetRepeatMode(true);
        page->button(0)->click();
        QVERIFY(page->button(0)->isChecked());
        BcTest::actionNamed(modes->menu()->actions(), "4 Strings")->trigger();
        QCOMPARE(shownTexts(page.get()), (QStringList{"E1", "A1", "D2", "G2"}));
        QCOMPARE(BcTest::checkedTexts(modes->menu()->actions()), QStringList{"4 Strings"});
        recorder.clear();
        page->getButtonsPanel()->slotTimeOut();
        QCOMPARE(recorder.paths(), QStringList{resource("bassguitar_440_B0.mp3")});
        // The dial still reaches below B0, which is about 30.87 Hz when A4 is 440, after the
        // return to four strings.
        QCOMPARE(page->chromaticDisplay()->minFrequency, 23.8677);
        recorder.finishAll();
    }

    void sizes_data()
    {
        QTest::addColumn<QSize>("pageSize");
        QTest::addColumn<int>("dial");
        QTest::addColumn<int>("button");
        // Six buttons of a sixth and a half would overrun the panel.
        QTest::newRow("650 x 500") << QSize(650, 500) << 294 << 96;
        // Both expected button sides equal a sixth of the width, rounded down, less 12: 650 gives
        // 108 - 12 = 96 and 900 gives 150 - 12 = 138. Six of them take 576 and 828, so they fit.
        QTest::newRow("900 x 600") << QSize(900, 600) << 352 << 138;
    }
    void sizes()
    {
        QFETCH(QSize, pageSize);
        QFETCH(int, dial);
        QFETCH(int, button);
        auto page = shownPage(InstrumentId::Guitar);
        // The sizes with no notice, microphone or not.
        page->microphoneNoticeLabel()->hide();
        page->resize(pageSize);
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // Retries while events are processed, because the layout settles only after the resize.
        // The plain comparisons below rely on this wait.
        QTRY_COMPARE(page->chromaticDisplay()->size(), QSize(dial, dial));
        QCOMPARE(page->getButtonsPanel()->width(), pageSize.width());
        QCOMPARE(page->button(0)->size(), QSize(button, button));
        // The guitar shows six strings, but the slots it leaves hidden get the same size.
        QCOMPARE(page->button(9)->size(), QSize(button, button));
        // The slots run from 0 to 9, and an index outside them gives null.
        QVERIFY(!page->button(10));
        QVERIFY(!page->button(-1));
    }

    void narrowPanel()
    {
        ButtonsPanel panel;
        panel.resize(100, 40);
        panel.show();
        // A sixth of 100 less 12 would leave only 4, yet 15 is expected: buttons in a narrow panel
        // do not shrink that far.
        QTRY_COMPARE(panel.button(0)->size(), QSize(15, 15));
        QCOMPARE(panel.button(9)->size(), QSize(15, 15));
    }

    // The page registers its dial; a page that goes is forgotten before
    // its dial is.
    void registersAndLeavesTheManager()
    {
        QZMusic::AudioInfo* info = QZMusic::ChromaticTunerManager::instance()->audioInfo();
        // The manager is shared by the whole program, so the counts are compared with this
        // starting value and not with zero.
        const int before = info->viewCount();
        {
            auto page = shownPage(InstrumentId::Dombra);
            QCOMPARE(info->viewCount(), before + 1);
        }
        // The page was destroyed at the closing brace, and its dial must have left the list by
        // then.
        QCOMPARE(info->viewCount(), before);
        app()->setSettingsValue("Pitch", 452);
        auto page = shownPage(InstrumentId::Dombra);
        QCOMPARE(info->tuner()->a4(), 452.0);
        // A change in the panel reaches the shared tuner at once, with no new page needed.
        page->getModesPanel()->setPitch(415);
        QCOMPARE(info->tuner()->a4(), 415.0);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included here,
// after the class.
BC_APP_TEST_MAIN(TestTunerPages)
#include "tst_tunerpages.moc"
