#pragma once

#include "QZContext/ShellServices.h"
#include "widgets/app/AppFolders.h"
#include "widgets/app/AppLinks.h"
#include "widgets/app/AppReminders.h"
#include "widgets/app/MessageHandlers.h"
#include "widgets/app/WidgetEvents.h"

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
class ReviewHost;

namespace QZWidgets {

class HelpDialog;
class BlenderWidget;

// The one application object: the settings store, language, screen and
// build facts, the main widget and the commands of the shell's menus. Its
// folders, links, reminders, message handlers and widget events are small
// classes of their own (folders(), links(), reminders()); the functions
// named after them here forward. It is the libraries' shell services from
// its construction to its end.
class App
    : public QApplication
    , public QZContext::ShellServices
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
    AppFolders& folders() { return m_folders; }
    const AppFolders& folders() const { return m_folders; }
    QString workDirectory(bool create = false) const override { return m_folders.workDirectory(create); }
    QString downloadsDirectory(bool create = false) const { return m_folders.downloadsDirectory(create); }
    QString supportDirectory(bool create = false) const { return m_folders.supportDirectory(create); }
    QString dataDirectory(bool create = false) const { return m_folders.dataDirectory(create); }
    QString documentsDirectory(bool create = false) const { return m_folders.documentsDirectory(create); }
    QString cachesDirectory(bool create = false) const { return m_folders.cachesDirectory(create); }
    QString picturesDirectory(bool create = false) const { return m_folders.picturesDirectory(create); }
    QString musicDirectory(bool create = false) const { return m_folders.musicDirectory(create); }
    QString moviesDirectory(bool create = false) const { return m_folders.moviesDirectory(create); }

    void setLastOpenDirectory(const QString& filePath) override { m_folders.setLastOpenDirectory(filePath); }
    void setLastSaveDirectory(const QString& filePath) override { m_folders.setLastSaveDirectory(filePath); }
    QString lastOpenDirectory() const override { return m_folders.lastOpenDirectory(); }
    QString lastSaveDirectory() const override { return m_folders.lastSaveDirectory(); }

    QString resourcesDirectory() const { return m_folders.resourcesDirectory(); }
    QString libraryResourcePrefix() const override { return m_folders.libraryResourcePrefix(); }
    void setLibraryResourcePrefix(const QString& prefix) { m_folders.setLibraryResourcePrefix(prefix); }

    // Language
    QString language() const override;
    void setLanguage(const QString& code) { m_language = code; }
    QString languageFolder() const;
    void setExtraLanguages(const QStringList& codes) { m_extraLanguages = codes; }
    bool hasExtraLanguage(const QString& code) const override { return m_extraLanguages.contains(code); }

    // Build date, "M/d/yyyy"
    QString buildDateText() const;
    QDate buildDate() const override;
    static QString dateFormat() { return QStringLiteral("yyyy-MM-dd"); }
    // "Sep  4 2019" -> "9/4/2019"
    static QString numericCompilerDate(const QString& compilerDate);

    // Screen
    qreal devicePixelRatio() const;
    bool isSmallScreen() const override;
    int shorterScreenSide() const override;
    int longerScreenSide() const;
    bool isLandscape() const;
    bool isPortrait() const { return !isLandscape(); }

    // Build kind
    static bool isStoreBuild();
    bool isIndependentBuild() const override { return m_independentBuild; }
    // Whether an update service address is known: without one the app menu
    // offers no "Check Updates".
    bool hasUpdateService() const override;

    bool isInactive() const { return m_inactive; }

