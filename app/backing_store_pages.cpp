#include "app/backing_store_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <cstdint>

namespace {

// Pages made present at a time, between two looks at whether to stop.
constexpr std::uintptr_t kPagesAtATime = 64;

}  // namespace

BackingStorePages::BackingStorePages(QWidget& window) : window_(window) {
#ifdef MADV_POPULATE_WRITE
    QBackingStore* store = window.backingStore();
    if (!store || !window.isVisible()) return;
    if (store->size() != window.size()) store->resize(window.size());
    QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image) return;
    const auto* image = static_cast<const QImage*>(device);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0 || image->sizeInBytes() <= 0) return;
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const auto bits = reinterpret_cast<std::uintptr_t>(image->constBits());
    const std::uintptr_t begin = bits / page * page;
    const std::uintptr_t end =
        (bits + static_cast<std::uintptr_t>(image->sizeInBytes()) + page - 1) / page * page;
    window.installEventFilter(this);
    thread_ = std::thread([this, begin, end, chunk = kPagesAtATime * page] {
        // From the end, as the paint begins at the top: the two meet in between.
        for (std::uintptr_t at = end; at > begin && !stop_.load(std::memory_order_relaxed);) {
            const std::uintptr_t from = at - begin > chunk ? at - chunk : begin;
            // Faults the pages in as a write would, and writes nothing. A kernel
            // without it says so, and nothing more is tried.
            if (madvise(reinterpret_cast<void*>(from), at - from, MADV_POPULATE_WRITE) != 0) return;
            at = from;
        }
    });
#endif
}

BackingStorePages::~BackingStorePages() {
    if (thread_.joinable()) thread_.join();
}

bool BackingStorePages::eventFilter(QObject* watched, QEvent* event) {
    // A new size is a new store, made at the paint: the old one is about to go.
    if (watched == &window_ && event->type() == QEvent::Resize) {
        stop_.store(true);
        window_.removeEventFilter(this);
    }
    return false;
}
