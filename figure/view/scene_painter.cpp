#include "figure/view/scene_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSize>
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

// A fill's edge is drawn over by the shape's own line, one device pixel wide, in the
// same colour and antialiased: the fill itself is not, which makes it many times
// faster (large fills are most of a revealed figure's paint) and looks the same.
// Under a dashed line the gaps would show the fill's steps, so it stays antialiased.
void PaintFill(QPainter& p, const Shape& s, const ViewMapping& map, double dpr) {
    p.setRenderHint(QPainter::Antialiasing, s.style.dashed);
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
    p.setRenderHint(QPainter::Antialiasing, true);
}

QPen LinePen(const Shape& s, double dpr) {
    QPen pen(ColorOf(s));
    // One device pixel: a cosmetic pen is drawn by the painter's line stroker
    // directly, where a width in logical pixels is outlined and filled, many times
    // slower for the long outlines of a revealed figure.
    pen.setWidthF(1.0);
    pen.setCosmetic(true);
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
            const double h = MarkRadius(s);  // half the size of the default cross
            p.drawLine(c + QPointF(-h, -h), c + QPointF(h, h));
            p.drawLine(c + QPointF(-h, h), c + QPointF(h, -h));
            return;
        }
    }
}

void PaintLabel(QPainter& p, const Shape& s, const ViewMapping& map, double dpr,
                const LabelLayout* placed) {
    const LabelLayout layout = placed ? *placed : LayOutLabel(s, map, dpr);
    if (layout.box.isEmpty()) return;
    const QFont font = NameFont(map.scale(), dpr);
    const QFont sub = SubscriptFont(font);
    const QFontMetricsF fm(font), fs(sub);
    p.setPen(ColorOf(s));
    double x = layout.box.left();
    for (const auto& run : s.label) {
        const QString text = QString::fromStdString(run.text);
        if (run.subscript) {
            p.setFont(sub);
            p.drawText(QPointF(x, layout.baseline + SubscriptDrop(font)), text);
            x += fs.horizontalAdvance(text);
        } else {
            p.setFont(font);
            p.drawText(QPointF(x, layout.baseline), text);
            x += fm.horizontalAdvance(text);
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

void SetPaintHints(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
}

void PaintInLayer(QPainter& p, Layer layer, const Shape& s, const ViewMapping& map, double dpr,
                  const LabelLayout* name) {
    const auto draw = [&] {
        switch (layer) {
            case Layer::Fill:
                return PaintFill(p, s, map, dpr);
            case Layer::Line:
                return PaintLine(p, s, map, dpr);
            case Layer::Mark:
                return PaintMark(p, s, map, dpr);
            case Layer::Name:
                return PaintLabel(p, s, map, dpr, name);
        }
    };
    if (const auto clip = ClipRectOf(s, map)) {
        p.save();
        p.setClipRect(*clip, Qt::IntersectClip);
        draw();
        p.restore();
    } else {
        draw();
    }
}

void PaintScene(QPainter& painter, const kfig::Scene& scene, const ViewMapping& map,
                double devicePixelRatio) {
    const double dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const std::vector<LabelLayout> names = LayOutLabels(scene, map, dpr);
    painter.save();
    SetPaintHints(painter);
    for (const Layer layer : kLayers)
        for (std::size_t i = 0; i < scene.shapes.size(); ++i)
            if (InLayer(layer, scene.shapes[i]))
                PaintInLayer(painter, layer, scene.shapes[i], map, dpr, &names[i]);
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

}  // namespace kview
