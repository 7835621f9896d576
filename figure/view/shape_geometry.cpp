#include "figure/view/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kview {
namespace {

using kfig::Shape;
using kfig::ShapeKind;

constexpr double kThickMark = 3.5;    // radius of "marque épaisse", pixels
constexpr double kThinMark = 2.0;     // radius of "marque fine"
constexpr double kCrossMark = 3.0;    // half size of the default cross
const QColor kPupilColor(0, 110, 0);  // the pupil's objects without a colour of their own

// The part of the line p + t·d (t in [tmin, tmax]) inside `box` (Liang-Barsky);
// false when it misses the box.
bool ClipLine(QPointF p, QPointF d, double tmin, double tmax, const QRectF& box, QPointF* a,
              QPointF* b) {
    const double ps[4] = {-d.x(), d.x(), -d.y(), d.y()};
    const double qs[4] = {p.x() - box.left(), box.right() - p.x(), p.y() - box.top(),
                          box.bottom() - p.y()};
    for (int i = 0; i < 4; ++i) {
        if (ps[i] == 0) {
            if (qs[i] < 0) return false;
            continue;
        }
        const double t = qs[i] / ps[i];
        if (ps[i] < 0)
            tmin = std::max(tmin, t);
        else
            tmax = std::min(tmax, t);
    }
    if (tmin > tmax) return false;
    *a = p + tmin * d;
    *b = p + tmax * d;
    return true;
}

}  // namespace

QColor ColorOf(const kfig::Shape& shape) {
    if (shape.style.color)
        return QColor(shape.style.color->r, shape.style.color->g, shape.style.color->b);
    // The pupil's own objects have a look of their own, so the pupil sees what they built.
    return shape.pupil ? kPupilColor : QColor(0, 0, 0);
}

std::optional<QRectF> ClipRectOf(const kfig::Shape& shape, const ViewMapping& map) {
    if (!shape.clip) return std::nullopt;
    return QRectF(map.ToWidget(shape.clip->corner1), map.ToWidget(shape.clip->corner2))
        .normalized();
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

QPointF Snap(QPointF p, double dpr) {
    return {(std::floor(p.x() * dpr) + 0.5) / dpr, (std::floor(p.y() * dpr) + 0.5) / dpr};
}

bool InfiniteLinePart(const Shape& s, const ViewMapping& map, QPointF* a, QPointF* b) {
    if (s.points.size() < 2) return false;
    const QPointF p = map.ToWidget(s.points[0]);
    const QPointF q = map.ToWidget(s.points[1]);
    const QPointF d = q - p;
    if (d.x() == 0 && d.y() == 0) return false;
    const QRectF box = QRectF(QPointF(0, 0), map.size()).adjusted(-2, -2, 2, 2);
    const double tmin = s.kind == ShapeKind::HalfLine ? 0.0 : -1e300;
    return ClipLine(p, d, tmin, 1e300, box, a, b);
}

QPolygonF MappedPolygon(const Shape& s, const ViewMapping& map, double dpr) {
    QPolygonF poly;
    poly.reserve(static_cast<int>(s.points.size()));
    for (const auto& v : s.points) poly << Snap(map.ToWidget(v), dpr);
    return poly;
}

QRectF CircleBox(const Shape& s, const ViewMapping& map, double dpr) {
    const QPointF c = Snap(map.ToWidget(s.center), dpr);
    const double r = s.radius * map.scale();
    return {c.x() - r, c.y() - r, 2 * r, 2 * r};
}

QPainterPath ArcPath(const Shape& s, const ViewMapping& map, double dpr) {
    QPainterPath path;
    const QRectF box = CircleBox(s, map, dpr);
    const double start = s.start_angle * 180.0 / std::numbers::pi;
    const double sweep = s.sweep * 180.0 / std::numbers::pi;
    // Figure angles turn counter-clockwise with y up; Qt's turn counter-clockwise
    // on the screen, which is the same turn once y points down.
    path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep);
    return path;
}

QPolygonF RectanglePolygon(const Shape& s, const ViewMapping& map, double dpr) {
    if (s.points.size() < 2) return {};
    const kfig::Vec2 a = s.points[0], b = s.points[1];
    QPolygonF poly;
    poly << Snap(map.ToWidget(a), dpr) << Snap(map.ToWidget({b.x, a.y}), dpr)
         << Snap(map.ToWidget(b), dpr) << Snap(map.ToWidget({a.x, b.y}), dpr);
    return poly;
}

}  // namespace kview
