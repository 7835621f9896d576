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
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <optional>
#include <vector>

#include "figure/engine/scene.h"
#include "figure/view/label_placement.h"
#include "figure/view/scene_painter.h"
#include "figure/view/view_mapping.h"

class QPainter;

namespace kview {

// Whether two shapes paint the same pixels.
bool SameLook(const kfig::Shape& a, const kfig::Shape& b);

// A rectangle, in widget coordinates, that holds every pixel the shape paints in
// any pass (fill, line, mark and name, the name where LayOutLabel puts it), with room
// for antialiasing.
QRectF PaintBounds(const kfig::Shape& shape, const ViewMapping& map);

// What to repaint when the scene drawn as `before` becomes `after` under the same
// mapping: the shapes that changed, at both places. nullopt when the whole widget
// must be repainted (shapes came or went, the frame changed).
std::optional<QRegion> ChangedRegion(const kfig::Scene& before, const kfig::Scene& after,
                                     const ViewMapping& map);

class ScenePaintCache {
  public:
    // Paints `scene` over `background` on a widget of `size` logical pixels, where
    // the painter's clip is `region` (what is repainted). The painter's device has
    // `devicePixelRatio` device pixels a logical pixel.
    void Paint(QPainter& painter, const kfig::Scene& scene, const ViewMapping& map,
               double devicePixelRatio, QColor background, QSize size, const QRegion& region);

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
    void Rebuild(const kfig::Scene& scene, const ViewMapping& map, std::size_t steps);

    QImage image_;            // background and the first cached_ steps, in device pixels
    kfig::Scene base_;        // the scene the picture was drawn from
    std::size_t cached_ = 0;  // steps in the picture
    bool valid_ = false;
    double dpr_ = 0;
    QColor background_;
    QSize size_;
    std::vector<Step> steps_;              // of the scene painted now
    std::vector<Step> base_steps_;         // of base_
    std::vector<LabelLayout> names_;       // where the names of the scene painted now go
    std::vector<LabelLayout> base_names_;  // of base_
};

}  // namespace kview
