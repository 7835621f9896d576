#pragma once
// A canvas that writes an SVG document, and a figure written through it: the
// picture files of a host with no painter of its own (kalvero0-figure on Node). Plain
// C++; the desktop writes its SVG files through Qt's own writer (qt/render.h).
//
// The document is 1 logical pixel a user unit, at a ratio of 1. Lines are written as
// <polyline>, polygons and arcs as <path>, ellipses as <circle> or <ellipse>, filled
// rectangles as <rect>, texts as <text> from their baseline's left end in the font's
// family and pixel size; a clip is a <clipPath> rectangle on a group. Shapes drawn
// without antialiasing say shape-rendering="crispEdges".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "figure/engine/figure.h"
#include "figure/engine/scene.h"
#include "figure/view/canvas.h"

namespace kview {

class SvgCanvas : public Canvas {
  public:
    // A document of `size` logical pixels, measuring texts with `measure` (which
    // outlives the canvas).
    SvgCanvas(Size size, const TextMeasure& measure);
    ~SvgCanvas() override;

    // The whole document, every group still open closed.
    std::string Document() const;

    FontMetrics Metrics(const Font& font) const override;
    double Advance(const Font& font, std::string_view utf8) const override;
    double DevicePixelRatio() const override { return 1.0; }
    void Save() override;
    void Restore() override;
    void SetAntialiasing(bool on) override;
    void ClipRect(const Rect& rect) override;
    void FillRect(const IntRect& rect, Color color) override;
    void StrokeLine(Point a, Point b, const Pen& pen) override;
    void StrokePolygon(const Point* points, int count, const Pen& pen) override;
    void FillPolygon(const Point* points, int count, Color color, FillRule rule) override;
    void StrokeEllipse(const Rect& box, const Pen& pen) override;
    void FillEllipse(const Rect& box, Color color) override;
    void StrokeArc(const Rect& box, double startDegrees, double sweepDegrees,
                   const Pen& pen) override;
    void DrawText(Point baseline, std::string_view utf8, const Font& font, Color color) override;
    std::unique_ptr<Picture> NewPicture(Size size, double ratio) const override;
    void DrawPicture(const Picture& picture, const IntRect* area) override;

    // The shapes drawn so far, without the document around them.
    const std::string& Body() const { return body_; }

  private:
    struct State {
        bool antialiased = true;
        int open_groups = 0;  // clip groups opened since the Save
    };
    std::string Paint(const Pen& pen) const;
    std::string Crisp() const;
    void Ellipse(const Rect& box, const std::string& paint);

    Size size_;
    const TextMeasure& measure_;
    std::string body_;
    std::vector<State> states_{State{}};
    std::shared_ptr<int> next_clip_ = std::make_shared<int>(0);  // shared with its pictures
    friend class SvgPicture;
};

// `text` with what XML allows nowhere (control characters, U+FFFE, U+FFFF, bytes
// that are not UTF-8) replaced by U+FFFD, so that an SVG file always reads.
std::string XmlText(std::string_view text);
// The scene with its names so (each name is measured as it is drawn).
kfig::Scene XmlSafe(kfig::Scene scene);

// The figure as it stands, drawn by the view's painter over `background`, `width` ×
// `height` pixels: an SVG document.
std::string FigureSvg(const kfig::Figure& figure, int width, int height, const TextMeasure& measure,
                      Color background = Color{229, 229, 229, 255});

}  // namespace kview
