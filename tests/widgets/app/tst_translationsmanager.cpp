/*
 * Builds tiny translation files at run time, mounts them as resources and checks which language
 * the manager loads, stores and reports. Three probe texts, one for each translator, show whether
 * its file is in. The manager and the application object are shared by all tests in the process,
 * so tests set their own starting language, and changed prefixes are put back. The first choice of
 * a language happens once in a process, so the locale rows each start a child that runs only
 * probe() and reports back.
 */
#include "widgets/app/TranslationsManager.h"

#include "AppTestMain.h"
#include "ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QProcess>
#include <QResource>
#include <QSettings>
#include <QTemporaryDir>

using QZWidgets::App;
using QZWidgets::TranslationsManager;

namespace {

// One probe text per translator, so each shows whether its own file is in.
QString qtText()
{
    // translate() returns the source text when no loaded file has the context, so "Hello" means
    // not loaded.
    return QCoreApplication::translate("QtProbe", "Hello");
}
QString libsText()
{
    return QCoreApplication::translate("LibsProbe", "Hello");
}
QString appText()
{
    return QCoreApplication::translate("AppProbe", "Hello");
}

QString storedLanguage()
{
    // Read straight from the settings, with the application's group in the key, to see what was
    // really written.
    return App::instance()->settings()->value("BassClefora/Language").toString();
}

bool runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(QLibraryInfo::location(QLibraryInfo::BinariesPath) + "/" + tool, arguments);
    // A timeout, a crash and a nonzero exit code all count as failure.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

class TestTranslationsManager : public QObject
{
    Q_OBJECT
private slots:
    // The program carries no translations yet: build small German and Arabic
    // ones for all three translators and mount them where the manager looks,
    // at the root and under "alt".
    void initTestCase()
    {
        // A child only reports the chosen language and its direction, so it does not spend time
        // building files.
        if (ChildProcess::isChild())
            return;
        QVERIFY(m_files.isValid());
        QString qrc = "<RCC><qresource prefix=\"/Translations\">\n";
        // Each entry is a file name pattern and its context. "qt_%1:QtProbe" with "de" gives the
        // base name qt_de and the context QtProbe.
        const QStringList files = {"qt_%1:QtProbe", "libs_%1:LibsProbe", "BassClefora_%1:AppProbe"};
        for (const QString& language : QStringList{"de", "ar"}) {
            for (const QString& entry : files) {
                const QString base = entry.section(':', 0, 0).arg(language);
                const QString context = entry.section(':', 1);
                QFile ts(m_files.filePath(base + ".ts"));
                QVERIFY(ts.open(QIODevice::WriteOnly));
                // The translation is the language and the context, such as "de QtProbe", so a text
                // tells which file it came from.
                ts.write(QString("<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS>"
                                 "<TS version=\"2.1\" language=\"%1\"><context><name>%2</name>"
                                 "<message><source>Hello</source><translation>%1 %2</translation>"
                                 "</message></context></TS>")
                             .arg(language, context)
                             .toUtf8());
                // Closed first, so the text is flushed to disk before lrelease reads it.
                ts.close();
                QVERIFY2(runTool("lrelease", {"-silent", ts.fileName(), "-qm", m_files.filePath(base + ".qm")}),
                         "lrelease failed");
                // A relative name, which rcc resolves against the folder of the .qrc file, where
                // the .qm files lie too.
                qrc += "<file>" + base + ".qm</file>\n";
            }
        }
        qrc += "</qresource></RCC>\n";
        QFile qrcFile(m_files.filePath("translations.qrc"));
        QVERIFY(qrcFile.open(QIODevice::WriteOnly));
        qrcFile.write(qrc.toUtf8());
        qrcFile.close();
        const QString rcc = m_files.filePath("translations.rcc");
        QVERIFY2(runTool("rcc", {"-binary", qrcFile.fileName(), "-o", rcc}), "rcc failed");
        // The same file is registered twice: qt_de.qm is then found under :/Translations and under
        // :/alt/Translations.
        QVERIFY(QResource::registerResource(rcc));
        QVERIFY(QResource::registerResource(rcc, "/alt"));
    }

