/*
 * Keeps one process-wide source pointer, atomic for use across threads and loaded once per take,
 * so check and call agree.
 */
#include "figure/view/read_ahead.h"

#include <atomic>

namespace kview {
namespace {

std::atomic<ReadAheadSource> source{nullptr};

}  // namespace

void SetReadAheadSource(ReadAheadSource s) {
    source.store(s);
}

std::optional<kfig::Figure> TakeReadAhead(int k) {
    const ReadAheadSource s = source.load();
    if (!s) return std::nullopt;
    return s(k);
}

}  // namespace kview
