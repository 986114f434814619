#include "QZMusic/metronome/Metronome.h"
#include "QZMusic/metronome/MetronomeSettingsDialog.h"
#include "widgets/promo/PromoMenuBar.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "MenuActions.h"
#include "SoundRecorder.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>

using QZMusic::Metronome;
using QZMusic::MetronomeControls;

namespace {

QZWidgets::App* app()
{
    return QZWidgets::App::instance();
}

QString sound(const QString& name)
{
    return app()->resourcesDirectory() + name;
}

void tick(Metronome& metronome)
{
    QVERIFY(QMetaObject::invokeMethod(&metronome, "slotTick"));
}

// The sounds of the next `count` ticks: "-" for silence.
QStringList soundsOf(Metronome& metronome, BcTest::SoundRecorder& recorder, int count)
{
    QStringList heard;
    for (int i = 0; i < count; ++i) {
        recorder.clear();
        tick(metronome);
        heard << (recorder.paths().isEmpty() ? QString("-") : recorder.paths().first().section('/', -1));
    }
    return heard;
}

void chooseBeats(Metronome& metronome, const QString& count)
{
    QMenu* menu = metronome.controlsWidget()->beatCombo()->menu();
    BcTest::actionNamed(menu->actions(), count)->trigger();
}

} // namespace

// The metronome: tempo, beats, ticks, faces and its page.
class TestMetronome : public QObject
{
    Q_OBJECT
private slots:
    void init() { app()->settings()->clear(); }

