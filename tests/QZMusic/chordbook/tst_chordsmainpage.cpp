#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMusic/chordbook/ChordDiagramViews.h"
#include "QZMusic/chordbook/ChordView.h"
#include "QZMusic/chordbook/ChordsButtonsPanel.h"
#include "QZMusic/chordbook/ChordsInstrumentPages.h"
#include "QZMusic/chordbook/ChordsSettingsDialog.h"
#include "QZMusic/chordbook/ChordsStyleSheet.h"
#include "QZMusic/chordbook/Transposer.h"
#include "QZMusicCore/notefinder/NoteFinderSettings.h"
#include "widgets/helpers/Label.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "RecordingNotePlayer.h"
#include "SameImage.h"
#include "ShowAndWait.h"
#include "SliderDrag.h"
#include "SoundRecorder.h"

#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>

#include <functional>
#include <memory>

using namespace QZMusic;
using BcTest::app;
using BcTest::sameImage;
using BcTest::stored;

namespace {

QString sample(const QString& file)
{
    return file.isEmpty() ? QString() : app()->resourcesDirectory() + file;
}

QStringList samples(const QStringList& files)
{
    QStringList paths;
    for (const QString& file : files)
        paths << sample(file);
    return paths;
}

using PageMaker = std::function<ChordsMainPage*()>;

} // namespace

Q_DECLARE_METATYPE(PageMaker)

// The chord book page with its instruments: what it shows, what it plays,
// and its settings dialog and style sheet.
class TestChordsMainPage : public QObject
{
    Q_OBJECT
private slots:
    void init() { app()->settings()->clear(); }

    void everyInstrumentStartsOnAMajor_data()
    {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QVector<int>>("frets");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("guitar") << PageMaker([] { return new GuitarChordsMainPage; }) << "guitar"
                                << QVector<int>{0, 0, 2, 2, 2, 0}
                                << samples({"guitar_440_E2.mp3", "guitar_440_A2.mp3", "guitar_440_E3.mp3",
                                            "guitar_440_A3.mp3", "guitar_440_Cd4.mp3", "guitar_440_E4.mp3"});
        QTest::newRow("ukulele") << PageMaker([] { return new UkuleleChordsMainPage; }) << "ukulele"
                                 << QVector<int>{2, 1, 0, 0}
                                 << samples({"ukulele_440_A4.mp3", "ukulele_440_Cd4.mp3", "ukulele_440_E4.mp3",
                                             "ukulele_440_A4.mp3"});
        QTest::newRow("mandolin") << PageMaker([] { return new MandolinChordsMainPage; }) << "mandolin"
                                  << QVector<int>{2, 2, 4, 0}
                                  << samples({"mandolin_440_A3.mp3", "mandolin_440_E4.mp3", "mandolin_440_Cd5.mp3",
                                              "mandolin_440_E5.mp3"});
        QTest::newRow("bass") << PageMaker([] { return new BassChordsMainPage; }) << "bass" << QVector<int>{0, 4, 2, 2}
                              << samples({"bass_440_E1.mp3", "bass_440_Cd2.mp3", "bass_440_E2.mp3", "bass_440_A2.mp3"});
        QTest::newRow("bass2") << PageMaker([] { return new BassChordsMainPage2; }) << "bass2"
                               << QVector<int>{9, 7, 7, 6}
                               << samples(
                                      {"bass_440_Cd2.mp3", "bass_440_E2.mp3", "bass_440_A2.mp3", "bass_440_Cd3.mp3"});
        QTest::newRow("banjo") << PageMaker([] { return new BanjoChordsMainPage; }) << "banjo"
                               << QVector<int>{-1, 2, 2, 2, 2}
                               << samples({"", "banjo_440_E3.mp3", "banjo_440_A3.mp3", "banjo_440_Cd4.mp3",
                                           "banjo_440_E4.mp3"});
        QTest::newRow("balalaika") << PageMaker([] { return new BalalaikaChordsMainPage; }) << "balalaika"
                                   << QVector<int>{5, 0, 4}
                                   << samples(
                                          {"balalaika_440_A4.mp3", "balalaika_440_E4.mp3", "balalaika_440_Cd5.mp3"});
        QVector<int> piano(24, -1);
        piano[9] = piano[13] = piano[16] = 0;
        QStringList pianoSounds;
        for (int key = 0; key < 24; ++key)
            pianoSounds << (key == 9    ? sample("piano_440_A3.mp3")
                            : key == 13 ? sample("piano_440_Cd4.mp3")
                            : key == 16 ? sample("piano_440_E4.mp3")
                                        : QString());
        QTest::newRow("piano") << PageMaker([] { return new PianoChordsMainPage; }) << "piano" << piano << pianoSounds;
    }
    void everyInstrumentStartsOnAMajor()
    {
        QFETCH(PageMaker, make);
        QFETCH(QString, instrument);
        QFETCH(QVector<int>, frets);
        QFETCH(QStringList, sounds);
        std::unique_ptr<ChordsMainPage> page(make());
        QCOMPARE(page->objectName(), QString("MainPage"));
        QCOMPARE(page->currentChordIndex(), 0);
        QCOMPARE(page->currentChordName(), QString("A"));
        QCOMPARE(page->fretsOf(0), frets);
        QCOMPARE(page->soundsOf(0), sounds);
        QCOMPARE(page->chordView()->instrument(), instrument);
        QCOMPARE(page->chordView()->standardView()->chordName(), QString("A"));
        QCOMPARE(page->chordView()->standardView()->frets(), frets);
        QCOMPARE(page->chordView()->instrumentPicture()->objectName(), "InstrumentLabel_" + instrument);
        for (int index = 0; index < 132; ++index)
            QCOMPARE(page->fretsOf(index).size(), frets.size());

        // The play button sounds the chord's samples together, skipping silent strings.
        BcTest::SoundRecorder recorder;
        QTest::mouseClick(page->chordView()->playButton(), Qt::LeftButton);
        QStringList expected = sounds;
        expected.removeAll(QString());
        QCOMPARE(recorder.paths(), expected);
        for (const BcTest::RecordedSound& sound : recorder.sounds())
            QCOMPARE(sound.volume, 60);
    }

