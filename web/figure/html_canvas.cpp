/*
 * Implements the view's canvas, text measures and pictures on top of Html2D. HtmlCanvas borrows a
 * context, scales it by the device pixel ratio so that callers draw in logical units, and turns
 * pens, fonts and shapes into context calls. HtmlPicture has an offscreen context of its own:
 * Begin paints the background and returns a canvas to draw with, End closes it and restores the
 * context. DrawPicture then copies the picture, or an area of it, one device pixel for one.
 */
#include "html_canvas.h"

#include <cmath>
#include <numbers>

namespace kweb {
namespace {

static_assert(sizeof(kview::Point) == 2 * sizeof(double),
              "points go to the canvas as x and y interleaved");

// The interface face of the page where the view asks for the host's own.
constexpr char kInterfaceFont[] = "12px 'Liberation Sans', sans-serif";

// The view's alpha runs from 0 to 255, the context's from 0 to 1: 128 becomes about 0.502.
Rgba ToRgba(kview::Color c) {
    return {c.r, c.g, c.b, c.a / 255.0};
}

// Reads the first point, so callers must have at least one; the count checks in the polygon
// methods see to that.
const double* Coordinates(const kview::Point* points) {
    return &points[0].x;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Rounded to the nearest pixel, and at least one: 100.3 at a ratio of 1.5 gives 150, and 0 gives
// 1.
int DevicePixels(double logical, double ratio) {
    return std::max(1, static_cast<int>(std::lround(logical * ratio)));
}

}  // namespace

std::string CssFont(const kview::Font& font) {
    // The font's size, weight and slant are not used in this case.
    if (font.family.empty()) return kInterfaceFont;
    std::string css;
    // CSS wants style and weight before the size, and the family last. The finished string is also
    // the key of the measure cache, so equal fonts share their measures.
    if (font.italic) css += "italic ";
    if (font.bold) css += "bold ";
    css += std::to_string(font.pixel_size);
    css += "px '";
    css += font.family;
    css += "'";
    // Where the served face is missing, the closest generic one, never a face from elsewhere.
    css += font.family.find("Serif") != std::string::npos ? ", serif" : ", sans-serif";
    return css;
}

kview::FontMetrics HtmlTextMeasure::Metrics(const kview::Font& font) const {
    const Html2D::Metrics m = Html2D::FontMetrics(CssFont(font));
    return {m.ascent, m.descent};
}

double HtmlTextMeasure::Advance(const kview::Font& font, std::string_view utf8) const {
    return Html2D::TextWidth(CssFont(font), utf8);
}

// A ratio that is zero, negative or NaN counts as 1, since UsePen divides by it. The context is
// held by reference and must outlive the canvas.
HtmlCanvas::HtmlCanvas(Html2D& context, double ratio)
    : ctx_(context), ratio_(ratio > 0 ? ratio : 1.0) {
    ctx_.SetTransform(ratio_, 0, 0, ratio_, 0, 0);
}

kview::FontMetrics HtmlCanvas::Metrics(const kview::Font& font) const {
    return HtmlTextMeasure().Metrics(font);
}

double HtmlCanvas::Advance(const kview::Font& font, std::string_view utf8) const {
    return HtmlTextMeasure().Advance(font, utf8);
}

void HtmlCanvas::Save() {
    // The stack also counts the open saves, which is how Restore recognises a call without its
    // Save.
    antialias_.push_back(antialiased_);
    ctx_.Save();
}

void HtmlCanvas::Restore() {
    if (antialias_.empty()) return;  // unpaired: the context's own state is left alone
    antialiased_ = antialias_.back();
    antialias_.pop_back();
    ctx_.Restore();
}

// A 2D context always antialiases its paths; the switch only says how a picture is
// copied (smoothed or not), which the copies here never need.
void HtmlCanvas::SetAntialiasing(bool on) {
    antialiased_ = on;
}

void HtmlCanvas::ClipRect(const kview::Rect& rect) {
    const kview::Rect r = rect.Normalized();
    ctx_.ClipRect(r.x, r.y, r.width, r.height);
}

void HtmlCanvas::FillRect(const kview::IntRect& rect, kview::Color color) {
    if (rect.IsEmpty()) return;
    ctx_.SetFill(ToRgba(color));
    ctx_.FillRect(rect.x, rect.y, rect.width, rect.height);
}

void HtmlCanvas::UsePen(const kview::Pen& pen) {
    ctx_.SetStroke(ToRgba(pen.color));
    // The transform multiplies widths by the ratio, so a device width is divided by it first: 1 at
    // a ratio of 2 is sent as 0.5 and comes out one device pixel wide.
    ctx_.SetLineWidth(pen.device_width ? pen.width / ratio_ : pen.width);
    if (pen.dash > 0) {
        const double pattern[2] = {pen.dash, pen.gap};
        ctx_.SetDash(pattern, 2);
    } else {
        // Sent for solid pens too, or the dashes of an earlier pen would remain.
        ctx_.SetDash(nullptr, 0);
    }
    ctx_.SetLineStyle(pen.cap == kview::LineCap::Flat     ? "butt"
                      : pen.cap == kview::LineCap::Square ? "square"
                                                          : "round",
                      pen.join == kview::LineJoin::Miter   ? "miter"
                      : pen.join == kview::LineJoin::Bevel ? "bevel"
                                                           : "round");
}

void HtmlCanvas::StrokeLine(kview::Point a, kview::Point b, const kview::Pen& pen) {
    UsePen(pen);
    ctx_.BeginPath();
    ctx_.MoveTo(a.x, a.y);
    ctx_.LineTo(b.x, b.y);
    ctx_.Stroke();
}

void HtmlCanvas::StrokePolygon(const kview::Point* points, int count, const kview::Pen& pen) {
    if (count < 2) return;
    UsePen(pen);
    ctx_.BeginPath();
    ctx_.Polyline(Coordinates(points), count, true);
    ctx_.Stroke();
}

void HtmlCanvas::FillPolygon(const kview::Point* points, int count, kview::Color color,
                             kview::FillRule rule) {
    if (count < 3) return;
    ctx_.SetFill(ToRgba(color));
    ctx_.BeginPath();
    ctx_.Polyline(Coordinates(points), count, true);
    ctx_.Fill(rule == kview::FillRule::OddEven);
}

void HtmlCanvas::StrokeEllipse(const kview::Rect& box, const kview::Pen& pen) {
    const kview::Rect r = box.Normalized();
    UsePen(pen);
    ctx_.BeginPath();
    ctx_.Ellipse(r.x + r.width / 2, r.y + r.height / 2, r.width / 2, r.height / 2, 0,
                 2 * std::numbers::pi, false);
    ctx_.Stroke();
}

void HtmlCanvas::FillEllipse(const kview::Rect& box, kview::Color color) {
    const kview::Rect r = box.Normalized();
    ctx_.SetFill(ToRgba(color));
    ctx_.BeginPath();
    ctx_.Ellipse(r.x + r.width / 2, r.y + r.height / 2, r.width / 2, r.height / 2, 0,
                 2 * std::numbers::pi, false);
    ctx_.Fill();
}

// The view's angles turn counter-clockwise on the screen, the context's clockwise
// (its y points down): the signs change, and a positive sweep runs anticlockwise.
void HtmlCanvas::StrokeArc(const kview::Rect& box, double startDegrees, double sweepDegrees,
                           const kview::Pen& pen) {
    // A start of 0 and a sweep of 90 run from angle 0 to minus a quarter turn, anticlockwise: from
    // the right of the box to its top.
    if (sweepDegrees == 0) return;
    const kview::Rect r = box.Normalized();
    UsePen(pen);
    ctx_.BeginPath();
    ctx_.Ellipse(r.x + r.width / 2, r.y + r.height / 2, r.width / 2, r.height / 2,
                 -Radians(startDegrees), -Radians(startDegrees + sweepDegrees), sweepDegrees > 0);
    ctx_.Stroke();
}

void HtmlCanvas::DrawText(kview::Point baseline, std::string_view utf8, const kview::Font& font,
                          kview::Color color) {
    if (utf8.empty()) return;
    ctx_.SetFill(ToRgba(color));
    // The same string as Metrics and Advance use, so the text is drawn in the font it was measured
    // in.
    ctx_.SetFont(CssFont(font));
    ctx_.FillText(utf8, baseline.x, baseline.y);
}

std::unique_ptr<kview::Picture> HtmlCanvas::NewPicture(kview::Size size, double ratio) const {
    return std::make_unique<HtmlPicture>(size, ratio);
}

void HtmlCanvas::DrawPicture(const kview::Picture& picture, const kview::IntRect* area) {
    const auto* html = dynamic_cast<const HtmlPicture*>(&picture);
    if (!html) return;  // a picture of another host has no pixels here
    const Html2D& source = html->context();
    double sx = 0, sy = 0, sw = source.width(), sh = source.height();
    if (area) {
        // The area's device pixels, whole ones, within the picture.
        const double r = html->DevicePixelRatio();
        // Rounded outwards, so that pixels the area covers only in part are copied too. At a ratio
        // of 1.5, an area with x 1 and width 3 starts at floor(1.5) = 1 and ends at ceil(6) = 6,
        // so sw is 5.
        sx = std::max(0.0, std::floor(area->x * r));
        sy = std::max(0.0, std::floor(area->y * r));
        sw = std::min<double>(source.width(), std::ceil((area->x + area->width) * r)) - sx;
        sh = std::min<double>(source.height(), std::ceil((area->y + area->height) * r)) - sy;
        // The area lies outside the picture, or is empty.
        if (sw <= 0 || sh <= 0) return;
    }
    // One device pixel for one: the copy is made without the ratio's transform (the
    // clip, already in device pixels, stays).
    ctx_.Save();
    ctx_.SetTransform(1, 0, 0, 1, 0, 0);
    // Source and destination have the same coordinates: the area limits what is copied but does
    // not move it, and the picture's corner falls on the canvas's own.
    ctx_.DrawLayer(source, sx, sy, sw, sh, sx, sy, sw, sh);
    ctx_.Restore();
}

// The size of ctx_ is computed from ratio_, so ratio_ has to be declared before it in the class,
// as members are initialised in that order.
HtmlPicture::HtmlPicture(kview::Size size, double ratio)
    : size_(size),
      ratio_(ratio > 0 ? ratio : 1.0),
      ctx_(Html2D::Offscreen(DevicePixels(size.width, ratio_), DevicePixels(size.height, ratio_))) {
}

// The background fills the store in raw pixels, hence the identity transform, and its alpha is
// replaced by 1 so that nothing of an earlier drawing shows through. The returned canvas lasts
// until End or the next Begin.
kview::Canvas& HtmlPicture::Begin(kview::Color background) {
    ctx_.SetTransform(1, 0, 0, 1, 0, 0);
    ctx_.SetFill(Rgba{background.r, background.g, background.b, 1.0});
    ctx_.FillRect(0, 0, ctx_.width(), ctx_.height());
    canvas_ = std::make_unique<HtmlCanvas>(ctx_, ratio_);
    // Saved before any drawing, so that End removes the clips set meanwhile; one left behind would
    // also cut the next Begin's background.
    ctx_.Save();
    return *canvas_;
}

void HtmlPicture::End() {
    // Without an open Begin there is no saved state to restore, so a second End does nothing.
    if (!canvas_) return;
    ctx_.Restore();
    canvas_.reset();
}

}  // namespace kweb
