/*
 * Tests the start-up from outside, in child processes, because a process holds only one
 * application object and the cases differ in home, locale and screen. The same executable plays
 * both parts: as a child it runs ProgramStartup::run with reportAndLeave, which reports named
 * values and quits; as the test it starts that child and compares the values by name. Other cases
 * start the built program and judge it by its exit code, settings file or loader log, and a few
 * rules are checked by calling ProgramStartup directly. Settings are written before a process
 * starts and read back after it has ended.
 */
#include "QZMusic/notefinder/BassCleforaMainPage.h"
#include "ZDesktop/DialogAnswers.h"
#include "widgets/appmenu/AppMenu.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/helpers/StyleSheetPictures.h"
#include "widgets/intro/HelpDialog.h"
#include "widgets/online/OnlineApp.h"

#include "ChildProcess.h"
#include "ExternalTool.h"
#include "ProgramStartup.h"
#include "StyleSheet.h"
#include "TestEnvironment.h"
#include "VirtualScreens.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPixmapCache>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <climits>
#include <memory>

namespace {

// Runs in the child, once the program's window is up: tells what the
// start-up built, then leaves through the ordinary quit.
void reportAndLeave(QZWidgets::OnlineApp& app, QZMusic::BassCleforaMainPage& page)
{
    using ChildProcess::report;
    // The tests below read these values back by the same keys. A key that was not reported reads
    // as "<missing>", so a key renamed on one side only fails its comparison.
    report("size", QString("%1x%2").arg(page.width()).arg(page.height()));
    report("minimum", QString("%1x%2").arg(page.minimumWidth()).arg(page.minimumHeight()));
    report("title", page.windowTitle());
    // The window icon: the emblem painted at each side the desktop may ask
    // for, each picture exactly that size.
    QStringList icon;
    // The left half of an entry is the size the icon offers, the right half the size of the
    // picture it hands out. An entry of 22x22:16x16 would mean that a smaller picture stood in for
    // the 22 pixel one.
    for (const QSize& size : page.windowIcon().availableSizes()) {
        const QPixmap picture = page.windowIcon().pixmap(size);
        icon << QString("%1x%2:%3x%4").arg(size.width()).arg(size.height()).arg(picture.width()).arg(picture.height());
    }
    report("icon", icon.join('|'));
    report("visible", page.isVisible());
    report("mainWidget", app.mainWidget() == &page);
    report("language", app.language());
    report("resources", app.resourcesDirectory());
    report("slides", app.introSlides().join('|'));
    report("introOpen", !page.findChildren<QZWidgets::HelpDialog*>().isEmpty());
    report("independent", app.isIndependentBuild());
    report("updateService", app.hasUpdateService());
    report("version", QCoreApplication::applicationVersion());
    report("organization", QCoreApplication::organizationName());
    report("domain", QCoreApplication::organizationDomain());
    report("libraryPrefix", app.libraryResourcePrefix());
    report("privacy", app.privacyPolicyUrl());
    report("shortShare", app.shortShareText());
    report("longShare", app.shareAppName());
    // Compared here in the child, so that only true or false has to travel to the parent and not
    // the whole style sheet.
    report("styleSheet", app.styleSheet() == styleSheetText());
    report("reminder", QString("%1/%2").arg(app.reminderInterval()).arg(app.reminderKind()));
    // Every picture of the style sheet that Qt holds once the window is
    // polished is one the start-up listed to preload: the list misses none.
    using QZWidgets::StyleSheetPictures;
    const QStringList preloaded = StyleSheetPictures::picturesFor(app.styleSheet(), page);
    QStringList unlisted;
    // A picture counts as unlisted when Qt's pixmap cache holds it and picturesFor did not name
    // it. Pictures of the style sheet that are not in the cache are passed over, so the preload
    // list may leave those out without failing the test.
    for (const QString& picture : StyleSheetPictures::picturesIn(app.styleSheet())) {
        QPixmap cached;
        if (QPixmapCache::find(StyleSheetPictures::pixmapCacheKey(picture), &cached) && !preloaded.contains(picture))
            unlisted << picture;
    }
    report("preloadedPictures", preloaded.size());
    report("unlisted", unlisted.join('|'));
    QStringList menu;
    for (QZWidgets::AppMenu* appMenu : page.findChildren<QZWidgets::AppMenu*>()) {
        for (QAction* action : appMenu->actions())
            menu << action->text();
    }
    // The parent splits this at the bars and looks for whole entries, so an action text with a bar
    // in it would come back as two.
    report("appMenu", menu.join('|'));
    const auto* resetBox = page.findChild<QWidget*>("SettingsResetBox");
    // False both when there is no such box and when it exists but is hidden.
    report("resetBox", resetBox && resetBox->isVisible());
    report("damagedFile", app.damagedSettingsFile());
    // Queued instead of called, so that this function returns first and the event loop carries out
    // the quit. A quit called while no event loop runs has no effect.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
}

// Runs in a copy of this test away from the program's files: what the
// start-up asks the user, answered at once.
int startWithoutFiles(int& argc, char** argv)
{
    // Installed before run, because the question comes up during the start-up. It reports what was
    // asked and returns Ok at once, so the child does not wait for a button and can end with its
    // status.
    DialogAnswers::setAnswerer([](const DialogAnswers::Question& question) -> std::optional<DialogAnswers::Answer> {
        using ChildProcess::report;
        report("askedKind", question.kind == DialogAnswers::Message ? "message" : "file");
        report("askedIcon", question.icon);
        report("askedTitle", question.title);
        report("askedText", question.text);
        report("askedButtons", question.buttons);
        DialogAnswers::Answer answer;
        answer.button = QMessageBox::Ok;
        return answer;
    });
    return ProgramStartup::run(argc, argv, reportAndLeave);
}

QString settingsFile(const QString& home)
{
    // The place QSettings uses for native settings on Unix: the configuration directory, then the
    // organization, then the application name with .conf. Both names must match those the start-up
    // sets, or the tests would prepare a file the program does not read.
    return home + "/.config/Lumetra/BassClefora.conf";
}

} // namespace

