#pragma once
// The few DOM calls the figure element and its tools' panels make, from C++. Events
// come back through one dispatcher: a listener is a C++ function registered under a
// number, and the page's JavaScript only forwards the event object to it.
#include <emscripten/val.h>

#include <functional>
#include <string>
#include <string_view>

namespace kweb {

using emscripten::val;

val Document();
// A new element of `tag` (not attached).
val NewElement(const char* tag);
// `text` as the element's only content.
void SetText(val element, std::string_view utf8);
void SetAttribute(val element, const char* name, std::string_view value);
void RemoveAttribute(val element, const char* name);
// The element's `hidden` attribute.
void SetHidden(val element, bool hidden);
bool IsHidden(const val& element);
// Every child of the element removed.
void Clear(val element);
// A CSS length of `pixels` ("12px", "12.5px").
std::string Px(double pixels);
// A CSS font size of `points` ("9.5pt").
std::string Pt(double points);
// The element has the keyboard focus, or holds the element that has it.
bool HasFocusWithin(const val& element);
// Gives the element the keyboard focus without scrolling the page.
void Focus(val element);

// A listener for `type` events on `target`, removed when the Listener goes.
class Listener {
  public:
    using Handler = std::function<void(val event)>;
    Listener() = default;
    Listener(val target, const char* type, Handler handler);
    ~Listener();
    Listener(Listener&& other) noexcept;
    Listener& operator=(Listener&& other) noexcept;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

  private:
    void Drop();
    int id_ = 0;
    val target_ = val::undefined();
    std::string type_;
};

// A function run once at the next frame the browser paints, however many times it was
// asked for before then; never under Node, which paints no frames (tests paint at once).
class FrameCallback {
  public:
    explicit FrameCallback(std::function<void()> run);
    ~FrameCallback();
    FrameCallback(const FrameCallback&) = delete;
    FrameCallback& operator=(const FrameCallback&) = delete;
    void Request();
    bool Pending() const { return pending_; }

  private:
    int id_ = 0;
    bool pending_ = false;
    std::function<void()> run_;
};

// The event's default action cancelled and its travel to the page's other handlers stopped.
void Consume(val& event);

}  // namespace kweb
