/*
 * Tests the application object: settings, folders, first start, texts, build kind and screen
 * helpers. What the running instance can answer is asked directly. What depends on the state found
 * at start-up is tested in a child process, which runs one of the two probe slots with a chosen
 * home folder, screen or program copy and reports named values that the parent compares. The
 * parent empties the settings store before its tests, while a child leaves it as found. Two
 * start-up callbacks, registered before main, write to a log that a later test reads.
 */
#include "AppTestMain.h"
#include "ChildProcess.h"
#include "DialogScript.h"
#include "EventOrder.h"
#include "VirtualScreens.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

using QZWidgets::App;

namespace {

// Start-up callbacks are added before main, as a library's static code would.
QStringList& startupLog()
{
    // A local static is built on first use, so the log exists whenever a callback writes to it,
    // whatever the order of static initialization.
    static QStringList log;
    return log;
}

void firstStartupCallback()
{
    const App* app = App::instance();
    // The instance is tested first, so a callback that ran before the application object existed
    // would log "early" instead of dereferencing null.
    const bool ready = app && app->settings() && !app->aboutText().isEmpty();
    startupLog() << QCoreApplication::applicationName() + (ready ? " ready" : " early");
}

void secondStartupCallback()
{
    startupLog() << "second";
}

// The initializer runs during static initialization and the variable is there just to trigger it,
// hence maybe_unused. The order of the two callbacks here is the order the log is compared with.
[[maybe_unused]] const bool startupCallbacksAdded = [] {
    App::startupCallbacks() << firstStartupCallback << secondStartupCallback;
    return true;
}();

// Turns the kind named in a data row into the matching call. An unknown kind gives a null string,
// which cannot equal the expected path, so a misspelt row fails.
QString folder(App* app, const QString& kind, bool create)
{
    if (kind == "work")
        return app->workDirectory(create);
    if (kind == "downloads")
        return app->downloadsDirectory(create);
    if (kind == "support")
        return app->supportDirectory(create);
    if (kind == "data")
        return app->dataDirectory(create);
    if (kind == "documents")
        return app->documentsDirectory(create);
    if (kind == "caches")
        return app->cachesDirectory(create);
    if (kind == "pictures")
        return app->picturesDirectory(create);
    if (kind == "music")
        return app->musicDirectory(create);
    if (kind == "movies")
        return app->moviesDirectory(create);
    return QString();
}

// The data rows of screenHelpersReadTheDesktop name these by index, so inserting or reordering
// entries changes what the rows test. 479 and 480 are the two sides of the small-screen limit.
const QList<QSize> desktops = {{479, 1080}, {1080, 479}, {480, 480}, {1920, 1080}, {960, 540}};

} // namespace

