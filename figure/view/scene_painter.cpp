#include "figure/view/scene_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSize>
#include <algorithm>
#include <cmath>

#include "figure/view/label_placement.h"
#include "figure/view/shape_geometry.h"

namespace kview {
namespace {

using kfig::Shape;
using kfig::ShapeKind;

constexpr double kPupilMark = 2.5;  // radius of the dot of the pupil's points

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
            const double h = MarkRadius(s);  // half the size of the default cross
            p.drawLine(c + QPointF(-h, -h), c + QPointF(h, h));
            p.drawLine(c + QPointF(-h, h), c + QPointF(h, -h));
            return;
        }
    }
}

void PaintLabel(QPainter& p, const Shape& s, const ViewMapping& map) {
    const LabelLayout layout = LayOutLabel(s, map);
    if (layout.box.isEmpty()) return;
    const QFont font = NameFont(map.scale());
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

}  // namespace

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

}  // namespace kview
