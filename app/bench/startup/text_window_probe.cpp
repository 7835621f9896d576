// The second yardstick: the empty window of empty_window_probe that also draws a line
// of text in each of the program's two faces (Comic Neue for "Comic Sans MS",
// Liberation Serif for "Times New Roman"), so that it pays the font database and
// two font engines as any window with text must. Built the same way, ending at its
// first painted window.
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "app/bench/startup/first_paint.h"

namespace {

class TextWindow : public QWidget {
  public:
    TextWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(240, 240, 240));
        QFont comic(QStringLiteral("Comic Neue"));
        comic.setPointSizeF(20);
        painter.setFont(comic);
        painter.drawText(QPointF(40, 80), QStringLiteral("Les rotations : activité 1"));
        QFont serif(QStringLiteral("Liberation Serif"));
        serif.setPointSizeF(14);
        painter.setFont(serif);
        painter.drawText(QPointF(40, 140), QStringLiteral("Construis l'image du point A."));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PrintMoment("application");
    TextWindow window;
    new FirstPaint(&window, ScreenshotArgument(argc, argv));
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.show();
    return app.exec();
}
