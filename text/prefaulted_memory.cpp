/*
 * Maps one block of memory, touches its pages ahead of use and cuts it from the front into pieces.
 * Prepare maps and touches without holding the lock, so a Take or Close in the meantime finds an
 * empty pool. Closing releases only the untaken rest: a taken piece stays mapped until GiveBack,
 * which unmaps it rather than returning it to the pool.
 */
#include "text/prefaulted_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <map>
#include <mutex>

namespace prefaulted {
namespace {

struct Pool {
    std::mutex mutex;
    bool prepared = false;  // Prepare has run (or begun)
    bool closed = false;
    unsigned char* next = nullptr;  // the part not taken: [next, end), present
    unsigned char* end = nullptr;
    std::map<unsigned char*, std::size_t> taken;  // pieces and their mapped sizes
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

std::size_t PageSize() {
    static const std::size_t size = [] {
        const long s = sysconf(_SC_PAGESIZE);
        return s > 0 ? static_cast<std::size_t>(s) : std::size_t{4096};
    }();
    return size;
}

// Rounds up, so each cut falls on a page boundary and munmap can release one piece alone: with
// 4096-byte pages 5000 becomes 8192, and 0 stays 0.
std::size_t WholePages(std::size_t bytes) {
    const std::size_t page = PageSize();
    return (bytes + page - 1) / page * page;
}

}  // namespace

void Prepare(std::size_t bytes) {
    Pool& pool = ThePool();
    {
        const std::lock_guard<std::mutex> lock(pool.mutex);
        if (pool.prepared) return;
        // Set before the mapping starts, so a second call returns at once, even when this one then
        // fails to map.
        pool.prepared = true;
    }
    bytes = WholePages(bytes);
    if (bytes == 0) return;
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return;
    auto* start = static_cast<unsigned char*>(mapped);
    // Unlocked: nothing can take from the memory before it is handed to the pool.
    for (std::size_t at = 0; at < bytes; at += PageSize()) start[at] = 0;
    const std::lock_guard<std::mutex> lock(pool.mutex);
    // Close came while the pages were being touched and saw an empty pool, so the block is
    // released here.
    if (pool.closed) {
        munmap(start, bytes);
        return;
    }
    pool.next = start;
    pool.end = start + bytes;
}

unsigned char* Take(std::size_t bytes) {
    Pool& pool = ThePool();
    bytes = WholePages(bytes);
    // Never waits: a start that comes before the memory is ready allocates its own.
    std::unique_lock<std::mutex> lock(pool.mutex, std::try_to_lock);
    // Before the hand-over and after Close both pointers are null, so the difference is 0 and the
    // request is refused.
    if (!lock.owns_lock() || bytes == 0 || static_cast<std::size_t>(pool.end - pool.next) < bytes)
        return nullptr;
    unsigned char* piece = pool.next;
    pool.next += bytes;
    pool.taken.emplace(piece, bytes);
    return piece;
}

void GiveBack(unsigned char* piece) {
    Pool& pool = ThePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    const auto it = pool.taken.find(piece);
    if (it == pool.taken.end()) return;
    munmap(it->first, it->second);
    pool.taken.erase(it);
}

void Close() {
    Pool& pool = ThePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    pool.prepared = pool.closed = true;
    if (pool.next != pool.end) munmap(pool.next, static_cast<std::size_t>(pool.end - pool.next));
    pool.next = pool.end = nullptr;
}

std::size_t Left() {
    Pool& pool = ThePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    return static_cast<std::size_t>(pool.end - pool.next);
}

}  // namespace prefaulted
