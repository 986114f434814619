#include "widgets/online/OnlineApp.h"

#include "ProgramStartup.h"

#include <QFileInfo>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    ProgramStartup::ShownHook whenShown;
    // Start-up measurements and smoke runs: leave as soon as the window is
    // up, without the quit-time question, which would wait for an answer.
    // The program logs nothing, so a smoke run of an installed tree learns
    // from the exit status whether the program found its resources.
    if (qEnvironmentVariableIsSet("BC_QUIT_WHEN_SHOWN")) {
        whenShown = [](QZWidgets::OnlineApp& app, QZMusic::BassCleforaMainPage&) {
            QObject::disconnect(&app, &QCoreApplication::aboutToQuit, &app, nullptr);
            const QString resources = app.resourcesDirectory();
            if (!QFileInfo(resources).isDir()) {
                std::fprintf(stderr, "The program's resources are missing: %s\n", qPrintable(resources));
                QTimer::singleShot(0, &app, [&app] { app.exit(3); });
                return;
            }
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        };
    }
    return ProgramStartup::run(argc, argv, whenShown);
}
