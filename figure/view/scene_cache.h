#pragma once
// Repainting a figure while a point is dragged: only the part of the widget that the
// moving shapes cover, old place and new (ChangedRegion), over a cached picture of
// the background and of the shapes that come before the first moving one in the
// paint's order (ScenePaintCache). The picture is the full repaint's, pixel for
// pixel: inside the region every shape that touches it is painted again in order,
// and outside it nothing changed.
//
// The cache holds a copy of the scene it was drawn from and checks it at every
// paint: a shape that changed (moved, restyled, renamed, shown or hidden), another
// size, device pixel ratio, frame or background make it drawn again.
#include <memory>
#include <optional>
#include <vector>

#include "figure/engine/scene.h"
#include "figure/view/canvas.h"
#include "figure/view/label_placement.h"
#include "figure/view/points.h"
#include "figure/view/scene_painter.h"
#include "figure/view/view_mapping.h"

namespace kview {

// Whether two shapes paint the same pixels.
bool SameLook(const kfig::Shape& a, const kfig::Shape& b);

// A rectangle, in widget coordinates, that holds every pixel the shape paints in
// any pass (fill, line, mark and name, the name where LayOutLabel puts it), with room
// for antialiasing.
Rect PaintBounds(const kfig::Shape& shape, const ViewMapping& map, const TextMeasure& measure);

// What to repaint when the scene drawn as `before` becomes `after` under the same
// mapping: one rectangle of whole pixels that holds the shapes that changed, at both
// places (empty when nothing changed). nullopt when the whole widget must be
// repainted (shapes came or went, the frame changed).
std::optional<IntRect> ChangedRegion(const kfig::Scene& before, const kfig::Scene& after,
                                     const ViewMapping& map, const TextMeasure& measure);

class ScenePaintCache {
  public:
    // Paints `scene` over `background` on a canvas of `size` logical pixels, where
    // the host repaints only `region` (rectangles of whole pixels that do not overlap;
    // the canvas's clip already keeps to them, so nothing outside them changes).
    void Paint(Canvas& canvas, const kfig::Scene& scene, const ViewMapping& map, Color background,
               Size size, const std::vector<IntRect>& region);

    // The paint's steps that come from the cached picture (for tests).
    std::size_t CachedSteps() const { return cached_; }

  private:
    struct Step {
        Layer layer;
        int shape;
    };
    // The steps of `scene`'s paint, in order, in steps_.
    void ListSteps(const kfig::Scene& scene);
    // How many first steps of steps_ paint in `scene` what they painted in base_.
    std::size_t UnchangedSteps(const kfig::Scene& scene) const;
    // The fills at the head of the paint (from step 0) that go with the background,
    // in fills_: how many steps they stand for, those that miss the region included.
    std::size_t LeadingPolygonFills(const kfig::Scene& scene, const ViewMapping& map);
    void Rebuild(const Canvas& canvas, const kfig::Scene& scene, const ViewMapping& map,
                 std::size_t steps);

    std::unique_ptr<Picture> image_;  // background and the first cached_ steps
    kfig::Scene base_;                // the scene the picture was drawn from
    std::size_t cached_ = 0;          // steps in the picture
    bool valid_ = false;
    double dpr_ = 0;
    Color background_;
    Size size_;
    std::vector<Step> steps_;              // of the scene painted now
    std::vector<Step> base_steps_;         // of base_
    std::vector<LabelLayout> names_;       // where the names of the scene painted now go
    std::vector<LabelLayout> base_names_;  // of base_
    std::vector<bool> paints_;             // the steps that touch the region painted now
    std::vector<PolygonFill> fills_;       // painted with the region's background
};

}  // namespace kview
