#include "QZMusic/chordfinder/ChordsHarmodexSettingsDialog.h"
#include "widgets/helpers/Label.h"

#include "AppTestMain.h"
#include "SameImage.h"
#include "ShowAndWait.h"
#include "SliderDrag.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>

using BcTest::app;
using BcTest::sameImage;
using BcTest::stored;
using QZMusic::ChordsHarmodexSettingsDialog;

namespace {

const QStringList Instruments = {"guitar", "ukulele", "mandolin", "bass", "balalaika", "banjo"};

} // namespace

// The chord finder's settings: one tuning row per page, volume, hand and
// drag content, each stored at once.
class TestChordsHarmodexSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void init() { app()->settings()->clear(); }

    void eachPageSeesItsOwnRow_data()
    {
        QTest::addColumn<QString>("instrument");
        for (const QString& instrument : Instruments + QStringList{"piano"})
            QTest::newRow(qPrintable(instrument)) << instrument;
    }
    void eachPageSeesItsOwnRow()
    {
        QFETCH(QString, instrument);
        ChordsHarmodexSettingsDialog dialog(instrument);
        BcTest::showAndWait(&dialog);
        QCOMPARE(dialog.objectName(), QString("ChordsHarmodexSettingsDialog"));
        for (const QString& other : Instruments)
            QCOMPARE(dialog.tuningGroup(other)->isVisible(), other == instrument);
        const bool piano = instrument == "piano";
        QCOMPARE(dialog.leftHandButton()->isVisible(), !piano);
        QCOMPARE(dialog.rightHandButton()->isVisible(), !piano);
        QVERIFY(dialog.volumeSlider()->isVisible());
        QVERIFY(dialog.dragContentBox()->isVisible());
        QCOMPARE(dialog.dragContentBox()->objectName(), QString("DropComboBox"));
        QVERIFY(dialog.closeButton()->isVisible());
    }

    void guitarLoadsItsStandardTuning()
    {
        ChordsHarmodexSettingsDialog dialog("guitar");
        QCOMPARE(dialog.tuningCombo("guitar")->currentText(), QString("Standard"));
        QCOMPARE(stored("KeyGuitarTuning").toString(), QString("Standard"));
        QCOMPARE(dialog.tuningLabel("guitar")->text(), QString("<H2><CENTER>E2-A2-D3-G3-B3-E4</CENTER></H2>"));
        QCOMPARE(dialog.tuningCombo("guitar")->count(), 24);
        QCOMPARE(ChordsHarmodexSettingsDialog::banjoTuning(), QString("Open G (5 String)"));
        QCOMPARE(ChordsHarmodexSettingsDialog::bassTuning(), QString("Standard (4 String)"));
    }

    void choosingATuningShowsStoresAndTells()
    {
        ChordsHarmodexSettingsDialog dialog("bass");
        QString storedWhenTold;
        QSignalSpy told(&dialog, &ChordsHarmodexSettingsDialog::bassTuningChanged);
        connect(&dialog, &ChordsHarmodexSettingsDialog::bassTuningChanged, this,
                [&] { storedWhenTold = stored("KeyBassTuning").toString(); });
        dialog.tuningCombo("bass")->setCurrentText("Standard (5 String)");
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.first().first().toString(), QString("Standard (5 String)"));
        QCOMPARE(storedWhenTold, QString("Standard (5 String)"));
        QCOMPARE(dialog.tuningLabel("bass")->text(), QString("<H2><CENTER>B0-E1-A1-D2-G2</CENTER></H2>"));
        QCOMPARE(ChordsHarmodexSettingsDialog::bassTuning(), QString("Standard (5 String)"));
    }

    void anUnknownStoredTuningLeavesTheRow()
    {
        app()->setSettingsValue("KeyUkuleleTuning", "Kazoo");
        ChordsHarmodexSettingsDialog dialog("ukulele");
        QCOMPARE(dialog.tuningCombo("ukulele")->currentIndex(), 0);
        QCOMPARE(dialog.tuningLabel("ukulele")->text(), QString("<H2><CENTER></CENTER></H2>"));
        QCOMPARE(stored("KeyUkuleleTuning").toString(), QString("Kazoo"));
    }

    void soundButtonOnlyPlays()
    {
        ChordsHarmodexSettingsDialog dialog("mandolin");
        QSignalSpy volumes(&dialog, &ChordsHarmodexSettingsDialog::volumeChanged);
        dialog.tuningSoundButton("mandolin")->click();
        QCOMPARE(volumes.count(), 1);
        QVERIFY(!stored("KeyVolume").isValid());
    }

    void handVolumeAndDragContent()
    {
        ChordsHarmodexSettingsDialog dialog("guitar");
        BcTest::showAndWait(&dialog);
        QSignalSpy hands(&dialog, &ChordsHarmodexSettingsDialog::handChanged);
        QTest::mouseClick(dialog.rightHandButton(), Qt::LeftButton);
        QVERIFY(ChordsHarmodexSettingsDialog::isLeftHand());
        QVERIFY(dialog.leftHandButton()->isChecked());
        QCOMPARE(hands.count(), 1);

        QSignalSpy volumes(&dialog, &ChordsHarmodexSettingsDialog::volumeChanged);
        QCOMPARE(dialog.volumeSlider()->value(), 60);
        BcTest::dragSliderTo(dialog.volumeSlider(), 1);
        QVERIFY(sameImage(dialog.volumeLabel()->pixmap(), ":/Button_Volume_1.png"));
        BcTest::dragSliderTo(dialog.volumeSlider(), 0);
        QVERIFY(sameImage(dialog.volumeLabel()->pixmap(), ":/Button_Volume.png"));
        BcTest::releaseSliderHandle(dialog.volumeSlider());
        QCOMPARE(ChordsHarmodexSettingsDialog::volume(), 0);
        QCOMPARE(volumes.count(), 1);
        // The keyboard's steps are stored as well, and heard after a pause.
        dialog.volumeSlider()->setFocus();
        QTest::keyClick(dialog.volumeSlider(), Qt::Key_PageUp);
        QVERIFY(ChordsHarmodexSettingsDialog::volume() > 0);
        QTRY_COMPARE(volumes.count(), 2);

        QSignalSpy anything(&dialog, &ChordsHarmodexSettingsDialog::notesSystemChanged);
        dialog.dragContentBox()->setCurrentIndex(1);
        QCOMPARE(stored("KeyDragAndDropContent").toInt(), 1);
        QCOMPARE(ChordsHarmodexSettingsDialog::dragAndDropContent(), 1);
        QCOMPARE(volumes.count(), 2);
        QCOMPARE(anything.count(), 0);
        app()->setSettingsValue("KeyDragAndDropContent", 2);
        QCOMPARE(ChordsHarmodexSettingsDialog::dragAndDropContent(), 0);
    }
};

BC_APP_TEST_MAIN(TestChordsHarmodexSettingsDialog)
#include "tst_chordsharmodexsettingsdialog.moc"
