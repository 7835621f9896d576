/*
 * Turns picture-box calls in twips into pixel drawing on a TextCanvas. The pen, the colours and
 * the font settings are held here; a font change only drops the current face, which Current()
 * looks up again when a measure or a print needs it. Advance() feeds both Print and TextWidth, so
 * a text measured beforehand takes the width that the pen later moves by. Printed text is recorded
 * as well as drawn, and erasing clears both.
 */
#include "canvas_surface.h"

#include <algorithm>

namespace webhost {
namespace {

constexpr double kTwipsPerPixel = 15.0;

double ToPixels(double twips) {
    return twips / kTwipsPerPixel;
}
float ToTwips(double pixels) {
    return static_cast<float>(pixels * kTwipsPerPixel);
}

}  // namespace

CanvasSurface::CanvasSurface(TextCanvas& canvas) : canvas_(canvas) {}

void CanvasSurface::Resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    canvas_.Resize(width, height, back_);
}

// Setting the colour the box already has returns at once and erases nothing. The callback runs
// only if there was recorded text to lose.
void CanvasSurface::SetBackColor(SurfaceColor color) {
    if (color == back_) return;
    back_ = color;
    canvas_.Fill(back_);
    if (!printed_.empty()) {
        printed_.clear();
        Changed();
    }
}

void CanvasSurface::Cls() {
    // Filled even when nothing was printed, as lines leave no trace in printed_.
    canvas_.Fill(back_);
    x_ = y_ = 0;
    if (!printed_.empty()) {
        printed_.clear();
        Changed();
    }
}

// Faces are kept by their CSS font, so going back to an earlier font finds its advances already
// measured. A std::map never moves its entries, which keeps current_ valid while other faces are
// added.
CanvasSurface::FaceState& CanvasSurface::Current() {
    if (!current_) {
        std::string css = CssFont(fontName_, fontSize_, bold_, italic_);
        auto [it, added] = faces_.try_emplace(css);
        if (added) {
            it->second.css = css;
            it->second.metrics = MetricsFor(fontName_, fontSize_, bold_, italic_);
        }
        current_ = &it->second;
    }
    return *current_;
}

// Resize does not reset canvasFont_, so the TextCanvas has to keep its font when its size changes.
void CanvasSurface::UseFont(const FaceState& face) {
    if (face.css == canvasFont_) return;
    canvasFont_ = face.css;
    canvas_.SetFont(face.css);
}

// Each character is measured alone and once per face: with A at 6.5 and B at 7, "ABA" gives 20
// after two measurements. Kerning between neighbours is therefore not counted.
double CanvasSurface::Advance(std::u16string_view piece) {
    FaceState& face = Current();
    double sum = 0;
    for (std::size_t k = 0; k < piece.size(); ++k) {
        const char16_t c = piece[k];
        // A character outside the basic plane is measured whole, not cached.
        if (c >= 0xD800 && c < 0xDC00 && k + 1 < piece.size()) {
            UseFont(face);
            sum += canvas_.MeasureText(piece.substr(k, 2));
            ++k;
            continue;
        }
        auto it = face.advances.find(c);
        if (it == face.advances.end()) {
            UseFont(face);
            it = face.advances.emplace(c, canvas_.MeasureText(piece.substr(k, 1))).first;
        }
        sum += it->second;
    }
    return sum;
}

void CanvasSurface::Print(std::u16string_view text) {
    if (text.empty()) return;
    printed_.emplace_back(text);
    std::size_t from = 0;
    while (true) {
        const std::size_t cr = text.find(u'\r', from);
        const std::size_t end = cr == std::u16string_view::npos ? text.size() : cr;
        FaceState& face = Current();
        if (end > from) {
            const std::u16string_view piece = text.substr(from, end - from);
            // y_ is the top of the line, while the canvas draws from the baseline, hence the
            // ascent.
            const double left = ToPixels(x_);
            const double baseline = ToPixels(y_) + face.metrics.ascent;
            const double advance = Advance(piece);
            // Advance sets the canvas font only when it has to measure; with all advances cached,
            // the canvas may still hold another face.
            UseFont(face);
            canvas_.FillText(piece, left, baseline, fore_);
            if (underline_)
                canvas_.FillRect(left, baseline + face.metrics.underlineOffset, advance,
                                 face.metrics.underlineThickness, fore_);
            x_ += ToTwips(advance);
        }
        if (cr == std::u16string_view::npos) break;
        x_ = 0;
        y_ = static_cast<float>(y_ + ToTwips(face.metrics.lineHeight));
        from = cr + 1;
    }
    Changed();
}

void CanvasSurface::PrintLine() {
    x_ = 0;
    y_ = static_cast<float>(y_ + ToTwips(Current().metrics.lineHeight));
}

void CanvasSurface::Line(float x1, float y1, float x2, float y2,
                         std::optional<SurfaceColor> color) {
    canvas_.StrokeLine(ToPixels(x1), ToPixels(y1), ToPixels(x2), ToPixels(y2),
                       color.value_or(fore_));
    x_ = x2;
    y_ = y2;
}

// The widest line counts, not the sum: lines of 30 and 45 pixels give 45 * 15 = 675.
float CanvasSurface::TextWidth(std::u16string_view text) {
    double widest = 0;
    for (std::size_t from = 0;;) {
        const std::size_t cr = text.find(u'\r', from);
        const std::size_t end = cr == std::u16string_view::npos ? text.size() : cr;
        widest = std::max(widest, Advance(text.substr(from, end - from)));
        if (cr == std::u16string_view::npos) break;
        from = cr + 1;
    }
    return ToTwips(widest);
}

float CanvasSurface::TextHeight(std::u16string_view text) {
    // An empty text is one line high, and a trailing carriage return adds a line.
    const auto lines = std::count(text.begin(), text.end(), u'\r') + 1;
    return static_cast<float>(ToTwips(Current().metrics.lineHeight) * static_cast<double>(lines));
}

float CanvasSurface::ScaleWidth() const {
    return ToTwips(width_);
}
float CanvasSurface::ScaleHeight() const {
    return ToTwips(height_);
}

void CanvasSurface::SetFontName(std::u16string_view name) {
    if (name == fontName_) return;
    fontName_ = name;
    FontChanged();
}
void CanvasSurface::SetFontSize(float points) {
    if (points == fontSize_) return;
    fontSize_ = points;
    FontChanged();
}
void CanvasSurface::SetFontBold(bool on) {
    if (on == bold_) return;
    bold_ = on;
    FontChanged();
}
void CanvasSurface::SetFontItalic(bool on) {
    if (on == italic_) return;
    italic_ = on;
    FontChanged();
}

void CanvasSurface::Changed() {
    if (onPrintedChanged) onPrintedChanged();
}

}  // namespace webhost
