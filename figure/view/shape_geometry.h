#pragma once
// Where a scene's shapes lie in widget coordinates, as painting, name placement and
// hit testing all read them: snapped points, the visible part of a line, a polygon or
// a circle's box, a shape's clip. Plain geometry; no painting here.
#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <optional>

#include "figure/engine/scene.h"
#include "figure/view/view_mapping.h"

namespace kview {

// The colour of a shape: its own, or the default of its kind (black for all kinds).
QColor ColorOf(const kfig::Shape& shape);

// The clipping rectangle of a shape, in widget coordinates, if it has one.
std::optional<QRectF> ClipRectOf(const kfig::Shape& shape, const ViewMapping& map);

// The radius of a point's mark ("marque épaisse", "marque fine", the default cross), pixels.
double MarkRadius(const kfig::Shape& s);

bool IsPoint(const kfig::Shape& s);
// A polygon, circle or rectangle drawn filled.
bool HasFill(const kfig::Shape& s);

// The centre of the device pixel under p, so that a one-device-pixel line through
// it covers exactly one row or column of pixels.
QPointF Snap(QPointF p, double dpr);

// The visible part of a half-line or line, in widget coordinates; false when none.
bool InfiniteLinePart(const kfig::Shape& s, const ViewMapping& map, QPointF* a, QPointF* b);

// A polygon's vertices, a rectangle's corners, a circle's box and an arc's path, in
// widget coordinates, snapped at `dpr` device pixels a pixel.
QPolygonF MappedPolygon(const kfig::Shape& s, const ViewMapping& map, double dpr);
QPolygonF RectanglePolygon(const kfig::Shape& s, const ViewMapping& map, double dpr);
QRectF CircleBox(const kfig::Shape& s, const ViewMapping& map, double dpr);
QPainterPath ArcPath(const kfig::Shape& s, const ViewMapping& map, double dpr);

}  // namespace kview
