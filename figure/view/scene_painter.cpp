#include "figure/view/scene_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSize>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kview {
namespace {

using kfig::Shape;
using kfig::ShapeKind;

constexpr double kThickMark = 3.5;  // radius of "marque épaisse", pixels
constexpr double kThinMark = 2.0;   // radius of "marque fine"
constexpr double kCrossMark = 3.0;  // half size of the default cross
constexpr double kPupilMark = 2.5;  // radius of the dot of the pupil's points
const QColor kPupilColor(0, 110, 0);  // the pupil's objects without a colour of their own
constexpr double kNameGap = 3.0;    // between a mark and its name
constexpr double kSubscriptScale = 0.7;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The centre of the device pixel under p, so that a one-device-pixel line through
// it covers exactly one row or column of pixels.
QPointF Snap(QPointF p, double dpr) {
    return {(std::floor(p.x() * dpr) + 0.5) / dpr, (std::floor(p.y() * dpr) + 0.5) / dpr};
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

// The visible part of a half-line or line, in widget coordinates.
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

bool HasFill(const Shape& s) {
    return s.style.filled && (s.kind == ShapeKind::Polygon || s.kind == ShapeKind::Circle ||
                              s.kind == ShapeKind::Rectangle);
}

QPolygonF RectanglePolygon(const Shape& s, const ViewMapping& map, double dpr) {
    if (s.points.size() < 2) return {};
    const kfig::Vec2 a = s.points[0], b = s.points[1];
    QPolygonF poly;
    poly << Snap(map.ToWidget(a), dpr) << Snap(map.ToWidget({b.x, a.y}), dpr)
         << Snap(map.ToWidget(b), dpr) << Snap(map.ToWidget({a.x, b.y}), dpr);
    return poly;
}

void PaintFill(QPainter& p, const Shape& s, const ViewMapping& map, double dpr) {
    p.setPen(Qt::NoPen);
    p.setBrush(ColorOf(s));
    switch (s.kind) {
        case ShapeKind::Polygon:
            p.drawPolygon(MappedPolygon(s, map, dpr), Qt::WindingFill);
            break;
        case ShapeKind::Rectangle:
            p.drawPolygon(RectanglePolygon(s, map, dpr));
            break;
        case ShapeKind::Circle:
            p.drawEllipse(CircleBox(s, map, dpr));
            break;
        default:
            break;
    }
}

QPen LinePen(const Shape& s, double dpr) {
    QPen pen(ColorOf(s));
    pen.setWidthF(1.0 / dpr);  // one device pixel
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (s.style.dashed) pen.setDashPattern({6.0 * dpr, 4.0 * dpr});  // in pen widths
    return pen;
}

void PaintLine(QPainter& p, const Shape& s, const ViewMapping& map, double dpr) {
    p.setPen(LinePen(s, dpr));
    p.setBrush(Qt::NoBrush);
    switch (s.kind) {
        case ShapeKind::Segment:
            if (s.points.size() >= 2)
                p.drawLine(Snap(map.ToWidget(s.points[0]), dpr),
                           Snap(map.ToWidget(s.points[1]), dpr));
            break;
        case ShapeKind::HalfLine:
        case ShapeKind::Line: {
            QPointF a, b;
            if (InfiniteLinePart(s, map, &a, &b)) p.drawLine(Snap(a, dpr), Snap(b, dpr));
            break;
        }
        case ShapeKind::Circle:
            p.drawEllipse(CircleBox(s, map, dpr));
            break;
        case ShapeKind::Arc:
            p.drawPath(ArcPath(s, map, dpr));
            break;
        case ShapeKind::Polygon: {
            const QPolygonF poly = MappedPolygon(s, map, dpr);
            if (poly.size() >= 2) p.drawPolygon(poly);
            break;
        }
        case ShapeKind::Rectangle:
            p.drawPolygon(RectanglePolygon(s, map, dpr));
            break;
        case ShapeKind::Point:
            break;
    }
}

void PaintMark(QPainter& p, const Shape& s, const ViewMapping& map, double dpr) {
    const QPointF c = Snap(map.ToWidget(s.points[0]), dpr);
    const QColor color = ColorOf(s);
    switch (s.style.mark) {
        case kfig::MarkSize::None:
            return;
        case kfig::MarkSize::Thick:
        case kfig::MarkSize::Thin: {
            const double r = MarkRadius(s);
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawEllipse(c, r, r);
            return;
        }
        case kfig::MarkSize::Default: {
            if (s.pupil) {  // a dot, easier to see and to click than the cross
                p.setPen(Qt::NoPen);
                p.setBrush(color);
                p.drawEllipse(c, kPupilMark, kPupilMark);
                return;
            }
            QPen pen(color);
            pen.setWidthF(std::max(1.0, 1.0 / dpr));
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            const double h = kCrossMark;
            p.drawLine(c + QPointF(-h, -h), c + QPointF(h, h));
            p.drawLine(c + QPointF(-h, h), c + QPointF(h, -h));
            return;
        }
    }
}

struct LabelLayout {
    QRectF box;
    double baseline = 0;  // y of the main runs' baseline
};

// Where the name goes near its anchor, by the placement words: above or below,
// right or left; without words, above and to the right; with only one of the two,
// centred on the other axis.
LabelLayout LayOutLabel(const Shape& s, const ViewMapping& map) {
    LabelLayout out;
    if (s.label.empty() || s.style.name_hidden) return out;
    QPointF anchor;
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
    const QFont font = NameFont(map.scale());
    QFont sub = font;
    sub.setPixelSize(
        std::max(1, static_cast<int>(std::lround(font.pixelSize() * kSubscriptScale))));
    const QFontMetricsF fm(font), fs(sub);
    double width = 0;
    bool any_sub = false;
    for (const auto& run : s.label) {
        const QString text = QString::fromStdString(run.text);
        width += run.subscript ? fs.horizontalAdvance(text) : fm.horizontalAdvance(text);
        any_sub = any_sub || run.subscript;
    }
    const double drop = any_sub ? font.pixelSize() * 0.3 : 0.0;
    const double height = fm.ascent() + std::max(fm.descent(), drop + fs.descent());

    const bool vset = s.style.name_vertical != kfig::NameVertical::Default;
    const bool hset = s.style.name_horizontal != kfig::NameHorizontal::Default;
    double left, top;
    if (s.style.name_horizontal == kfig::NameHorizontal::Left)
        left = anchor.x() - gap - width;
    else if (s.style.name_horizontal == kfig::NameHorizontal::Right || !vset)
        left = anchor.x() + gap;
    else
        left = anchor.x() - width / 2;
    if (s.style.name_vertical == kfig::NameVertical::Below)
        top = anchor.y() + gap;
    else if (s.style.name_vertical == kfig::NameVertical::Above || !hset)
        top = anchor.y() - gap - height;
    else
        top = anchor.y() - height / 2;
    out.box = QRectF(left, top, width, height);
    out.baseline = top + fm.ascent();
    return out;
}

void PaintLabel(QPainter& p, const Shape& s, const ViewMapping& map) {
    const LabelLayout layout = LayOutLabel(s, map);
    if (layout.box.isEmpty()) return;
    const QFont font = NameFont(map.scale());
    QFont sub = font;
    sub.setPixelSize(
        std::max(1, static_cast<int>(std::lround(font.pixelSize() * kSubscriptScale))));
    const QFontMetricsF fm(font), fs(sub);
    p.setPen(ColorOf(s));
    double x = layout.box.left();
    for (const auto& run : s.label) {
        const QString text = QString::fromStdString(run.text);
        if (run.subscript) {
            p.setFont(sub);
            p.drawText(QPointF(x, layout.baseline + font.pixelSize() * 0.3), text);
            x += fs.horizontalAdvance(text);
        } else {
            p.setFont(font);
            p.drawText(QPointF(x, layout.baseline), text);
            x += fm.horizontalAdvance(text);
        }
    }
}

// Runs `draw` for every shape, inside its clipping rectangle when it has one.
template <typename Pred, typename Draw>
void EachShape(QPainter& p, const kfig::Scene& scene, const ViewMapping& map, Pred pred,
               Draw draw) {
    for (const Shape& s : scene.shapes) {
        if (s.style.hidden || !pred(s)) continue;
        if (const auto clip = ClipRectOf(s, map)) {
            p.save();
            p.setClipRect(*clip, Qt::IntersectClip);
            draw(s);
            p.restore();
        } else {
            draw(s);
        }
    }
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    double t = len2 > 0 ? QPointF::dotProduct(p - a, d) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + t * d;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

double DistanceToPolyline(QPointF p, const QPolygonF& poly, bool closed) {
    double best = 1e300;
    const int n = static_cast<int>(poly.size());
    for (int i = 0; i + 1 < n; ++i)
        best = std::min(best, DistanceToSegment(p, poly[i], poly[i + 1]));
    if (closed && n >= 2) best = std::min(best, DistanceToSegment(p, poly[n - 1], poly[0]));
    if (n == 1) best = std::hypot(p.x() - poly[0].x(), p.y() - poly[0].y());
    return best;
}

double DistanceToLineShape(QPointF pos, const Shape& s, const ViewMapping& map) {
    switch (s.kind) {
        case ShapeKind::Segment:
            if (s.points.size() < 2) return 1e300;
            return DistanceToSegment(pos, map.ToWidget(s.points[0]), map.ToWidget(s.points[1]));
        case ShapeKind::HalfLine:
        case ShapeKind::Line: {
            QPointF a, b;
            return InfiniteLinePart(s, map, &a, &b) ? DistanceToSegment(pos, a, b) : 1e300;
        }
        case ShapeKind::Circle: {
            const QPointF c = map.ToWidget(s.center);
            return std::abs(std::hypot(pos.x() - c.x(), pos.y() - c.y()) - s.radius * map.scale());
        }
        case ShapeKind::Arc: {
            const kfig::Vec2 f = map.ToFigure(pos);
            double a = std::atan2(f.y - s.center.y, f.x - s.center.x) - s.start_angle;
            a = std::fmod(a, 2 * std::numbers::pi);
            if (a < 0) a += 2 * std::numbers::pi;
            const QPointF c = map.ToWidget(s.center);
            if (a <= s.sweep)
                return std::abs(std::hypot(pos.x() - c.x(), pos.y() - c.y()) -
                                s.radius * map.scale());
            auto end = [&](double t) {
                const QPointF e = map.ToWidget(
                    {s.center.x + s.radius * std::cos(t), s.center.y + s.radius * std::sin(t)});
                return std::hypot(pos.x() - e.x(), pos.y() - e.y());
            };
            return std::min(end(s.start_angle), end(s.start_angle + s.sweep));
        }
        case ShapeKind::Polygon:
            return DistanceToPolyline(pos, MappedPolygon(s, map, 1.0), true);
        case ShapeKind::Rectangle:
            return DistanceToPolyline(pos, RectanglePolygon(s, map, 1.0), true);
        case ShapeKind::Point:
            return 1e300;
    }
    return 1e300;
}

}  // namespace

QColor ColorOf(const kfig::Shape& shape) {
    if (shape.style.color)
        return QColor(shape.style.color->r, shape.style.color->g, shape.style.color->b);
    // The pupil's own objects have a look of their own, so the pupil sees what they built.
    return shape.pupil ? kPupilColor : QColor(0, 0, 0);
}

QFont NameFont(double scale) {
    QFont font(QStringLiteral("Liberation Sans"));
    // Names grow with the figure, within readable bounds: 17 pixels in a 900×600 view.
    font.setPixelSize(std::clamp(static_cast<int>(std::lround(scale * 0.28)), 10, 28));
    return font;
}

QRectF LabelRect(const kfig::Shape& shape, const ViewMapping& map) {
    return LayOutLabel(shape, map).box;
}

std::optional<QRectF> ClipRectOf(const kfig::Shape& shape, const ViewMapping& map) {
    if (!shape.clip) return std::nullopt;
    return QRectF(map.ToWidget(shape.clip->corner1), map.ToWidget(shape.clip->corner2))
        .normalized();
}

void PaintScene(QPainter& painter, const kfig::Scene& scene, const ViewMapping& map,
                double devicePixelRatio) {
    const double dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    auto all = [](const Shape&) { return true; };
    EachShape(painter, scene, map, HasFill,
              [&](const Shape& s) { PaintFill(painter, s, map, dpr); });
    EachShape(
        painter, scene, map, [](const Shape& s) { return s.kind != ShapeKind::Point; },
        [&](const Shape& s) { PaintLine(painter, s, map, dpr); });
    EachShape(painter, scene, map, IsPoint,
              [&](const Shape& s) { PaintMark(painter, s, map, dpr); });
    EachShape(painter, scene, map, all, [&](const Shape& s) { PaintLabel(painter, s, map); });
    painter.restore();
}

QImage RenderSceneImage(const kfig::Scene& scene, QSize size, QColor background,
                        double devicePixelRatio) {
    const double dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage image(QSize(static_cast<int>(std::lround(size.width() * dpr)),
                       static_cast<int>(std::lround(size.height() * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(background);
    QPainter painter(&image);
    PaintScene(painter, scene, ViewMapping(scene.frame, QSizeF(size)), dpr);
    return image;
}

std::optional<std::string> ShapeAt(const kfig::Scene& scene, const ViewMapping& map, QPointF pos,
                                   double tolerance, bool pointsOnly, bool movableOnly) {
    // Hidden shapes, inner objects of macros and clipped-away parts are not there.
    auto outside_clip = [&](const Shape& s) {
        if (s.style.hidden || s.name.empty()) return true;
        const auto clip = ClipRectOf(s, map);
        return clip && !clip->contains(pos);
    };
    const Shape* best = nullptr;
    double best_d = tolerance;
    for (const Shape& s : scene.shapes) {
        if (!IsPoint(s) || (movableOnly && !s.movable) || outside_clip(s)) continue;
        const QPointF c = map.ToWidget(s.points[0]);
        const double d = std::hypot(pos.x() - c.x(), pos.y() - c.y());
        if (d <= best_d) {  // the later of two equally near points is drawn on top
            best = &s;
            best_d = d;
        }
    }
    if (best || pointsOnly || movableOnly) {
        if (best) return best->name;
        return std::nullopt;
    }
    best_d = tolerance;
    for (const Shape& s : scene.shapes) {
        if (s.kind == ShapeKind::Point || outside_clip(s)) continue;
        const double d = DistanceToLineShape(pos, s, map);
        if (d <= best_d) {
            best = &s;
            best_d = d;
        }
    }
    if (best) return best->name;
    // Inside a filled shape: the topmost (last drawn) one.
    for (auto it = scene.shapes.rbegin(); it != scene.shapes.rend(); ++it) {
        const Shape& s = *it;
        if (!HasFill(s) || outside_clip(s)) continue;
        bool inside = false;
        if (s.kind == ShapeKind::Polygon)
            inside = MappedPolygon(s, map, 1.0).containsPoint(pos, Qt::WindingFill);
        else if (s.kind == ShapeKind::Rectangle)
            inside = RectanglePolygon(s, map, 1.0).containsPoint(pos, Qt::OddEvenFill);
        else if (s.kind == ShapeKind::Circle) {
            const QPointF c = map.ToWidget(s.center);
            inside = std::hypot(pos.x() - c.x(), pos.y() - c.y()) <= s.radius * map.scale();
        }
        if (inside) return s.name;
    }
    return std::nullopt;
}

}  // namespace kview
