#include "figure/view/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "figure/view/label_placement.h"
#include "figure/view/shape_geometry.h"

namespace kview {
namespace {

using kfig::Shape;
using kfig::ShapeKind;

constexpr double kPupilMark = 2.5;  // radius of the dot of the pupil's points

// The vertices of the polygon being drawn, kept from shape to shape.
std::vector<Point>& Vertices() {
    thread_local std::vector<Point> vertices;
    return vertices;
}

// A fill's edge is drawn over by the shape's own line, one device pixel wide, in the
// same colour and antialiased: the fill itself is not, which makes it many times
// faster (large fills are most of a revealed figure's paint) and looks the same.
// Under a dashed line the gaps would show the fill's steps, so it stays antialiased.
void PaintFill(Canvas& c, const Shape& s, const ViewMapping& map, double dpr) {
    c.SetAntialiasing(s.style.dashed);
    const Color color = ColorOf(s);
    std::vector<Point>& poly = Vertices();
    switch (s.kind) {
        case ShapeKind::Polygon:
            MappedPolygon(s, map, dpr, &poly);
            c.FillPolygon(poly.data(), static_cast<int>(poly.size()), color, FillRule::Winding);
            break;
        case ShapeKind::Rectangle:
            RectanglePolygon(s, map, dpr, &poly);
            c.FillPolygon(poly.data(), static_cast<int>(poly.size()), color, FillRule::OddEven);
            break;
        case ShapeKind::Circle:
            c.FillEllipse(CircleBox(s, map, dpr), color);
            break;
        default:
            break;
    }
    c.SetAntialiasing(true);
}

Pen LinePen(const Shape& s) {
    Pen pen;
    pen.color = ColorOf(s);
    // One device pixel: a width in device pixels is drawn by the platform's line
    // stroker directly, where a width in logical pixels is outlined and filled, many
    // times slower for the long outlines of a revealed figure.
    pen.width = 1.0;
    pen.device_width = true;
    pen.cap = LineCap::Flat;
    pen.join = LineJoin::Miter;
    if (s.style.dashed) {
        pen.dash = 6.0;
        pen.gap = 4.0;
    }
    return pen;
}

void PaintLine(Canvas& c, const Shape& s, const ViewMapping& map, double dpr) {
    const Pen pen = LinePen(s);
    std::vector<Point>& poly = Vertices();
    switch (s.kind) {
        case ShapeKind::Segment:
            if (s.points.size() >= 2)
                c.StrokeLine(Snap(map.ToWidget(s.points[0]), dpr),
                             Snap(map.ToWidget(s.points[1]), dpr), pen);
            break;
        case ShapeKind::HalfLine:
        case ShapeKind::Line: {
            Point a, b;
            if (InfiniteLinePart(s, map, &a, &b)) c.StrokeLine(Snap(a, dpr), Snap(b, dpr), pen);
            break;
        }
        case ShapeKind::Circle:
            c.StrokeEllipse(CircleBox(s, map, dpr), pen);
            break;
        case ShapeKind::Arc: {
            const ArcAngles angles = ArcDegrees(s);
            c.StrokeArc(CircleBox(s, map, dpr), angles.start, angles.sweep, pen);
            break;
        }
        case ShapeKind::Polygon:
            MappedPolygon(s, map, dpr, &poly);
            if (poly.size() >= 2) c.StrokePolygon(poly.data(), static_cast<int>(poly.size()), pen);
            break;
        case ShapeKind::Rectangle:
            RectanglePolygon(s, map, dpr, &poly);
            c.StrokePolygon(poly.data(), static_cast<int>(poly.size()), pen);
            break;
        case ShapeKind::Point:
            break;
    }
}

Rect Around(Point c, double r) {
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

void PaintMark(Canvas& c, const Shape& s, const ViewMapping& map, double dpr) {
    const Point at = Snap(map.ToWidget(s.points[0]), dpr);
    const Color color = ColorOf(s);
    switch (s.style.mark) {
        case kfig::MarkSize::None:
            return;
        case kfig::MarkSize::Thick:
        case kfig::MarkSize::Thin:
            c.FillEllipse(Around(at, MarkRadius(s)), color);
            return;
        case kfig::MarkSize::Default: {
            if (s.pupil) {  // a dot, easier to see and to click than the cross
                c.FillEllipse(Around(at, kPupilMark), color);
                return;
            }
            Pen pen;
            pen.color = color;
            pen.width = std::max(1.0, 1.0 / dpr);
            pen.cap = LineCap::Flat;
            pen.join = LineJoin::Bevel;
            const double h = MarkRadius(s);  // half the size of the default cross
            c.StrokeLine(at + Point{-h, -h}, at + Point{h, h}, pen);
            c.StrokeLine(at + Point{-h, h}, at + Point{h, -h}, pen);
            return;
        }
    }
}

void PaintLabel(Canvas& c, const Shape& s, const ViewMapping& map, double dpr,
                const LabelLayout* placed) {
    const LabelLayout layout = placed ? *placed : LayOutLabel(s, map, c, dpr);
    if (layout.box.IsEmpty()) return;
    const Font font = NameFont(map.scale(), dpr);
    const Font sub = SubscriptFont(font);
    const Color color = ColorOf(s);
    double x = layout.box.left();
    for (const auto& run : s.label) {
        if (run.subscript) {
            c.DrawText({x, layout.baseline + SubscriptDrop(font)}, run.text, sub, color);
            x += c.Advance(sub, run.text);
        } else {
            c.DrawText({x, layout.baseline}, run.text, font, color);
            x += c.Advance(font, run.text);
        }
    }
}

}  // namespace

bool InLayer(Layer layer, const Shape& s) {
    if (s.style.hidden) return false;
    switch (layer) {
        case Layer::Fill:
            return HasFill(s);
        case Layer::Line:
            return s.kind != ShapeKind::Point;
        case Layer::Mark:
            return IsPoint(s);
        case Layer::Name:
            return true;
    }
    return false;
}

void PaintInLayer(Canvas& c, Layer layer, const Shape& s, const ViewMapping& map,
                  const LabelLayout* name) {
    const double dpr = c.DevicePixelRatio();
    const auto draw = [&] {
        switch (layer) {
            case Layer::Fill:
                return PaintFill(c, s, map, dpr);
            case Layer::Line:
                return PaintLine(c, s, map, dpr);
            case Layer::Mark:
                return PaintMark(c, s, map, dpr);
            case Layer::Name:
                return PaintLabel(c, s, map, dpr, name);
        }
    };
    if (const auto clip = ClipRectOf(s, map)) {
        c.Save();
        c.ClipRect(*clip);
        draw();
        c.Restore();
    } else {
        draw();
    }
}

void PaintScene(Canvas& canvas, const kfig::Scene& scene, const ViewMapping& map) {
    const std::vector<LabelLayout> names =
        LayOutLabels(scene, map, canvas, canvas.DevicePixelRatio());
    canvas.Save();
    canvas.SetAntialiasing(true);
    for (const Layer layer : kLayers)
        for (std::size_t i = 0; i < scene.shapes.size(); ++i)
            if (InLayer(layer, scene.shapes[i]))
                PaintInLayer(canvas, layer, scene.shapes[i], map, &names[i]);
    canvas.Restore();
}

}  // namespace kview
