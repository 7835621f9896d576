#include "figure/view/scene_cache.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "figure/view/label_placement.h"
#include "figure/view/shape_geometry.h"

namespace kview {
namespace {

using kfig::Shape;
using kfig::ShapeKind;

// Room around a shape's geometry for its one-pixel lines, antialiasing and snapping.
constexpr double kLineMargin = 3.0;
// A point's mark is never larger than this beyond its radius (the pupil's dot included).
constexpr double kMarkMargin = 4.0;
// Regions of more rectangles than this are repainted as their bounding rectangle.
constexpr int kMaxRegionRects = 1;

bool SameStyle(const kfig::Style& a, const kfig::Style& b) {
    return a.color == b.color && a.dashed == b.dashed && a.filled == b.filled &&
           a.name_vertical == b.name_vertical && a.name_horizontal == b.name_horizontal &&
           a.mark == b.mark && a.name_hidden == b.name_hidden && a.hidden == b.hidden;
}

bool SamePoint(kfig::Vec2 a, kfig::Vec2 b) {
    return a.x == b.x && a.y == b.y;
}

QRectF PointsBox(const std::vector<kfig::Vec2>& points, const ViewMapping& map) {
    if (points.empty()) return {};
    QPointF lo = map.ToWidget(points[0]), hi = lo;
    for (const kfig::Vec2& v : points) {
        const QPointF p = map.ToWidget(v);
        lo = {std::min(lo.x(), p.x()), std::min(lo.y(), p.y())};
        hi = {std::max(hi.x(), p.x()), std::max(hi.y(), p.y())};
    }
    return QRectF(lo, hi);
}

QRectF AroundName(const QRectF& box) {
    if (box.isEmpty()) return {};
    // Glyphs may stand out of their advance box (bearings, the subscripts' drop).
    const double m = 2.0 + 0.5 * box.height();
    return box.adjusted(-m, -m, m, m);
}

// Where one pass paints a shape, clip not applied; its name where `name` says, else
// where LayOutLabel puts it.
QRectF LayerBox(Layer layer, const Shape& s, const ViewMapping& map,
                const LabelLayout* name = nullptr) {
    switch (layer) {
        case Layer::Fill:
        case Layer::Line:
            switch (s.kind) {
                case ShapeKind::Point:
                    return {};
                case ShapeKind::HalfLine:
                case ShapeKind::Line: {
                    QPointF a, b;
                    if (!InfiniteLinePart(s, map, &a, &b)) return {};
                    return QRectF(a, b).normalized().adjusted(-kLineMargin, -kLineMargin,
                                                              kLineMargin, kLineMargin);
                }
                case ShapeKind::Circle:
                case ShapeKind::Arc:
                    return CircleBox(s, map, 1.0)
                        .adjusted(-kLineMargin, -kLineMargin, kLineMargin, kLineMargin);
                case ShapeKind::Segment:
                case ShapeKind::Polygon:
                case ShapeKind::Rectangle:
                    return PointsBox(s.points, map)
                        .adjusted(-kLineMargin, -kLineMargin, kLineMargin, kLineMargin);
            }
            return {};
        case Layer::Mark: {
            if (s.points.empty()) return {};
            const QPointF c = map.ToWidget(s.points[0]);
            const double r = MarkRadius(s) + kMarkMargin;
            return QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r);
        }
        case Layer::Name:
            return AroundName(name ? name->box : LayOutLabel(s, map).box);
    }
    return {};
}

QRectF Clipped(const Shape& s, const ViewMapping& map, QRectF box) {
    if (box.isEmpty()) return box;
    if (const auto clip = ClipRectOf(s, map))
        box &= clip->adjusted(-kLineMargin, -kLineMargin, kLineMargin, kLineMargin);
    return box;
}

QRectF AllLayersBox(const Shape& s, const ViewMapping& map, const LabelLayout* name) {
    QRectF all;
    for (const Layer layer : kLayers)
        if (InLayer(layer, s)) all |= LayerBox(layer, s, map, name);
    return Clipped(s, map, all);
}

}  // namespace

bool SameLook(const Shape& a, const Shape& b) {
    if (a.kind != b.kind || a.pupil != b.pupil || !SameStyle(a.style, b.style) ||
        a.points.size() != b.points.size() || !SamePoint(a.center, b.center) ||
        a.radius != b.radius || a.start_angle != b.start_angle || a.sweep != b.sweep ||
        a.label.size() != b.label.size() || a.clip.has_value() != b.clip.has_value())
        return false;
    for (std::size_t i = 0; i < a.points.size(); ++i)
        if (!SamePoint(a.points[i], b.points[i])) return false;
    for (std::size_t i = 0; i < a.label.size(); ++i)
        if (a.label[i].text != b.label[i].text || a.label[i].subscript != b.label[i].subscript)
            return false;
    return !a.clip || (SamePoint(a.clip->corner1, b.clip->corner1) &&
                       SamePoint(a.clip->corner2, b.clip->corner2));
}

QRectF PaintBounds(const Shape& s, const ViewMapping& map) {
    return AllLayersBox(s, map, nullptr);
}

