// The application shell's windows and dialogs.

#include "widgets/about/AboutDialog.h"
#include "widgets/app/App.h"
#include "widgets/cssedit/CssEditor.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/intro/HelpDialog.h"
#include "widgets/reminders/JoinReminderDialog.h"
#include "widgets/reminders/RateAppStoreDialog.h"
#include "widgets/reminders/RateMailDialog.h"
#include "widgets/reminders/TellReminderDialog.h"
#include "widgets/social/JoinDialog.h"
#include "widgets/social/TellDialog.h"
#include "widgets/update/AppUpdateDialog.h"

#include "PageRegistry.h"
#include "ProgramStartup.h"

#include <QMessageBox>
#include <QPixmap>

BC_VIEWER_PAGES(ShellPages)
{
    registry.add("about", "About box", [] { return new QZWidgets::AboutDialog; });
    registry.add("intro", "Intro slide show of the bass trainer", [] {
        auto* dialog = new QZWidgets::HelpDialog;
        // The folder and the language are read when the page is made, not when it is registered,
        // so the slides follow the language set at that moment. The App object must exist by then.
        const QZWidgets::App* app = QZWidgets::App::instance();
        // Slides are added in the order of the list; an empty list leaves the dialog with none
        // added here.
        for (const QString& slide : ProgramStartup::introSlides(app->resourcesDirectory(), app->language()))
            dialog->addSlide(slide);
        return dialog;
    });
    registry.add("css-editor", "Style-sheet editor", [] { return new QZWidgets::CssEditor; });
    registry.add("update-dialog", "Update dialog, as a check that found a newer version shows it", [] {
        auto* dialog = new AppUpdateDialog;
        // The version number is part of this fixed text, so the page looks the same whatever the
        // newest version really is.
        dialog->setText(QStringLiteral("<CENTER><H2>The newer version 1.9.0 of BassClefora is available.<br>"
                                       "Get the newest version?</H2></CENTER>"));
        // The path names a resource built into the program. If it is not there, QPixmap is null
        // and reports no error, so a missing picture shows only on screen.
        dialog->setPixmap(QPixmap(QStringLiteral(":/update_available.png")));
        return dialog;
    });
    // The four reminders are made directly, without going through the program's quit.
    registry.add("rate-reminder", "Quit-time reminder: rate the application",
                 [] { return new QZWidgets::RateAppStoreDialog; });
    registry.add("rate-mail-reminder", "Quit-time reminder: write to the makers",
                 [] { return new QZWidgets::RateMailDialog; });
    registry.add("tell-reminder", "Quit-time reminder: tell a friend",
                 [] { return new QZWidgets::TellReminderDialog; });
    registry.add("join-reminder", "Quit-time reminder: follow the makers",
                 [] { return new QZWidgets::JoinReminderDialog; });
    registry.add("tell-dialog", "Tell a friend", [] { return new QZWidgets::TellDialog; });
    registry.add("join-dialog", "Follow the makers", [] { return new QZWidgets::JoinDialog; });
    registry.add("message-box", "Message box: the trainer's notice during a run", [] {
        // The box is only made here, not run with exec(): the viewer shows it like any other page,
        // and a modal loop at this point would hold up make() until somebody pressed Ok.
        return new QZWidgets::ZMessageBox(QZWidgets::ZMessageBox::Information, QStringLiteral("Info"),
                                          QStringLiteral("please click Stop before initiatiing new actions."),
                                          QMessageBox::Ok);
    });
}
