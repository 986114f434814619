#include "widgets/app/App.h"

#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QZWidgets::App app(argc, argv, "Lumetra", "BassClefora");

    QWidget window;
    window.setWindowTitle("BassClefora");
    window.setMinimumSize(800, 600);
    window.resize(800, 600);
    window.show();

    // Start-up measurements: leave as soon as the window is up.
    if (qEnvironmentVariableIsSet("BC_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);

    return app.exec();
}
