#pragma once
// A picture box of the page: <div data-control=NAME><canvas></canvas>
// <div class="kv-text"></div></div>. The canvas shows what the box draws; the
// visually hidden text holds the box's printed plain text for screen readers,
// brought up to date after every change.
#include <emscripten/val.h>

#include <string>

#include "web/host/canvas_surface.h"
#include "web/host/dom_canvas.h"

namespace webhost {

class WebPictureBox {
  public:
    // `label` is the accessible name (empty: none), `role` the ARIA role (empty: none).
    WebPictureBox(emscripten::val parent, const char* controlName, const std::string& label,
                  const char* role);

    CanvasSurface& Surface() { return surface_; }
    emscripten::val Element() const { return element_; }

    // Place and size in CSS pixels, within the window.
    void Place(int left, int top, int width, int height);
    void SetVisible(bool visible);
    bool Visible() const { return visible_; }

    // Brings the hidden text up to date now (it follows on its own after each event).
    void UpdateText();

  private:
    void TextChanged();

    emscripten::val element_;
    emscripten::val text_;
    DomCanvas canvas_;
    CanvasSurface surface_;
    std::u16string shown_;
    bool visible_ = true;
    bool textPending_ = false;
};

// A DOM element for a control: `tag` inside `parent`, with data-control=NAME.
emscripten::val MakeControlElement(emscripten::val parent, const char* tag,
                                   const char* controlName);

}  // namespace webhost
