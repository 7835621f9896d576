/*
 * Finds which shape of a scene lies under a widget position, measuring in pixels after the shapes
 * are mapped to the widget. ShapeAt searches in up to three passes (points, then strokes, then
 * filled interiors), and the first pass to find something ends the search. The first two give
 * NearestWithin a distance callback that returns kOutOfReach for a shape that must not be taken;
 * the last asks Inside. For polygons and rectangles, the stroke and interior tests share the
 * mapped corners from Outline.
 */
#include "figure/view/hit_test.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "figure/view/shape_geometry.h"

namespace kview {
namespace {

using kfig::Shape;
using kfig::ShapeKind;

double DistanceToPolyline(Point p, const std::vector<Point>& poly, bool closed) {
    double best = kOutOfReach;
    const std::size_t n = poly.size();
    // Written i + 1 < n because n is unsigned: n - 1 would wrap round on an empty list, which
    // instead leaves kOutOfReach.
    for (std::size_t i = 0; i + 1 < n; ++i)
        best = std::min(best, DistanceToSegment(p, poly[i], poly[i + 1]));
    if (closed && n >= 2) best = std::min(best, DistanceToSegment(p, poly[n - 1], poly[0]));
    if (n == 1) best = DistanceBetween(p, poly[0]);
    return best;
}

// Call it for polygons and rectangles only: any other kind would be treated as a rectangle.
std::vector<Point> Outline(const Shape& s, const ViewMapping& map) {
    std::vector<Point> poly;
    if (s.kind == ShapeKind::Polygon)
        MappedPolygon(s, map, 1.0, &poly);
    else
        RectanglePolygon(s, map, 1.0, &poly);
    return poly;
}

double DistanceToLineShape(Point pos, const Shape& s, const ViewMapping& map) {
    switch (s.kind) {
        case ShapeKind::Segment:
            if (s.points.size() < 2) return kOutOfReach;
            return DistanceToSegment(pos, map.ToWidget(s.points[0]), map.ToWidget(s.points[1]));
        case ShapeKind::HalfLine:
        case ShapeKind::Line: {
            // Only the part drawn in the widget can be picked.
            Point a, b;
            return InfiniteLinePart(s, map, &a, &b) ? DistanceToSegment(pos, a, b) : kOutOfReach;
        }
        case ShapeKind::Circle:
            return DistanceToCircle(pos, map.ToWidget(s.center), s.radius * map.scale());
        case ShapeKind::Arc: {
            const kfig::Vec2 f = map.ToFigure(pos);
            // The pointer's angle counted from the arc's start, then brought into [0, 2π) to
            // compare with the sweep. With a start of 350º and the pointer at 10º, -340º becomes
            // 20º, which a sweep of 30º contains.
            double a = std::atan2(f.y - s.center.y, f.x - s.center.x) - s.start_angle;
            a = std::fmod(a, 2 * std::numbers::pi);
            if (a < 0) a += 2 * std::numbers::pi;
            if (a <= s.sweep)
                return DistanceToCircle(pos, map.ToWidget(s.center), s.radius * map.scale());
            // Outside the sweep, the nearest point of the arc is one of its two ends.
            auto end = [&](double t) {
                return DistanceBetween(pos, map.ToWidget({s.center.x + s.radius * std::cos(t),
                                                          s.center.y + s.radius * std::sin(t)}));
            };
            return std::min(end(s.start_angle), end(s.start_angle + s.sweep));
        }
        case ShapeKind::Polygon:
        case ShapeKind::Rectangle:
            return DistanceToPolyline(pos, Outline(s, map), true);
        case ShapeKind::Point:
            return kOutOfReach;
    }
    return kOutOfReach;
}

bool Inside(Point pos, const Shape& s, const ViewMapping& map) {
    if (s.kind == ShapeKind::Polygon) return PolygonContains(Outline(s, map), pos, true);
    if (s.kind == ShapeKind::Rectangle) return PolygonContains(Outline(s, map), pos, false);
    if (s.kind == ShapeKind::Circle)
        return DistanceBetween(pos, map.ToWidget(s.center)) <= s.radius * map.scale();
    return false;
}

}  // namespace

double DistanceBetween(Point p, Point q) {
    return std::hypot(p.x - q.x, p.y - q.y);
}

double DistanceToSegment(Point p, Point a, Point b) {
    return DistanceToLine(p, a, b, LineReach::Segment);
}

double DistanceToLine(Point p, Point a, Point b, LineReach reach) {
    const Point d = b - a;
    const double len2 = Dot(d, d);
    if (len2 <= 0) return DistanceBetween(p, a);
    // The foot of the perpendicular, 0 at a and 1 at b. For a = (0, 0), b = (10, 0), p = (13, 4),
    // t is 1.3: a segment clamps it to 1 and gives 5, a line keeps it and gives 4.
    double t = Dot(p - a, d) / len2;
    if (reach == LineReach::Segment) t = std::clamp(t, 0.0, 1.0);
    if (reach == LineReach::HalfLine) t = std::max(t, 0.0);
    return DistanceBetween(p, a + t * d);
}

double DistanceToCircle(Point p, Point centre, double radius) {
    return std::abs(DistanceBetween(p, centre) - radius);
}

std::optional<std::string> ShapeAt(const kfig::Scene& scene, const ViewMapping& map, Point pos,
                                   double tolerance, bool pointsOnly, bool movableOnly) {
    // Hidden shapes, inner objects of macros and clipped-away parts are not there.
    auto outside_clip = [&](const Shape& s) {
        if (s.style.hidden || s.name.empty()) return true;
        const auto clip = ClipRectOf(s, map);
        return clip && !clip->Contains(pos);
    };
    const Shape* point = NearestWithin(scene.shapes, tolerance, [&](const Shape& s) {
        if (!IsPoint(s) || (movableOnly && !s.movable) || outside_clip(s)) return kOutOfReach;
        return DistanceBetween(pos, map.ToWidget(s.points[0]));
    });
    // Any point within tolerance wins here, even when a stroke passes closer to pos.
    if (point) return point->name;
    if (pointsOnly || movableOnly) return std::nullopt;
    const Shape* line = NearestWithin(scene.shapes, tolerance, [&](const Shape& s) {
        if (s.kind == ShapeKind::Point || outside_clip(s)) return kOutOfReach;
        return DistanceToLineShape(pos, s, map);
    });
    if (line) return line->name;
    // Inside a filled shape: the topmost (last drawn) one.
    for (auto it = scene.shapes.rbegin(); it != scene.shapes.rend(); ++it) {
        const Shape& s = *it;
        // Tolerance plays no part here: pos must be inside the shape itself.
        if (HasFill(s) && !outside_clip(s) && Inside(pos, s, map)) return s.name;
    }
    return std::nullopt;
}

}  // namespace kview