    void choosingShowsWithoutSound()
    {
        GuitarChordsMainPage page;
        BcTest::SoundRecorder recorder;
        QTest::mouseClick(page.buttonsPanel()->rootButton("C"), Qt::LeftButton);
        QCOMPARE(page.currentChordIndex(), 44);
        QCOMPARE(page.chordView()->tabView()->frets(), (QVector<int>{3, 3, 2, 0, 1, 0}));
        QCOMPARE(page.chordView()->photoView()->noteLabels(), QStringList({"G2", "C3", "E3", "G3", "C4", "E4"}));
        QVERIFY(recorder.sounds().isEmpty());

        page.selectChord("E");
        QCOMPARE(page.currentChordIndex(), 77);
        QCOMPARE(page.chordView()->standardView()->chordName(), QString("E"));
        QVERIFY(recorder.sounds().isEmpty());
    }

    void eachPageKeepsItsOwnVolumeDefault()
    {
        // The note trainer's pages play at 40 by default, the chord book at 60.
        QCOMPARE(ChordsSettingsDialog::volume(), 60);
        QCOMPARE(NoteFinderSettings::volume(), 40);
        app()->setSettingsValue("KeyVolume", 25);
        QCOMPARE(ChordsSettingsDialog::volume(), 25);

        BassChordsMainPage page;
        BcTest::SoundRecorder recorder;
        page.slotPlay();
        QCOMPARE(recorder.sounds().size(), 4);
        QCOMPARE(recorder.sounds().first().volume, 25);
    }

    // The page plays through the player it is handed, not the sound pool.
    void handedPlayerPlaysTheChord()
    {
        BassChordsMainPage page;
        BcTest::RecordingNotePlayer player;
        page.setNotePlayer(&player);
        BcTest::SoundRecorder recorder;
        page.slotPlay();
        QStringList expected = page.soundsOf(page.currentChordIndex());
        expected.removeAll(QString());
        QVERIFY(!expected.isEmpty());
        QCOMPARE(player.played, expected);
        QVERIFY(recorder.sounds().isEmpty());
    }

    void releasingTheSliderPlaysTheChord()
    {
        BalalaikaChordsMainPage page;
        BcTest::showAndWait(&page);
        BcTest::SoundRecorder recorder;
        bool checked = false;
        BcTest::DialogScript dialogs;
        dialogs.window("ChordsSettingsDialog", [&](QWidget* modal) {
            auto* dialog = qobject_cast<ChordsSettingsDialog*>(modal);
            QVERIFY(dialog);
            BcTest::dragSliderTo(dialog->volumeSlider(), 40);
            // Moving alone plays nothing.
            QVERIFY(recorder.sounds().isEmpty());
            BcTest::releaseSliderHandle(dialog->volumeSlider());
            checked = true;
            dialog->closeButton()->click();
        });
        QTest::mouseClick(page.settingsButton(), Qt::LeftButton);
        QVERIFY(checked);
        QCOMPARE(stored("KeyVolume").toInt(), 40);
        QCOMPARE(recorder.sounds().size(), 3);
        QCOMPARE(recorder.sounds().first().volume, 40);
    }

    void settingsDialogDefaults()
    {
        ChordsSettingsDialog dialog;
        QCOMPARE(dialog.objectName(), QString("ChordsSettingsDialog"));
        QCOMPARE(dialog.windowTitle(), QString("BassClefora Settings"));
        QCOMPARE(dialog.volumeSlider()->value(), 60);
        QCOMPARE(dialog.shownVolumeLevel(), 3);
        QVERIFY(sameImage(dialog.volumeLabel()->pixmap(), ":/Button_Volume_2.png"));
        QVERIFY(dialog.rightHandButton()->isChecked());
        QVERIFY(!dialog.leftHandButton()->isChecked());
        QCOMPARE(dialog.dragContentBox()->currentText(), QString("Images"));
        QCOMPARE(dialog.leftHandButton()->objectName(), QString("LeftHandButton"));
        QVERIFY(!stored("KeyVolume").isValid());
    }