    // Reports the language that a fresh manager chooses; started by the tests below.
    void probe()
    {
        BC_CHILD_PROBE_ONLY();
        App* app = App::instance();
        const QString stored = qEnvironmentVariable("BC_STORED_LANGUAGE");
        // Stored before language() is asked, because the first use makes the choice. An empty
        // variable leaves the setting missing.
        if (!stored.isEmpty())
            app->setSettingsValue("Language", stored);
        ChildProcess::report("system", QLocale::system().name());
        ChildProcess::report("language", app->language());
        ChildProcess::report("manager", TranslationsManager::instance()->language());
        ChildProcess::report("stored", storedLanguage());
        ChildProcess::report("rtl", QGuiApplication::layoutDirection() == Qt::RightToLeft);
    }

    // Must stay the first test to touch the language in this process.
    void firstUseAppliesTheStoredLanguage()
    {
        App* app = App::instance();
        // Nothing is translated before the language is first asked for; the call to language()
        // below loads the files.
        QCOMPARE(qtText(), QString("Hello"));
        app->setSettingsValue("Language", "de");
        QCOMPARE(app->language(), QString("de"));
        QCOMPARE(qtText(), QString("de QtProbe"));
        QCOMPARE(libsText(), QString("de LibsProbe"));
        QCOMPARE(appText(), QString("de AppProbe"));
        QCOMPARE(TranslationsManager::instance()->language(), QString("de"));
    }

    void applyingALanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        // Only de and ar have files. An empty expected text stands for the untranslated "Hello".
        QTest::newRow("de") << "de"
                            << "de" << Qt::LeftToRight;
        QTest::newRow("ar turns the layout") << "ar"
                                             << "ar" << Qt::RightToLeft;
        // A language without files is still kept as the choice: "fr" is reported and stored while
        // the texts stay English.
        QTest::newRow("no files: English texts") << "fr"
                                                 << "" << Qt::LeftToRight;
        QTest::newRow("en removes all") << "en"
                                        << "" << Qt::LeftToRight;
    }

    void applyingALanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QFETCH(Qt::LayoutDirection, direction);
        TranslationsManager* manager = TranslationsManager::instance();
        // Start from another language with every translator loaded.
        manager->setLanguage(code == "ar" ? "de" : "ar");
        // Proves that a translation was loaded, so the untranslated rows show a real removal.
        QVERIFY(qtText() != "Hello");