class TestApp : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row as well as before each plain test, so rows do not
    // see each other's settings.
    void init()
    {
        // A child probe must see the store exactly as its parent left it.
        if (!ChildProcess::isChild())
            App::instance()->settings()->clear();
    }
    void cleanupTestCase() { m_screens.reset(); }

    // Reports what a fresh application object found; started by the tests below.
    void probe()
    {
        BC_CHILD_PROBE_ONLY();
        App* app = App::instance();
        ChildProcess::report("firstStart", app->isFirstStart());
        ChildProcess::report("storeBuild", App::isStoreBuild());
        ChildProcess::report("width", app->settingsValue("Width", 800));
        ChildProcess::report("height", app->settingsValue("Height", 600));
        // Written after "width" was read, so that value shows what the file on disk gave and
        // "widthAfterWrite" what the store accepts. damagedSettingsFileIsKeptAside later looks for
        // this 900 in the file.
        app->setSettingsValue("Width", 900);
        ChildProcess::report("widthAfterWrite", app->settingsValue("Width", 800));
        ChildProcess::report("small", app->isSmallScreen());
        ChildProcess::report("shorter", app->shorterScreenSide());
        ChildProcess::report("longer", app->longerScreenSide());
        ChildProcess::report("landscape", app->isLandscape());
        ChildProcess::report("portrait", app->isPortrait());
        ChildProcess::report("dpr", app->devicePixelRatio());
        ChildProcess::report("damagedFile", app->damagedSettingsFile());
    }

    // Writes twice and reports what the user was told.
    void unsavedProbe()
    {
        BC_CHILD_PROBE_ONLY();
        App* app = App::instance();
        BcTest::DialogScript script;
        // The parent sets this variable just for the row whose file cannot be written; in the
        // other row no message is expected and no answer is prepared.
        if (qEnvironmentVariableIsSet("BC_EXPECT_NOTICE"))
            script.button(QMessageBox::Ok);
        // Two failing writes are needed to see that the user is told once and not once per write.
        for (const char* key : {"Width", "Height"}) {
            app->setSettingsValue(key, 900);
            // The store writes on an event, and the check is posted behind it.
            QVERIFY(BcTest::deliverPostedEvents());
            QVERIFY(BcTest::deliverPostedEvents());
        }
        script.finish();
        ChildProcess::report("told", script.asked().size());
        // Line breaks are replaced so that the message stays on one line of the child's output.
        ChildProcess::report("text", script.lastAsked().text.replace('\n', ' '));
        ChildProcess::report("value", app->settingsValue("Width", 800));
    }

    // Settings that cannot be saved are not lost in silence: the first
    // failed write tells where, once; a sound store says nothing.
    void unsavedSettingsAreToldOnce_data()
    {
        QTest::addColumn<bool>("folderInPlace");
        QTest::newRow("folder where the file belongs") << true;
        QTest::newRow("sound store") << false;
    }

    void unsavedSettingsAreToldOnce()
    {
        QFETCH(bool, folderInPlace);
        QTemporaryDir home;
        const QString fileName = home.path() + "/.config/Lumetra/BassClefora.conf";
        // A folder stops root too, where a read-only one would not.
        QVERIFY(QDir().mkpath(folderInPlace ? fileName : QFileInfo(fileName).absolutePath()));
        // The child takes its home folder from this variable, so it finds the prepared path and
        // not the parent's sandbox.
        QHash<QString, QString> environment = {{"BC_TEST_HOME", home.path()}};
        if (folderInPlace)
            environment.insert("BC_EXPECT_NOTICE", "1");

        const auto child = ChildProcess::run("unsavedProbe", environment);
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["told"], folderInPlace ? QString("1") : QString("0"));
        if (folderInPlace)
            QVERIFY2(child["text"].contains("cannot be saved") && child["text"].contains(fileName),
                     qPrintable(child["text"]));
        // The run goes on with what was set.
        QCOMPARE(child["value"], QString("900"));
        // The folder must still be there after the failed writes; the program may not clear the
        // obstacle away by itself.
        QCOMPARE(QFileInfo(fileName).isDir(), folderInPlace);
    }

    // init() clears the settings store, so it matters that the store lies in the sandbox and not
    // in the home folder of whoever runs the tests.
    void sandboxIsUsed()
    {
        QCOMPARE(QDir::homePath(), BcTest::sandboxHome());
        QVERIFY(App::instance()->settings()->fileName().startsWith(BcTest::sandboxHome()));
    }

    void settingsCarryTheApplicationPrefix()
    {
        App* app = App::instance();
        QCOMPARE(app->settingsValue("Height", 600).toInt(), 600);
        app->setSettingsValue("Width", 900);
        QCOMPARE(app->settingsValue("Width", 800).toInt(), 900);
        // Reading the store directly shows the real key: "Width" is kept as "BassClefora/Width",
        // and no bare "Width" appears beside it.
        QCOMPARE(app->settings()->value("BassClefora/Width").toInt(), 900);
        QVERIFY(!app->settings()->contains("Width"));
    }

    void plainKeysAndGroupsUseTheStoreAsItIs()
    {
        App* app = App::instance();
        app->setSettingsValue("Width", 900);
        // With plain keys on, "Width" means the bare key. Both values then exist side by side,
        // 1000 under "Width" and 900 under "BassClefora/Width", and the switch decides which one
        // is read.
        app->setPlainSettingsKeys(true);
        app->setSettingsValue("Width", 1000);
        QCOMPARE(app->settingsValue("Width", 800).toInt(), 1000);
        app->setPlainSettingsKeys(false);
        QCOMPARE(app->settings()->value("Width").toInt(), 1000);
        QCOMPARE(app->settingsValue("Width", 800).toInt(), 900);

        // Groups and child keys bypass the prefix. Inside the group the one key is the prefixed
        // Width; after leaving it the one key is the bare Width written above. Were the prefix
        // added here too, the group would come up empty.
        app->beginSettingsGroup("BassClefora");
        QCOMPARE(app->settingsChildKeys(), QStringList{"Width"});
        app->endSettingsGroup();
        QCOMPARE(app->settingsChildKeys(), QStringList{"Width"});
    }

    void undecodableValueGivesTheDefault()
    {
        App* app = App::instance();
        // The key exists but holds an invalid value. QSettings uses its default for missing keys,
        // so settingsValue() has to handle this case itself to give 800.
        app->setSettingsValue("Width", QVariant());
        app->settings()->sync();
        QCOMPARE(app->settingsValue("Width", 800), QVariant(800));
    }

    // The answer is kept in the store: the first call finds no AppFirstStart, returns true and
    // leaves false behind for later calls. The test depends on init() having emptied the store.
    void takeAppFirstStartAnswersTrueOnce()
    {
        App* app = App::instance();
        QVERIFY(app->takeAppFirstStart());
        QVERIFY(!app->takeAppFirstStart());
        QVERIFY(!app->takeAppFirstStart());
        QCOMPARE(app->settings()->value("BassClefora/AppFirstStart").toBool(), false);
    }

    void garbageSettingsFileGivesDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QByteArray noise(64 * 1024, '\0');
        // The fixed seed gives the same bytes in each run, so a failure can be repeated. The cast
        // keeps the low eight bits of each number.
        QRandomGenerator random(20190904);
        for (char& byte : noise)
            byte = char(random.generate());
        QTest::newRow("random bytes") << noise;
        QTest::newRow("zero bytes") << QByteArray(4096, '\0');
        QTest::newRow("undecodable values")
            << QByteArray("[BassClefora]\nWidth=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x10junk)\n"
                          "[[[\n=\n\\\\\\\n");
    }

    void garbageSettingsFileGivesDefaults()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath(".config/Lumetra"));
        QFile file(home.path() + "/.config/Lumetra/BassClefora.conf");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        // The file has to be complete before the child starts, because the child's application
        // object reads it. Both defaults and a later write must work whatever the file holds.
        const auto child = ChildProcess::run("probe", {{"BC_TEST_HOME", home.path()}});
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["width"], QString("800"));
        QCOMPARE(child["height"], QString("600"));
        QCOMPARE(child["widthAfterWrite"], QString("900"));
    }

    // A file Qt's reader would take only in part is kept aside as it was,
    // so the next write cannot drop what follows the damage; a file it takes
    // whole, hand edits and all, is used.
    void damagedSettingsFileIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<QString>("width");
        // The damage goes between these two parts. Width stands before it, Height and the Other
        // section behind it, so a store that was read in part can be told from one read whole.
        const QByteArray before = "[BassClefora]\nWidth=1024\n";
        const QByteArray after = "Height=700\n[Other]\nKey=1\n";
        // The expected width is the default 800, not 1024, although Width stands before the
        // damage: a damaged file is set aside as a whole and nothing is taken from it.
        QTest::newRow("lone quote") << before + "\"\n" + after << true << "800";
        QTest::newRow("quote left open") << before + "Name=\"Bass\n" + after << true << "800";
        QTest::newRow("backslash at the end") << before + "Name=Bass\\\n" + after << true << "800";
        QTest::newRow("section without its bracket") << before + "[Other\n" + after << true << "800";
        // The length 6 is given because the bytes include a zero, at which a plain string literal
        // would end.
        QTest::newRow("binary bytes") << before + QByteArray("\x01\"\xff\\\x00\n", 6) + after << true << "800";
        // None of this counts as damage: a comment, a line without an equals sign, and a quoted
        // semicolon followed by a note. The file is used, so Width is 1024.
        QTest::newRow("hand edited") << before + "; a comment\nnot a setting\nName = \"a;b\" ; note\n" + after << false
                                     << "1024";
        QTest::newRow("written by Qt") << before + "Name=\"a \\\"quoted\\\" text\"\nPath=C:\\\\x\n" + after << false
                                       << "1024";
    }

    void damagedSettingsFileIsKeptAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, damaged);
        QFETCH(QString, width);
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath(".config/Lumetra"));
        const QString fileName = home.path() + "/.config/Lumetra/BassClefora.conf";
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        const auto child = ChildProcess::run("probe", {{"BC_TEST_HOME", home.path()}});
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["width"], width);
        QCOMPARE(child["damagedFile"], damaged ? fileName + ".damaged" : QString());
        if (damaged) {
            QFile kept(fileName + ".damaged");
            QVERIFY(kept.open(QIODevice::ReadOnly));
            // The copy is compared byte for byte, so repairing or rewriting the content on the way
            // would fail the test.
            QCOMPARE(kept.readAll(), content);
        }
        // The store written on the way out holds the probe's write.
        QSettings store(fileName, QSettings::IniFormat);
        QCOMPARE(store.value("BassClefora/Width").toInt(), 900);
        // A store begun afresh has no Other/Key, and toInt() of the missing value is 0. A file
        // taken whole keeps its 1 when the probe's write is saved.
        QCOMPARE(store.value("Other/Key").toInt(), damaged ? 0 : 1);
    }

    // Paths are compared as strings, so the closing slash counts: support and caches come without
    // it, the others with it. Work and downloads share one folder directly under the home folder.
    void foldersFollowTheNames_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::newRow("work") << "work"
                              << "/BassClefora/";
        QTest::newRow("downloads") << "downloads"
                                   << "/BassClefora/";
        QTest::newRow("support") << "support"
                                 << "/.local/share/Lumetra/BassClefora";
        QTest::newRow("data") << "data"
                              << "/.local/share/Lumetra/BassClefora/";
        QTest::newRow("documents") << "documents"
                                   << "/Documents/Lumetra/BassClefora/";
        QTest::newRow("caches") << "caches"
                                << "/.cache/Lumetra/BassClefora";
        QTest::newRow("pictures") << "pictures"
                                  << "/Pictures/Lumetra/BassClefora/";
        QTest::newRow("music") << "music"
                               << "/Music/Lumetra/BassClefora/";
        QTest::newRow("movies") << "movies"
                                << "/Videos/Lumetra/BassClefora/";
    }

    void foldersFollowTheNames()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        App* app = App::instance();
        const QString expected = BcTest::sandboxHome() + path;
        if (kind != "work" && kind != "downloads") {
            // Removed first, so that a folder found afterwards can only come from the call. Work
            // and downloads are left out of this half and go through the creating call below.
            QDir(expected).removeRecursively();
            QCOMPARE(folder(app, kind, false), expected);
            QVERIFY2(!QFileInfo::exists(expected), "asked not to create");
        }
        QCOMPARE(folder(app, kind, true), expected);
        QVERIFY(QFileInfo(expected).isDir());
    }

    void lastFoldersStartAtWorkAndFollowFiles()
    {
        App* app = App::instance();
        QCOMPARE(app->lastOpenDirectory(), BcTest::sandboxHome() + "/BassClefora/");
        QCOMPARE(app->lastSaveDirectory(), app->workDirectory());
        QVERIFY(QFileInfo(app->workDirectory()).isDir());
        // The setters take a file's path and keep its folder: "/music/take1.wav" gives "/music",
        // without the closing slash that the initial work folder has. The files need not exist.
        app->setLastOpenDirectory("/music/take1.wav");
        app->setLastSaveDirectory("/exports/mix/final.wav");
        QCOMPARE(app->lastOpenDirectory(), QString("/music"));
        QCOMPARE(app->lastSaveDirectory(), QString("/exports/mix"));
    }

    void firstStartLooksForTheFoldersOfTheDefaultNames_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("firstStart");
        // The names in effect then are the program file's name and no organization.
        const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QTest::newRow("none") << QString() << true;
        QTest::newRow("work") << name << false;
        QTest::newRow("support") << ".local/share/" + name << false;
        QTest::newRow("caches") << ".cache/" + name << false;
        QTest::newRow("documents") << "Documents/" + name << false;
        QTest::newRow("movies") << "Videos/" + name << false;
        // A home folder that already has "BassClefora" still counts as a first start, because the
        // search goes by the program file's name, as in the rows above.
        QTest::newRow("folders of the real names do not count") << "BassClefora" << true;
    }

    void firstStartLooksForTheFoldersOfTheDefaultNames()
    {
        QFETCH(QString, existing);
        QFETCH(bool, firstStart);
        QTemporaryDir home;
        if (!existing.isEmpty())
            QVERIFY(QDir(home.path()).mkpath(existing));
        const auto child = ChildProcess::run("probe", {{"BC_TEST_HOME", home.path()}});
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["firstStart"], QVariant(firstStart).toString());
        // The parent has its own home folder, so its answer must not change with the folders made
        // for the child.
        QVERIFY(App::instance()->isFirstStart());
    }

    // The whole list is compared, so a callback that runs twice, too early or out of order fails
    // here.
    void startupCallbacksRunInOrderOnceSetUp() { QCOMPARE(startupLog(), QStringList({"BassClefora ready", "second"})); }

    void aboutTextNamesQtAndTheLicence()
    {
        App* app = App::instance();
        const QString resources = QCoreApplication::applicationDirPath() + "/Resources/";
        QCOMPARE(app->resourcesDirectory(), resources);
        // The text is compared in full. Its "(more)" link is the one the About dialog's tests
        // search for, so a change of wording here affects them as well.
        QCOMPARE(app->aboutText(), "<H3>This Application Uses:</H3>Qt 5 Toolkit<BR>under LGPLv3 <A HREF=\"file://"
                                       + resources
                                       + "LICENSE.LGPL\">(more)</A><BR>the Qt source code is available on<br>"
                                         "<A HREF=\"https://www.qt.io\">https://www.qt.io</A><BR>");
        const QString about = app->aboutText();
        app->appendAboutText("<P>more</P>");
        QCOMPARE(app->aboutText(), about + "<P>more</P>");
        // The application object is shared by the tests, so the About text is put back.
        app->setAboutText(about);
    }

    void languageFolderAndExtraLanguages_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("folder");
        QTest::newRow("en") << "en"
                            << "";
        QTest::newRow("de") << "de"
                            << "de/";
        QTest::newRow("zh_TW") << "zh_TW"
                               << "zh_TW/";
        // The test looks for "en" anywhere in the code, so "en_GB" gets the empty folder of the
        // built-in language, while "de" gets "de/".
        QTest::newRow("any code holding en") << "en_GB"
                                             << "";
    }

    void languageFolderAndExtraLanguages()
    {
        QFETCH(QString, code);
        QFETCH(QString, folder);
        App* app = App::instance();
        app->setLanguage(code);
        QCOMPARE(app->languageFolder(), folder);
        // Language and extra languages outlive the row. The next row starts by expecting that "de"
        // is not an extra language, so the list is emptied again at the end.
        app->setLanguage("en");

        QVERIFY(!app->hasExtraLanguage("de"));
        app->setExtraLanguages({"de", "zh_CN"});
        QVERIFY(app->hasExtraLanguage("de"));
        // Codes are compared whole and with their case: with "de" and "zh_CN" in the list, neither
        // "DE" nor "zh" is found.
        QVERIFY(!app->hasExtraLanguage("DE"));
        QVERIFY(!app->hasExtraLanguage("zh"));
        app->setExtraLanguages({});
    }

    void compilerDateBecomesNumeric_data()
    {
        QTest::addColumn<QString>("compiler");
        QTest::addColumn<QString>("numeric");
        // Compilers pad a one-digit day with a space, which makes two spaces in a row. "Sep  4
        // 2019" has to become "9/4/2019", with no leading zeros.
        QTest::newRow("padded day") << "Sep  4 2019"
                                    << "9/4/2019";
        QTest::newRow("January") << "Jan  1 2000"
                                 << "1/1/2000";
        QTest::newRow("two-digit month and day") << "Nov 11 2011"
                                                 << "11/11/2011";
        QTest::newRow("December") << "Dec 31 2024"
                                  << "12/31/2024";
    }

    void compilerDateBecomesNumeric()
    {
        QFETCH(QString, compiler);
        QFETCH(QString, numeric);
        QCOMPARE(App::numericCompilerDate(compiler), numeric);
        // Parses the result with the same pattern that buildDateText() is compared with in the
        // next test.
        QCOMPARE(QDate::fromString(numeric, "M/d/yyyy").isValid(), true);
    }

    void buildDateIsThisBuildsDate()
    {
        App* app = App::instance();
        const QDate date = app->buildDate();
        QVERIFY(date.isValid());
        QCOMPARE(app->buildDateText(), date.toString("M/d/yyyy"));
        // A date misread from the compiler's text can still be valid, so it must also lie in a
        // believable range, no later than today.
        QVERIFY(date >= QDate(2019, 1, 1) && date <= QDate::currentDate());
        QCOMPARE(App::dateFormat(), QString("yyyy-MM-dd"));
    }

    void independentFileMakesAnIndependentBuild()
    {
        QVERIFY(App::isStoreBuild());
        QVERIFY(!App::instance()->isIndependentBuild());

        // A copy of this test beside its own Resources/ folder.
        QTemporaryDir place;
        const QString copy = place.path() + "/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QVERIFY(QDir(place.path()).mkpath("Resources"));

        // The same copy runs twice, and the marker file is the sole difference between the runs.
        // The marker is empty, so its presence decides and not its content.
        auto child = ChildProcess::run("probe", {}, copy);
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["storeBuild"], QString("true"));

        QFile marker(place.path() + "/Resources/independent");
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        child = ChildProcess::run("probe", {}, copy);
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["storeBuild"], QString("false"));
    }

    void screenHelpersReadTheDesktop_data()
    {
        QTest::addColumn<int>("desktop");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<bool>("small");
        QTest::addColumn<int>("shorter");
        QTest::addColumn<int>("longer");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<double>("dpr");
        // Rows name an entry of `desktops`.
        QTest::newRow("479x1080") << 0 << "1" << true << 479 << 1080 << false << 1.0;
        QTest::newRow("1080x479") << 1 << "1" << true << 479 << 1080 << true << 1.0;
        // A square desktop settles two limits: 480 is no longer small, and equal sides count as
        // landscape.
        QTest::newRow("480x480") << 2 << "1" << false << 480 << 480 << true << 1.0;
        QTest::newRow("1920x1080") << 3 << "1" << false << 1080 << 1920 << true << 1.0;
        // 960x540 device pixels at ratio 2 leave a 480x270 desktop.
        QTest::newRow("ratio 2") << 4 << "2" << true << 270 << 480 << true << 2.0;
    }

    void screenHelpersReadTheDesktop()
    {
        QFETCH(int, desktop);
        QFETCH(QString, scale);
        QFETCH(bool, small);
        QFETCH(int, shorter);
        QFETCH(int, longer);
        QFETCH(bool, landscape);
        QFETCH(double, dpr);

        // Started for the first row and kept for the others, so the servers are not launched again
        // each time. If they do not run, the row fails instead of being skipped.
        if (!m_screens)
            m_screens = std::make_unique<BcTest::VirtualScreens>(desktops);
        QVERIFY2(m_screens->isRunning(), "Xvfb (package xvfb) did not start");
        QHash<QString, QString> environment = m_screens->environment(desktop);
        // Qt reads the scale factor while the application starts, so it has to be in the child's
        // environment from the beginning.
        environment.insert("QT_SCALE_FACTOR", scale);
        const auto child = ChildProcess::run("probe", environment);
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["small"], QVariant(small).toString());
        QCOMPARE(child["shorter"].toInt(), shorter);
        QCOMPARE(child["longer"].toInt(), longer);
        QCOMPARE(child["landscape"], QVariant(landscape).toString());
        // Portrait must be the exact opposite of landscape, for the square desktop too.
        QCOMPARE(child["portrait"], QVariant(!landscape).toString());
        QCOMPARE(child["dpr"].toDouble(), dpr);
    }

    void shareNameFallsBackToTheApplicationName()
    {
        App* app = App::instance();
        QCOMPARE(app->shareAppName(), QString("BassClefora"));
        app->setLongShareText("Learn to read bass notes");
        QCOMPARE(app->shareAppName(), QString("Learn to read bass notes"));
        // An empty text brings the fallback to the application name back, so later tests see the
        // initial state.
        app->setLongShareText(QString());
    }

private:
    std::unique_ptr<BcTest::VirtualScreens> m_screens;
};

BC_APP_TEST_MAIN(TestApp)
#include "tst_app.moc"
