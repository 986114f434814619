/*
 * Drives the trainer's main window through its settings dialog, then runs the built program as a
 * process of its own. The first test changes the clef and the volume inside the open dialog and
 * checks the staff, the stored settings, the sound played and a second window. Settings live in
 * the shared application object, so they are cleared before each test.
 */
#include "AppTestMain.h"
#include "ModalAnswer.h"
#include "SoundRecorder.h"

#include "StyleSheet.h"
#include "TrainerWindow.h"

#include "QZMusic/notefinder/BassClefora.h"
#include "QZMusic/notefinder/CleforaSettingsDialog.h"
#include "QZMusic/staff/DecoratedNotesWidget.h"
#include "QZMusic/staff/NotesWidget.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QPushButton>
#include <QSlider>

using QZMusic::CleforaSettingsDialog;

namespace {

QZWidgets::App* app()
{
    return QZWidgets::App::instance();
}

} // namespace

class TestTrainerWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules("default.debug=false");
        qApp->setStyleSheet(styleSheetText());
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // Qt Test calls this before each test function; without it a stored clef would break the check
    // for the default mode 1.
    void init() { app()->settings()->clear(); }

    void settingsChangesReachTheFinderWhileTheDialogIsOpen()
    {
        BcTest::SoundRecorder recorder;
        TrainerWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.minimumSize(), QSize(800, 600));
        QZMusic::NotesWidget* staff = window.finder()->staffPanel()->notesWidget();
        QCOMPARE(staff->clefMode(), 1);

        // Filled inside the callback and compared after the dialog has closed.
        QString title;
        int clefWhileOpen = -1;
        bool closed = false;
        // Set up before the click that opens the dialog. A QVERIFY failing in here leaves only the
        // lambda, so closed stays false and the check after the click fails too.
        BcTest::answerNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<CleforaSettingsDialog*>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            QCOMPARE(dialog->instrument(), QString("bass"));
            QTest::mouseClick(dialog->plainClefButton(), Qt::LeftButton);
            clefWhileOpen = staff->clefMode();

            // Releasing the volume handle plays the test note at the new level.
            QSlider* slider = dialog->volumeControl();
            slider->setSliderDown(true);
            slider->setSliderPosition(85);
            // Letting go is what emits sliderReleased(); the position must already be 85 by then.
            slider->setSliderDown(false);
            QTest::mouseClick(dialog->closeDialogButton(), Qt::LeftButton);
            closed = true;
        });
        QTest::mouseClick(window.settingsButton(), Qt::LeftButton);
        QVERIFY(closed);
        QCOMPARE(title, QString("BassClefora Settings"));
        QCOMPARE(clefWhileOpen, 0);
        // The fallback is true, so false can only come from a value the dialog really stored.
        QCOMPARE(app()->settingsValue("KeyClef8", true).toBool(), false);
        // Exactly one sound is expected: neither the clef button nor moving the handle may add
        // another.
        QCOMPARE(recorder.sounds(),
                 (QVector<BcTest::RecordedSound>{{app()->resourcesDirectory() + "bass_440_C4.mp3", 85}}));

        // A later window starts with the clef stored.
        TrainerWindow later;
        QCOMPARE(later.finder()->staffPanel()->notesWidget()->clefMode(), 0);
    }

    void programStartsAndLeaves()
    {
        const QString program = qEnvironmentVariable("BC_RESOURCES_DIR") + "/../BassClefora";
        QVERIFY2(QFileInfo::exists(program), qPrintable(program));
        QProcess process;
        // Starts from a copy of the current environment, because setProcessEnvironment() replaces
        // the whole of it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("BC_QUIT_WHEN_SHOWN", "1");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.start(program, QStringList());
        // Also false if the program never started or is still running after 60 seconds.
        QVERIFY(process.waitForFinished(60000));
        // Checked first, as the exit code means nothing after a crash.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
};

BC_APP_TEST_MAIN(TestTrainerWindow)
#include "tst_trainerwindow.moc"
