#include "widgets/online/OnlineApp.h"

#include "ProgramStartup.h"

#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    ProgramStartup::ShownHook whenShown;
    ProgramStartup::MissingFilesHook whenFilesMissing;
    // Start-up measurements and smoke runs: leave as soon as the window is
    // up, without the quit-time question, which would wait for an answer.
    // Nobody answers a message box there either: a smoke run of an
    // installed tree learns from the exit status and one line whether the
    // program found its files.
    if (qEnvironmentVariableIsSet("BC_QUIT_WHEN_SHOWN")) {
        whenShown = [](QZWidgets::OnlineApp& app, QZMusic::BassCleforaMainPage&) {
            QObject::disconnect(&app, &QCoreApplication::aboutToQuit, &app, nullptr);
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        };
        whenFilesMissing = [](const QString& resources) {
            std::fprintf(stderr, "The program's resources are missing: %s\n", qPrintable(resources));
        };
    }
    return ProgramStartup::run(argc, argv, whenShown, whenFilesMissing);
}
