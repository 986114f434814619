/*
 * Picks a language code from the saved setting or else the system locale, loads three translators
 * for it and tells the settings and the App object. The constructor already does this on the first
 * instance() call, before a caller can have set a prefix, so reload() is needed after setting
 * prefixes to load from the new paths.
 */
#include "widgets/app/TranslationsManager.h"

#include "QZContext/AppContext.h"
#include "widgets/app/App.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>

namespace QZWidgets {

TranslationsManager* TranslationsManager::instance()
{
    // Lives for the whole process; the translators must outlive every text.
    static TranslationsManager* manager = new TranslationsManager;
    return manager;
}

TranslationsManager::TranslationsManager()
    : qtTranslator(new QTranslator(this))
    , libsTranslator(new QTranslator(this))
    , appTranslator(new QTranslator(this))
{
    const QString systemName = QLocale::system().name();
    const QString wanted = QZContext::AppContext::value("Language", systemName).toString();
    setLanguage(chooseLanguage(wanted));
}

QString TranslationsManager::chooseLanguage(const QString& localeName)
{
    static const char* const known[]
        = {"de", "ru", "fr", "nl", "it", "pt", "es", "ko", "ja", "zh_CN", "zh_TW", "hi", "ar"};
    for (const char* code : known) {
        // The first code found anywhere in the name wins, with case respected: "de_AT" gives "de",
        // while "en_DE" does not match it. "zh_HK" contains none of the codes and ends as "en".
        if (localeName.contains(QLatin1String(code)))
            return QLatin1String(code);
    }
    return QStringLiteral("en");
}

void TranslationsManager::setLanguage(QString code)
{
    // The old translators go first. Otherwise a change to English would keep the former texts, and
    // any other change would put the same translators in Qt's list twice.
    QCoreApplication::removeTranslator(qtTranslator);
    QCoreApplication::removeTranslator(libsTranslator);
    QCoreApplication::removeTranslator(appTranslator);

    if (code != "en") {
        // A missing file leaves the translator empty; it is installed anyway
        // and simply translates nothing.
        qtTranslator->load(":/" + qtPrefix + "Translations/qt_" + code);
        QCoreApplication::installTranslator(qtTranslator);
        libsTranslator->load(":/" + libsPrefix + "/Translations/libs_" + code);
        QCoreApplication::installTranslator(libsTranslator);
        appTranslator->load(":/" + appPrefix + "Translations/" + QCoreApplication::applicationName() + "_" + code);
        // Qt asks the translator installed last first, so the application's wording wins over that
        // of the libraries and of Qt.
        QCoreApplication::installTranslator(appTranslator);
    }

    currentLanguage = code;
    QGuiApplication::setLayoutDirection(code == "ar" ? Qt::RightToLeft : Qt::LeftToRight);

    // Stored even when the code came from the system locale, so later runs find this value and no
    // longer follow the system.
    QZContext::AppContext::setValue("Language", code);
    if (App* app = App::instance())
        app->setLanguage(code);
}

void TranslationsManager::reload()
{
    setLanguage(currentLanguage);
}

} // namespace QZWidgets