// Slots that start a process give it a fresh temporary home, so sizes and counters stored by one
// case do not reach the next. The directory is removed when the slot returns, which is why the
// process has to end first. Only the X server is shared between slots.
class TestStartup : public QObject
{
    Q_OBJECT

    // Runs the real start-up in a child process in `home`, in a locale.
    ChildProcess::Result start(const QString& home, const QString& locale = "en_US.UTF-8",
                               const QHash<QString, QString>& more = {})
    {
        // Entries of `more` replace these where the keys are the same. LC_ALL outranks LANG and
        // the single LC variables, so a locale setting inherited from the caller does not decide
        // the outcome.
        QHash<QString, QString> environment = {{"BC_TEST_HOME", home}, {"LC_ALL", locale}, {"LANG", locale}};
        environment.insert(more);
        return ChildProcess::run("startup", environment);
    }

    // A desktop larger than the minimum window, on a private X server.
    static constexpr int kScreenWidth = 1280;
    // Both screen sides come back as literals in storedSize_data, where oversized values are
    // expected as 1280 and 1024. A change here has to be made there too.
    static constexpr int kScreenHeight = 1024;
    // Created by the first slot that needs a real X screen and reused afterwards, so the rows of
    // storedSize do not each start a server. It goes away with the test object.
    std::unique_ptr<BcTest::VirtualScreens> m_screens;

private slots:
    // With an empty store: the bass page as the window, named after the
    // application, with everything the start-up hands the shell.
    void firstStart()
    {
        QTemporaryDir home;
        const auto child = start(home.path());
        QVERIFY2(child.ok(), child.output.constData());

        QCOMPARE(child["size"], QString("800x600"));
        QCOMPARE(child["minimum"], QString("800x600"));
        QCOMPARE(child["title"], QString("BassClefora"));
        QCOMPARE(child["visible"], QString("true"));
        QCOMPARE(child["mainWidget"], QString("true"));
        QCOMPARE(child["introOpen"], QString("false"));
        QCOMPARE(child["icon"], QString("16x16:16x16|22x22:22x22|24x24:24x24|32x32:32x32|48x48:48x48|"
                                        "64x64:64x64|128x128:128x128|256x256:256x256"));
        QCOMPARE(child["independent"], QString("true"));
        QCOMPARE(child["version"], QString("1.8.2"));
        QCOMPARE(child["organization"], QString("Lumetra"));
        // Domain and privacy address are compared with what ProgramStartup returns, not with
        // literals: the check is that they reach the application, whatever their value.
        QCOMPARE(child["domain"], ProgramStartup::organizationDomain());
        QCOMPARE(child["libraryPrefix"], QString("libs/cpp/QZMusic/"));
        QCOMPARE(child["privacy"], ProgramStartup::privacyPolicyUrl());
        QCOMPARE(child["shortShare"],
                 QString("Learn how to read music notes for bass guitar with \"Bass Clefora\" App!"));
        QCOMPARE(child["longShare"],
                 QString("Learn how to read music  notes for bass guitar or improve your "
                         "music-reading skills using \"Bass Clefora\" App just a few minutes a day!"));
        QCOMPARE(child["styleSheet"], QString("true"));
        QCOMPARE(child["reminder"], QString("2/1"));
        // An empty "unlisted" would also result if the cache held no picture at all. The lower
        // bound shows that the preload list has real content.
        QVERIFY(child["preloadedPictures"].toInt() >= 10);
        QCOMPARE(child["unlisted"], QString());

        const QStringList menu = child["appMenu"].split('|');
        // Tested in both directions: "Check Updates" is present exactly when the child has an
        // update service, "Privacy Policy" exactly when there is an address to open.
        QCOMPARE(menu.contains("Check Updates"), child["updateService"] == "true");
        QCOMPARE(menu.contains("Privacy Policy"), !ProgramStartup::privacyPolicyUrl().isEmpty());

        // The quit-time reminder ran on the way out: first quit, no question.
        QSettings store(settingsFile(home.path()), QSettings::IniFormat);
        QCOMPARE(store.value("BassClefora/AutoReminderCount").toInt(), 2);
        QVERIFY(!store.contains("BassClefora/AutoReminder"));
    }