        manager->setLanguage(code);
        // For "de" and "QtProbe" this gives "de QtProbe", the text written into the file.
        const auto translated
            = [&](const QString& context) { return expected.isEmpty() ? QString("Hello") : expected + " " + context; };
        QCOMPARE(qtText(), translated("QtProbe"));
        QCOMPARE(libsText(), translated("LibsProbe"));
        QCOMPARE(appText(), translated("AppProbe"));
        QCOMPARE(QGuiApplication::layoutDirection(), direction);
        QCOMPARE(manager->language(), code);
        QCOMPARE(App::instance()->language(), code);
        QCOMPARE(storedLanguage(), code);
        // The choice belongs under the application's group; a bare key would mean it was written
        // in the wrong place.
        QVERIFY(!App::instance()->settings()->contains("Language"));
    }

    void prefixesTakeEffectAtTheNextApply()
    {
        TranslationsManager* manager = TranslationsManager::instance();
        // Starts from English, so that the next call is a real change of language.
        manager->setLanguage("en");
        manager->setQtTranslationsPrefix("missing/");
        manager->setLibsTranslationsPrefix("missing");
        manager->setAppTranslationsPrefix("missing/");
        // Setting a prefix loads nothing by itself. The next setLanguage() looks under it, finds
        // no files and leaves the texts in English.
        QCOMPARE(qtText(), QString("Hello"));
        manager->setLanguage("de");
        QCOMPARE(qtText(), QString("Hello"));
        QCOMPARE(libsText(), QString("Hello"));
        QCOMPARE(appText(), QString("Hello"));

        manager->setQtTranslationsPrefix("alt/");
        // This prefix goes without the closing slash that the other two carry, and its file is
        // found all the same.
        manager->setLibsTranslationsPrefix("alt");
        manager->setAppTranslationsPrefix("alt/");
        // The language stays "de", so reload() is what makes the new prefixes count.
        manager->reload();
        QCOMPARE(qtText(), QString("de QtProbe"));
        QCOMPARE(libsText(), QString("de LibsProbe"));
        QCOMPARE(appText(), QString("de AppProbe"));

        // The manager outlives this test, so the empty prefixes are put back for the tests that
        // follow.
        manager->setQtTranslationsPrefix(QString());
        manager->setLibsTranslationsPrefix(QString());
        manager->setAppTranslationsPrefix(QString());
        manager->setLanguage("en");
    }

    void choosesFromTheStoredLanguageOrTheSystemLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("rtl");
        // The country is dropped when only the language is offered: pt_BR gives pt, while zh_TW
        // below is kept whole.
        QTest::newRow("pt_BR") << "pt_BR.UTF-8"
                               << ""
                               << "pt" << false;
        QTest::newRow("en_GB") << "en_GB.UTF-8"
                               << ""
                               << "en" << false;
        // A locale that is not offered falls back to English.
        QTest::newRow("sv_SE: not offered") << "sv_SE.UTF-8"
                                            << ""
                                            << "en" << false;
        QTest::newRow("C") << "C"
                           << ""
                           << "en" << false;
        QTest::newRow("zh_TW") << "zh_TW.UTF-8"
                               << ""
                               << "zh_TW" << false;
        QTest::newRow("ar_EG") << "ar_EG.UTF-8"
                               << ""
                               << "ar" << true;
        QTest::newRow("stored ar beats the locale") << "de_DE.UTF-8"
                                                    << "ar"
                                                    << "ar" << true;
        QTest::newRow("stored de beats ar_EG") << "ar_EG.UTF-8"
                                               << "de"
                                               << "de" << false;
        // The stored text contains both codes. The order of the manager's list decides, not the
        // order in the text, so "ru_de" gives de.
        QTest::newRow("two codes: list order wins") << "en_US.UTF-8"
                                                    << "ru_de"
                                                    << "de" << false;
        // A stored value that matches no language gives English; the German locale is not
        // consulted.
        QTest::newRow("stored garbage") << "de_DE.UTF-8"
                                        << "x\x01y"
                                        << "en" << false;
    }

    void choosesFromTheStoredLanguageOrTheSystemLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QFETCH(bool, rtl);
        // LC_ALL overrides the other locale variables, so the caller's environment cannot change
        // the outcome.
        const auto child
            = ChildProcess::run("probe", {{"LC_ALL", locale}, {"LANG", locale}, {"BC_STORED_LANGUAGE", stored}});
        QVERIFY2(child.ok(), child.output.constData());
        // Makes sure the locale reached the child: "pt_BR.UTF-8" is cut at the dot to "pt_BR", and
        // "C" has no dot and stays whole.
        if (stored.isEmpty())
            QCOMPARE(child["system"], locale.section('.', 0, 0));
        QCOMPARE(child["language"], expected);
        QCOMPARE(child["manager"], expected);
        // The choice is written back to the settings even when it came from the locale.
        QCOMPARE(child["stored"], expected);
        // The child reports text, so the bool is compared as "true" or "false".
        QCOMPARE(child["rtl"], QVariant(rtl).toString());
    }

private:
    // A member, so that the folder with the registered resource file lasts through all tests; it
    // is removed with the test object.
    QTemporaryDir m_files;
};

BC_APP_TEST_MAIN(TestTranslationsManager)
#include "tst_translationsmanager.moc"
