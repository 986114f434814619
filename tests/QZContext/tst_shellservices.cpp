/*
 * Checks ShellServices, through which pages ask the shell for its language, links, folders and
 * commands. current() answers with a default object until install() puts a shell in its place, and
 * uninstall() removes a shell only if it is the one installed. The installed shell is shared
 * state, so cleanup() takes it back after each case.
 */
#include "QZContext/ShellServices.h"

#include "TestEnvironment.h"

#include <QTest>

using QZContext::ShellServices;

namespace {

// Overrides the language alone, so "es" or the default "en" tells which object answered.
class Spanish : public ShellServices
{
public:
    QString language() const override { return QStringLiteral("es"); }
};

} // namespace

// What pages get of the shell, with and without one.
class TestShellServices : public QObject
{
    Q_OBJECT
private slots:
    // Runs after a failed case too, when a shell that lived on the stack of that case may still be
    // installed.
    void cleanup() { ShellServices::install(nullptr); }

    void withoutAShellTheSafeDefaults()
    {
        ShellServices& shell = ShellServices::current();
        QCOMPARE(shell.language(), QString("en"));
        QVERIFY(!shell.hasExtraLanguage("ru"));
        QVERIFY(!shell.isSmallScreen());
        QCOMPARE(shell.shorterScreenSide(), 0);
        QVERIFY(shell.storeProductUrl("https://example.org/bassclefora").isEmpty());
        QVERIFY(shell.tellFriendLink().isEmpty());
        QVERIFY(shell.facebookShareUrl().isEmpty());
        QVERIFY(shell.twitterShareUrl().isEmpty());
        QVERIFY(shell.vkontakteShareUrl().isEmpty());
        QVERIFY(shell.privacyPolicyUrl().isEmpty());
        QCOMPARE(shell.mainWidget(), nullptr);
        // There is no result to compare; the command only has to return without a shell to carry
        // it out.
        shell.runCommand(ShellServices::Command::About);
        QVERIFY(!shell.isPromotionHidden());
        QVERIFY(!shell.isIndependentBuild());
        QVERIFY(!shell.hasUpdateService());
        QVERIFY(shell.buildDate().isNull());
        shell.appendAboutText("ignored");
        QVERIFY(shell.aboutText().isEmpty());
        QVERIFY(shell.libraryResourcePrefix().isEmpty());
        // No folder of its own: callers that need one pick theirs.
        QVERIFY(shell.workDirectory(true).isEmpty());
        // The defaults store nothing, so both folders read back empty below.
        shell.setLastOpenDirectory("/tmp/a.qvsettings");
        shell.setLastSaveDirectory("/tmp/b.png");
        QVERIFY(shell.lastOpenDirectory().isEmpty());
        QVERIFY(shell.lastSaveDirectory().isEmpty());
    }

    void installedUntilTakenBack()
    {
        // The address is kept to check that the very same default object returns at the end.
        ShellServices* defaults = &ShellServices::current();
        Spanish shell;
        ShellServices::install(&shell);
        QCOMPARE(&ShellServices::current(), &shell);
        QCOMPARE(ShellServices::current().language(), QString("es"));

        // Another's leaving does not take this one back.
        Spanish other;
        ShellServices::uninstall(&other);
        QCOMPARE(&ShellServices::current(), &shell);

        ShellServices::uninstall(&shell);
        QCOMPARE(&ShellServices::current(), defaults);
        QCOMPARE(ShellServices::current().language(), QString("en"));
    }
};

BC_TEST_CORE_MAIN(TestShellServices)
#include "tst_shellservices.moc"
