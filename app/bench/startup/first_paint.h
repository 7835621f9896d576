#pragma once
// Start-up measurement: when the watched window has painted for the first time, print
// the wall-clock time (nanoseconds since the epoch) and the main thread's processor
// time, and end the program. The moments
// before it (the window built, the window shown) are printed too, to tell who is slow. The end
// waits for the event loop's next turn (a zero timer), so that the paint has reached
// the screen; with a file name, the window is grabbed from the screen first.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

inline long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

inline void PrintMoment(const char* name) {
    std::printf("%s-ns %lld\n", name, NowNs());
    std::fflush(stdout);
}

class FirstPaint : public QObject {
  public:
    FirstPaint(QWidget* window, QString screenshot)
        : QObject(window), window_(window), screenshot_(std::move(screenshot)) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!shown_ && watched == window_ && event->type() == QEvent::Show) {
            shown_ = true;
            PrintMoment("shown");
        }
        if (!done_ && watched == window_ && event->type() == QEvent::Paint) {
            done_ = true;
            QTimer::singleShot(0, this, [this] { Finish(); });
        }
        return false;
    }

  private:
    void Finish() {
        PrintMoment("first-paint");
        // The main thread's own time on the processor until now (its waits apart).
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        std::printf("main-thread-cpu-us %lld\n",
                    (static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec) / 1000);
        std::fflush(stdout);
        if (!screenshot_.isEmpty()) {
            QCoreApplication::processEvents();
            if (QScreen* s = QGuiApplication::primaryScreen()) s->grabWindow(0).save(screenshot_);
        }
        QCoreApplication::exit(0);
    }

    QWidget* window_;
    QString screenshot_;
    bool shown_ = false;
    bool done_ = false;
};

// "--screenshot FILE" among the arguments, or empty.
inline QString ScreenshotArgument(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--screenshot") return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}
