// The least a Qt widget program does to show its main window: the yardstick
// for the program's start-up.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle("Reference");
    window.setMinimumSize(800, 600);
    window.resize(800, 600);
    window.show();

    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