    void storedSize_data()
    {
        // QVariant columns let a row hold a number, a text that is no number, or nothing. An empty
        // QVariant means that the key is left out of the settings file.
        QTest::addColumn<QVariant>("width");
        QTest::addColumn<QVariant>("height");
        QTest::addColumn<QString>("size");
        QTest::newRow("larger") << QVariant(1024) << QVariant(700) << "1024x700";
        QTest::newRow("smaller raised to the minimum") << QVariant(640) << QVariant(480) << "800x600";
        // Each side is limited by itself: the height of 480 is raised to 600 while the width of
        // 1024 stays as stored.
        QTest::newRow("one side too small") << QVariant(1024) << QVariant(480) << "1024x600";
        QTest::newRow("only the width") << QVariant(900) << QVariant() << "900x600";
        QTest::newRow("negative") << QVariant(-5) << QVariant(-1) << "800x600";
        QTest::newRow("garbage") << QVariant("wide") << QVariant("tall") << "800x600";
        // Far past any screen: Qt would allocate a backing store that large.
        QTest::newRow("huge") << QVariant(100000) << QVariant(100000) << "1280x1024";
        // 40000 is above 32767, the largest signed 16-bit number. The width is cut to the screen's
        // 1280, and the height of 700 stays because it lies between 600 and 1024.
        QTest::newRow("past the X11 limit") << QVariant(40000) << QVariant(700) << "1280x700";
        // The extremes meet the same limits without wrapping round: INT_MAX becomes the screen's
        // 1280, INT_MIN the minimum of 600.
        QTest::newRow("integer limits") << QVariant(INT_MAX) << QVariant(INT_MIN) << "1280x600";
    }

