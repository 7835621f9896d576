#include "figure/view/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace kview {
namespace {

using kfig::Shape;
using kfig::ShapeKind;

constexpr double kThickMark = 3.5;       // radius of "marque épaisse", pixels
constexpr double kThinMark = 2.0;        // radius of "marque fine"
constexpr double kCrossMark = 3.0;       // half size of the default cross
constexpr Color kPupilColor{0, 110, 0};  // the pupil's objects without a colour of their own

}  // namespace

Color ColorOf(const kfig::Shape& shape) {
    if (shape.style.color)
        return {static_cast<std::uint8_t>(shape.style.color->r),
                static_cast<std::uint8_t>(shape.style.color->g),
                static_cast<std::uint8_t>(shape.style.color->b)};
    // The pupil's own objects have a look of their own, so the pupil sees what they built.
    return shape.pupil ? kPupilColor : Color{0, 0, 0};
}

std::optional<Rect> ClipRectOf(const kfig::Shape& shape, const ViewMapping& map) {
    if (!shape.clip) return std::nullopt;
    return Rect(map.ToWidget(shape.clip->corner1), map.ToWidget(shape.clip->corner2)).Normalized();
}

double MarkRadius(const Shape& s) {
    switch (s.style.mark) {
        case kfig::MarkSize::Thick:
            return kThickMark;
        case kfig::MarkSize::Thin:
            return kThinMark;
        case kfig::MarkSize::None:
            return 0;
        case kfig::MarkSize::Default:
            return kCrossMark;
    }
    return kCrossMark;
}

bool IsPoint(const Shape& s) {
    return s.kind == ShapeKind::Point && !s.points.empty();
}

bool HasFill(const Shape& s) {
    return s.style.filled && (s.kind == ShapeKind::Polygon || s.kind == ShapeKind::Circle ||
                              s.kind == ShapeKind::Rectangle);
}

Point Snap(Point p, double dpr) {
    return {(std::floor(p.x * dpr) + 0.5) / dpr, (std::floor(p.y * dpr) + 0.5) / dpr};
}

bool InfiniteLinePart(const Shape& s, const ViewMapping& map, Point* a, Point* b) {
    if (s.points.size() < 2) return false;
    const Point p = map.ToWidget(s.points[0]);
    const Point q = map.ToWidget(s.points[1]);
    const Point d = q - p;
    if (d.x == 0 && d.y == 0) return false;
    const Rect box = Rect(0, 0, map.size().width, map.size().height).Adjusted(-2, -2, 2, 2);
    const double tmin = s.kind == ShapeKind::HalfLine ? 0.0 : -1e300;
    return ClipLine(p, d, tmin, 1e300, box, a, b);
}

void MappedPolygon(const Shape& s, const ViewMapping& map, double dpr, std::vector<Point>* out) {
    out->clear();
    for (const auto& v : s.points) out->push_back(Snap(map.ToWidget(v), dpr));
}

Rect CircleBox(const Shape& s, const ViewMapping& map, double dpr) {
    const Point c = Snap(map.ToWidget(s.center), dpr);
    const double r = s.radius * map.scale();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

ArcAngles ArcDegrees(const Shape& s) {
    // Figure angles turn counter-clockwise with y up, the canvas's counter-clockwise
    // on the screen: the same turn once y points down.
    return {s.start_angle * 180.0 / std::numbers::pi, s.sweep * 180.0 / std::numbers::pi};
}

void RectanglePolygon(const Shape& s, const ViewMapping& map, double dpr, std::vector<Point>* out) {
    out->clear();
    if (s.points.size() < 2) return;
    const kfig::Vec2 a = s.points[0], b = s.points[1];
    *out = {Snap(map.ToWidget(a), dpr), Snap(map.ToWidget({b.x, a.y}), dpr),
            Snap(map.ToWidget(b), dpr), Snap(map.ToWidget({a.x, b.y}), dpr)};
}

bool PolygonContains(const std::vector<Point>& polygon, Point p, bool winding) {
    if (polygon.empty()) return false;
    int turns = 0;
    // Each edge that crosses the horizontal through p at or left of p counts its
    // direction; horizontal edges count nothing.
    auto cross = [&](Point a, Point b) {
        int dir = 1;
        if (a.y == b.y) return;
        if (b.y < a.y) {
            std::swap(a, b);
            dir = -1;
        }
        if (p.y >= a.y && p.y < b.y) {
            const double x = a.x + ((b.x - a.x) / (b.y - a.y)) * (p.y - a.y);
            if (x <= p.x) turns += dir;
        }
    };
    for (std::size_t i = 1; i < polygon.size(); ++i) cross(polygon[i - 1], polygon[i]);
    if (!(polygon.back() == polygon.front())) cross(polygon.back(), polygon.front());
    return winding ? turns != 0 : turns % 2 != 0;
}

}  // namespace kview
