#include "app/figure_read_ahead.h"

#include <condition_variable>
#include <mutex>
#include <optional>

#include "figure/engine/figure.h"
#include "figure/view/read_ahead.h"
#include "figures/shipped.h"

namespace {

// The one figure read ahead. Its first use takes it: waiting while it is read, or,
// when the reading has not begun, reading it itself (the reading then does nothing).
// A figure of another number, or the same one again, is read by its element as usual.
struct Reading {
    enum class Step { None, Expected, Reading, Read };
    std::mutex mutex;
    std::condition_variable done;
    Step step = Step::None;
    int k = 0;
    std::optional<kfig::Figure> figure;  // nothing: the text did not read
};

Reading& State() {
    static Reading reading;
    return reading;
}

std::optional<kfig::Figure> Take(int k) {
    Reading& r = State();
    std::unique_lock<std::mutex> lock(r.mutex);
    if (k != r.k || r.step == Reading::Step::None) return std::nullopt;
    r.done.wait(lock, [&r] { return r.step != Reading::Step::Reading; });
    r.step = Reading::Step::None;
    return std::move(r.figure);
}

}  // namespace

FigureReadingAhead::FigureReadingAhead(int k) {
    Reading& r = State();
    {
        const std::lock_guard<std::mutex> lock(r.mutex);
        r.step = Reading::Step::Expected;
        r.k = k;
        r.figure.reset();
    }
    kview::SetReadAheadSource(Take);
}

FigureReadingAhead::~FigureReadingAhead() {
    kview::SetReadAheadSource(nullptr);
    Reading& r = State();
    const std::lock_guard<std::mutex> lock(r.mutex);
    r.step = Reading::Step::None;
    r.figure.reset();
}

void FigureReadingAhead::Read() {
    Reading& r = State();
    int k;
    {
        const std::lock_guard<std::mutex> lock(r.mutex);
        if (r.step != Reading::Step::Expected) return;
        r.step = Reading::Step::Reading;
        k = r.k;
    }
    // Read unlocked: a first use that comes meanwhile waits for the end.
    std::optional<kfig::Figure> figure;
    const std::string_view text = figures::ShippedFigureText(k);
    if (!text.empty()) {
        figure.emplace();
        // A text that does not read is read again by the element, which says why.
        if (!figure->Load(text)) figure.reset();
    }
    {
        const std::lock_guard<std::mutex> lock(r.mutex);
        r.figure = std::move(figure);
        r.step = Reading::Step::Read;
    }
    r.done.notify_all();
}
