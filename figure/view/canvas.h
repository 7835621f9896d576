#pragma once
// The surface the figure view draws on: what the painter of a scene, the tools'
// marks and the figure's own frame need of a platform, and nothing more. The Qt
// widget implements it over a QPainter (figure/view/qt/qt_canvas.h); a web page over
// an HTML canvas 2D context.
//
// Units. Every position, length and size is in logical pixels (device-independent
// pixels), x to the right and y down from the top left corner of the figure's area,
// except where a pen says otherwise. A logical pixel covers DevicePixelRatio()
// device pixels each way (1 on a plain screen, 2 at 200 %). Angles are in degrees,
// counter-clockwise on the screen (the figure's own turn once y points down).
//
// State. The calls draw at once with what they are given; the only state is the
// antialiasing switch and the clip, which Save() and Restore() keep and give back,
// in pairs. Whoever draws sets the antialiasing first (a host's canvas starts as the
// platform's painter does; a picture's starts antialiased); the clip starts at the
// canvas's own area, or at the part of it being repainted, as the host says.
//
// Text. A text is UTF-8, drawn from its baseline's left end, in a Font. Its width
// is Advance (the distance to where the next text would start); the font's ascent
// and descent bound its glyphs above and below the baseline. TextMeasure alone
// is what lays names out before anything is drawn (hit regions, repaint regions),
// so a host measures the same with or without a canvas.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figure/view/points.h"

namespace kview {

// A face: family name ("Liberation Sans"), size in whole logical pixels. An empty
// family is the host's own interface face at its own size (the tools' small
// numbers); `pixel_size` is then not read.
struct Font {
    std::string family;
    int pixel_size = 12;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const Font& a, const Font& b) {
        return a.family == b.family && a.pixel_size == b.pixel_size && a.bold == b.bold &&
               a.italic == b.italic;
    }
};

struct FontMetrics {
    double ascent = 0;   // above the baseline, positive
    double descent = 0;  // below the baseline, positive
};

enum class LineCap { Flat, Square, Round };  // Square and Round reach half a width beyond the end
enum class LineJoin { Miter, Bevel, Round };

// How a line is stroked.
struct Pen {
    Color color;
    // The line's width: in logical pixels, or in device pixels when `device_width`
    // (one device pixel, crisp at any ratio, is how the figure's lines are drawn).
    double width = 1;
    bool device_width = false;
    // A dashed line: `dash` drawn, `gap` left, in logical pixels, from the start of
    // the line (how the pattern runs on round a polygon's corners is the platform's);
    // solid when `dash` is 0.
    double dash = 0;
    double gap = 0;
    LineCap cap = LineCap::Flat;
    LineJoin join = LineJoin::Miter;
};

// Which parts of a self-crossing polygon are inside.
enum class FillRule { OddEven, Winding };

class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual FontMetrics Metrics(const Font& font) const = 0;
    virtual double Advance(const Font& font, std::string_view utf8) const = 0;
};

class Canvas;

// An offscreen picture for the drawing that does not change from one repaint to the
// next: made by a canvas (NewPicture), drawn into between Begin and End, copied back
// onto a canvas of the same host with DrawPicture. It outlives the paint it was made
// in: the figure keeps it from one repaint to the next.
class Picture {
  public:
    virtual ~Picture() = default;
    // Every pixel set to `background` (opaque), then a canvas that draws into the
    // picture, antialiased, at the picture's ratio, valid until End.
    virtual Canvas& Begin(Color background) = 0;
    virtual void End() = 0;
    virtual Size LogicalSize() const = 0;
    virtual double DevicePixelRatio() const = 0;
};

// An aliased fill of a polygon in one opaque colour, inside `clip` when it has one,
// as FillPolygon with the antialiasing off and a ClipRect around it.
struct PolygonFill {
    std::vector<Point> polygon;
    Color color;
    std::optional<Rect> clip;
};

class Canvas : public TextMeasure {
  public:
    // Device pixels a logical pixel, each way.
    virtual double DevicePixelRatio() const = 0;

    virtual void Save() = 0;
    virtual void Restore() = 0;
    // Antialiased edges for the shapes and text drawn from now on (until Restore or
    // the next call).
    virtual void SetAntialiasing(bool on) = 0;
    // Nothing is drawn outside `rect` from now on (intersected with the clip so far)
    // until the matching Restore.
    virtual void ClipRect(const Rect& rect) = 0;

    // The whole pixels of `rect` set to `color` (over what is there when not opaque).
    virtual void FillRect(const IntRect& rect, Color color) = 0;

    virtual void StrokeLine(Point a, Point b, const Pen& pen) = 0;
    // A closed polygon of `count` vertices (the last joined back to the first).
    virtual void StrokePolygon(const Point* points, int count, const Pen& pen) = 0;
    virtual void FillPolygon(const Point* points, int count, Color color, FillRule rule) = 0;
    // The ellipse inscribed in `box`.
    virtual void StrokeEllipse(const Rect& box, const Pen& pen) = 0;
    virtual void FillEllipse(const Rect& box, Color color) = 0;
    // The part of the ellipse inscribed in `box` from `startDegrees`, turning
    // `sweepDegrees` (negative: clockwise on the screen).
    virtual void StrokeArc(const Rect& box, double startDegrees, double sweepDegrees,
                           const Pen& pen) = 0;

    // `utf8` from `baseline` (the left end of its baseline), in `font` and `color`.
    virtual void DrawText(Point baseline, std::string_view utf8, const Font& font, Color color) = 0;

    // A picture of `size` logical pixels at `ratio` device pixels a logical pixel,
    // round(size * ratio) device pixels each way, its content undefined until Begin.
    virtual std::unique_ptr<Picture> NewPicture(Size size, double ratio) const = 0;
    // Copies the pixels of `picture` (one made by this host) over the canvas's, the
    // picture's device pixels standing for the canvas's one for one: with `area`,
    // only that rectangle (logical pixels, to the same place), else the whole picture
    // from the top left corner. What the picture holds replaces what was there.
    virtual void DrawPicture(const Picture& picture, const IntRect* area) = 0;

    // FillRect(rect, color), then each of `fills` in order over it inside `rect`, in
    // one pass over the pixels: each is written once, not once a fill (a repaint's
    // background and the large fills over it). False when only the rectangle was
    // filled: the fills are then the caller's to paint, the canvas not knowing its
    // pixels or the fills not being ones it paints itself (convex, opaque).
    virtual bool FillRectAndPolygons(const IntRect& rect, Color color,
                                     const std::vector<PolygonFill>& fills) {
        (void)fills;
        FillRect(rect, color);
        return false;
    }
};

}  // namespace kview
