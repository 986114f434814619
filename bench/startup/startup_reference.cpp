// The least a Qt widget program does to show its main window: the yardstick
// for the program's start-up.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv)
{
    // As the program does: neither draws with OpenGL, and without this Qt
    // loads the machine's OpenGL driver for the first window, which the
    // program never pays for.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle("Reference");
    window.setMinimumSize(800, 600);
    window.resize(800, 600);
    window.show();

    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