    // --- Quit-time reminders ---------------------------------------------
    // Kinds: 1 rate, 2 tell, 4 join; combinations pick one at random, 8 picks
    // rate in a store build and tell otherwise. Arms the check at quit.
    AppReminders* reminders() const { return m_reminders; }
    void setupReminder(int interval, int kinds);
    void setupRateReminder(int interval) { setupReminder(interval, 1); }
    void setupTellReminder(int interval) { setupReminder(interval, 2); }
    void setupJoinReminder(int interval) { setupReminder(interval, 4); }
    int reminderInterval() const { return m_reminders->interval(); }
    int reminderDelay() const { return m_reminders->delay(); }
    int reminderKind() const { return m_reminders->kind(); }
    void setReminderInterval(int interval) { m_reminders->setInterval(interval); }
    void setReminderDelay(int milliseconds) { m_reminders->setDelay(milliseconds); }

    QStringList introSlides() const { return m_introSlides; }
    void setIntroSlides(const QStringList& slides) { m_introSlides = slides; }
    QString introVideoUrl() const { return m_introVideoUrl; }
    void setIntroVideoUrl(const QString& url) { m_introVideoUrl = url; }

    QWidget* mainWidget() const override { return m_mainWidget; }
    // Also gives the widget a hidden dimming overlay ("MainWidgetBlender").
    void setMainWidget(QWidget* widget);

    bool isPromotionHidden() const override { return m_promotionHidden; }
    void setPromotionHidden(bool hidden) { m_promotionHidden = hidden; }

    QString aboutText() const override { return m_aboutText; }
    void setAboutText(const QString& text) { m_aboutText = text; }
    void appendAboutText(const QString& text) override { m_aboutText += text; }

    bool isFirstStart() const { return m_firstStart; }

    // The entries of the shell's menus by kind, for pages that offer them.
    void runCommand(Command command) override;
    bool offersCommand(Command command) const override;

    // --- Links -----------------------------------------------------------
    AppLinks& links() { return m_links; }
    const AppLinks& links() const { return m_links; }

    void setPromotedAppTexts(const QString& first, const QString& second)
    {
        m_links.setPromotedAppTexts(first, second);
    }
    void setPromotedAppUrl(const QString& url) { m_links.setPromotedAppUrl(url); }

    QString facebookShareUrl() const override { return m_links.facebookShareUrl(); }
    QString extraShareUrl() const { return m_links.extraShareUrl(); }
    QString twitterShareUrl() const override { return m_links.twitterShareUrl(); }
    QString vkontakteShareUrl() const override { return m_links.vkontakteShareUrl(); }
    void setFacebookShareUrl(const QString& url) { m_links.setFacebookShareUrl(url); }
    void setExtraShareUrl(const QString& url) { m_links.setExtraShareUrl(url); }
    void setTwitterShareUrl(const QString& url) { m_links.setTwitterShareUrl(url); }
    void setVKontakteShareUrl(const QString& url) { m_links.setVKontakteShareUrl(url); }

    QString appPageUrl() const { return m_links.appPageUrl(); }
    void setAppPageUrl(const QString& url) { m_links.setAppPageUrl(url); }

    QString shareAppName() const { return m_links.shareAppName(); }
    // The address a tell-a-friend mail points to: the application page, else
    // the makers' page of it or its store page; empty when there is none,
    // and the mail is then not offered.
    QString tellFriendLink() override { return m_links.tellFriendLink(isStoreBuild()); }
    void setLongShareText(const QString& text) { m_links.setLongShareText(text); }
    QString shortShareText() const { return m_links.shortShareText(); }
    void setShortShareText(const QString& text) { m_links.setShortShareText(text); }

    QString privacyPolicyUrl() const override { return m_links.privacyPolicyUrl(); }
    void setPrivacyPolicyUrl(const QString& url) { m_links.setPrivacyPolicyUrl(url); }

