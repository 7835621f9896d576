#pragma once
// What lies under the pointer: the distances from a widget position to a point, a
// line-like object and a circle, the nearest of several within a tolerance, and the
// named shape of a scene under a position. The figure widget and the pupil's tools
// both pick through these, so a click means the same object to both.
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "figure/engine/scene.h"
#include "figure/view/points.h"
#include "figure/view/view_mapping.h"

namespace kview {

// Farther than any tolerance: what a distance gives for an item not to be taken.
inline constexpr double kOutOfReach = std::numeric_limits<double>::infinity();

// Distances in widget pixels.
double DistanceBetween(Point p, Point q);
double DistanceToSegment(Point p, Point a, Point b);
// The segment [ab], the half-line [ab) or the line (ab); a itself when a == b.
enum class LineReach { Segment, HalfLine, Line };
double DistanceToLine(Point p, Point a, Point b, LineReach reach);
double DistanceToCircle(Point p, Point centre, double radius);

// The item of `items` nearest within `tolerance` by `distance` (null when none is):
// of two equally near, the later, which is drawn on top.
template <typename Range, typename Distance>
auto NearestWithin(const Range& items, double tolerance, Distance distance)
    -> decltype(&*std::begin(items)) {
    decltype(&*std::begin(items)) best = nullptr;
    double best_distance = tolerance;
    for (const auto& item : items) {
        const double d = distance(item);
        if (d <= best_distance) {
            best = &item;
            best_distance = d;
        }
    }
    return best;
}

// The named shape nearest to `pos` (widget coordinates) within `tolerance` pixels:
// points win over lines; with pointsOnly only points, with movableOnly only points
// the pupil can drag. Inner objects of macros (no name) and clipped-away parts are
// never found.
std::optional<std::string> ShapeAt(const kfig::Scene& scene, const ViewMapping& map, Point pos,
                                   double tolerance, bool pointsOnly, bool movableOnly);

}  // namespace kview
