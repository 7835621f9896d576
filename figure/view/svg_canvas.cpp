/*
 * Turns drawing calls into SVG text: shape calls append elements to one growing string, body_, and
 * Document puts the header and the closing tags around it. A clip opens a group that stays open,
 * so the state stack counts the groups of each Save level and Restore writes as many closing tags.
 * A picture is drawn on a canvas of its own between Begin and End, and DrawPicture then pastes its
 * text into the receiving canvas, so End must come first. Both take clip ids from one shared
 * counter, which keeps the ids apart in the joined text.
 */
#include "figure/view/svg_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "figure/engine/escape.h"
#include "figure/view/scene_painter.h"
#include "figure/view/view_mapping.h"

namespace kview {
namespace {

// A coordinate: at most three decimals, no trailing zeros.
std::string Num(double v) {
    // NaN and infinities would print as words, which no SVG number may be, so they become 0.
    if (!std::isfinite(v)) v = 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    std::string s(buffer);
    while (s.back() == '0') s.pop_back();
    // The zeros go first and the point after: 12.500 gives 12.5, and 3.000 gives 3. and then 3.
    // The point stops the first loop, so 100.000 keeps the zeros of 100.
    if (s.back() == '.') s.pop_back();
    // A small negative value rounds to minus zero: -0.0001 prints as -0.000, is cut to -0 and ends
    // as 0.
    if (s == "-0") s = "0";
    return s;
}

std::string Hex(Color c) {
    // Exactly the #, six hexadecimal digits and the closing null.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
    return buffer;
}

std::string Opacity(const char* what, Color c) {
    // Full opacity is SVG's default, so nothing is written for it. An alpha of 128 gives 128 /
    // 255, written 0.502. The leading space lets callers append the result directly after another
    // attribute.
    if (c.a == 255) return {};
    return std::string(" ") + what + "-opacity=\"" + Num(c.a / 255.0) + "\"";
}

std::string Fill(Color c) {
    return " fill=\"" + Hex(c) + "\"" + Opacity("fill", c) + " stroke=\"none\"";
}

// Markup characters as entities (the text is already XML-safe).
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string XmlText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t len = kfig::Utf8SequenceAt(text, i, c);
        // A length of 0 marks bytes that do not decode. Tab, line feed and carriage return are the
        // only characters below 0x20 let through.
        const bool allowed = len > 0 && (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') &&
                             c != 0xFFFE && c != 0xFFFF;
        if (allowed)
            out.append(text.substr(i, len));
        else
            out += "\xEF\xBF\xBD";
        // A length of 0 still moves on by one byte, so the loop ends and each undecodable byte
        // gets its own replacement character.
        i += std::max<std::size_t>(len, 1);
    }
    return out;
}

// Works on its own copy of the scene. It has to run before painting, so that a name is measured
// with the same characters DrawText will write; DrawText's own XmlText then finds nothing left to
// replace.
kfig::Scene XmlSafe(kfig::Scene scene) {
    for (auto& shape : scene.shapes)
        for (auto& run : shape.label) run.text = XmlText(run.text);
    return scene;
}

// --- The picture: a fragment of the same document, copied in where it is drawn.

class SvgPicture : public Picture {
  public:
    // The counter is shared with the canvas that made the picture, while `measure` is held by
    // reference and must outlive the picture.
    SvgPicture(Size size, const TextMeasure& measure, std::shared_ptr<int> next_clip)
        : size_(size), measure_(measure), next_clip_(std::move(next_clip)) {}
    Canvas& Begin(Color background) override {
        canvas_ = std::make_unique<SvgCanvas>(size_, measure_);
        // Replaces the fresh canvas's own counter before anything is drawn; otherwise its ids
        // would start again at clip0 and clash with those of the document the text is pasted into.
        canvas_->next_clip_ = next_clip_;
        // The background is laid down opaque whatever its alpha, over the size rounded to whole
        // pixels.
        canvas_->FillRect(
            IntRect{0, 0, int(std::lround(size_.width)), int(std::lround(size_.height))},
            Color{background.r, background.g, background.b, 255});
        return *canvas_;
    }
    void End() override {
        // Without a Begin, or after an earlier End, there is no canvas and the body stays as it
        // was.
        if (!canvas_) return;
        while (canvas_->states_.size() > 1) canvas_->Restore();
        canvas_->Restore();  // the clip groups of the first state
        // Taken only after every group is closed, so the pasted text is balanced and cannot close
        // or leave open a group of the receiving document. The canvas goes last, which ends the
        // reference Begin returned.
        body_ = canvas_->Body();
        canvas_.reset();
    }
    Size LogicalSize() const override { return size_; }
    double DevicePixelRatio() const override { return 1.0; }
    const std::string& Body() const { return body_; }

