// The yardstick of bench_staff_startup: the smallest Qt Widgets program
// that shows a window of the login window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.resize(322, 136);
    window.show();
    return app.exec();
}
