#pragma once
// The figure view's canvas (figure/view/canvas.h) over an HTML canvas's 2D context.
// The context's transform is set to the device pixel ratio, so the view draws in
// logical (CSS) pixels and a pen of one device pixel is 1 / ratio wide. Pictures are
// canvases off the page (OffscreenCanvas, else a canvas element never attached) of
// round(size * ratio) device pixels, copied back one device pixel for one.
//
// Text is drawn and measured by the browser in the same faces as the desktop
// ("Liberation Sans" for the names, served with the page), measures cached by face
// and text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "figure/view/canvas.h"
#include "html_2d.h"

namespace kweb {

// The CSS font of a face: "bold 17px 'Liberation Sans', sans-serif"; the host's own
// interface face when the family is empty.
std::string CssFont(const kview::Font& font);

// Measures only, for layouts made before any paint.
class HtmlTextMeasure : public kview::TextMeasure {
  public:
    kview::FontMetrics Metrics(const kview::Font& font) const override;
    double Advance(const kview::Font& font, std::string_view utf8) const override;
};

class HtmlCanvas : public kview::Canvas {
  public:
    // Draws into `context` at `ratio` device pixels a CSS pixel: sets its transform.
    HtmlCanvas(Html2D& context, double ratio);

    kview::FontMetrics Metrics(const kview::Font& font) const override;
    double Advance(const kview::Font& font, std::string_view utf8) const override;

    double DevicePixelRatio() const override { return ratio_; }
    void Save() override;
    void Restore() override;
    void SetAntialiasing(bool on) override;
    void ClipRect(const kview::Rect& rect) override;
    void FillRect(const kview::IntRect& rect, kview::Color color) override;
    void StrokeLine(kview::Point a, kview::Point b, const kview::Pen& pen) override;
    void StrokePolygon(const kview::Point* points, int count, const kview::Pen& pen) override;
    void FillPolygon(const kview::Point* points, int count, kview::Color color,
                     kview::FillRule rule) override;
    void StrokeEllipse(const kview::Rect& box, const kview::Pen& pen) override;
    void FillEllipse(const kview::Rect& box, kview::Color color) override;
    void StrokeArc(const kview::Rect& box, double startDegrees, double sweepDegrees,
                   const kview::Pen& pen) override;
    void DrawText(kview::Point baseline, std::string_view utf8, const kview::Font& font,
                  kview::Color color) override;
    std::unique_ptr<kview::Picture> NewPicture(kview::Size size, double ratio) const override;
    void DrawPicture(const kview::Picture& picture, const kview::IntRect* area) override;

    Html2D& context() { return ctx_; }

  private:
    void UsePen(const kview::Pen& pen);

    Html2D& ctx_;
    double ratio_;
    std::vector<bool> antialias_;  // the switch, one entry a Save
    bool antialiased_ = true;
};

// A picture of the figure kept between paints, on a canvas off the page.
class HtmlPicture : public kview::Picture {
  public:
    HtmlPicture(kview::Size size, double ratio);
    kview::Canvas& Begin(kview::Color background) override;
    void End() override;
    kview::Size LogicalSize() const override { return size_; }
    double DevicePixelRatio() const override { return ratio_; }

    const Html2D& context() const { return ctx_; }

  private:
    kview::Size size_;
    double ratio_;
    Html2D ctx_;
    std::unique_ptr<HtmlCanvas> canvas_;
};

}  // namespace kweb
