#include "figure/view/label_placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "figure/view/shape_geometry.h"

namespace kview {
namespace {

using kfig::Shape;
using kfig::ShapeKind;

constexpr double kNameGap = 3.0;  // between a mark and its name
constexpr double kSubscriptScale = 0.7;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The faces of the names at one scale and dpr, measured once for all the names. The
// subscripts' face is measured when a name has one: a face measured loads its font.
struct Faces {
    Faces(double scale, double dpr, const TextMeasure& m)
        : font(NameFont(scale, dpr)), sub(SubscriptFont(font)), fm(m.Metrics(font)), measure(m) {}
    const FontMetrics& Sub() const {
        if (!fs) fs = measure.Metrics(sub);
        return *fs;
    }
    Font font, sub;
    FontMetrics fm;
    const TextMeasure& measure;

  private:
    mutable std::optional<FontMetrics> fs;
};

LabelLayout LayOut(const Shape& s, const ViewMapping& map, const Faces& faces);

}  // namespace

Font NameFont(double scale, double dpr) {
    Font font;
    font.family = "Liberation Sans";
    // Names grow with the figure, within readable bounds: 17 pixels in a 900×600 view.
    const int smallest = static_cast<int>(std::ceil(10.0 / std::max(1.0, dpr)));
    font.pixel_size = std::clamp(static_cast<int>(std::lround(scale * 0.28)), smallest, 28);
    return font;
}

Font SubscriptFont(const Font& nameFont) {
    Font sub = nameFont;
    sub.pixel_size =
        std::max(1, static_cast<int>(std::lround(nameFont.pixel_size * kSubscriptScale)));
    return sub;
}

double SubscriptDrop(const Font& nameFont) {
    return nameFont.pixel_size * 0.3;
}

// Above or below, right or left by the placement words; without words, above and to
// the right; with only one of the two, centred on the other axis.
LabelLayout LayOutLabel(const Shape& s, const ViewMapping& map, const TextMeasure& measure,
                        double dpr) {
    if (s.label.empty() || s.style.name_hidden) return {};
    return LayOut(s, map, Faces(map.scale(), dpr, measure));
}

namespace {

LabelLayout LayOut(const Shape& s, const ViewMapping& map, const Faces& faces) {
    LabelLayout out;
    if (s.label.empty() || s.style.name_hidden) return out;
    Point anchor;
    double gap = kNameGap;
    switch (s.kind) {
        case ShapeKind::Point:
            if (s.points.empty()) return out;
            anchor = map.ToWidget(s.points[0]);
            gap += MarkRadius(s);
            break;
        case ShapeKind::Segment:
        case ShapeKind::HalfLine:
        case ShapeKind::Line:
        case ShapeKind::Rectangle:
            if (s.points.size() < 2) return out;
            anchor = (map.ToWidget(s.points[0]) + map.ToWidget(s.points[1])) / 2;
            break;
        case ShapeKind::Polygon: {
            if (s.points.empty()) return out;
            for (const auto& v : s.points) anchor += map.ToWidget(v);
            anchor /= static_cast<double>(s.points.size());
            break;
        }
        case ShapeKind::Circle:
            anchor = map.ToWidget({s.center.x + s.radius * std::cos(Radians(45)),
                                   s.center.y + s.radius * std::sin(Radians(45))});
            break;
        case ShapeKind::Arc: {
            const double a = s.start_angle + s.sweep / 2;
            anchor = map.ToWidget(
                {s.center.x + s.radius * std::cos(a), s.center.y + s.radius * std::sin(a)});
            break;
        }
    }
    const FontMetrics& fm = faces.fm;
    double width = 0;
    bool any_sub = false;
    for (const auto& run : s.label) {
        width += faces.measure.Advance(run.subscript ? faces.sub : faces.font, run.text);
        any_sub = any_sub || run.subscript;
    }
    // A subscript hangs below the name's baseline by its drop and its own descent.
    const double descent =
        any_sub ? std::max(fm.descent, SubscriptDrop(faces.font) + faces.Sub().descent)
                : fm.descent;
    const double height = fm.ascent + descent;

    const bool vset = s.style.name_vertical != kfig::NameVertical::Default;
    const bool hset = s.style.name_horizontal != kfig::NameHorizontal::Default;
    double left, top;
    if (s.style.name_horizontal == kfig::NameHorizontal::Left)
        left = anchor.x - gap - width;
    else if (s.style.name_horizontal == kfig::NameHorizontal::Right || !vset)
        left = anchor.x + gap;
    else
        left = anchor.x - width / 2;
    if (s.style.name_vertical == kfig::NameVertical::Below)
        top = anchor.y + gap;
    else if (s.style.name_vertical == kfig::NameVertical::Above || !hset)
        top = anchor.y - gap - height;
    else
        top = anchor.y - height / 2;
    out.box = Rect(left, top, width, height);
    out.baseline = top + fm.ascent;
    out.anchor = anchor;
    return out;
}

}  // namespace

std::vector<LabelLayout> LayOutLabels(const kfig::Scene& scene, const ViewMapping& map,
                                      const TextMeasure& measure, double dpr) {
    // The moves are found on the boxes laid out for a dpr of 1, which hold those of any
    // larger dpr, and applied as they are: the names stay clear of each other at any
    // dpr, and a box for a dpr of 1 still holds the one drawn.
    std::vector<LabelLayout> wide(scene.shapes.size()), out(scene.shapes.size());
    std::optional<Faces> faces, wide_faces;
    std::vector<std::size_t> written;  // the names laid out so far
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Shape& s = scene.shapes[i];
        if (s.style.hidden || s.label.empty() || s.style.name_hidden) continue;
        if (!wide_faces) wide_faces.emplace(map.scale(), 1.0, measure);
        LabelLayout& mine = wide[i];
        mine = LayOut(s, map, *wide_faces);
        if (mine.box.IsEmpty()) continue;
        double moved_by = 0;
        // Moving clear of one name may bring it onto another: a few rounds at most.
        for (int round = 0; round < 4; ++round) {
            bool moved = false;
            for (const std::size_t j : written) {
                const Rect& other = wide[j].box;
                if (other.IsEmpty() || !mine.box.Intersects(other)) continue;
                const double dy = mine.anchor.y <= wide[j].anchor.y
                                      ? other.top() - mine.box.bottom()
                                      : other.bottom() - mine.box.top();
                mine.box.Translate(0, dy);
                mine.baseline += dy;
                moved_by += dy;
                moved = true;
            }
            if (!moved) break;
        }
        written.push_back(i);
        if (dpr == 1.0) {
            out[i] = mine;
        } else {
            if (!faces) faces.emplace(map.scale(), dpr, measure);
            out[i] = LayOut(s, map, *faces);
            out[i].box.Translate(0, moved_by);
            out[i].baseline += moved_by;
        }
    }
    return out;
}

Rect LabelRect(const kfig::Shape& shape, const ViewMapping& map, const TextMeasure& measure,
               double dpr) {
    return LayOutLabel(shape, map, measure, dpr).box;
}

}  // namespace kview
