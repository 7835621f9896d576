#include "fonts.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

#include <QFont>
#include <QFontDatabase>
#include <QHash>

void InstallFontSubstitutions() {
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    // The keyboard sink's face.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
}

namespace {

// Asks for the one family only (the list of all families reads every family's styles).
bool Installed(const QString& family) {
    return !QFontDatabase::styles(family).isEmpty();
}

}  // namespace

QString InstalledFamily(const QString& family) {
    static QHash<QString, QString> installed;
    const auto known = installed.constFind(family);
    if (known != installed.constEnd()) return *known;
    QString drawn = family;
    if (!Installed(family)) {
        for (const QString& substitute : QFont::substitutes(family)) {
            if (Installed(substitute)) {
                drawn = substitute;
                break;
            }
        }
    }
    installed.insert(family, drawn);
    return drawn;
}

namespace {

// The processors the calling thread may use but the one it runs on, or false when
// there is no other. A new thread is otherwise often queued on its maker's processor,
// where it takes the processor from the maker for a whole time slice (some 4 ms)
// before the scheduler moves one of the two elsewhere.
bool OtherProcessors(cpu_set_t& processors) {
    CPU_ZERO(&processors);
    if (sched_getaffinity(0, sizeof processors, &processors) != 0) return false;
    const int here = sched_getcpu();
    if (here < 0 || here >= CPU_SETSIZE || !CPU_ISSET(here, &processors) ||
        CPU_COUNT(&processors) < 2)
        return false;
    CPU_CLR(here, &processors);
    return true;
}

}  // namespace

void* FontConfigurationReading::Run(void* self) {
    auto* reading = static_cast<FontConfigurationReading*>(self);
    FcInit();
    {
        const std::lock_guard<std::mutex> lock(reading->mutex_);
        reading->read_ = true;
    }
    reading->readDone_.notify_all();
    if (reading->then_) reading->then_();
    return nullptr;
}

FontConfigurationReading::FontConfigurationReading(std::function<void()> then)
    : then_(std::move(then)) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) == 0) {
        cpu_set_t others;
        if (OtherProcessors(others))
            pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
        running_ = pthread_create(&thread_, &attributes, Run, this) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (!running_) running_ = pthread_create(&thread_, nullptr, Run, this) == 0;
    if (!running_) Run(this);
}

FontConfigurationReading::~FontConfigurationReading() {
    if (running_) pthread_join(thread_, nullptr);
}

void FontConfigurationReading::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    readDone_.wait(lock, [this] { return read_; });
}
