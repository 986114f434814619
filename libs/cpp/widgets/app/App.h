#pragma once

#include <QApplication>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSettings;

namespace QZWidgets {

class HelpDialog;
class BlenderWidget;

// The one application object: settings store, folders and shell services.
class App : public QApplication
{
    Q_OBJECT
public:
    using StartupCallback = void (*)();

    App(int& argc, char** argv, const QString& organization, const QString& application);
    ~App() override;

    static App* instance();

    // Functions the constructor calls once, in the order they were added,
    // after the names, folders and settings store are in place.
    static QList<StartupCallback>& startupCallbacks();

    // Settings: every key is stored as "<application name>/<key>".
    QVariant settingsValue(const QString& key, const QVariant& defaultValue) const;
    void setSettingsValue(const QString& key, const QVariant& value);
    QSettings* settings() const { return m_settings; }
    void setPlainSettingsKeys(bool plain) { m_plainSettingsKeys = plain; }
    void beginSettingsGroup(const QString& group);
    void endSettingsGroup();
    QStringList settingsChildKeys() const;
    bool takeAppFirstStart();

    // Folders; `create` makes the folder with its parents when missing.
    QString workDirectory(bool create = false) const;
    QString downloadsDirectory(bool create = false) const;
    QString supportDirectory(bool create = false) const;
    QString dataDirectory(bool create = false) const;
    QString documentsDirectory(bool create = false) const;
    QString cachesDirectory(bool create = false) const;
    QString picturesDirectory(bool create = false) const;
    QString musicDirectory(bool create = false) const;
    QString moviesDirectory(bool create = false) const;

    void setLastOpenDirectory(const QString& filePath);
    void setLastSaveDirectory(const QString& filePath);
    QString lastOpenDirectory() const { return m_lastOpenDirectory; }
    QString lastSaveDirectory() const { return m_lastSaveDirectory; }

    QString resourcesDirectory() const { return m_resourcesDirectory; }
    QString libraryResourcePrefix() const { return m_libraryResourcePrefix; }
    void setLibraryResourcePrefix(const QString& prefix) { m_libraryResourcePrefix = prefix; }

    // Language
    QString language() const;
    void setLanguage(const QString& code) { m_language = code; }
    QString languageFolder() const;
    void setExtraLanguages(const QStringList& codes) { m_extraLanguages = codes; }
    bool hasExtraLanguage(const QString& code) const { return m_extraLanguages.contains(code); }

    // Build date, "M/d/yyyy"
    QString buildDateText() const;
    QDate buildDate() const;
    static QString dateFormat() { return QStringLiteral("yyyy-MM-dd"); }
    // "Sep  4 2019" -> "9/4/2019"
    static QString numericCompilerDate(const QString& compilerDate);

    // Screen
    qreal devicePixelRatio() const;
    bool isSmallScreen() const;
    int shorterScreenSide() const;
    int longerScreenSide() const;
    bool isLandscape() const;
    bool isPortrait() const { return !isLandscape(); }

    // Build kind
    static bool isStoreBuild();
    bool isIndependentBuild() const { return m_independentBuild; }

    bool isInactive() const { return m_inactive; }

    void setReminderInterval(int interval) { m_reminderInterval = interval; }
    void setReminderDelay(int milliseconds) { m_reminderDelay = milliseconds; }

    void setIntroSlides(const QStringList& slides) { m_introSlides = slides; }
    QString introVideoUrl() const { return m_introVideoUrl; }
    void setIntroVideoUrl(const QString& url) { m_introVideoUrl = url; }

    void setPromotedAppTexts(const QString& first, const QString& second);
    void setPromotedAppUrl(const QString& url) { m_promotedAppUrl = url; }

    QString facebookShareUrl() const { return m_facebookShareUrl; }
    QString extraShareUrl() const { return m_extraShareUrl; }
    QString twitterShareUrl() const { return m_twitterShareUrl; }
    QString vkontakteShareUrl() const { return m_vkontakteShareUrl; }
    void setFacebookShareUrl(const QString& url) { m_facebookShareUrl = url; }
    void setExtraShareUrl(const QString& url) { m_extraShareUrl = url; }
    void setTwitterShareUrl(const QString& url) { m_twitterShareUrl = url; }
    void setVKontakteShareUrl(const QString& url) { m_vkontakteShareUrl = url; }

    QWidget* mainWidget() const { return m_mainWidget; }
    void setMainWidget(QWidget* widget) { m_mainWidget = widget; }

    QString appPageUrl() const { return m_appPageUrl; }
    void setAppPageUrl(const QString& url) { m_appPageUrl = url; }

    bool isPromotionHidden() const { return m_promotionHidden; }
    void setPromotionHidden(bool hidden) { m_promotionHidden = hidden; }

    QString aboutText() const { return m_aboutText; }
    void setAboutText(const QString& text) { m_aboutText = text; }
    void appendAboutText(const QString& text) { m_aboutText += text; }

    QString shareAppName() const;
    void setLongShareText(const QString& text) { m_longShareText = text; }
    QString shortShareText() const { return m_shortShareText; }
    void setShortShareText(const QString& text) { m_shortShareText = text; }

    QString privacyPolicyUrl() const { return m_privacyPolicyUrl; }
    void setPrivacyPolicyUrl(const QString& url) { m_privacyPolicyUrl = url; }

    bool isFirstStart() const { return m_firstStart; }

protected:
    bool m_independentBuild = false;

private:
    QString effectiveKey(const QString& key) const;
    bool detectFirstStart() const;
    QString buildAboutText() const;

    QSettings* m_settings = nullptr;
    QString m_language = QStringLiteral("en");
    bool m_inactive = false;
    QString m_lastOpenDirectory;
    QString m_lastSaveDirectory;
    int m_reminderInterval = 10;
    int m_reminderDelay = 4000;
    HelpDialog* m_introDialog = nullptr;
    QStringList m_introSlides;
    QString m_introVideoUrl;
    QString m_promotedAppFirstText;
    QString m_promotedAppSecondText;
    QString m_promotedAppUrl;
    int m_reminderKind = 1;
    QString m_facebookShareUrl;
    QString m_extraShareUrl;
    QString m_twitterShareUrl;
    QString m_vkontakteShareUrl;
    bool m_plainSettingsKeys = false;
    QString m_libraryResourcePrefix;
    QWidget* m_mainWidget = nullptr;
    BlenderWidget* m_mainWidgetOverlay = nullptr;
    QString m_appPageUrl;
    QString m_resourcesDirectory;
    bool m_promotionHidden = false;
    QString m_aboutText;
    QString m_longShareText;
    QString m_shortShareText;
    QStringList m_extraLanguages;
    QString m_privacyPolicyUrl;
    bool m_firstStart = true;
    QMap<QString, QString> m_storeIds;
};

} // namespace QZWidgets
