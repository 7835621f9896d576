#pragma once
// How figure coordinates land on the widget.
//
// The frame line "Position de Roxy: Xmin: -5, Xmax: 5, Ymax: 5" is read as the
// design area the figures were drawn for: a 3:2 area, 2·Ymax high and 3·Ymax wide,
// centred on x = (Xmin + Xmax) / 2 and y = 0 — x in [-7.5, 7.5], y in [-5, 5] for
// every shipped figure, whose clipping frames run from (-7.45, 4.95) to (7.45, -4.9).
// The mapping is isotropic (a circle stays round) and fits that area into the
// widget: the scale is the larger one at which the whole area still shows, and
// the area is centred, so a wider widget shows more on the left and right and a
// taller one more above and below. A 3:2 widget shows the area exactly, with
// y = Ymax at its top edge. There is no pan and no zoom: the figures forbid
// changing the framing, and the view offers it to none.
#include "figure/engine/scene.h"
#include "figure/view/points.h"

namespace kview {

class ViewMapping {
  public:
    ViewMapping() = default;
    ViewMapping(const kfig::ViewFrame& frame, Size widgetSize);

    Point ToWidget(kfig::Vec2 p) const {
        return {origin_x_ + p.x * scale_, origin_y_ - p.y * scale_};
    }
    kfig::Vec2 ToFigure(Point p) const {
        return {(p.x - origin_x_) / scale_, (origin_y_ - p.y) / scale_};
    }
    double scale() const { return scale_; }  // widget pixels per figure unit
    Size size() const { return size_; }

  private:
    double scale_ = 1;
    double origin_x_ = 0;  // where the figure's (0, 0) falls in the widget
    double origin_y_ = 0;
    Size size_;
};

}  // namespace kview
