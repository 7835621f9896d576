// The yardstick: an empty Qt Widgets window of the screen's size, built the same way,
// ending at its first painted window.
#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "app/bench/startup/first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PrintMoment("application");
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    new FirstPaint(&window, ScreenshotArgument(argc, argv));
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.show();
    return app.exec();
}
