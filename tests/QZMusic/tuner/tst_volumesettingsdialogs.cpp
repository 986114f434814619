/*
 * Checks the volume dialogs of the tuners and the metronome, with the main tests run once for each
 * kind. A dialog takes the stored KeyVolume into its slider, shows one of four pictures as the
 * handle moves, and writes the value back with a volumeChanged signal. The tests move the slider
 * or emit its signals, then compare slider, picture and store. The kinds differ in when they
 * write, so the drag test looks at the store both while the handle is held and after it is let go.
 * Both use the same settings key, which is why the store is cleared before each test.
 */
#include "QZMusic/metronome/MetronomeSettingsDialog.h"
#include "QZMusic/settings/VolumeControl.h"
#include "QZMusic/tuner/TunerSettingsDialog.h"
#include "widgets/helpers/Label.h"
#include "widgets/intro/HelpDialog.h"
#include "widgets/intro/HelpDisplay.h"
#include "widgets/intro/HelpViewArea.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "SliderDrag.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>

#include <memory>

using BcTest::app;
using QZMusic::MetronomeSettingsDialog;
using QZMusic::VolumeSettingsDialog;

namespace {

// Returns the common base, so one test body serves both dialogs. Any kind other than "tuner" gives
// the metronome's dialog.
std::unique_ptr<VolumeSettingsDialog> make(const QString& kind)
{
    if (kind == "tuner")
        return std::make_unique<TunerSettingsDialog>();
    return std::make_unique<MetronomeSettingsDialog>();
}

// QPixmap has no comparison of its own, so both pictures are turned into images, which compare by
// content. The size counts too, so the label has to hold the picture unscaled.
bool shows(VolumeSettingsDialog* dialog, const QString& icon)
{
    return dialog->volumeLabel()->pixmap().toImage() == QPixmap(icon).toImage();
}

} // namespace

