/*
 * Carries drawing calls from C++ to the browser's 2D contexts, which a table on the JavaScript
 * side holds under integer handles. An Html2D gets its handle from kv2d_register or
 * kv2d_offscreen, passes it along with its drawing calls and gives it back when destroyed. It
 * remembers the styles last sent so that repeated ones are dropped, and Save and Restore move that
 * memory along with the context's own stack. Text is measured apart from this, on a separate
 * context, and the results stay in maps shared by all instances until ForgetMeasures.
 */
#include "html_2d.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <utility>

// The table of contexts lives in Module.kv2d: index 0 is never used, so that a handle
// of 0 means "no canvas", and every call on it does nothing (under Node, where there is
// no canvas at all, the figure runs and draws nowhere).

// clang-format off
EM_JS(int, kv2d_register, (emscripten::EM_VAL canvasHandle, int readBack), {
    var canvas = Emval.toValue(canvasHandle);
    var ctx = canvas && canvas.getContext ?
        canvas.getContext('2d', readBack ? {willReadFrequently: true} : undefined) : null;
    if (!ctx) return 0;
    var t = Module.kv2d || (Module.kv2d = [null]);
    var free = Module.kv2dFree || (Module.kv2dFree = []);
    var id = free.length ? free.pop() : t.length;
    t[id] = {canvas: canvas, ctx: ctx};
    return id;
});

// Takes its id as kv2d_register does: a released one if there is any, else the end of the table.
// The table starts with a null at index 0, so the first id is 1. The readBack hint has to be given
// here, as a canvas keeps the settings of its first getContext.
EM_JS(int, kv2d_offscreen, (int w, int h, int readBack), {
    var canvas = null;
    if (typeof OffscreenCanvas !== 'undefined') {
        // At least one pixel each way, because drawImage throws when its source canvas has a zero
        // width or height.
        canvas = new OffscreenCanvas(Math.max(1, w), Math.max(1, h));
    } else if (typeof document !== 'undefined') {
        canvas = document.createElement('canvas');
        canvas.width = Math.max(1, w);
        canvas.height = Math.max(1, h);
    }
    var ctx = canvas ? canvas.getContext('2d', readBack ? {willReadFrequently: true} : undefined) : null;
    if (!ctx) return 0;
    var t = Module.kv2d || (Module.kv2d = [null]);
    var free = Module.kv2dFree || (Module.kv2dFree = []);
    var id = free.length ? free.pop() : t.length;
    t[id] = {canvas: canvas, ctx: ctx};
    return id;
});

// Dropping the entry lets the browser collect the canvas. The check on the slot keeps a repeated
// release from listing the same id twice, which would hand one slot to two owners.
EM_JS(void, kv2d_release, (int id), {
    if (!id || !Module.kv2d[id]) return;
    Module.kv2d[id] = null;
    Module.kv2dFree.push(id);
});

// Setting a canvas's width or height clears it and resets its context's state, even when the value
// is the same; Html2D::Resize forgets its styles for that reason.
EM_JS(void, kv2d_resize, (int id, int w, int h), {
    var e = id && Module.kv2d[id]; if (!e) return;
    e.canvas.width = Math.max(1, w);
    e.canvas.height = Math.max(1, h);
});

EM_JS(void, kv2d_save, (int id), { var e = id && Module.kv2d[id]; if (e) e.ctx.save(); });
EM_JS(void, kv2d_restore, (int id), { var e = id && Module.kv2d[id]; if (e) e.ctx.restore(); });

EM_JS(void, kv2d_set_transform, (int id, double a, double b, double c, double d, double e_, double f), {
    var e = id && Module.kv2d[id]; if (e) e.ctx.setTransform(a, b, c, d, e_, f);
});

// The new clip is intersected with the one in force, so it can only narrow; a wider one comes back
// through restore. It also replaces the current path, so it must not be called while a path is
// being built.
EM_JS(void, kv2d_clip_rect, (int id, double x, double y, double w, double h), {
    var e = id && Module.kv2d[id]; if (!e) return;
    e.ctx.beginPath(); e.ctx.rect(x, y, w, h); e.ctx.clip();
});

