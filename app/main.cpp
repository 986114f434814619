#include "StyleSheet.h"
#include "TrainerWindow.h"
#include "widgets/app/App.h"

#include <QTimer>

int main(int argc, char** argv)
{
    QZWidgets::App app(argc, argv, "Lumetra", "BassClefora");
    // Before any window is built, so every widget is polished with it.
    app.setStyleSheet(styleSheetText());

    TrainerWindow window;
    window.setWindowTitle(QCoreApplication::applicationName());
    window.resize(800, 600);
    app.setMainWidget(&window);
    window.show();

    // Start-up measurements: leave as soon as the window is up.
    if (qEnvironmentVariableIsSet("BC_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);

    return app.exec();
}
