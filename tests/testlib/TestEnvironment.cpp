/*
 * Points the process's environment at a home of its own and offers helpers that work from it.
 * prepareSandbox sets the variables once and remembers the home in a static, so later calls just
 * return it, and sandboxHome is empty until the first. setMailProgram builds its paths from the
 * XDG variables, so it must run after prepareSandbox, or it would act on whatever folders the
 * environment named before.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace BcTest {

namespace {
std::unique_ptr<QTemporaryDir>& sandbox()
{
    // Being static, it keeps the folder until exit. It stays null when BC_TEST_HOME gives the
    // home, so that folder is not deleted.
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

QString& homePath()
{
    static QString path;
    return path;
}

void setEnv(const char* name, const QString& value)
{
    qputenv(name, QFile::encodeName(value));
}
} // namespace

void setMailProgram(bool present)
{
    const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + "/applications";
    const QString entry = applications + "/bc-test-mail.desktop";
    const QString list = qEnvironmentVariable("XDG_CONFIG_HOME") + "/mimeapps.list";
    // Both files go in either case, along with any other association in the list, so true starts
    // afresh and false leaves none.
    QFile::remove(entry);
    QFile::remove(list);
    if (!present)
        return;
    QDir().mkpath(applications);
    QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME"));
    QFile desktop(entry);
    // The entry runs `true`, so opening a link starts a process that ends at once with success.
    if (desktop.open(QIODevice::WriteOnly))
        desktop.write("[Desktop Entry]\nType=Application\nName=Mail\nExec=true %u\n"
                      "MimeType=x-scheme-handler/mailto;\n");
    QFile associations(list);
    if (associations.open(QIODevice::WriteOnly))
        associations.write("[Default Applications]\nx-scheme-handler/mailto=bc-test-mail.desktop\n");
}

QString prepareSandbox()
{
    if (homePath().isEmpty()) {
        // A test may start a child of itself in a home it has prepared.
        homePath() = qEnvironmentVariable("BC_TEST_HOME");
        if (homePath().isEmpty()) {
            sandbox() = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/bc-test-XXXXXX");
            homePath() = sandbox()->path();
        }
        const QString home = homePath();
        QDir(home).mkpath(".config");
        QDir(home).mkpath(".local/share");
        QDir(home).mkpath(".cache");
        QDir(home).mkpath("runtime");
        // The XDG rules want the runtime folder open to its owner only (0700), and Qt checks this.
        QFile::setPermissions(home + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setEnv("HOME", home);
        setEnv("XDG_CONFIG_HOME", home + "/.config");
        setEnv("XDG_DATA_HOME", home + "/.local/share");
        setEnv("XDG_CACHE_HOME", home + "/.cache");
        setEnv("XDG_RUNTIME_DIR", home + "/runtime");
        setEnv("XDG_DOCUMENTS_DIR", home + "/Documents");
        setEnv("XDG_MUSIC_DIR", home + "/Music");
        setEnv("XDG_PICTURES_DIR", home + "/Pictures");
        setEnv("XDG_VIDEOS_DIR", home + "/Videos");
        setEnv("XDG_DOWNLOAD_DIR", home + "/Downloads");
        // These two folders are not created here, so system-wide settings and desktop entries stay
        // out of sight unless a prepared home holds its own.
        setEnv("XDG_CONFIG_DIRS", home + "/etc-xdg");
        setEnv("XDG_DATA_DIRS", home + "/usr-share");
        // No session bus: the tests must not reach the desktop's, and without
        // an address libdbus forks dbus-launch from its own thread, which
        // hangs the child of a sanitizer build while another thread allocates.
        setEnv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home + "/runtime/no-session-bus");
        // A platform chosen by the caller wins; offscreen needs no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return homePath();
}

QString sandboxHome()
{
    return homePath();
}

QString resourcesDirectory()
{
    return qEnvironmentVariable("BC_RESOURCES_DIR");
}

QString sourceDirectory()
{
    return qEnvironmentVariable("BC_SOURCE_DIR");
}

} // namespace BcTest
