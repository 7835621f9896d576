#pragma once
// The 2D context of an HTML canvas, reached from C++. Every canvas the program draws
// into - a figure's on the page, or a layer off the page (an OffscreenCanvas, else a
// canvas element never attached) - is an entry of one table on the JavaScript side,
// and a Html2D is its handle: the calls below are plain numbers and UTF-8 strings
// handed to that entry's context, with no JavaScript object crossing over per call.
// Coordinates are in the context's current transform (the figure sets it to its
// device pixel ratio, so C++ draws in CSS pixels).
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kweb {

// A colour as the canvas takes it.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0;
    double a = 1.0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

class Html2D {
  public:
    // The context of a canvas element of the page.
    static Html2D ForCanvas(const emscripten::val& canvas);
    // A canvas off the page, `width` by `height` pixels of backing store.
    static Html2D Offscreen(int width, int height);

    // Whether the contexts made from now on are read back often (a benchmark reads a
    // pixel back after each step, so that the browser draws what it was given): the
    // browser then keeps their pixels where they are read fastest.
    static void ReadBackOften(bool often);

    Html2D() = default;
    ~Html2D();
    Html2D(Html2D&& other) noexcept;
    Html2D& operator=(Html2D&& other) noexcept;
    Html2D(const Html2D&) = delete;
    Html2D& operator=(const Html2D&) = delete;

    bool valid() const { return id_ != 0; }
    int id() const { return id_; }

    // The backing store, in device pixels. Resizing clears it and resets the state.
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void Save();
    void Restore();
    void SetTransform(double a, double b, double c, double d, double e, double f);
    void ClipRect(double x, double y, double w, double h);

    void SetFill(Rgba color);
    void SetStroke(Rgba color);
    void SetLineWidth(double width);
    // Dash and gap lengths; empty for a solid line.
    void SetDash(const double* lengths, int count);
    // The canvas's names: "butt", "square", "round"; "miter", "bevel", "round".
    void SetLineStyle(const char* cap, const char* join);
    // "copy" (the source replaces what is under it) or the default "source-over".
    void SetCopyComposite(bool copy);

    // Paths.
    void BeginPath();
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void Rect(double x, double y, double w, double h);
    // Radii and angles in the context's space; angles in radians, clockwise on screen
    // unless anticlockwise.
    void Ellipse(double cx, double cy, double rx, double ry, double start, double end,
                 bool anticlockwise);
    // `count` points, x and y interleaved, as one subpath; closed when asked.
    void Polyline(const double* xy, int count, bool close);
    void ClosePath();
    void Fill(bool evenOdd = false);
    void Stroke();

    void FillRect(double x, double y, double w, double h);
    void ClearRect(double x, double y, double w, double h);

    // Text: a CSS font ("17px 'Liberation Sans'"), drawn on the alphabetic baseline.
    void SetFont(const std::string& cssFont);
    void FillText(std::string_view utf8, double x, double y);

    // Measures, in CSS pixels, taken on a context of their own and cached by font and
    // text, as a drag lays out the same names again at every step.
    // The advance of the text in `cssFont`.
    static double TextWidth(const std::string& cssFont, std::string_view utf8);
    // The font's ascent and descent above and below the baseline.
    struct Metrics {
        double ascent = 0, descent = 0;
    };
    static Metrics FontMetrics(const std::string& cssFont);
    // Forgets the cached measures (a font file finished loading: what was measured in
    // the fallback face is wrong).
    static void ForgetMeasures();

    // Copies the rectangle (sx, sy, sw, sh) of `source`'s backing store, in its device
    // pixels, onto (dx, dy, dw, dh) of this context's space.
    void DrawLayer(const Html2D& source, double sx, double sy, double sw, double sh, double dx,
                   double dy, double dw, double dh);

  private:
    explicit Html2D(int id) : id_(id) {}
    // The styles last given to the context, which Save and Restore keep as the context
    // does: a style set again as it is is not sent (each costs the browser a parse).
    // Unknown (empty) until first set, and again after a resize.
    struct Styles {
        std::optional<Rgba> fill, stroke;
        std::optional<double> width;
        std::optional<std::vector<double>> dash;
        std::string cap, join, font;
    };
    int id_ = 0;
    int width_ = 0, height_ = 0;
    Styles styles_;
    std::vector<Styles> saved_;
};

// How many device pixels a CSS pixel has on this screen (window.devicePixelRatio; 1
// where there is no window).
double DevicePixelRatio();

// The CSS colour of `color`, "rgb(r, g, b)" or "rgba(r, g, b, a)", as the page's
// style properties read back.
std::string CssColor(Rgba color);

}  // namespace kweb
