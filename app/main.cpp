#include "widgets/online/OnlineApp.h"

#include "ProgramStartup.h"

#include <QTimer>

int main(int argc, char** argv)
{
    ProgramStartup::ShownHook whenShown;
    // Start-up measurements and smoke runs: leave as soon as the window is
    // up, without the quit-time question, which would wait for an answer.
    if (qEnvironmentVariableIsSet("BC_QUIT_WHEN_SHOWN")) {
        whenShown = [](QZWidgets::OnlineApp& app, QZMusic::BassCleforaMainPage&) {
            QObject::disconnect(&app, &QCoreApplication::aboutToQuit, &app, nullptr);
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        };
    }
    return ProgramStartup::run(argc, argv, whenShown);
}