EM_JS(void, kv2d_fill_style, (int id, int r, int g, int b, double a), {
    var e = id && Module.kv2d[id]; if (!e) return;
    e.ctx.fillStyle = a >= 1 ? 'rgb(' + r + ',' + g + ',' + b + ')' : 'rgba(' + r + ',' + g + ',' + b + ',' + a + ')';
});

EM_JS(void, kv2d_stroke_style, (int id, int r, int g, int b, double a), {
    var e = id && Module.kv2d[id]; if (!e) return;
    e.ctx.strokeStyle = a >= 1 ? 'rgb(' + r + ',' + g + ',' + b + ')' : 'rgba(' + r + ',' + g + ',' + b + ',' + a + ')';
});

EM_JS(void, kv2d_line_width, (int id, double w), { var e = id && Module.kv2d[id]; if (e) e.ctx.lineWidth = w; });

// The pointer is a byte address, while HEAPF64 is indexed in doubles of eight bytes, hence the
// shift by 3: address 1024 is element 128. With n at 0 the pointer is not read, and the empty list
// gives a solid line.
EM_JS(void, kv2d_dash, (int id, const double* lengths, int n), {
    var e = id && Module.kv2d[id]; if (!e) return;
    var d = [];
    for (var i = 0; i < n; i++) d.push(HEAPF64[(lengths >> 3) + i]);
    e.ctx.setLineDash(d);
});

EM_JS(void, kv2d_cap_join, (int id, const char* cap, const char* join), {
    var e = id && Module.kv2d[id]; if (!e) return;
    e.ctx.lineCap = UTF8ToString(cap); e.ctx.lineJoin = UTF8ToString(join);
});

EM_JS(void, kv2d_composite, (int id, int copy), {
    var e = id && Module.kv2d[id]; if (e) e.ctx.globalCompositeOperation = copy ? 'copy' : 'source-over';
});

EM_JS(void, kv2d_begin_path, (int id), { var e = id && Module.kv2d[id]; if (e) e.ctx.beginPath(); });
EM_JS(void, kv2d_move_to, (int id, double x, double y), { var e = id && Module.kv2d[id]; if (e) e.ctx.moveTo(x, y); });
EM_JS(void, kv2d_line_to, (int id, double x, double y), { var e = id && Module.kv2d[id]; if (e) e.ctx.lineTo(x, y); });
EM_JS(void, kv2d_rect, (int id, double x, double y, double w, double h), { var e = id && Module.kv2d[id]; if (e) e.ctx.rect(x, y, w, h); });
// The fixed 0 is the ellipse's rotation. If the path already has a point, the context joins it to
// the start of the arc with a straight line, so a separate arc needs beginPath first.
EM_JS(void, kv2d_ellipse, (int id, double cx, double cy, double rx, double ry, double a0, double a1, int ccw), {
    var e = id && Module.kv2d[id]; if (e) e.ctx.ellipse(cx, cy, rx, ry, 0, a0, a1, !!ccw);
});
// Sends a whole outline in one call from C++. Point i lies at doubles k + 2i and k + 2i + 1, so
// point 3 is read from k + 6 and k + 7. Starting with moveTo keeps the outline apart from what the
// path already holds, so several can be filled together.
EM_JS(void, kv2d_polyline, (int id, const double* xy, int n, int close), {
    var e = id && Module.kv2d[id]; if (!e || n <= 0) return;
    var c = e.ctx, k = xy >> 3;
    c.moveTo(HEAPF64[k], HEAPF64[k + 1]);
    for (var i = 1; i < n; i++) c.lineTo(HEAPF64[k + 2 * i], HEAPF64[k + 2 * i + 1]);
    if (close) c.closePath();
});
EM_JS(void, kv2d_close_path, (int id), { var e = id && Module.kv2d[id]; if (e) e.ctx.closePath(); });
EM_JS(void, kv2d_fill, (int id, int evenOdd), { var e = id && Module.kv2d[id]; if (e) e.ctx.fill(evenOdd ? 'evenodd' : 'nonzero'); });
EM_JS(void, kv2d_stroke, (int id), { var e = id && Module.kv2d[id]; if (e) e.ctx.stroke(); });
EM_JS(void, kv2d_fill_rect, (int id, double x, double y, double w, double h), { var e = id && Module.kv2d[id]; if (e) e.ctx.fillRect(x, y, w, h); });
EM_JS(void, kv2d_clear_rect, (int id, double x, double y, double w, double h), { var e = id && Module.kv2d[id]; if (e) e.ctx.clearRect(x, y, w, h); });

