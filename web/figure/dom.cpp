/*
 * Wraps the browser's DOM calls for C++ and turns browser events into C++ calls. A Listener or
 * FrameCallback takes a number, stores its function in Handlers() under it and hands the number to
 * JavaScript; when the event or frame comes, the page calls Dispatch, bound as kvDomDispatch,
 * which looks the function up and runs it. Both kinds share next_id and the one map. Erasing the
 * map entry is what silences a callback: a late call with an old number finds nothing and returns.
 */
#include "dom.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <cstdio>
#include <unordered_map>
#include <utility>

namespace kweb {
namespace {

std::unordered_map<int, Listener::Handler>& Handlers() {
    static std::unordered_map<int, Listener::Handler> handlers;
    return handlers;
}

// Numbering starts at 1 because an id_ of 0 in a Listener means that it holds no registration.
int next_id = 1;

// A handler may remove listeners, its own included: it runs from a copy.
void Dispatch(int id, val event) {
    const auto it = Handlers().find(id);
    if (it == Handlers().end()) return;
    Listener::Handler handler = it->second;
    handler(std::move(event));
}

}  // namespace

// clang-format off
EM_JS(void, kvdom_listen, (emscripten::EM_VAL targetHandle, const char* type, int id), {
    var target = Emval.toValue(targetHandle);
    var fns = Module.kvdomFns || (Module.kvdomFns = {});
    var fn = function(event) { Module.kvDomDispatch(id, event); };
    fns[id] = fn;
    target.addEventListener(UTF8ToString(type), fn);
});

// Answers 0 where there is no requestAnimationFrame, so pending_ stays false and a later Request
// asks again instead of waiting for a frame that never comes.
EM_JS(int, kvdom_frame, (int id), {
    if (typeof requestAnimationFrame === 'undefined') return 0;
    requestAnimationFrame(function() { Module.kvDomDispatch(id, null); });
    return 1;
});

// removeEventListener needs the very function object that was added, which is why kvdom_listen
// keeps it in kvdomFns under the id.
EM_JS(void, kvdom_unlisten, (emscripten::EM_VAL targetHandle, const char* type, int id), {
    var target = Emval.toValue(targetHandle);
    var fns = Module.kvdomFns || {};
    if (fns[id]) target.removeEventListener(UTF8ToString(type), fns[id]);
    delete fns[id];
});
// clang-format on

val Document() {
    return val::global("document");
}

val NewElement(const char* tag) {
    return Document().call<val>("createElement", std::string(tag));
}

void SetText(val element, std::string_view utf8) {
    element.set("textContent", std::string(utf8));
}

void SetAttribute(val element, const char* name, std::string_view value) {
    element.call<void>("setAttribute", std::string(name), std::string(value));
}

void RemoveAttribute(val element, const char* name) {
    element.call<void>("removeAttribute", std::string(name));
}

void SetHidden(val element, bool hidden) {
    element.set("hidden", hidden);
}

bool IsHidden(const val& element) {
    return element["hidden"].as<bool>();
}

void Clear(val element) {
    while (!element["firstChild"].isNull())
        element.call<void>("removeChild", element["firstChild"]);
}

std::string Px(double pixels) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6gpx", pixels);
    return buf;
}

std::string Pt(double points) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4gpt", points);
    return buf;
}

bool HasFocusWithin(const val& element) {
    const val active = Document()["activeElement"];
    if (active.isNull() || active.isUndefined()) return false;
    return element.call<bool>("contains", active);
}

void Focus(val element) {
    val options = val::object();
    options.set("preventScroll", true);
    element.call<void>("focus", options);
}

Listener::Listener(val target, const char* type, Handler handler)
    : id_(next_id++), target_(std::move(target)), type_(type) {
    Handlers().emplace(id_, std::move(handler));
    kvdom_listen(target_.as_handle(), type_.c_str(), id_);
}

Listener::~Listener() {
    Drop();
}

void Listener::Drop() {
    if (!id_) return;
    Handlers().erase(id_);
    kvdom_unlisten(target_.as_handle(), type_.c_str(), id_);
    id_ = 0;
}

// The number moves with the registration, so the handler and the JavaScript side need no change;
// the source is left with 0, and its destructor then drops nothing.
Listener::Listener(Listener&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      target_(std::move(other.target_)),
      type_(std::move(other.type_)) {}

Listener& Listener::operator=(Listener&& other) noexcept {
    if (this != &other) {
        Drop();
        id_ = std::exchange(other.id_, 0);
        target_ = std::move(other.target_);
        type_ = std::move(other.type_);
    }
    return *this;
}

FrameCallback::FrameCallback(std::function<void()> run) : id_(next_id++), run_(std::move(run)) {
    // pending_ is cleared before run_ is called, so that run_ can itself Request the following
    // frame.
    Handlers().emplace(id_, [this](val) {
        pending_ = false;
        if (run_) run_();
    });
}

FrameCallback::~FrameCallback() {
    Handlers().erase(id_);
}

void FrameCallback::Request() {
    if (pending_) return;
    pending_ = kvdom_frame(id_) != 0;
}

void Consume(val& event) {
    event.call<void>("preventDefault");
    event.call<void>("stopPropagation");
}

}  // namespace kweb

EMSCRIPTEN_BINDINGS(kalvero0_dom) {
    emscripten::function("kvDomDispatch", &kweb::Dispatch);
}
