#pragma once

#include <QApplication>
#include <QDate>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QSettings;
class QTimer;
class ReviewHost;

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
    static void addStartupCallback(StartupCallback callback);

    // Settings: every key is stored as "<application name>/<key>".
    QVariant settingsValue(const QString& key, const QVariant& defaultValue) const;
    void setSettingsValue(const QString& key, const QVariant& value);
    QSettings* settings() const { return m_settings; }
    void setPlainSettingsKeys(bool plain);
    void beginSettingsGroup(const QString& group);
    void endSettingsGroup();
    QStringList settingsChildKeys() const;
    bool takeAppFirstStart();
    // Where the settings file found damaged at start was kept; empty when
    // it was sound. The store then started with defaults.
    QString damagedSettingsFile() const { return m_damagedSettingsFile; }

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

    QString resourcesDirectory() const;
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
    // Whether an update service address is known: without one the app menu
    // offers no "Check Updates".
    virtual bool hasUpdateService() const;

    bool isInactive() const { return m_inactive; }

    // --- Quit-time reminders ---------------------------------------------
    // Kinds: 1 rate, 2 tell, 4 join; combinations pick one at random, 8 picks
    // rate in a store build and tell otherwise. Arms the check at quit.
    void setupReminder(int interval, int kinds);
    void setupRateReminder(int interval) { setupReminder(interval, 1); }
    void setupTellReminder(int interval) { setupReminder(interval, 2); }
    void setupJoinReminder(int interval) { setupReminder(interval, 4); }
    int reminderInterval() const { return m_reminderInterval; }
    int reminderDelay() const { return m_reminderDelay; }
    int reminderKind() const { return m_reminderKind; }
    void setReminderInterval(int interval) { m_reminderInterval = interval; }
    void setReminderDelay(int milliseconds) { m_reminderDelay = milliseconds; }

    QStringList introSlides() const { return m_introSlides; }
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
    // Also gives the widget a hidden dimming overlay ("MainWidgetBlender").
    void setMainWidget(QWidget* widget);

    QString appPageUrl() const { return m_appPageUrl; }
    void setAppPageUrl(const QString& url) { m_appPageUrl = url; }

    bool isPromotionHidden() const { return m_promotionHidden; }
    void setPromotionHidden(bool hidden) { m_promotionHidden = hidden; }

    QString aboutText() const { return m_aboutText; }
    void setAboutText(const QString& text) { m_aboutText = text; }
    void appendAboutText(const QString& text) { m_aboutText += text; }

    QString shareAppName() const;
    // The address a tell-a-friend mail points to: the application page, else
    // the makers' page of it or its store page; empty when there is none,
    // and the mail is then not offered.
    QString tellFriendLink();
    void setLongShareText(const QString& text) { m_longShareText = text; }
    QString shortShareText() const { return m_shortShareText; }
    void setShortShareText(const QString& text) { m_shortShareText = text; }

    QString privacyPolicyUrl() const { return m_privacyPolicyUrl; }
    void setPrivacyPolicyUrl(const QString& url) { m_privacyPolicyUrl = url; }

    bool isFirstStart() const { return m_firstStart; }

    // --- Links -----------------------------------------------------------
    // The store product page for a slug or an address ending in one; empty
    // for a product the store-id table lacks.
    virtual QString storeProductUrl(const QString& link);
    virtual bool hasPromotedApp();
    // The application page and the Facebook and Twitter share links of the
    // makers' site in the user's language; the page name defaults to the
    // application name in lower case. Without a site they are all empty.
    void setupShareUrls(const QString& pageName);
    // The same links on the makers' applications site.
    void setupSocialPageUrls(const QString& pageName);
    const QMap<QString, QString>& storeIds() const { return m_storeIds; }
    QString storeIdFor(const QString& slug) const;
    QString storeId() const;
    // The system as the contact mail names it ("Win 10" on Windows).
    QString osName() const;
    // The organization domain reversed and the application name.
    QString bundleIdentifier() const;
    // Opens the intro 500 ms later unless the user chose to skip it.
    static void scheduleIntro();

    // --- Event hooks and small services ----------------------------------
    // Silent drops every message; the log file handler writes "protocol.log"
    // in the support folder and ends the program on a fatal message.
    static void silentMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    static void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    static void installSilentMessageHandler();
    static void installLogFileMessageHandler();
    static void restoreDefaultMessageHandler();
    static QString logFilePath();

    static QWidget* findWidgetByClassName(const QString& className);
    static bool isDescendantOf(QObject* object, QObject* ancestor);

    static void postMousePress(QObject* target, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons);
    static void postMouseRelease(QObject* target, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons);
    // A negative coordinate stands for the middle of the widget.
    static void simulateClick(QWidget* widget, int x, int y, Qt::MouseButton button = Qt::LeftButton,
                              Qt::MouseButtons buttons = Qt::LeftButton);
    static QPoint clickPosition(const QWidget* widget, int x, int y);

    // Copies into `folder` (made when missing) under `name`, or the source's
    // own name when `name` is empty. A file already there is kept as it is.
    static bool copyFileToFolder(const QString& source, const QString& folder, const QString& name = QString());
    bool copyFileToSupportDirectory(const QString& source, const QString& name = QString());

    void scheduleStartCount();
    static bool isAutoUpdateAllowed();
    void dumpDirectories() const;

    // Turns activation, clicks and exposure into the signals below.
    bool notify(QObject* receiver, QEvent* e) override;