EM_JS(void, kv2d_font, (int id, const char* font), { var e = id && Module.kv2d[id]; if (e) e.ctx.font = UTF8ToString(font); });
// n counts bytes, not characters. UTF8ToString stops there or at an earlier NUL, so the text needs
// no terminator, as a string_view may have none.
EM_JS(void, kv2d_fill_text, (int id, const char* text, int n, double x, double y), {
    var e = id && Module.kv2d[id]; if (!e) return;
    e.ctx.textBaseline = 'alphabetic';
    e.ctx.fillText(UTF8ToString(text, n), x, y);
});

// The pixels go from canvas to canvas inside the browser, without passing through C++ memory. If
// either handle has no entry, nothing is drawn.
EM_JS(void, kv2d_draw_layer, (int id, int src, double sx, double sy, double sw, double sh, double dx, double dy, double dw, double dh), {
    var e = id && Module.kv2d[id], s = src && Module.kv2d[src]; if (!e || !s) return;
    e.ctx.drawImage(s.canvas, sx, sy, sw, sh, dx, dy, dw, dh);
});

// Measures on a context of their own, so that a measure never changes a drawing's state.
EM_JS(double, kv2d_measure, (const char* font, const char* text, int n, double* ascentDescent), {
    var m = Module.kv2dMeasure;
    if (m === undefined) {
        var canvas = null;
        if (typeof OffscreenCanvas !== 'undefined') canvas = new OffscreenCanvas(1, 1);
        else if (typeof document !== 'undefined') canvas = document.createElement('canvas');
        // Undefined means not tried yet, null that there is no canvas here. Both outcomes are
        // kept, so the attempt is made once; with null, every measure comes out as 0.
        m = Module.kv2dMeasure = canvas ? canvas.getContext('2d') : null;
    }
    var k = ascentDescent >> 3;
    if (!m) { HEAPF64[k] = 0; HEAPF64[k + 1] = 0; return 0; }
    m.font = UTF8ToString(font);
    var r = m.measureText(UTF8ToString(text, n));
    var a = r.fontBoundingBoxAscent, d = r.fontBoundingBoxDescent;
    HEAPF64[k] = a === undefined ? (r.actualBoundingBoxAscent || 0) : a;
    HEAPF64[k + 1] = d === undefined ? (r.actualBoundingBoxDescent || 0) : d;
    return r.width;
});

// An undefined, zero or NaN ratio fails the comparison and becomes 1, so callers can divide by the
// result.
EM_JS(double, kv2d_device_pixel_ratio, (), {
    var r = typeof window !== 'undefined' ? window.devicePixelRatio : 1;
    return r > 0 ? r : 1;
});
// clang-format on