// The volume dialogs of the tuners and the metronome.
class TestVolumeSettingsDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init() { app()->settings()->clear(); }

    void kinds_data()
    {
        // A shared table without a test of its own. Qt Test finds data by function name, so
        // firstStart_data() and storing_data() pass it on.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<int>("defaultVolume");
        QTest::newRow("tuner") << "tuner"
                               << "TunerSettingsDialog" << 60;
        QTest::newRow("metronome") << "metronome"
                                   << "MetronomeSettingsDialog" << 40;
    }

    void firstStart_data() { kinds_data(); }
    void firstStart()
    {
        QFETCH(QString, kind);
        QFETCH(QString, objectName);
        QFETCH(int, defaultVolume);
        auto dialog = make(kind);
        QCOMPARE(dialog->objectName(), objectName);
        QCOMPARE(dialog->slider()->value(), defaultVolume);
        QCOMPARE(dialog->slider()->minimum(), 0);
        QCOMPARE(dialog->slider()->maximum(), 100);
        // One picture fits both kinds, because the defaults 40 and 60 lie in the same band, 31 to
        // 60. The number in the picture's name is one less than the band, and band 1 has the name
        // without a number.
        QVERIFY(shows(dialog.get(), ":/Button_Volume_2.png"));
        QCOMPARE(dialog->volumeLabel()->size(), QSize(80, 80));
        QCOMPARE(dialog->volumeLabel()->objectName(), QString("VolumeLabel"));
        QCOMPARE(dialog->windowTitle(), QCoreApplication::applicationName() + " Settings");
        QVERIFY(dialog->windowFlags() & Qt::Tool);
        QVERIFY(dialog->cancelButton()->isHidden());
        QCOMPARE(dialog->closeButton()->objectName(), QString("PushButton"));
        QCOMPARE(dialog->closeButton()->isFlat(), kind == "metronome");
        // Loading shows the value without storing it.
        QVERIFY(!app()->settings()->contains(app()->applicationName() + "/KeyVolume"));
        // volume() is static and needs no dialog, so it has to supply the default itself while
        // nothing is stored.
        QCOMPARE(kind == "tuner" ? TunerSettingsDialog::volume() : MetronomeSettingsDialog::volume(), defaultVolume);
    }

    void bands_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("band");
        // The rows sit on both sides of each edge: 0 and below is band 1, 1 to 30 band 2, 31 to 60
        // band 3, and from 61 on band 4.
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("-5") << -5 << 1;
        QTest::newRow("1") << 1 << 2;
        QTest::newRow("30") << 30 << 2;
        QTest::newRow("31") << 31 << 3;
        QTest::newRow("60") << 60 << 3;
        QTest::newRow("61") << 61 << 4;
        QTest::newRow("100") << 100 << 4;
    }
    void bands()
    {
        QFETCH(int, value);
        QFETCH(int, band);
        QCOMPARE(QZMusic::VolumeControl::level(value), band);
    }

    // The tuner stores once, when the handle is let go; the metronome at
    // every move. Both announce each store.
    void storing_data() { kinds_data(); }
    void storing()
    {
        QFETCH(QString, kind);
        auto dialog = make(kind);
        // A fixed size gives the slider a known width, so that each part of the drag covers enough
        // pixels to change the value.
        dialog->resize(400, 200);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QSignalSpy changes(dialog.get(), &VolumeSettingsDialog::volumeChanged);
        QSlider* slider = dialog->slider();
        // Four moves of a tenth of the width each: four new values for the
        // metronome, which starts at 40.
        BcTest::dragSliderHandle(slider, slider->width() * 2 / 5, 4);
        // The handle is still held at this point, so the tuner must have neither announced nor
        // stored anything.
        if (kind == "tuner") {
            QCOMPARE(changes.count(), 0);
            QCOMPARE(app()->settingsValue("KeyVolume", QVariant()), QVariant());
        } else {
            QCOMPARE(changes.count(), 4);
            // sliderPosition() follows the handle during a drag, while value() may stay behind
            // until release if tracking is off.
            QCOMPARE(app()->settingsValue("KeyVolume", 0).toInt(), slider->sliderPosition());
        }
        BcTest::releaseSliderHandle(slider);
        // Letting go brings the tuner's single store and adds nothing for the metronome, whose
        // count stays at 4.
        QCOMPARE(changes.count(), kind == "tuner" ? 1 : 4);
        QCOMPARE(app()->settingsValue("KeyVolume", 0).toInt(), slider->value());
        // Two fifths of the width add some 40 points: the metronome goes from 40 to about 80, and
        // the tuner from 60 to its limit near 100. Both end in band 4.
        QVERIFY(slider->value() > 61);
        QVERIFY(shows(dialog.get(), ":/Button_Volume_3.png"));
    }

    void iconChangesOnlyWithTheBand()
    {
        TunerSettingsDialog dialog;
        dialog.slider()->setValue(45);
        // setValue() does not emit sliderMoved(), which belongs to a dragged handle, so the test
        // sends it with the value the handle would have.
        emit dialog.slider()->sliderMoved(45);
        QCOMPARE(dialog.shownBand(), 3);
        // The cache key identifies the pixmap's contents. 50 lies in the same band as 45, so an
        // equal key afterwards means the label still holds the same picture.
        const qint64 key = dialog.volumeLabel()->pixmap().cacheKey();
        emit dialog.slider()->sliderMoved(50);
        QCOMPARE(dialog.volumeLabel()->pixmap().cacheKey(), key);
        emit dialog.slider()->sliderMoved(3);
        QCOMPARE(dialog.shownBand(), 2);
        QVERIFY(shows(&dialog, ":/Button_Volume_1.png"));
        emit dialog.slider()->sliderMoved(0);
        QVERIFY(shows(&dialog, ":/Button_Volume.png"));
    }

    void storedValueShowsOnShow()
    {
        TunerSettingsDialog dialog;
        // Stored after the dialog was built, so the slider can only get 15 from a fresh read when
        // the dialog is shown.
        app()->setSettingsValue("KeyVolume", 15);
        dialog.show();
        QCOMPARE(dialog.slider()->value(), 15);
        QVERIFY(shows(&dialog, ":/Button_Volume_1.png"));
        app()->setSettingsValue("KeyVolume", "loud");
        // The default of 60 applies only when nothing is stored. A stored text that is no number
        // reads as 0.
        QCOMPARE(TunerSettingsDialog::volume(), 0);
    }

    void closeAccepts()
    {
        TunerSettingsDialog dialog;
        dialog.show();
        QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
        // A dialog's result is Rejected until it is set, so this shows that the button accepts
        // instead of merely hiding the window.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    void noSoundHelp_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("de") << "de"
                            << "de";
        // French stands for a language without pictures of its own, which gets the English ones.
        QTest::newRow("fr shows en") << "fr"
                                     << "en";
    }
    void noSoundHelp()
    {
        QFETCH(QString, language);
        QFETCH(QString, suffix);
        app()->language(); // the translations manager sets it when it is made
        app()->setLanguage(language);
        TunerSettingsDialog dialog;
        dialog.show();
        QStringList slides;
        QString title;
        BcTest::DialogScript dialogs;
        // The script is registered before the slot below opens the help. It fills title and slides
        // through references while the help is open, then closes it.
        dialogs.window("QZWidgets::HelpDialog", [&](QWidget* shown) {
            auto* help = qobject_cast<QZWidgets::HelpDialog*>(shown);
            title = help->windowTitle();
            // Each slide button is clicked in turn and the picture then on display is noted, so
            // number and order of the slides are both checked.
            for (QAbstractButton* button : help->viewArea()->slideButtons()) {
                button->click();
                slides << help->viewArea()->display()->slide();
            }
            shown->close();
        });
        // Calling by name through the meta-object also reaches a slot that is not public. Within
        // one thread the call is direct, so title and slides are filled when it returns.
        QMetaObject::invokeMethod(&dialog, "slotShowNoSoundSolution");
        // The language is put back before the first comparison, because a failing QCOMPARE leaves
        // the function at once and the next test could then run in the wrong language.
        app()->setLanguage("en");
        QCOMPARE(title, QString("No Sound?"));
        const QString resources = app()->resourcesDirectory();
        QCOMPARE(slides, (QStringList{resources + "SoundSettings1_" + suffix + ".jpg",
                                      resources + "SoundSettings2_" + suffix + ".jpg"}));
        // The dialog was shown above, so opening the help must have closed it.
        QVERIFY(!dialog.isVisible());
    }
};

BC_APP_TEST_MAIN(TestVolumeSettingsDialogs)
#include "tst_volumesettingsdialogs.moc"
