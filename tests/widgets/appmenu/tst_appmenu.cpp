/*
 * Checks which entries the application menu has, what each one sets off, and how the button that
 * carries the menu passes on quitting and hides entries. The build kind, the privacy policy and
 * the makers' addresses are global state that a menu reads while it is constructed. A test
 * therefore changes the settings first and makes its AppMenu or AppButton afterwards, then
 * compares the texts or triggers an action. The init step puts the settings back before every test
 * and data row.
 */
#include "widgets/appmenu/AppButton.h"
#include "widgets/appmenu/AppMenu.h"
#include "widgets/social/MakerInfo.h"

#include "MenuEffect.h"

#include <QSignalSpy>

using namespace QZWidgets;
using BcTest::shellApp;

namespace {

const QString privacy = "http://127.0.0.1:8765/bassclefora-privacy-policy/";

// Leaves out actions that exist but are hidden, so an entry counts as missing here whether the
// menu never made it or made it invisible.
QStringList visibleTexts(QMenu* menu)
{
    QList<QAction*> shown;
    for (QAction* action : menu->actions())
        if (action->isVisible())
            shown << action;
    return BcTest::menuTexts(shown);
}

} // namespace

class TestAppMenu : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and each of its data rows. The settings outlive a single
    // test, so without this an address emptied by one would still be empty in the next.
    void init()
    {
        shellApp()->setIndependentBuild(false);
        shellApp()->setPrivacyPolicyUrl(QString());
        shellApp()->setAppPageUrl(QString());
        MakerInfo::setServiceAddress("http://127.0.0.1:8765");
        MakerInfo::setAddress(MakerInfo::WebAddress, "http://127.0.0.1:8765/home");
        MakerInfo::setAddress(MakerInfo::ContactMail, "support@127.0.0.1");
        // The makers' home page gives the mail to a friend its link; a
        // channel gives something to follow.
        MakerInfo::setAddress(MakerInfo::YouTubeAddress, "https://www.youtube.com/@lumetra.example");
    }

    void shareAndJoinNeedSomethingToOffer()
    {
        shellApp()->setIndependentBuild(true);
        MakerInfo::setAddress(MakerInfo::WebAddress, QString());
        MakerInfo::setAddress(MakerInfo::YouTubeAddress, QString());
        AppMenu menu;
        const QStringList shown = visibleTexts(&menu);
        QVERIFY2(!shown.contains("Share") && !shown.contains("Join Us"), qPrintable(shown.join('|')));
        // Finding Intro shows that the menu was filled, so the two missing entries are not just
        // the result of an empty menu.
        QVERIFY(shown.contains("Intro"));
    }

    void entriesDependOnTheBuildWhenMade_data()
    {
        QTest::addColumn<bool>("independent");
        QTest::addColumn<QString>("policy");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QStringList>("texts");
        const QStringList head
            = {"Rate this App", "Intro", "Share", "Join Us", "More Apps", "Contact Us", "Support Page"};
        const QStringList tail = {"About", "-", "Quit"};
        const QString service = "http://127.0.0.1:8765";
        // The expected list is built in menu order: the optional entries go between Support Page
        // and About, with Check Updates ahead of Privacy Policy when both are there.
        QTest::newRow("store build") << false << "" << service << head + tail;
        QTest::newRow("independent build") << true << "" << service << head + QStringList{"Check Updates"} + tail;
        // Nothing to ask: no entry that could only fail.
        QTest::newRow("independent build without a service") << true << ""
                                                             << "" << head + tail;
        QTest::newRow("privacy policy") << false << privacy << service << head + QStringList{"Privacy Policy"} + tail;
        QTest::newRow("both") << true << privacy << service
                              << head + QStringList{"Check Updates", "Privacy Policy"} + tail;
    }
    void entriesDependOnTheBuildWhenMade()
    {
        QFETCH(bool, independent);
        QFETCH(QString, policy);
        QFETCH(QString, service);
        QFETCH(QStringList, texts);
        MakerInfo::setServiceAddress(service);
        shellApp()->setIndependentBuild(independent);
        shellApp()->setPrivacyPolicyUrl(policy);
        AppMenu menu;
        // Compares the whole list, so a surplus entry or a changed order fails as well as a
        // missing one.
        QCOMPARE(BcTest::menuTexts(menu.actions()), texts);
        for (QAction* action : menu.actions())
            QVERIFY(action->shortcut().isEmpty());

        // Decided once: the menu keeps its entries when the build changes.
        shellApp()->setIndependentBuild(!independent);
        // Both settings are turned round. In the "store build" row a menu that followed them would
        // gain Check Updates and Privacy Policy; in the "both" row it would lose the two.
        shellApp()->setPrivacyPolicyUrl(policy.isEmpty() ? privacy : QString());
        QCOMPARE(BcTest::menuTexts(menu.actions()), texts);
    }

    void entriesRunTheApplicationsCommands_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QString>("effect");
        // The modal flag is true for just those entries whose effect is a dialog; links, the intro
        // and the update check run without one. Contact Us and Quit have tests of their own below.
        QTest::newRow("rate") << "Rate this App" << true << "dialog QZWidgets::RateAppStoreDialog";
        QTest::newRow("intro") << "Intro" << false << "intro";
        QTest::newRow("share") << "Share" << true << "dialog QZWidgets::TellDialog";
        QTest::newRow("join") << "Join Us" << true << "dialog QZWidgets::JoinDialog";
        QTest::newRow("more apps") << "More Apps" << false << "link ms-windows-store://publisher/?name=Lumetra";
        QTest::newRow("support") << "Support Page" << false << "link http://127.0.0.1:8765/home";
        QTest::newRow("updates") << "Check Updates" << false << "update check";
        QTest::newRow("privacy") << "Privacy Policy" << false << "link " + privacy;
        QTest::newRow("about") << "About" << true << "dialog QZWidgets::AboutDialog";
    }
    void entriesRunTheApplicationsCommands()
    {
        QFETCH(QString, entry);
        QFETCH(bool, modal);
        QFETCH(QString, effect);
        // Set before the menu is made, since Check Updates and Privacy Policy exist only with
        // these two settings and their rows would otherwise find no action.
        shellApp()->setIndependentBuild(true);
        shellApp()->setPrivacyPolicyUrl(privacy);
        AppMenu menu;
        QAction* action = BcTest::actionNamed(menu.actions(), entry);
        QVERIFY(action);
        QCOMPARE(BcTest::effectOf(action, modal), effect);
    }

    // An entry whose address is empty in this build would open nothing: it
    // is not there, and the others stay.
    void entriesWithoutAnAddressAreLeftOut_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("entry");
        QTest::newRow("contact mail") << "contact"
                                      << "Contact Us";
        QTest::newRow("home page") << "home"
                                   << "Support Page";
        QTest::newRow("rating page") << "service"
                                     << "Rate this App";
    }
    void entriesWithoutAnAddressAreLeftOut()
    {
        QFETCH(QString, missing);
        QFETCH(QString, entry);
        // The rating page of an independent build is on the makers' service.
        shellApp()->setIndependentBuild(true);
        // The entry has to be there while its address is still set; otherwise its absence below
        // would prove nothing. The temporary button lives until the end of this statement, long
        // enough for its menu to be read.
        QVERIFY(visibleTexts(AppButton().menu()).contains(entry));
        if (missing == "contact")
            MakerInfo::setAddress(MakerInfo::ContactMail, QString());
        else if (missing == "home")
            MakerInfo::setAddress(MakerInfo::WebAddress, QString());
        else
            MakerInfo::setServiceAddress(QString());
        // A second menu is needed because the entries are chosen at construction, and this one is
        // made after the address was emptied.
        AppMenu menu;
        const QStringList shown = visibleTexts(&menu);
        QVERIFY2(!shown.contains(entry), qPrintable(shown.join('|')));
        QVERIFY2(shown.contains("Intro") && shown.contains("About"), qPrintable(shown.join('|')));
    }

    void contactWritesToTheMakersSupport()
    {
        AppMenu menu;
        const QString effect = BcTest::effectOf(BcTest::actionNamed(menu.actions(), "Contact Us"), false);
        // Only the start of the link is fixed: the address set in init and a subject that begins
        // with "Contact". What follows may change freely.
        QVERIFY2(effect.startsWith("link mailto:support@127.0.0.1?subject=Contact"), qPrintable(effect));
    }

    void quitOnlyAsksTheOwner()
    {
        AppButton button;
        // The cast gives null if the button carries some other kind of menu, and the spy below
        // needs the real type for its signal.
        auto* menu = qobject_cast<AppMenu*>(button.menu());
        QVERIFY(menu);
        QSignalSpy menuQuit(menu, &AppMenu::quitPressed);
        QSignalSpy buttonQuit(&button, &AppButton::quitPressed);
        // One trigger must give one signal from the menu and one from the button that owns it.
        // Nothing here ends the program: the test carries on and counts both.
        BcTest::actionNamed(menu->actions(), "Quit")->trigger();
        QCOMPARE(menuQuit.count(), 1);
        QCOMPARE(buttonQuit.count(), 1);
    }

    void hiddenEntriesStayHidden()
    {
        shellApp()->setIndependentBuild(true);
        AppButton button;
        QMenu* menu = button.menu();
        // Hiding twice must leave the entry hidden, so the call may not work as a toggle.
        button.hideRateAction();
        button.hideRateAction();
        button.hideIntroAction();
        button.hideShareAction();
        button.hideJoinAction();
        button.hideMoreAppsAction();
        button.hideSupportPageAction();
        // Privacy Policy is missing from the list because init left its address empty, not because
        // it was hidden. Check Updates is there because the build is independent.
        QCOMPARE(visibleTexts(menu), (QStringList{"Contact Us", "Check Updates", "About", "-", "Quit"}));
    }
};

BC_SHELL_APP_TEST_MAIN(TestAppMenu)
#include "tst_appmenu.moc"
