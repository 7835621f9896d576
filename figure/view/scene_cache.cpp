#include "figure/view/scene_cache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "figure/view/label_placement.h"
#include "figure/view/polygon_rows.h"
#include "figure/view/shape_geometry.h"

namespace kview {
namespace {

using kfig::Shape;
using kfig::ShapeKind;

// Room around a shape's geometry for its one-pixel lines, antialiasing and snapping.
constexpr double kLineMargin = 3.0;
// A point's mark is never larger than this beyond its radius (the pupil's dot included).
constexpr double kMarkMargin = 4.0;

bool SameStyle(const kfig::Style& a, const kfig::Style& b) {
    return a.color == b.color && a.dashed == b.dashed && a.filled == b.filled &&
           a.name_vertical == b.name_vertical && a.name_horizontal == b.name_horizontal &&
           a.mark == b.mark && a.name_hidden == b.name_hidden && a.hidden == b.hidden;
}

bool SamePoint(kfig::Vec2 a, kfig::Vec2 b) {
    return a.x == b.x && a.y == b.y;
}

Rect PointsBox(const std::vector<kfig::Vec2>& points, const ViewMapping& map) {
    if (points.empty()) return {};
    Point lo = map.ToWidget(points[0]), hi = lo;
    for (const kfig::Vec2& v : points) {
        const Point p = map.ToWidget(v);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect(lo, hi);
}

Rect AroundName(const Rect& box) {
    if (box.IsEmpty()) return {};
    // Glyphs may stand out of their advance box (bearings, the subscripts' drop).
    const double m = 2.0 + 0.5 * box.height;
    return box.Adjusted(-m, -m, m, m);
}

// The part of the box of the circle inscribed in `box` that an arc of it covers: its
// ends and the quarter points it passes (a large circle's short arc is a small part).
Rect ArcBox(const Rect& box, ArcAngles angles) {
    if (!(std::fabs(angles.sweep) < 360.0) || !std::isfinite(angles.start)) return box;
    double start = angles.start, sweep = angles.sweep;
    if (sweep < 0) {
        start += sweep;
        sweep = -sweep;
    }
    start = std::fmod(start, 360.0);
    const double cx = box.x + box.width / 2, cy = box.y + box.height / 2, r = box.width / 2;
    const auto at = [&](double degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        return Point{cx + r * std::cos(a), cy - r * std::sin(a)};
    };
    Rect arc = Rect(at(start), at(start + sweep)).Normalized();
    // A null rectangle adds nothing to a union: the ends' own one, when they meet.
    if (arc.IsNull()) arc = {arc.x - 0.5, arc.y - 0.5, 1, 1};
    // The quarter points, right, top, left, bottom.
    constexpr double kQuarterX[] = {1, 0, -1, 0}, kQuarterY[] = {0, -1, 0, 1};
    for (int quarter = 0; quarter < 4; ++quarter)
        if (std::fmod(quarter * 90.0 - start + 720.0, 360.0) <= sweep) {
            const Point q{cx + r * kQuarterX[quarter], cy + r * kQuarterY[quarter]};
            arc = arc.United(Rect(q.x - 0.5, q.y - 0.5, 1, 1));
        }
    return arc;
}

// Where one pass paints a shape, clip not applied; its name where `name` says, else
// where LayOutLabel puts it.
Rect LayerBox(Layer layer, const Shape& s, const ViewMapping& map, const TextMeasure& measure,
              const LabelLayout* name = nullptr) {
    switch (layer) {
        case Layer::Fill:
        case Layer::Line:
            switch (s.kind) {
                case ShapeKind::Point:
                    return {};
                case ShapeKind::HalfLine:
                case ShapeKind::Line: {
                    Point a, b;
                    if (!InfiniteLinePart(s, map, &a, &b)) return {};
                    return Rect(a, b).Normalized().Adjusted(-kLineMargin, -kLineMargin, kLineMargin,
                                                            kLineMargin);
                }
                case ShapeKind::Circle:
                    return CircleBox(s, map, 1.0)
                        .Adjusted(-kLineMargin, -kLineMargin, kLineMargin, kLineMargin);
                case ShapeKind::Arc:
                    return ArcBox(CircleBox(s, map, 1.0), ArcDegrees(s))
                        .Adjusted(-kLineMargin, -kLineMargin, kLineMargin, kLineMargin);
                case ShapeKind::Segment:
                case ShapeKind::Polygon:
                case ShapeKind::Rectangle:
                    return PointsBox(s.points, map)
                        .Adjusted(-kLineMargin, -kLineMargin, kLineMargin, kLineMargin);
            }
            return {};
        case Layer::Mark: {
            if (s.points.empty()) return {};
            const Point c = map.ToWidget(s.points[0]);
            const double r = MarkRadius(s) + kMarkMargin;
            return Rect(c.x - r, c.y - r, 2 * r, 2 * r);
        }
        case Layer::Name:
            return AroundName(name ? name->box : LayOutLabel(s, map, measure).box);
    }
    return {};
}

Rect Clipped(const Shape& s, const ViewMapping& map, Rect box) {
    if (box.IsEmpty()) return box;
    if (const auto clip = ClipRectOf(s, map))
        box = box.Intersected(clip->Adjusted(-kLineMargin, -kLineMargin, kLineMargin, kLineMargin));
    return box;
}

Rect AllLayersBox(const Shape& s, const ViewMapping& map, const TextMeasure& measure,
                  const LabelLayout* name) {
    Rect all;
    for (const Layer layer : kLayers)
        if (InLayer(layer, s)) all = all.United(LayerBox(layer, s, map, measure, name));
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

Rect PaintBounds(const Shape& s, const ViewMapping& map, const TextMeasure& measure) {
    return AllLayersBox(s, map, measure, nullptr);
}

std::optional<IntRect> ChangedRegion(const kfig::Scene& before, const kfig::Scene& after,
                                     const ViewMapping& map, const TextMeasure& measure) {
    if (before.shapes.size() != after.shapes.size() || before.frame.xmin != after.frame.xmin ||
        before.frame.xmax != after.frame.xmax || before.frame.ymax != after.frame.ymax)
        return std::nullopt;
    // A name moves with its shape, and also when it keeps clear of another name that moved.
    const std::vector<LabelLayout> names_a = LayOutLabels(before, map, measure);
    const std::vector<LabelLayout> names_b = LayOutLabels(after, map, measure);
    // One rectangle holds them all: the shapes that move together lie close, and one
    // rectangle is one copy of the picture and one pass over the later steps.
    std::optional<IntRect> bounds;
    for (std::size_t i = 0; i < before.shapes.size(); ++i) {
        const Shape& a = before.shapes[i];
        const Shape& b = after.shapes[i];
        if (a.name != b.name || a.kind != b.kind) return std::nullopt;
        Rect box;
        if (!SameLook(a, b))
            box = AllLayersBox(a, map, measure, &names_a[i])
                      .United(AllLayersBox(b, map, measure, &names_b[i]));
        else if (!(names_a[i].box == names_b[i].box) && InLayer(Layer::Name, a))
            box = Clipped(a, map, AroundName(names_a[i].box).United(AroundName(names_b[i].box)));
        if (box.IsEmpty()) continue;
        const IntRect r = box.Aligned();
        if (!bounds) {
            bounds = r;
        } else {
            const int l = std::min(bounds->x, r.x), t = std::min(bounds->y, r.y);
            const int rt = std::max(bounds->x + bounds->width, r.x + r.width);
            const int bt = std::max(bounds->y + bounds->height, r.y + r.height);
            bounds = IntRect{l, t, rt - l, bt - t};
        }
    }
    return bounds.value_or(IntRect{});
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
        if (step.layer == Layer::Name && !(names_[step.shape].box == base_names_[step.shape].box))
            return i;
    }
    return n;
}

void ScenePaintCache::Rebuild(const Canvas& canvas, const kfig::Scene& scene,
                              const ViewMapping& map, std::size_t steps) {
    if (!image_ || !(image_->LogicalSize() == size_) || image_->DevicePixelRatio() != dpr_)
        image_ = canvas.NewPicture(size_, dpr_);
    Canvas& picture = image_->Begin(background_);
    for (std::size_t i = 0; i < steps; ++i)
        PaintInLayer(picture, steps_[i].layer, scene.shapes[steps_[i].shape], map,
                     &names_[steps_[i].shape]);
    image_->End();
    base_ = scene;
    base_names_ = names_;
    base_steps_ = steps_;
    cached_ = steps;
    valid_ = true;
}

std::size_t ScenePaintCache::LeadingPolygonFills(const kfig::Scene& scene, const ViewMapping& map) {
    fills_.clear();
    std::size_t i = 0;
    for (; i < steps_.size() && steps_[i].layer == Layer::Fill; ++i) {
        if (!paints_[i]) continue;  // nothing of it in the region
        const Shape& s = scene.shapes[steps_[i].shape];
        // Aliased (a dashed line's fill is antialiased), opaque and convex, as the
        // canvas fills itself.
        if (s.style.dashed || ColorOf(s).a != 255) break;
        PolygonFill fill;
        if (s.kind == ShapeKind::Polygon)
            MappedPolygon(s, map, dpr_, &fill.polygon);
        else if (s.kind == ShapeKind::Rectangle)
            RectanglePolygon(s, map, dpr_, &fill.polygon);
        else
            break;
        if (!IsConvexPolygon(fill.polygon.data(), static_cast<int>(fill.polygon.size()))) break;
        fill.color = ColorOf(s);
        fill.clip = ClipRectOf(s, map);
        fills_.push_back(std::move(fill));
    }
    return i;
}

void ScenePaintCache::Paint(Canvas& canvas, const kfig::Scene& scene, const ViewMapping& map,
                            Color background, Size size, const std::vector<IntRect>& region) {
    const double dpr = canvas.DevicePixelRatio();
    const IntRect whole{0, 0, static_cast<int>(size.width), static_cast<int>(size.height)};
    // The region's rectangles do not overlap: they cover the area when their parts in
    // it add up to it.
    double covered = 0;
    for (const IntRect& r : region) {
        const Rect in = Rect(r).Intersected(Rect(whole));
        covered += in.width * in.height;
    }
    const bool whole_area = covered >= static_cast<double>(whole.width) * whole.height;
    if (!valid_ && whole_area) {
        // A first paint, or one after the picture was given up: painted straight, the
        // picture is made when a later paint can use it.
        canvas.FillRect(whole, background);
        PaintScene(canvas, scene, map);
        return;
    }
    ListSteps(scene);
    names_ = LayOutLabels(scene, map, canvas, dpr);
    const bool same_frame = base_.frame.xmin == scene.frame.xmin &&
                            base_.frame.xmax == scene.frame.xmax &&
                            base_.frame.ymax == scene.frame.ymax;
    if (!valid_ || dpr != dpr_ || !(background == background_) || !(size == size_) || !same_frame) {
        dpr_ = dpr;
        background_ = background;
        size_ = size;
        Rebuild(canvas, scene, map, steps_.size());
    } else if (const std::size_t unchanged = UnchangedSteps(scene); unchanged < cached_) {
        // What changed first in the paint's order, and everything after it, is painted
        // anew each time from now on.
        Rebuild(canvas, scene, map, unchanged);
    }
    Rect bounds;
    for (const IntRect& r : region) bounds = bounds.United(Rect(r));
    // The later steps that touch the region.
    paints_.assign(steps_.size(), false);
    for (std::size_t i = cached_; i < steps_.size(); ++i) {
        const Shape& s = scene.shapes[steps_[i].shape];
        paints_[i] =
            Clipped(s, map, LayerBox(steps_[i].layer, s, map, canvas, &names_[steps_[i].shape]))
                .Intersects(bounds);
    }
    if (cached_ == 0) {
        // Nothing but the background in the picture: filling is cheaper than copying.
        // The first fills go with it when they are plain polygons, the region's pixels
        // written once instead of once a fill.
        const std::size_t first_fills = LeadingPolygonFills(scene, map);
        if (fills_.empty()) {
            for (const IntRect& r : region) canvas.FillRect(r, background_);
        } else {
            bool painted = true;
            for (const IntRect& r : region)
                painted = canvas.FillRectAndPolygons(r, background_, fills_) && painted;
            if (painted)
                for (std::size_t i = 0; i < first_fills; ++i) paints_[i] = false;
        }
    } else if (dpr_ == std::floor(dpr_)) {
        // Whole device pixels a pixel: each rectangle of the region copied alone.
        for (const IntRect& r : region) canvas.DrawPicture(*image_, &r);
    } else {
        canvas.DrawPicture(*image_, nullptr);
    }
    if (cached_ == steps_.size()) return;
    canvas.Save();
    canvas.SetAntialiasing(true);
    // The region's box as the canvas's own clip too: the same pixels (the host's clip
    // already keeps to the region), but the platform then cuts a dashed line to it
    // before dashing it. Only at whole device pixels a pixel, where the box's edges
    // are the region's to the device pixel.
    if (dpr_ == std::floor(dpr_) && region.size() == 1) canvas.ClipRect(bounds);
    for (std::size_t i = cached_; i < steps_.size(); ++i)
        if (paints_[i])
            PaintInLayer(canvas, steps_[i].layer, scene.shapes[steps_[i].shape], map,
                         &names_[steps_[i].shape]);
    canvas.Restore();
}

}  // namespace kview
