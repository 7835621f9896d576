#pragma once
// Where a scene's shapes lie in widget coordinates, as painting, name placement and
// hit testing all read them: snapped points, the visible part of a line, a polygon or
// a circle's box, a shape's clip. Plain geometry; no painting here.
#include <optional>
#include <vector>

#include "figure/engine/scene.h"
#include "figure/view/points.h"
#include "figure/view/view_mapping.h"

namespace kview {

// The colour of a shape: its own, or the default of its kind (black for all kinds).
Color ColorOf(const kfig::Shape& shape);

// The clipping rectangle of a shape, in widget coordinates, if it has one.
std::optional<Rect> ClipRectOf(const kfig::Shape& shape, const ViewMapping& map);

// The radius of a point's mark ("marque épaisse", "marque fine", the default cross), pixels.
double MarkRadius(const kfig::Shape& s);

bool IsPoint(const kfig::Shape& s);
// A polygon, circle or rectangle drawn filled.
bool HasFill(const kfig::Shape& s);

// The centre of the device pixel under p, so that a one-device-pixel line through
// it covers exactly one row or column of pixels.
Point Snap(Point p, double dpr);

// The visible part of a half-line or line, in widget coordinates; false when none.
bool InfiniteLinePart(const kfig::Shape& s, const ViewMapping& map, Point* a, Point* b);

// A polygon's vertices, a rectangle's corners (into `out`, replaced), a circle's box,
// in widget coordinates, snapped at `dpr` device pixels a pixel.
void MappedPolygon(const kfig::Shape& s, const ViewMapping& map, double dpr,
                   std::vector<Point>* out);
void RectanglePolygon(const kfig::Shape& s, const ViewMapping& map, double dpr,
                      std::vector<Point>* out);
Rect CircleBox(const kfig::Shape& s, const ViewMapping& map, double dpr);
// An arc's start and sweep in degrees, counter-clockwise on the screen, on CircleBox.
struct ArcAngles {
    double start = 0;
    double sweep = 0;
};
ArcAngles ArcDegrees(const kfig::Shape& s);

// Whether `p` lies inside the closed polygon (the edge's own scan rule: points on a
// left or top edge are in, on a right or bottom one out).
bool PolygonContains(const std::vector<Point>& polygon, Point p, bool winding);

}  // namespace kview