namespace kweb {
namespace {

struct Measures {
    std::unordered_map<std::string, double> widths;  // font, a NUL, the text
    std::unordered_map<std::string, Html2D::Metrics> metrics;
};

// Grows with each new pair of font and text, and is emptied only by ForgetMeasures.
Measures& Cache() {
    static Measures cache;
    return cache;
}

bool read_back_often = false;

}  // namespace

// The size is read from the element once, here. Later changes have to go through Resize, or
// width() and height() no longer match the canvas. Without a context both stay 0.
Html2D Html2D::ForCanvas(const emscripten::val& canvas) {
    Html2D out(kv2d_register(canvas.as_handle(), read_back_often ? 1 : 0));
    if (out.valid()) {
        out.width_ = canvas["width"].as<int>();
        out.height_ = canvas["height"].as<int>();
    }
    return out;
}

// The size is kept as asked, even when no canvas could be made or a zero was raised to one pixel.
// Whether there is something to draw on is told by valid(), not by the size.
Html2D Html2D::Offscreen(int width, int height) {
    Html2D out(kv2d_offscreen(width, height, read_back_often ? 1 : 0));
    out.width_ = width;
    out.height_ = height;
    return out;
}

Html2D::~Html2D() {
    if (id_) kv2d_release(id_);
}

// The source is left with handle 0, so that only one destructor releases the slot. The remembered
// styles move too, since they describe the context behind the handle.
Html2D::Html2D(Html2D&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      width_(other.width_),
      height_(other.height_),
      styles_(std::move(other.styles_)),
      saved_(std::move(other.saved_)) {}

Html2D& Html2D::operator=(Html2D&& other) noexcept {
    // Without this test, moving an object onto itself would release the handle it goes on using.
    if (this != &other) {
        if (id_) kv2d_release(id_);
        id_ = std::exchange(other.id_, 0);
        width_ = other.width_;
        height_ = other.height_;
        styles_ = std::move(other.styles_);
        saved_ = std::move(other.saved_);
    }
    return *this;
}

void Html2D::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    kv2d_resize(id_, width, height);
    // The context has gone back to its defaults, so nothing is known to be set. If the old fill
    // were remembered, asking for the same colour again would be skipped and the shape drawn in
    // the default black.
    styles_ = {};
    saved_.clear();
}

void Html2D::Save() {
    saved_.push_back(styles_);
    kv2d_save(id_);
}
// With nothing saved, the context ignores its restore; the styles are then treated as unknown, so
// that the next setters are sent.
void Html2D::Restore() {
    if (!saved_.empty()) {
        styles_ = std::move(saved_.back());
        saved_.pop_back();
    } else {
        styles_ = {};
    }
    kv2d_restore(id_);
}
// Replaces the current matrix, where the context's own transform() would multiply it. Save and
// Restore cover it on the context's side, so no copy is kept here.
void Html2D::SetTransform(double a, double b, double c, double d, double e, double f) {
    kv2d_set_transform(id_, a, b, c, d, e, f);
}
void Html2D::ClipRect(double x, double y, double w, double h) {
    kv2d_clip_rect(id_, x, y, w, h);
}
// An unset style equals no colour, so the first call gets through. After red, Save, blue, Restore,
// a new request for red is dropped: Restore has put red back both in styles_ and in the context.
void Html2D::SetFill(Rgba c) {
    if (styles_.fill == c) return;
    styles_.fill = c;
    kv2d_fill_style(id_, c.r, c.g, c.b, c.a);
}
void Html2D::SetStroke(Rgba c) {
    if (styles_.stroke == c) return;
    styles_.stroke = c;
    kv2d_stroke_style(id_, c.r, c.g, c.b, c.a);
}
void Html2D::SetLineWidth(double width) {
    if (styles_.width == width) return;
    styles_.width = width;
    kv2d_line_width(id_, width);
}
// The lengths are copied for later comparisons, so the caller's array need only last for the call.
// An empty list, meaning solid, differs from the unset state, so a first request for a solid line
// is still sent. A null pointer is fine with a count of 0.
void Html2D::SetDash(const double* lengths, int count) {
    std::vector<double> dash(lengths, lengths + count);
    if (styles_.dash == dash) return;
    styles_.dash = std::move(dash);
    kv2d_dash(id_, lengths, count);
}
// The names are compared as text, not as pointers, since styles_ holds strings. If one of them
// changes, both are sent.
void Html2D::SetLineStyle(const char* cap, const char* join) {
    if (styles_.cap == cap && styles_.join == join) return;
    styles_.cap = cap;
    styles_.join = join;
    kv2d_cap_join(id_, cap, join);
}
// Not kept in styles_, so it is sent at each call; the context's own save and restore still cover
// it. Under "copy", drawing also clears what lies outside the drawn shape, as far as the clip
// reaches.
void Html2D::SetCopyComposite(bool copy) {
    kv2d_composite(id_, copy ? 1 : 0);
}
void Html2D::BeginPath() {
    kv2d_begin_path(id_);
}
void Html2D::MoveTo(double x, double y) {
    kv2d_move_to(id_, x, y);
}
void Html2D::LineTo(double x, double y) {
    kv2d_line_to(id_, x, y);
}
void Html2D::Rect(double x, double y, double w, double h) {
    kv2d_rect(id_, x, y, w, h);
}
void Html2D::Ellipse(double cx, double cy, double rx, double ry, double start, double end,
                     bool anticlockwise) {
    // The context throws on a negative radius, so the signs are dropped.
    kv2d_ellipse(id_, cx, cy, std::abs(rx), std::abs(ry), start, end, anticlockwise ? 1 : 0);
}
void Html2D::Polyline(const double* xy, int count, bool close) {
    kv2d_polyline(id_, xy, count, close ? 1 : 0);
}
void Html2D::ClosePath() {
    kv2d_close_path(id_);
}
void Html2D::Fill(bool evenOdd) {
    kv2d_fill(id_, evenOdd ? 1 : 0);
}
void Html2D::Stroke() {
    kv2d_stroke(id_);
}
void Html2D::FillRect(double x, double y, double w, double h) {
    kv2d_fill_rect(id_, x, y, w, h);
}
void Html2D::ClearRect(double x, double y, double w, double h) {
    kv2d_clear_rect(id_, x, y, w, h);
}
void Html2D::SetFont(const std::string& cssFont) {
    if (styles_.font == cssFont) return;
    styles_.font = cssFont;
    kv2d_font(id_, cssFont.c_str());
}
void Html2D::FillText(std::string_view utf8, double x, double y) {
    kv2d_fill_text(id_, utf8.data(), static_cast<int>(utf8.size()), x, y);
}

double Html2D::TextWidth(const std::string& cssFont, std::string_view utf8) {
    std::string key = cssFont;
    // The NUL keeps the two parts apart: without it, font "ab" with text "c" and font "a" with
    // text "bc" would share one key.
    key += '\0';
    key += utf8;
    Measures& cache = Cache();
    if (const auto it = cache.widths.find(key); it != cache.widths.end()) return it->second;
    double ad[2] = {0, 0};
    const double width =
        kv2d_measure(cssFont.c_str(), utf8.data(), static_cast<int>(utf8.size()), ad);
    cache.widths.emplace(std::move(key), width);
    // The same measure also gives the font's ascent and descent, kept for FontMetrics unless the
    // font already has an entry.
    cache.metrics.try_emplace(cssFont, Metrics{ad[0], ad[1]});
    return width;
}

Html2D::Metrics Html2D::FontMetrics(const std::string& cssFont) {
    Measures& cache = Cache();
    if (const auto it = cache.metrics.find(cssFont); it != cache.metrics.end()) return it->second;
    double ad[2] = {0, 0};
    // A tall letter and one with a descender, so that browsers giving only the bounds of the drawn
    // text still yield a useful ascent and descent. The width is not used.
    static constexpr char kProbe[] = "Mg";
    kv2d_measure(cssFont.c_str(), kProbe, 2, ad);
    const Metrics m{ad[0], ad[1]};
    cache.metrics.emplace(cssFont, m);
    return m;
}

void Html2D::ForgetMeasures() {
    // Empties both maps; the measuring context itself stays and is used again.
    Cache() = {};
}

// The source rectangle is in the source's raw pixels, whatever transform that context has. The
// destination goes through this context's transform, clip and composite mode.
void Html2D::DrawLayer(const Html2D& source, double sx, double sy, double sw, double sh, double dx,
                       double dy, double dw, double dh) {
    kv2d_draw_layer(id_, source.id_, sx, sy, sw, sh, dx, dy, dw, dh);
}

void Html2D::ReadBackOften(bool often) {
    read_back_often = often;
}

double DevicePixelRatio() {
    return kv2d_device_pixel_ratio();
}

std::string CssColor(Rgba c) {
    // Room for the longest form, as %g writes at most six significant digits. Red at half opacity
    // gives "rgba(255, 0, 0, 0.5)".
    char buf[48];
    if (c.a >= 1.0)
        std::snprintf(buf, sizeof buf, "rgb(%d, %d, %d)", c.r, c.g, c.b);
    else
        std::snprintf(buf, sizeof buf, "rgba(%d, %d, %d, %g)", c.r, c.g, c.b, c.a);
    return buf;
}

}  // namespace kweb
