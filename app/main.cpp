#include "widgets/app/App.h"

#include <QWidget>

int main(int argc, char** argv)
{
    QZWidgets::App app(argc, argv, "Lumetra", "BassClefora");

    QWidget window;
    window.setWindowTitle("BassClefora");
    window.setMinimumSize(800, 600);
    window.resize(800, 600);
    window.show();

    return app.exec();
}