  private:
    Size size_;
    const TextMeasure& measure_;
    std::shared_ptr<int> next_clip_;
    std::unique_ptr<SvgCanvas> canvas_;
    std::string body_;
};

// --- The canvas.

SvgCanvas::SvgCanvas(Size size, const TextMeasure& measure) : size_(size), measure_(measure) {}
SvgCanvas::~SvgCanvas() = default;

std::string SvgCanvas::Document() const {
    std::string doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        Num(size_.width) + "\" height=\"" + Num(size_.height) + "\" viewBox=\"0 0 " +
        Num(size_.width) + " " + Num(size_.height) + "\">\n<title>Figure</title>\n" + body_;
    // Closes the open groups in the returned text only. body_ and the states are untouched, so
    // drawing can go on and Document can be called again.
    int open = 0;
    for (const State& s : states_) open += s.open_groups;
    for (int i = 0; i < open; ++i) doc += "</g>\n";
    return doc + "</svg>\n";
}

FontMetrics SvgCanvas::Metrics(const Font& font) const {
    return measure_.Metrics(font);
}

double SvgCanvas::Advance(const Font& font, std::string_view utf8) const {
    return measure_.Advance(font, utf8);
}

void SvgCanvas::Save() {
    // The new level inherits the antialiasing but counts its groups from zero, so its Restore
    // leaves the outer clips open.
    states_.push_back(State{states_.back().antialiased, 0});
}

void SvgCanvas::Restore() {
    for (int i = 0; i < states_.back().open_groups; ++i) body_ += "</g>\n";
    // The last state is reset, not popped: the other methods read states_.back() and need at least
    // one. An unmatched Restore thus closes the base clips and turns antialiasing back on.
    if (states_.size() > 1)
        states_.pop_back();
    else
        states_.back() = State{};
}

void SvgCanvas::SetAntialiasing(bool on) {
    states_.back().antialiased = on;
}

void SvgCanvas::ClipRect(const Rect& rect) {
    // The group opened here stays open for the shapes that follow, until the matching Restore. A
    // second clip nests inside the first, so only their intersection shows. Negative sizes, which
    // SVG does not allow, become 0 and hide everything in the group.
    const std::string id = "clip" + std::to_string((*next_clip_)++);
    body_ += "<clipPath id=\"" + id + "\"><rect x=\"" + Num(rect.x) + "\" y=\"" + Num(rect.y) +
             "\" width=\"" + Num(std::max(0.0, rect.width)) + "\" height=\"" +
             Num(std::max(0.0, rect.height)) + "\"/></clipPath>\n<g clip-path=\"url(#" + id +
             ")\">\n";
    ++states_.back().open_groups;
}

std::string SvgCanvas::Crisp() const {
    return states_.back().antialiased ? std::string() : " shape-rendering=\"crispEdges\"";
}

std::string SvgCanvas::Paint(const Pen& pen) const {
    // SVG fills shapes in black by default, so an outline has to say that it has no fill.
    std::string s = " fill=\"none\" stroke=\"" + Hex(pen.color) + "\"" +
                    Opacity("stroke", pen.color) + " stroke-width=\"" + Num(pen.width) + "\"";
    switch (pen.cap) {
        case LineCap::Flat:
            s += " stroke-linecap=\"butt\"";
            break;
        case LineCap::Square:
            s += " stroke-linecap=\"square\"";
            break;
        case LineCap::Round:
            s += " stroke-linecap=\"round\"";
            break;
    }
    switch (pen.join) {
        case LineJoin::Miter:
            // With a limit of 2, corners sharper than 60 degrees are cut to a bevel, since the
            // miter's length is the width divided by the sine of half the angle.
            s += " stroke-linejoin=\"miter\" stroke-miterlimit=\"2\"";
            break;
        case LineJoin::Bevel:
            s += " stroke-linejoin=\"bevel\"";
            break;
        case LineJoin::Round:
            s += " stroke-linejoin=\"round\"";
            break;
    }
    if (pen.dash > 0) s += " stroke-dasharray=\"" + Num(pen.dash) + "," + Num(pen.gap) + "\"";
    return s + Crisp();
}

void SvgCanvas::FillRect(const IntRect& rect, Color color) {
    if (rect.IsEmpty()) return;
    body_ += "<rect x=\"" + std::to_string(rect.x) + "\" y=\"" + std::to_string(rect.y) +
             "\" width=\"" + std::to_string(rect.width) + "\" height=\"" +
             std::to_string(rect.height) + "\"" + Fill(color) +
             " shape-rendering=\"crispEdges\"/>\n";
}

void SvgCanvas::StrokeLine(Point a, Point b, const Pen& pen) {
    body_ += "<polyline points=\"" + Num(a.x) + "," + Num(a.y) + " " + Num(b.x) + "," + Num(b.y) +
             "\"" + Paint(pen) + "/>\n";
}

namespace {
std::string PolygonPath(const Point* points, int count) {
    // The points (0,0), (10,0), (10,5) give "M0,0 L10,0 L10,5 Z"; the Z draws the closing edge, so
    // the first point is not repeated.
    std::string d;
    for (int i = 0; i < count; ++i)
        d += (i == 0 ? "M" : " L") + Num(points[i].x) + "," + Num(points[i].y);
    return d + " Z";
}
}  // namespace

void SvgCanvas::StrokePolygon(const Point* points, int count, const Pen& pen) {
    // Without points the path would be a lone Z, which is not valid path data.
    if (count < 1) return;
    body_ += "<path d=\"" + PolygonPath(points, count) + "\"" + Paint(pen) + "/>\n";
}

void SvgCanvas::FillPolygon(const Point* points, int count, Color color, FillRule rule) {
    if (count < 1) return;
    body_ += "<path d=\"" + PolygonPath(points, count) + "\" fill-rule=\"" +
             (rule == FillRule::Winding ? "nonzero" : "evenodd") + "\"" + Fill(color) + Crisp() +
             "/>\n";
}

void SvgCanvas::Ellipse(const Rect& box, const std::string& paint) {
    const double rx = box.width / 2, ry = box.height / 2;
    const std::string centre = " cx=\"" + Num(box.x + rx) + "\" cy=\"" + Num(box.y + ry) + "\"";
    // The choice changes only the element's name, not what is drawn. `paint` must begin with a
    // space, as Paint and Fill provide.
    if (rx == ry)
        body_ += "<circle" + centre + " r=\"" + Num(rx) + "\"" + paint + "/>\n";
    else
        body_ +=
            "<ellipse" + centre + " rx=\"" + Num(rx) + "\" ry=\"" + Num(ry) + "\"" + paint + "/>\n";
}

void SvgCanvas::StrokeEllipse(const Rect& box, const Pen& pen) {
    Ellipse(box, Paint(pen));
}

void SvgCanvas::FillEllipse(const Rect& box, Color color) {
    Ellipse(box, Fill(color) + Crisp());
}

void SvgCanvas::StrokeArc(const Rect& box, double startDegrees, double sweepDegrees,
                          const Pen& pen) {
    // An SVG arc that ends where it starts draws nothing, so a full turn or more is written as a
    // whole ellipse.
    if (std::abs(sweepDegrees) >= 360) {
        StrokeEllipse(box, pen);
        return;
    }
    const double rx = box.width / 2, ry = box.height / 2;
    const double cx = box.x + rx, cy = box.y + ry;
    const auto at = [&](double degrees) {
        const double a = degrees * 3.14159265358979323846 / 180.0;
        // The sine is subtracted because y grows downwards. In a box of 100 by 100 at the origin,
        // a start of 0 and a sweep of 90 run from (100,50) up to (50,0), with both arc flags 0.
        return Point{cx + rx * std::cos(a), cy - ry * std::sin(a)};
    };
    const Point from = at(startDegrees), to = at(startDegrees + sweepDegrees);
    // Counter-clockwise on the screen is SVG's negative direction.
    body_ += "<path d=\"M" + Num(from.x) + "," + Num(from.y) + " A" + Num(rx) + "," + Num(ry) +
             " 0 " + (std::abs(sweepDegrees) > 180 ? "1" : "0") + "," +
             (sweepDegrees > 0 ? "0" : "1") + " " + Num(to.x) + "," + Num(to.y) + "\"" +
             Paint(pen) + "/>\n";
}

void SvgCanvas::DrawText(Point baseline, std::string_view utf8, const Font& font, Color color) {
    const std::string family = font.family.empty() ? "Liberation Sans" : font.family;
    // A font without a family is drawn at 12 pixels whatever its pixel_size; bold and italic still
    // apply.
    const int size = font.family.empty() ? 12 : font.pixel_size;
    body_ += "<text x=\"" + Num(baseline.x) + "\" y=\"" + Num(baseline.y) + "\" font-family=\"" +
             Escape(XmlText(family)) + "\" font-size=\"" + std::to_string(size) +
             "\" font-weight=\"" + (font.bold ? "700" : "400") + "\" font-style=\"" +
             (font.italic ? "italic" : "normal") + "\"" + Fill(color) + " xml:space=\"preserve\">" +
             Escape(XmlText(utf8)) + "</text>\n";
}

std::unique_ptr<Picture> SvgCanvas::NewPicture(Size size, double) const {
    // The ratio is ignored because the picture is kept as SVG text, not as pixels.
    return std::make_unique<SvgPicture>(size, measure_, next_clip_);
}

void SvgCanvas::DrawPicture(const Picture& picture, const IntRect* area) {
    // The picture must come from an SvgCanvas's NewPicture, as the cast is unchecked. Its text
    // keeps its own coordinates, so it lands at the same place it was drawn.
    const auto& pic = static_cast<const SvgPicture&>(picture);
    if (area) {
        // The clip gets a level of its own, so the Restore closes just that group and leaves the
        // caller's clips as they were.
        Save();
        ClipRect(Rect(area->x, area->y, area->width, area->height));
        body_ += pic.Body();
        Restore();
    } else {
        body_ += pic.Body();
    }
}

std::string FigureSvg(const kfig::Figure& figure, int width, int height, const TextMeasure& measure,
                      Color background) {
    const Size size{1.0 * width, 1.0 * height};
    SvgCanvas canvas(size, measure);
    canvas.FillRect(IntRect{0, 0, width, height},
                    Color{background.r, background.g, background.b, 255});
    PaintScene(canvas, XmlSafe(figure.BuildScene()), ViewMapping(figure.Frame(), size));
    return canvas.Document();
}

}  // namespace kview