    // The store product page for a slug or an address ending in one; empty
    // for a product the store-id table lacks.
    QString storeProductUrl(const QString& link) override;
    virtual bool hasPromotedApp();
    // The application page and the Facebook and Twitter share links of the
    // makers' site in the user's language; the page name defaults to the
    // application name in lower case. Without a site they are all empty.
    void setupShareUrls(const QString& pageName);
    // The same links on the makers' applications site.
    void setupSocialPageUrls(const QString& pageName) { m_links.setupSocialPageUrls(pageName); }
    const QMap<QString, QString>& storeIds() const { return m_links.storeIds(); }
    QString storeIdFor(const QString& slug) const { return m_links.storeIdFor(slug); }
    QString storeId() const { return m_links.storeId(); }
    // The system as the contact mail names it ("Win 10" on Windows).
    QString osName() const { return AppLinks::osName(); }
    // The organization domain reversed and the application name.
    QString bundleIdentifier() const { return AppLinks::bundleIdentifier(); }
    // Opens the intro 500 ms later unless the user chose to skip it.
    static void scheduleIntro();

    // --- Event hooks and small services ----------------------------------
    // Silent drops every message; the log file handler writes "protocol.log"
    // in the support folder and ends the program on a fatal message.
    static void silentMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        MessageHandlers::silent(type, context, message);
    }
    static void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        MessageHandlers::logFile(type, context, message);
    }
    // The handler in force is then this class's own, as callers compare.
    static void installSilentMessageHandler() { qInstallMessageHandler(silentMessageHandler); }
    static void installLogFileMessageHandler() { qInstallMessageHandler(messageHandler); }
    static void restoreDefaultMessageHandler() { MessageHandlers::restoreDefault(); }
    static QString logFilePath() { return MessageHandlers::logFilePath(); }

    static QWidget* findWidgetByClassName(const QString& className)
    {
        return WidgetEvents::findWidgetByClassName(className);
    }
    static bool isDescendantOf(QObject* object, QObject* ancestor)
    {
        return WidgetEvents::isDescendantOf(object, ancestor);
    }

    static void postMousePress(QObject* target, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        WidgetEvents::postMousePress(target, x, y, button, buttons);
    }
    static void postMouseRelease(QObject* target, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        WidgetEvents::postMouseRelease(target, x, y, button, buttons);
    }
    // A negative coordinate stands for the middle of the widget.
    static void simulateClick(QWidget* widget, int x, int y, Qt::MouseButton button = Qt::LeftButton,
                              Qt::MouseButtons buttons = Qt::LeftButton)
    {
        WidgetEvents::simulateClick(widget, x, y, button, buttons);
    }
    static QPoint clickPosition(const QWidget* widget, int x, int y)
    {
        return WidgetEvents::clickPosition(widget, x, y);
    }

    // Copies into `folder` (made when missing) under `name`, or the source's
    // own name when `name` is empty. A file already there is kept as it is.
    static bool copyFileToFolder(const QString& source, const QString& folder, const QString& name = QString())
    {
        return AppFolders::copyFileToFolder(source, folder, name);
    }
    bool copyFileToSupportDirectory(const QString& source, const QString& name = QString())
    {
        return m_folders.copyFileToSupportDirectory(source, name);
    }

    void scheduleStartCount();
    static bool isAutoUpdateAllowed();
    void dumpDirectories() const { m_folders.dumpDirectories(); }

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
    // The page "More Apps" opens; empty where there is none.
    virtual QString moreAppsUrl() const;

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
    QString buildAboutText() const;

    AppFolders m_folders;
    AppLinks m_links;
    AppReminders* m_reminders = nullptr; // a child
    QSettings* m_settings = nullptr;
    QString m_damagedSettingsFile;
    QString m_language = QStringLiteral("en");
    bool m_inactive = false;
    QPointer<HelpDialog> m_introDialog;
    QStringList m_introSlides;
    QString m_introVideoUrl;
    QPointer<QWidget> m_mainWidget;
    QPointer<BlenderWidget> m_mainWidgetOverlay;
    bool m_promotionHidden = false;
    QString m_aboutText;
    QStringList m_extraLanguages;
    bool m_firstStart = true;
    ReviewHost* m_reviewHost = nullptr; // owned
};

} // namespace QZWidgets
