/*
 * Draws on the page's canvases through small JavaScript functions, each finding its canvas by the
 * handle that the C++ object got when it was built. Colours cross as one packed integer and texts
 * as a pointer with a length, read straight from the module's memory during the call. Lengths are
 * CSS pixels, except in resizing and filling, which work on the device pixels themselves.
 */
#include "dom_canvas.h"

#include <emscripten.h>

// The canvases' drawing, in the page. A canvas is drawn at the device pixel ratio
// under a transform, so that every length here is in CSS pixels; setting its size
// clears it and its context's state, which kvSetUp gives back.
// clang-format off
EM_JS(void, kv_canvas_resize, (int h, int w, int ht, int rgb), {
    const c = Module.kvCanvases[h];
    const dpr = window.devicePixelRatio || 1;
    const W = Math.max(1, Math.round(w * dpr)), H = Math.max(1, Math.round(ht * dpr));
    c.style.width = w + "px";
    c.style.height = ht + "px";
    if (c.width === W && c.height === H && c.kvDpr === dpr) return;
    let old = null;
    if (c.kvDpr !== undefined) {
        // Setting the width or height wipes the canvas, so its pixels are copied aside first and
        // put back over the new background. A canvas without kvDpr has not been sized yet and has
        // nothing to keep.
        old = document.createElement("canvas");
        old.width = c.width;
        old.height = c.height;
        old.getContext("2d").drawImage(c, 0, 0);
    }
    c.width = W;
    c.height = H;
    c.kvDpr = dpr;
    const ctx = c.getContext("2d");
    ctx.fillStyle = Module.kvColor(rgb);
    ctx.fillRect(0, 0, W, H);
    if (old) ctx.drawImage(old, 0, 0);
    Module.kvSetUp(c);
});
// The size in device pixels is right only without the ratio's transform, so that is put aside for
// the fill and restored after it.
EM_JS(void, kv_canvas_fill, (int h, int rgb), {
    const c = Module.kvCanvases[h];
    const ctx = c.getContext("2d");
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = Module.kvColor(rgb);
    ctx.fillRect(0, 0, c.width, c.height);
    ctx.restore();
});
EM_JS(void, kv_canvas_font, (int h, const char* css), {
    const c = Module.kvCanvases[h];
    c.kvFont = UTF8ToString(css);
    c.getContext("2d").font = c.kvFont;
});
// The pointer is a byte address and HEAPU16 counts in 16-bit units: address 1000 with n = 3 reads
// units 500 to 502. The length is passed because a string view has no terminator.
EM_JS(double, kv_canvas_measure, (int h, const char16_t* s, int n), {
    const text = String.fromCharCode.apply(null, HEAPU16.subarray(s >> 1, (s >> 1) + n));
    return Module.kvCanvases[h].getContext("2d").measureText(text).width;
});
EM_JS(void, kv_canvas_text, (int h, const char16_t* s, int n, double x, double y, int rgb), {
    const text = String.fromCharCode.apply(null, HEAPU16.subarray(s >> 1, (s >> 1) + n));
    const ctx = Module.kvCanvases[h].getContext("2d");
    ctx.fillStyle = Module.kvColor(rgb);
    ctx.fillText(text, x, y);
});
EM_JS(void, kv_canvas_rect, (int h, double x, double y, double w, double ht, int rgb), {
    const ctx = Module.kvCanvases[h].getContext("2d");
    ctx.fillStyle = Module.kvColor(rgb);
    ctx.fillRect(x, y, w, ht);
});
// The half pixel centres a line of width 1 on a pixel row: at y = 10 it covers 10 to 11 instead of
// straddling 9.5 to 10.5.
EM_JS(void, kv_canvas_line, (int h, double x1, double y1, double x2, double y2, int rgb), {
    const ctx = Module.kvCanvases[h].getContext("2d");
    ctx.strokeStyle = Module.kvColor(rgb);
    ctx.lineWidth = 1;
    ctx.beginPath();
    ctx.moveTo(x1 + 0.5, y1 + 0.5);
    ctx.lineTo(x2 + 0.5, y2 + 0.5);
    ctx.stroke();
});
// clang-format on

namespace webhost {
namespace {

// Red is the high byte: (255, 128, 0) becomes 0xFF8000.
int Packed(SurfaceColor c) {
    return (c.r << 16) | (c.g << 8) | c.b;
}

}  // namespace

DomCanvas::DomCanvas(emscripten::val canvas)
    : handle_(emscripten::val::module_property("kvAdopt")(canvas).as<int>()) {}

void DomCanvas::Resize(int width, int height, SurfaceColor back) {
    kv_canvas_resize(handle_, width, height, Packed(back));
}
void DomCanvas::Fill(SurfaceColor color) {
    kv_canvas_fill(handle_, Packed(color));
}
void DomCanvas::SetFont(const std::string& css) {
    kv_canvas_font(handle_, css.c_str());
}
double DomCanvas::MeasureText(std::u16string_view text) {
    return kv_canvas_measure(handle_, text.data(), static_cast<int>(text.size()));
}
void DomCanvas::FillText(std::u16string_view text, double x, double baseline, SurfaceColor color) {
    kv_canvas_text(handle_, text.data(), static_cast<int>(text.size()), x, baseline, Packed(color));
}
void DomCanvas::FillRect(double x, double y, double width, double height, SurfaceColor color) {
    kv_canvas_rect(handle_, x, y, width, height, Packed(color));
}
void DomCanvas::StrokeLine(double x1, double y1, double x2, double y2, SurfaceColor color) {
    kv_canvas_line(handle_, x1, y1, x2, y2, Packed(color));
}

}  // namespace webhost