    void startsTickingAt38()
    {
        Metronome metronome;
        MetronomeControls* controls = metronome.controlsWidget();
        QCOMPARE(controls->tempo(), 38);
        QCOMPARE(controls->tempoLabel()->text(), QString("38"));
        QCOMPARE(controls->beatsCount(), 4);
        QCOMPARE(controls->beatCombo()->text(), QString("4"));
        QCOMPARE(metronome.beatsWidget()->shownBeats(), 4);
        QVERIFY(metronome.timer()->isActive());
        QCOMPARE(metronome.timer()->interval(), 1578);
        QCOMPARE(controls->tempoList()->currentItem()->text(0), QString("Largo"));
        QCOMPARE(BcTest::menuTexts(controls->beatCombo()->menu()->actions()),
                 (QStringList{"0", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
        QCOMPARE(controls->audibleTickButton()->objectName(), QString("AudiableTickButton"));
        QCOMPARE(controls->audibleTickButton()->toolTip(), QString("Audiable Tick"));
    }

    void fourBeats()
    {
        BcTest::SoundRecorder recorder;
        Metronome metronome;
        QCOMPARE(soundsOf(metronome, recorder, 9), (QStringList{"-", "tick.wav", "tick.wav", "tick.wav", "bell.wav",
                                                                "tick.wav", "tick.wav", "tick.wav", "bell.wav"}));
        QCOMPARE(recorder.sounds().first().path, sound("bell.wav"));
        QCOMPARE(recorder.sounds().first().volume, 40);
        recorder.finishAll();
    }

    void facesFollowTheBeat()
    {
        BcTest::SoundRecorder recorder;
        Metronome metronome;
        tick(metronome); // silent, cell 0, face unchanged
        QCOMPARE(metronome.currentFace(), -1);
        QVERIFY(metronome.beatsWidget()->cell(0)->isEnabled());
        tick(metronome); // tick 2: plain, tickCount 1 (odd)
        QCOMPARE(metronome.currentFace(), int(Metronome::BaseEyesLeft));
        QVERIFY(metronome.beatsWidget()->cell(1)->isEnabled());
        QVERIFY(!metronome.beatsWidget()->cell(0)->isEnabled());
        tick(metronome);
        QCOMPARE(metronome.currentFace(), int(Metronome::EyesRight));
        tick(metronome);
        tick(metronome); // tick 5: the accent
        QCOMPARE(metronome.currentFace(), int(Metronome::Beat));
        QVERIFY(metronome.beatsWidget()->cell(0)->isEnabled());
        recorder.finishAll();
    }

    void noBars()
    {
        BcTest::SoundRecorder recorder;
        Metronome metronome;
        chooseBeats(metronome, "0");
        QCOMPARE(metronome.controlsWidget()->beatsCount(), 0);
        QCOMPARE(metronome.beatsWidget()->shownBeats(), 0);
        QVERIFY(metronome.beatsWidget()->cell(0)->isHidden());
        QCOMPARE(soundsOf(metronome, recorder, 3), (QStringList{"tick.wav", "tick.wav", "tick.wav"}));
        recorder.clear();
        QCOMPARE(metronome.currentFace(), int(Metronome::EyesRight)); // tick 3 saw tickCount 2
        tick(metronome);
        QCOMPARE(metronome.currentFace(), int(Metronome::BaseEyesLeft));
        recorder.finishAll();
    }

    void silencedAndClosedEyes()
    {
        BcTest::SoundRecorder recorder;
        Metronome metronome;
        metronome.controlsWidget()->audibleTickButton()->click();
        QCOMPARE(soundsOf(metronome, recorder, 5), (QStringList{"-", "-", "-", "-", "-"}));
        QCOMPARE(recorder.livePlayers(), 0);
        QCOMPARE(metronome.currentFace(), int(Metronome::MuteBeat));
        tick(metronome);
        QCOMPARE(metronome.currentFace(), int(Metronome::MuteEyesLeft));

        metronome.controlsWidget()->audibleTickButton()->click();
        metronome.controlsWidget()->visibleTickButton()->click();
        QVERIFY(metronome.beatsWidget()->isHidden());
        QCOMPARE(soundsOf(metronome, recorder, 2), (QStringList{"tick.wav", "tick.wav"}));
        QCOMPARE(metronome.currentFace(), int(Metronome::EyesClosed));
        metronome.controlsWidget()->audibleTickButton()->click();
        QCOMPARE(metronome.currentFace(), int(Metronome::EyesClosedMute));
        recorder.finishAll();
    }

    // Released whether the sound plays to its end or cannot play at all.
    void playersAreReleased()
    {
        BcTest::SoundRecorder recorder;
        Metronome metronome;
        chooseBeats(metronome, "0");
        tick(metronome);
        tick(metronome);
        QCOMPARE(recorder.livePlayers(), 2);
        recorder.finish(0);
        recorder.fail(1);
        QTRY_COMPARE(recorder.livePlayers(), 0);
    }

    void tempoSteps()
    {
        Metronome metronome;
        MetronomeControls* controls = metronome.controlsWidget();
        QSignalSpy intervals(controls, &MetronomeControls::intervalChanged);
        QTest::mouseClick(controls->tempoDecButton(), Qt::LeftButton);
        QCOMPARE(controls->tempo(), 38);
        // Moderato sets its lowest tempo and the timer follows.
        controls->tempoList()->setCurrentItem(controls->tempoList()->topLevelItem(3));
        QCOMPARE(controls->tempo(), 97);
        QCOMPARE(metronome.timer()->interval(), 618);
        // Down from 57 into Largo keeps 56.
        controls->tempoList()->setCurrentItem(controls->tempoList()->topLevelItem(1));
        QTest::mouseClick(controls->tempoDecButton(), Qt::LeftButton);
        QCOMPARE(controls->tempo(), 56);
        QCOMPARE(controls->tempoList()->currentItem()->text(0), QString("Largo"));
        // Up from 56 into Adagio: 57.
        QTest::mouseClick(controls->tempoIncButton(), Qt::LeftButton);
        QCOMPARE(controls->tempo(), 57);
        QCOMPARE(controls->tempoList()->currentItem()->text(0), QString("Adagio"));
        controls->tempoList()->setCurrentItem(controls->tempoList()->topLevelItem(5));
        QCOMPARE(controls->tempo(), 169);
        controls->setTempo(208);
        QTest::mouseClick(controls->tempoIncButton(), Qt::LeftButton);
        QCOMPARE(controls->tempo(), 208);
        QCOMPARE(metronome.timer()->interval(), 288);
        QVERIFY(intervals.count() > 0);
        // No number in the label: 1000, and the steps do nothing.
        controls->tempoLabel()->setText("fast");
        QCOMPARE(controls->tempo(), 1000);
        QTest::mouseClick(controls->tempoIncButton(), Qt::LeftButton);
        QCOMPARE(controls->tempoLabel()->text(), QString("fast"));
    }

    void sixtyBeatsAMinute()
    {
        BcTest::SoundRecorder recorder;
        Metronome metronome;
        metronome.controlsWidget()->setTempo(60);
        QCOMPARE(metronome.timer()->interval(), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.sounds().size(), 1, 10000); // the second tick
        QCOMPARE(metronome.ticks(), 2);
        recorder.finishAll();
    }

    void beatCells()
    {
        QZMusic::MetronomeBeats cells;
        cells.slotSetBeats(13);
        QCOMPARE(cells.shownBeats(), 0);
        cells.slotSetBeats(-1);
        QCOMPARE(cells.shownBeats(), 0);
        cells.slotSetBeats(12);
        QCOMPARE(cells.shownBeats(), 12);
        cells.setCurrentBeat(12);
        cells.setCurrentBeat(11);
        QVERIFY(cells.cell(11)->isEnabled());
        QVERIFY(!cells.cell(0)->isEnabled());
    }

    void picturesExist()
    {
        for (int face = 0; face < Metronome::FaceCount; ++face)
            QVERIFY2(!QPixmap(Metronome::pictureName(Metronome::Face(face))).isNull(),
                     qPrintable(Metronome::pictureName(Metronome::Face(face))));
        Metronome metronome;
        metronome.resize(400, 400);
        metronome.show();
        QVERIFY(metronome.isPictureCached(Metronome::EyesClosedMute));
        QVERIFY(!metronome.isPictureCached(Metronome::Beat));
    }

    void page()
    {
        BcTest::SoundRecorder recorder;
        QZMusic::MetronomeMainPage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.objectName(), QString("MetronomeMainPage"));
        QCOMPARE(page.minimumSize(), QSize(200, 200));
        QVERIFY(page.pageBar()->rateButtonWidget()->isHidden());
        QCOMPARE(page.settingsButton()->size(), QSize(32, 32));
        int volume = -1;
        BcTest::DialogScript dialogs;
        dialogs.window("QZMusic::MetronomeSettingsDialog", [&volume](QWidget* shown) {
            auto* dialog = qobject_cast<QZMusic::MetronomeSettingsDialog*>(shown);
            QVERIFY(dialog);
            volume = dialog->slider()->value();
            dialog->accept();
        });
        QTest::mouseClick(page.settingsButton(), Qt::LeftButton);
        QCOMPARE(volume, 40);
        recorder.finishAll();
    }
};

BC_APP_TEST_MAIN(TestMetronome)
#include "tst_metronome.moc"