signals:
    void mouseButtonPress();
    void applicationActivated();
    void applicationDeactivated();
    void applicationExposed();
    void dockClicked();
    void fileOpenRequest(QString strFile);

public slots:
    void slotShowPrivacyPolicy();
    void slotShowCssEditor();
    void slotContactUs();
    void slotTellFriend();
    void slotRateApp();
    void slotSupportPage();
    void slotHelp();
    void slotGoToPromotedApp();
    void slotShareApp();
    void slotJoin();
    void slotAbout();
    void slotSetBlendMainWidget(bool on);
    virtual void slotCheckUpdate();
    virtual void slotShowMoreApps();

protected:
    // A file handed over by the system becomes fileOpenRequest().
    bool event(QEvent* e) override;

    bool m_independentBuild = false;

private slots:
    void slotCallRateReminderInternal();
    void slotCallRateReminder();
    void slotCallTellReminder();
    void slotCallJoinReminder();
    void slotImmediatelyRate();
    void slotStartCount();

private:
    bool detectFirstStart() const;
    QString buildAboutText() const;
    void fillStoreIds();
    void scheduleReminder(int kind);
    // Runs the reminder dialog of a kind over the main widget; its answer.
    int runReminderDialog(int kind);
    void handleReminderAnswer(int answer);

    QSettings* m_settings = nullptr;
    QString m_damagedSettingsFile;
    QString m_language = QStringLiteral("en");
    bool m_inactive = false;
    QString m_lastOpenDirectory;
    QString m_lastSaveDirectory;
    int m_reminderInterval = 10;
    int m_reminderDelay = 4000;
    QPointer<HelpDialog> m_introDialog;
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
    QString m_libraryResourcePrefix;
    QPointer<QWidget> m_mainWidget;
    QPointer<BlenderWidget> m_mainWidgetOverlay;
    QString m_appPageUrl;
    bool m_promotionHidden = false;
    QString m_aboutText;
    QString m_longShareText;
    QString m_shortShareText;
    QStringList m_extraLanguages;
    QString m_privacyPolicyUrl;
    bool m_firstStart = true;
    QMap<QString, QString> m_storeIds;
    QTimer* m_reminderTimer = nullptr;
    ReviewHost* m_reviewHost = nullptr; // owned
};

} // namespace QZWidgets