    void storedSize()
    {
        QFETCH(QVariant, width);
        QFETCH(QVariant, height);
        QFETCH(QString, size);
        QTemporaryDir home;
        {
            // The inner block matters: QSettings writes pending changes when it is destroyed, so
            // the file is complete before the child starts.
            QSettings store(settingsFile(home.path()), QSettings::IniFormat);
            if (width.isValid())
                store.setValue("BassClefora/Width", width);
            if (height.isValid())
                store.setValue("BassClefora/Height", height);
        }
        if (!m_screens)
            m_screens = std::make_unique<BcTest::VirtualScreens>(QList<QSize>{{kScreenWidth, kScreenHeight}});
        QVERIFY2(m_screens->isRunning(), "Xvfb (package xvfb) did not start");
        // The entries for screen 0 are passed as `more` and so win over the defaults of start. The
        // child opens its window on the private 1280 by 1024 screen.
        const auto child = start(home.path(), "en_US.UTF-8", m_screens->environment(0));
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["size"], size);
        QCOMPARE(child["minimum"], QString("800x600"));
    }

    void windowSizeKeepsToTheScreen_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("size");
        QTest::newRow("fits") << QSize(1024, 700) << QSize(1920, 1080) << QSize(1024, 700);
        QTest::newRow("wider than the screen") << QSize(3000, 700) << QSize(1920, 1080) << QSize(1920, 700);
        // The minimum wins over the screen: 3000 by 3000 on a 640 by 480 screen gives 800 by 600,
        // a window larger than the screen.
        QTest::newRow("screen below the minimum") << QSize(3000, 3000) << QSize(640, 480) << QSize(800, 600);
        // A default QSize is -1 by -1 and stands for no known screen. The result is then the
        // minimum, so a huge stored size does not get through unchecked.
        QTest::newRow("no screen") << QSize(3000, 3000) << QSize() << QSize(800, 600);
    }

    void windowSizeKeepsToTheScreen()
    {
        QFETCH(QSize, stored);
        QFETCH(QSize, available);
        QFETCH(QSize, size);
        // Asks the sizing rule directly, without a child, so screens can be tried that no X server
        // has to provide.
        QCOMPARE(ProgramStartup::windowSize(stored, QSize(800, 600), available), size);
    }

    // A settings file Qt would read only in part is kept aside whole, the
    // user is told once, and the program runs on defaults.
    void damagedSettingsFileIsKeptAside()
    {
        QTemporaryDir home;
        // The lone quote on the third line is the damage. Width=1024 stands before it and could
        // still be read, so a window 1024 wide would show that the file had been used in part.
        const QByteArray damaged = "[BassClefora]\nWidth=1024\n\"\nHeight=700\nKeyVolume=12\n";
        QVERIFY(QDir(home.path()).mkpath(".config/Lumetra"));
        QFile file(settingsFile(home.path()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
        file.close();

        const auto child = start(home.path());
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["size"], QString("800x600"));
        QCOMPARE(child["resetBox"], QString("true"));
        const QString keptAs = settingsFile(home.path()) + ".damaged";
        QCOMPARE(child["damagedFile"], keptAs);
        QFile kept(keptAs);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // Byte for byte, so Height and KeyVolume, which follow the damaged line, are kept as well.
        QCOMPARE(kept.readAll(), damaged);

        // The next start finds a sound file and says nothing (nor asks for
        // a rating, due on this second quit).
        {
            QSettings store(settingsFile(home.path()), QSettings::IniFormat);
            // An invalid QVariant means the key is absent: the new settings file took nothing over
            // from the damaged one, not even the readable width.
            QCOMPARE(store.value("BassClefora/Width"), QVariant());
            store.setValue("BassClefora/AutoReminder", false);
        }
        const auto again = start(home.path());
        QVERIFY2(again.ok(), again.output.constData());
        QCOMPARE(again["resetBox"], QString("false"));
        QCOMPARE(again["damagedFile"], QString());
    }

    // Slides of the user's language where there are some, else English.
    void introSlidesFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("slides");
        QTest::newRow("English") << "en_GB.UTF-8"
                                 << "en"
                                 << "en";
        QTest::newRow("German") << "de_DE.UTF-8"
                                << "de"
                                << "de";
        QTest::newRow("Russian") << "ru_RU.UTF-8"
                                 << "ru"
                                 << "ru";
        // This row tells the two values apart: the program runs in French while its slides are the
        // English ones.
        QTest::newRow("French") << "fr_FR.UTF-8"
                                << "fr"
                                << "en";
        QTest::newRow("C locale") << "C"
                                  << "en"
                                  << "en";
    }

    void introSlidesFollowTheLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QFETCH(QString, slides);
        QTemporaryDir home;
        const auto child = start(home.path(), locale);
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["language"], language);

        const QString resources = child["resources"];
        // The names below are joined straight onto this path, so it has to end in a slash. With
        // French, number 0 gives BassCLSlide0_en.jpg in that folder.
        QVERIFY(resources.endsWith("/Resources/"));
        QStringList expected;
        for (int i = 0; i < 6; ++i)
            expected << resources + QString("BassCLSlide%1_%2.jpg").arg(i).arg(slides);
        // Whole lists are compared, so a missing slide, an extra one or a changed order fails as
        // well as a wrong name.
        QCOMPARE(child["slides"].split('|'), expected);

        // The program's own Resources folder holds every one of them.
        for (const QString& slide : expected) {
            // What the child reports are only paths. This looks for files of the same names on
            // disk, so a slide that was never supplied is noticed.
            const QString shipped = BcTest::resourcesDirectory() + "/" + QFileInfo(slide).fileName();
            QVERIFY2(QFileInfo::exists(shipped), qPrintable(shipped));
        }
    }

    void slideLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("slides");
        QTest::newRow("en") << "en"
                            << "en";
        QTest::newRow("de") << "de"
                            << "de";
        QTest::newRow("ru") << "ru"
                            << "ru";
        QTest::newRow("fr") << "fr"
                            << "en";
        // The match is case-sensitive: "DE" is not taken for "de" and falls back to English, as
        // the empty string does.
        QTest::newRow("capitals") << "DE"
                                  << "en";
        QTest::newRow("empty") << ""
                               << "en";
    }

    void slideLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, slides);
        QCOMPARE(ProgramStartup::introSlideLanguage(language), slides);
    }

    // Measuring and smoke runs leave as soon as the window is up, also when
    // the rate question would be due, and ask nothing.
    void programLeavesWhenShown()
    {
        const QString program = BcTest::resourcesDirectory() + "/../BassClefora";
        QVERIFY2(QFileInfo::exists(program), qPrintable(program));
        QTemporaryDir home;
        {
            QSettings store(settingsFile(home.path()), QSettings::IniFormat);
            store.setValue("BassClefora/AutoReminderCount", 2);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("BC_QUIT_WHEN_SHOWN", "1");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", home.path());
        // Qt prefers the XDG variables to HOME when it looks up its standard directories. Values
        // inherited from the caller must be replaced too, or the program could read and write
        // settings outside this home.
        environment.insert("XDG_CONFIG_HOME", home.path() + "/.config");
        environment.insert("XDG_DATA_HOME", home.path() + "/.local/share");
        environment.insert("XDG_CACHE_HOME", home.path() + "/.cache");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, QStringList());
        // Also false when the program could not be started at all, so that case fails here and not
        // at the exit code.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);

        QSettings store(settingsFile(home.path()), QSettings::IniFormat);
        // An ordinary quit changes this counter, as firstStart shows. Finding the stored 2
        // unchanged means the quit-time reminder did not count this run.
        QCOMPARE(store.value("BassClefora/AutoReminderCount").toInt(), 2);
        // The program's work folder stands in the home it was given.
        QVERIFY(QFileInfo(home.path() + "/BassClefora").isDir());
    }

    // Nothing of the program draws with OpenGL, so its window loads no
    // OpenGL driver: the driver's loading and, after Quit, its unloading
    // only kept the user waiting.
    void loadsNoOpenGlDriver()
    {
        if (!m_screens)
            m_screens = std::make_unique<BcTest::VirtualScreens>(QList<QSize>{{kScreenWidth, kScreenHeight}});
        QVERIFY2(m_screens->isRunning(), "Xvfb (package xvfb) did not start");
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // This run needs the X server's variables and not the offscreen platform: only a window
        // made through the xcb plugin shows whether OpenGL drivers come along with it.
        const QHash<QString, QString> screen = m_screens->environment(0);
        for (auto it = screen.cbegin(); it != screen.cend(); ++it)
            environment.insert(it.key(), it.value());
        environment.insert("BC_QUIT_WHEN_SHOWN", "1");
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.path() + "/.config");
        environment.insert("LD_DEBUG", "files");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(BcTest::resourcesDirectory() + "/../BassClefora", QStringList());
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray loaded = process.readAllStandardError();
        // The loop below only looks for forbidden names, so an empty log, or a window made by
        // another platform plugin, would pass it. This check rules both out.
        QVERIFY2(loaded.contains("libQt5XcbQpa.so"), "the window was not made on the X server");
        for (const QByteArray& line : loaded.split('\n')) {
            // "file=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so [0]; dynamically loaded by ..."
            if (line.contains("file=") && (line.contains("_dri.so") || line.contains("libLLVM")))
                QFAIL(line.trimmed().constData());
        }
    }

    // A copy of the program without its files shows no window: it says so
    // in a message box and ends.
    void lonelyCopyTellsTheUser()
    {
        QTemporaryDir tree;
        const QString lonely = tree.filePath("bin/") + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(QDir().mkpath(tree.filePath("bin")));
        // Copies this test's executable and not the program's, so that the child can report the
        // question it was asked. The word "lonely" on its command line makes main choose
        // startWithoutFiles.
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), lonely));
        QTemporaryDir home;
        const auto child = ChildProcess::run("lonely", {{"BC_TEST_HOME", home.path()}}, lonely);
        // Asks only whether the child finished, because this run is meant to end with
        // MissingFilesStatus, which is compared next.
        QVERIFY2(child.finished, child.output.constData());
        QCOMPARE(child.exitCode, ProgramStartup::MissingFilesStatus);
        QCOMPARE(child["askedKind"], QString("message"));
        QCOMPARE(child["askedIcon"].toInt(), int(QZWidgets::ZMessageBox::Critical));
        QCOMPARE(child["askedTitle"], QString("BassClefora"));
        QCOMPARE(child["askedButtons"].toInt(), int(QMessageBox::Ok));
        const QString missing = QDir::toNativeSeparators(tree.filePath("bin/Resources/"));
        // Only the first line of the message is compared here. The missing folder, bin/Resources/
        // beside the copied executable, is then looked for in the child's whole output.
        QCOMPARE(child["askedText"], ProgramStartup::missingFilesText(missing).section('\n', 0, 0));
        QVERIFY2(child.output.contains(missing.toUtf8()), child.output.constData());
        QCOMPARE(child["size"], QString("<missing>")); // no window was made
    }

    // A smoke run of such a copy has nobody to answer a box: one line, and
    // the status tells.
    void lonelySmokeRunEndsWithItsStatus()
    {
        QTemporaryDir tree;
        QVERIFY(QDir().mkpath(tree.filePath("bin")));
        const QString lonely = tree.filePath("bin/BassClefora");
        // This time the real program is copied, which has no answerer. If it opened a box it would
        // wait for a click, and waitForFinished would give up after 30 seconds.
        QVERIFY(QFile::copy(BcTest::resourcesDirectory() + "/../BassClefora", lonely));
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("BC_QUIT_WHEN_SHOWN", "1");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.path() + "/.config");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(lonely, QStringList());
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), ProgramStartup::MissingFilesStatus);
        QVERIFY(process.readAllStandardError().contains("The program's resources are missing: "));
    }

    // Qt Multimedia and all it pulls in (PulseAudio, codecs, D-Bus) come
    // with the first sound, Qt Network and its Kerberos and resolver with
    // the first request, each from its module beside the program: not as a
    // dependency of the program, nor before its window is shown.
    void modulesAreNotLoadedToStart()
    {
        const QString readelf = BcTest::debianTool("readelf");
        if (readelf.isEmpty())
            QSKIP("readelf (package binutils) is not installed");
        // Pairs a Qt library with the module that links it. The names carry no ".so", so they
        // match as substrings whatever version number follows.
        struct Module
        {
            const char* qtLibrary;
            const char* file;
        };
        const Module modules[] = {{"libQt5Multimedia", "libBassCleforaSound"}, {"libQt5Network", "libBassCleforaNet"}};
        const QString program = BcTest::resourcesDirectory() + "/../BassClefora";
        // Lists what a binary links directly. A line of readelf -d ends like "Shared library:
        // [libQt5Widgets.so.5]"; taking the text after the bracket and dropping the last character
        // leaves libQt5Widgets.so.5. The names are joined with spaces and searched as one text.
        const auto needed = [&](const QString& file) {
            const BcTest::ToolRun run = BcTest::runTool(readelf, {"-d", file});
            QByteArrayList names;
            for (const QByteArray& line : run.out.split('\n')) {
                if (line.contains("(NEEDED)"))
                    names << line.mid(line.indexOf('[') + 1).chopped(1);
            }
            return names.join(' ');
        };
        const QByteArray programNeeds = needed(program);
        // Guards the negative checks that follow: had readelf failed, the list would be empty and
        // they would pass for the wrong reason.
        QVERIFY2(programNeeds.contains("libQt5Widgets.so"), programNeeds.constData());
        for (const Module& module : modules) {
            const QString moduleFile = BcTest::resourcesDirectory() + "/../plugins/" + module.file + ".so";
            QVERIFY2(!programNeeds.contains(module.qtLibrary), programNeeds.constData());
            // The other half of the rule: the module itself must link the library, or its absence
            // from the program would say nothing about where it comes in.
            QVERIFY2(needed(moduleFile).contains(QByteArray(module.qtLibrary) + ".so"), qPrintable(moduleFile));
        }

        // The dynamic loader names every library it loads, also those
        // loaded while running; the program leaves once its window is up.
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("BC_QUIT_WHEN_SHOWN", "1");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.path() + "/.config");
        environment.insert("LD_DEBUG", "files");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, QStringList());
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray loaded = process.readAllStandardError();
        // The same guard for the loader log, which would satisfy the checks below if it were
        // empty.
        QVERIFY2(loaded.contains("libQt5Widgets.so"), "LD_DEBUG named no libraries");
        for (const Module& module : modules) {
            // Looks for the Qt library and the module separately, so neither may appear between
            // the program's start and its exit.
            QVERIFY2(!loaded.contains(module.qtLibrary), module.qtLibrary);
            QVERIFY2(!loaded.contains(module.file), module.file);
        }
    }
};

// The child branch returns before the QApplication below is built, because the start-up needs an
// application object of its own and Qt allows one per process. The argument count is tested before
// argv[1] is read; a child without "lonely" there runs the ordinary start-up.
BC_TEST_CASE_MAIN
{
    BcTest::prepareSandbox();
    if (ChildProcess::isChild())
        return argc > 1 && qstrcmp(argv[1], "lonely") == 0 ? startWithoutFiles(argc, argv)
                                                           : ProgramStartup::run(argc, argv, reportAndLeave);
    QApplication app(argc, argv);
    TestStartup tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_startup.moc"