std::optional<QRegion> ChangedRegion(const kfig::Scene& before, const kfig::Scene& after,
                                     const ViewMapping& map) {
    if (before.shapes.size() != after.shapes.size() || before.frame.xmin != after.frame.xmin ||
        before.frame.xmax != after.frame.xmax || before.frame.ymax != after.frame.ymax)
        return std::nullopt;
    // A name moves with its shape, and also when it keeps clear of another name that moved.
    const std::vector<LabelLayout> names_a = LayOutLabels(before, map);
    const std::vector<LabelLayout> names_b = LayOutLabels(after, map);
    QRegion region;
    for (std::size_t i = 0; i < before.shapes.size(); ++i) {
        const Shape& a = before.shapes[i];
        const Shape& b = after.shapes[i];
        if (a.name != b.name || a.kind != b.kind) return std::nullopt;
        QRectF box;
        if (!SameLook(a, b))
            box = AllLayersBox(a, map, &names_a[i]) | AllLayersBox(b, map, &names_b[i]);
        else if (names_a[i].box != names_b[i].box && InLayer(Layer::Name, a))
            box = Clipped(a, map, AroundName(names_a[i].box) | AroundName(names_b[i].box));
        if (!box.isEmpty()) region += box.toAlignedRect();
    }
    if (region.rectCount() > kMaxRegionRects) return QRegion(region.boundingRect());
    return region;
}

void ScenePaintCache::ListSteps(const kfig::Scene& scene) {
    steps_.clear();
    for (const Layer layer : kLayers)
        for (std::size_t i = 0; i < scene.shapes.size(); ++i)
            if (InLayer(layer, scene.shapes[i])) steps_.push_back({layer, static_cast<int>(i)});
}

std::size_t ScenePaintCache::UnchangedSteps(const kfig::Scene& scene) const {
    if (scene.shapes.size() != base_.shapes.size()) return 0;
    const std::size_t n = std::min(cached_, steps_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Step& step = steps_[i];
        const Step& was = base_steps_[i];
        if (step.layer != was.layer || step.shape != was.shape) return i;
        if (!SameLook(scene.shapes[step.shape], base_.shapes[step.shape])) return i;
        if (step.layer == Layer::Name && names_[step.shape].box != base_names_[step.shape].box)
            return i;
    }
    return n;
}

void ScenePaintCache::Rebuild(const kfig::Scene& scene, const ViewMapping& map, std::size_t steps) {
    const QSize device(static_cast<int>(std::lround(size_.width() * dpr_)),
                       static_cast<int>(std::lround(size_.height() * dpr_)));
    if (image_.size() != device) image_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(dpr_);
    image_.fill(background_);
    QPainter painter(&image_);
    SetPaintHints(painter);
    for (std::size_t i = 0; i < steps; ++i)
        PaintInLayer(painter, steps_[i].layer, scene.shapes[steps_[i].shape], map, dpr_,
                     &names_[steps_[i].shape]);
    painter.end();
    base_ = scene;
    base_names_ = names_;
    base_steps_ = steps_;
    cached_ = steps;
    valid_ = true;
}

void ScenePaintCache::Paint(QPainter& painter, const kfig::Scene& scene, const ViewMapping& map,
                            double devicePixelRatio, QColor background, QSize size,
                            const QRegion& region) {
    const double dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    if (!valid_ && region.contains(QRect(QPoint(0, 0), size))) {
        // A first paint, or one after the picture was given up: painted straight, the
        // picture is made when a later paint can use it.
        painter.fillRect(QRect(QPoint(0, 0), size), background);
        PaintScene(painter, scene, map, dpr);
        return;
    }
    ListSteps(scene);
    names_ = LayOutLabels(scene, map, dpr);
    const bool same_frame = base_.frame.xmin == scene.frame.xmin &&
                            base_.frame.xmax == scene.frame.xmax &&
                            base_.frame.ymax == scene.frame.ymax;
    if (!valid_ || dpr != dpr_ || background != background_ || size != size_ || !same_frame) {
        dpr_ = dpr;
        background_ = background;
        size_ = size;
        Rebuild(scene, map, steps_.size());
    } else if (const std::size_t unchanged = UnchangedSteps(scene); unchanged < cached_) {
        // What changed first in the paint's order, and everything after it, is painted
        // anew each time from now on.
        Rebuild(scene, map, unchanged);
    }
    painter.save();
    if (cached_ == 0) {
        // Nothing but the background in the picture: filling is cheaper than copying.
        for (const QRect& r : region) painter.fillRect(r, background_);
    } else {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (dpr_ == std::floor(dpr_)) {
            // Whole device pixels a pixel: each rectangle of the region copied alone.
            for (const QRect& r : region)
                painter.drawImage(
                    QRectF(r), image_,
                    QRectF(r.x() * dpr_, r.y() * dpr_, r.width() * dpr_, r.height() * dpr_));
        } else {
            painter.drawImage(QPointF(0, 0), image_);
        }
    }
    painter.restore();
    if (cached_ == steps_.size()) return;
    const QRectF bounds = region.boundingRect();
    painter.save();
    SetPaintHints(painter);
    for (std::size_t i = cached_; i < steps_.size(); ++i) {
        const Shape& s = scene.shapes[steps_[i].shape];
        const LabelLayout* name = &names_[steps_[i].shape];
        if (!Clipped(s, map, LayerBox(steps_[i].layer, s, map, name)).intersects(bounds)) continue;
        PaintInLayer(painter, steps_[i].layer, s, map, dpr, name);
    }
    painter.restore();
}

}  // namespace kview
