#pragma once
#include <pthread.h>

#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>

// "Comic Sans MS" and "Times New Roman" are not on Linux: the program maps them onto
// "Comic Neue" and "Liberation Serif", so that every text measures and draws in a
// real face. Call once, after the QApplication exists.
void InstallFontSubstitutions();

// The family a font of `family` is drawn in: the family itself when it is installed,
// else its first installed substitute. A font made with it skips the search that Qt
// runs through the system's fallback fonts for a family that is not there.
QString InstalledFamily(const QString& family);

// Reading the system's font configuration and its list of fonts takes milliseconds
// that a start otherwise spends connecting to the display and loading its platform:
// begun on a thread of its own before the application exists, it is done, or nearly,
// when the first text needs a font. The application reads the same configuration
// afterwards and finds it loaded. The thread runs on another processor than the one
// that starts it (when there is another), so that it does not take the processor
// from the start it is meant to run beside. Without a thread, the configuration is
// read at once.
//
// `then`, when given, runs on the same thread once the configuration is read: other
// work of the start's that needs neither the display nor the application, done
// there while the start goes on (at once after the reading, without a thread).
class FontConfigurationReading {
  public:
    explicit FontConfigurationReading(std::function<void()> then = {});
    ~FontConfigurationReading();  // waits for the thread's end, `then` included
    FontConfigurationReading(const FontConfigurationReading&) = delete;
    FontConfigurationReading& operator=(const FontConfigurationReading&) = delete;

    // Waits until the configuration is read (not for `then`).
    void Wait();

  private:
    static void* Run(void* self);

    std::function<void()> then_;
    std::mutex mutex_;
    std::condition_variable readDone_;
    bool read_ = false;
    pthread_t thread_{};
    bool running_ = false;
};
