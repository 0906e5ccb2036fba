// The yardstick for the start-up benchmark: an empty main window of the same size, nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(505, 540);
    window.show();
    if (qEnvironmentVariableIsSet("KERTAPOS_BENCH_QUIT_AFTER_SHOW")) {
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    }
    return app.exec();
}