    void handIsStoredAndAnnounced()
    {
        ChordsSettingsDialog dialog;
        BcTest::showAndWait(&dialog);
        QSignalSpy hands(&dialog, &ChordsSettingsDialog::handChanged);
        QTest::mouseClick(dialog.leftHandButton(), Qt::LeftButton);
        QVERIFY(stored("KeyLeftHand").toBool());
        QVERIFY(dialog.leftHandButton()->isChecked() && !dialog.rightHandButton()->isChecked());
        // A click on the checked button flips the hand back.
        QTest::mouseClick(dialog.leftHandButton(), Qt::LeftButton);
        QVERIFY(!stored("KeyLeftHand").toBool());
        QVERIFY(dialog.rightHandButton()->isChecked());
        QCOMPARE(hands.count(), 2);
        QVERIFY(!ChordsSettingsDialog::isLeftHand());
    }

    void volumePictureFollowsTheDrag()
    {
        app()->setSettingsValue("KeyVolume", 25);
        ChordsSettingsDialog dialog;
        BcTest::showAndWait(&dialog);
        QSignalSpy volumes(&dialog, &ChordsSettingsDialog::volumeChanged);
        QVERIFY(sameImage(dialog.volumeLabel()->pixmap(), ":/Button_Volume_1.png"));
        BcTest::dragSliderTo(dialog.volumeSlider(), 45);
        QVERIFY(sameImage(dialog.volumeLabel()->pixmap(), ":/Button_Volume_2.png"));
        QCOMPARE(stored("KeyVolume").toInt(), 25);
        BcTest::releaseSliderHandle(dialog.volumeSlider());
        QCOMPARE(stored("KeyVolume").toInt(), 45);
        QCOMPARE(volumes.count(), 1);
        const QList<QPair<int, QString>> levels
            = {{0, ":/Button_Volume.png"}, {60, ":/Button_Volume_2.png"}, {61, ":/Button_Volume_3.png"}};
        for (const auto& level : levels) {
            dialog.volumeSlider()->setValue(level.first);
            QVERIFY2(sameImage(dialog.volumeLabel()->pixmap(), level.second), qPrintable(level.second));
        }
    }

    // A step of the keyboard changes the volume the slider shows: it is
    // stored, as in the note trainer, and heard once the user pauses.
    void keyboardStepsAreStored()
    {
        ChordsSettingsDialog dialog;
        BcTest::showAndWait(&dialog);
        QSignalSpy volumes(&dialog, &ChordsSettingsDialog::volumeChanged);
        dialog.volumeSlider()->setFocus();
        QTest::keyClick(dialog.volumeSlider(), Qt::Key_Right);
        QTest::keyClick(dialog.volumeSlider(), Qt::Key_Right);
        QCOMPARE(stored("KeyVolume").toInt(), 62);
        QCOMPARE(dialog.shownVolumeLevel(), 4);
        QTRY_COMPARE(volumes.count(), 1);
    }

    void dragContentIsStored()
    {
        app()->setSettingsValue("KeyDragAndDropContent", 7);
        // A stored value the dialog does not offer reads as a picture and is
        // left as it was until the user chooses.
        QCOMPARE(ChordsSettingsDialog::dragAndDropContent(), 0);
        ChordsSettingsDialog dialog;
        QCOMPARE(dialog.dragContentBox()->currentIndex(), 0);
        QCOMPARE(stored("KeyDragAndDropContent").toInt(), 7);
        dialog.dragContentBox()->setCurrentIndex(1);
        QCOMPARE(stored("KeyDragAndDropContent").toInt(), 1);
        QCOMPARE(ChordsSettingsDialog::dragAndDropContent(), 1);
    }

    void styleSheetSizes()
    {
        const QString sheet = chordsStyleSheet(false);
        QVERIFY(!sheet.contains("<!"));
        QVERIFY(sheet.contains("QPushButton#PanelButton{min-width:32px;min-height:32px;"));
        QVERIFY(sheet.contains("font-size:14px;font-weight:bold;border-radius:5px;color:lightgray;padding:1px 5px"));
        const QString small = chordsStyleSheet(true);
        QVERIFY(small.contains("QPushButton#PanelButton{min-width:28px;min-height:28px;"));
        QVERIFY(small.contains("font-size:11px;font-weight:bold;border-radius:5px;color:lightgray;padding:1px 5px"));
        QCOMPARE(small.size(), sheet.size());
        const QString text = chordsStyleSheetTemplate();
        for (const char* placeholder : {"<!PANEL_BUTTON_MINWIDTH!>", "<!TabHeight!>", "<!ItemSize!>",
                                        "<!TRANSPOSER_BUTTON_FONTSIZE!>", "<!PlayButtonSize!>"})
            QVERIFY2(text.contains(placeholder), placeholder);
        QVERIFY(text.contains("url(:/background.png)"));
        QCOMPARE(screenSideFraction(4), app()->shorterScreenSide() / 4);
        QCOMPARE(screenSideFraction(0), 0);
    }
};

BC_APP_TEST_MAIN(TestChordsMainPage)
#include "tst_chordsmainpage.moc"
