/*
 * Builds a box's DOM elements and mirrors what its surface prints into a text div. A change
 * reported by the surface reaches TextChanged, which queues one UpdateText on a zero-delay timer;
 * that call compares the plain text with shown_ and writes it to the page only if it differs.
 */
#include "web_picture_box.h"

#include <emscripten.h>

#include "web/host/plain_text.h"

using emscripten::val;

namespace webhost {

val MakeControlElement(val parent, const char* tag, const char* controlName) {
    val e = val::global("document").call<val>("createElement", std::string(tag));
    e.call<void>("setAttribute", std::string("data-control"), std::string(controlName));
    parent.call<void>("appendChild", e);
    return e;
}

namespace {

val MakeCanvas(val parent) {
    val c = val::global("document").call<val>("createElement", std::string("canvas"));
    parent.call<void>("appendChild", c);
    return c;
}

val MakeText(val parent) {
    val t = val::global("document").call<val>("createElement", std::string("div"));
    t.set("className", std::string("kv-text"));
    parent.call<void>("appendChild", t);
    return t;
}

}  // namespace

// Members initialise in declaration order: element_ must exist before text_ and canvas_ are
// appended to it, and canvas_ before surface_ takes it.
WebPictureBox::WebPictureBox(val parent, const char* controlName, const std::string& label,
                             const char* role)
    : element_(MakeControlElement(parent, "div", controlName)),
      text_(MakeText(element_)),
      canvas_(MakeCanvas(element_)),
      surface_(canvas_) {
    element_.set("className", std::string("kv-picture"));
    if (!label.empty()) element_.call<void>("setAttribute", std::string("aria-label"), label);
    if (role && *role) element_.call<void>("setAttribute", std::string("role"), std::string(role));
    surface_.onPrintedChanged = [this] { TextChanged(); };
}

void WebPictureBox::Place(int left, int top, int width, int height) {
    val style = element_["style"];
    style.set("left", std::to_string(left) + "px");
    style.set("top", std::to_string(top) + "px");
    style.set("width", std::to_string(width) + "px");
    style.set("height", std::to_string(height) + "px");
    surface_.Resize(width, height);
}

void WebPictureBox::SetVisible(bool visible) {
    // visible_ starts true, so a first call with true leaves the DOM untouched.
    if (visible == visible_) return;
    visible_ = visible;
    element_.set("hidden", !visible);
}

// The renderers print a text a character at a time: the hidden text is written once,
// after the event that printed it.
void WebPictureBox::TextChanged() {
    if (textPending_) return;
    textPending_ = true;
    emscripten_async_call([](void* box) { static_cast<WebPictureBox*>(box)->UpdateText(); }, this,
                          0);
}

void WebPictureBox::UpdateText() {
    // Cleared before the text is read, so a later change can queue another update.
    textPending_ = false;
    std::u16string now = PlainText(surface_.Printed());
    // After a direct call, the update still queued usually ends here, without rewriting the div.
    if (now == shown_) return;
    shown_ = std::move(now);
    text_.set("textContent", ToUtf8(shown_));
}

}  // namespace webhost
