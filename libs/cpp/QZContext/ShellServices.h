#pragma once

#include <QDate>
#include <QString>

class QWidget;

namespace QZContext {

// What only the application shell has, for the pages and dialogs of the
// libraries: the interface language, the screen, the makers' links, the
// main widget and the commands of the shell's menus, the build facts and
// the user's folders. The shell installs its own at start-up and takes it
// back when it ends. Without one, this class's own answers stand: English,
// no small screen, no links, no main widget, commands that do nothing and
// empty folders (callers that need a folder pick their own then).
class ShellServices
{
public:
    // The entries of the shell's menus a page may offer.
    enum class Command { About, RateApp, ShareApp, Join, MoreApps, ContactUs, SupportPage, PromotedApp };

    ShellServices() = default;
    virtual ~ShellServices() = default;
    ShellServices(const ShellServices&) = delete;
    ShellServices& operator=(const ShellServices&) = delete;

    // The installed services, else the defaults; never null.
    static ShellServices& current();
    // Not owned. Installing nullptr goes back to the defaults; uninstall()
    // does so only while `services` is the installed one.
    static void install(ShellServices* services);
    static void uninstall(const ShellServices* services);

    // Language: a code such as "en"; extra languages are those the build
    // adds beyond the ones every page knows.
    virtual QString language() const;
    virtual bool hasExtraLanguage(const QString& code) const;

    // Screen
    virtual bool isSmallScreen() const;
    virtual int shorterScreenSide() const;

    // Links; empty when there is none. The store product page for a slug or
    // an address ending in one.
    virtual QString storeProductUrl(const QString& link);
    virtual QString tellFriendLink();
    virtual QString facebookShareUrl() const;
    virtual QString twitterShareUrl() const;
    virtual QString vkontakteShareUrl() const;
    virtual QString privacyPolicyUrl() const;

    // Commands and build facts
    virtual QWidget* mainWidget() const;
    virtual void runCommand(Command command);
    // Whether the command opens anything here: false for one whose address
    // is empty, so a menu leaves its entry out.
    virtual bool offersCommand(Command command) const;
    virtual bool isPromotionHidden() const;
    virtual bool isIndependentBuild() const;
    virtual bool hasUpdateService() const;
    virtual QDate buildDate() const;
    virtual QString aboutText() const;
    virtual void appendAboutText(const QString& text);
    virtual QString libraryResourcePrefix() const;

    // Folders; `create` makes the work folder when missing.
    virtual QString workDirectory(bool create = false) const;
    virtual QString lastOpenDirectory() const;
    virtual QString lastSaveDirectory() const;
    virtual void setLastOpenDirectory(const QString& filePath);
    virtual void setLastSaveDirectory(const QString& filePath);
};

} // namespace QZContext
