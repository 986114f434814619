/*
 * Gives library code one access point to the shell's services, with neutral answers when no shell
 * is present. current() looks up the installed pointer at each call, and install() and uninstall()
 * change that same pointer. The virtual methods here are the fallback answers, so a shell
 * overrides just those it can answer better.
 */
#include "QZContext/ShellServices.h"

namespace QZContext {

namespace {

// Returns the pointer by reference so that install() and uninstall() can assign to it.
ShellServices*& installed()
{
    static ShellServices* services = nullptr;
    return services;
}

} // namespace

ShellServices& ShellServices::current()
{
    // Built on the first call and kept until the program ends. An installed object is not kept
    // alive here, so it must be uninstalled before it is destroyed.
    static ShellServices defaults;
    ShellServices* services = installed();
    return services ? *services : defaults;
}

void ShellServices::install(ShellServices* services)
{
    installed() = services;
}

void ShellServices::uninstall(const ShellServices* services)
{
    // If A is installed and then B, a late uninstall of A changes nothing and B stays current.
    if (installed() == services)
        installed() = nullptr;
}

QString ShellServices::language() const
{
    return QStringLiteral("en");
}

bool ShellServices::hasExtraLanguage(const QString&) const
{
    return false;
}

bool ShellServices::isSmallScreen() const
{
    return false;
}

int ShellServices::shorterScreenSide() const
{
    return 0;
}

QString ShellServices::storeProductUrl(const QString&)
{
    return QString();
}

QString ShellServices::tellFriendLink()
{
    return QString();
}

QString ShellServices::facebookShareUrl() const
{
    return QString();
}

QString ShellServices::twitterShareUrl() const
{
    return QString();
}

QString ShellServices::vkontakteShareUrl() const
{
    return QString();
}

QString ShellServices::privacyPolicyUrl() const
{
    return QString();
}

QWidget* ShellServices::mainWidget() const
{
    return nullptr;
}

void ShellServices::runCommand(Command) {}

// Matches runCommand() above, which does nothing: a menu that asks first shows no dead entries.
bool ShellServices::offersCommand(Command) const
{
    return false;
}

bool ShellServices::isPromotionHidden() const
{
    return false;
}

bool ShellServices::isIndependentBuild() const
{
    return false;
}

bool ShellServices::hasUpdateService() const
{
    return false;
}

QDate ShellServices::buildDate() const
{
    // A null date, for which isValid() is false; callers have to test it before formatting or
    // comparing.
    return QDate();
}

QString ShellServices::aboutText() const
{
    return QString();
}

void ShellServices::appendAboutText(const QString&) {}

QString ShellServices::libraryResourcePrefix() const
{
    return QString();
}

QString ShellServices::workDirectory(bool) const
{
    return QString();
}

QString ShellServices::lastOpenDirectory() const
{
    return QString();
}

QString ShellServices::lastSaveDirectory() const
{
    return QString();
}

void ShellServices::setLastOpenDirectory(const QString&) {}

void ShellServices::setLastSaveDirectory(const QString&) {}

} // namespace QZContext
