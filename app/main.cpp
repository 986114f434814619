#include "MainPageSetup.h"
#include "StyleSheet.h"

#include "QZMusic/notefinder/BassCleforaMainPage.h"
#include "widgets/app/App.h"

#include <QTimer>

int main(int argc, char** argv)
{
    QZWidgets::App app(argc, argv, "Lumetra", "BassClefora");
    // Before any window is built, so every widget is polished with it.
    app.setStyleSheet(styleSheetText());

    QZMusic::BassCleforaMainPage page;
    setUpMainPage(page);
    page.resize(page.minimumSize());
    app.setMainWidget(&page);
    page.show();

    // Start-up measurements: leave as soon as the window is up.
    if (qEnvironmentVariableIsSet("BC_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);

    return app.exec();
}
