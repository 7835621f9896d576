/*
 * Fits a 3:2 area around the frame into the widget and fixes the scale and origin that both inline
 * conversions of the header share.
 */
#include "figure/view/view_mapping.h"

#include <algorithm>

namespace kview {

ViewMapping::ViewMapping(const kfig::ViewFrame& frame, Size widgetSize) : size_(widgetSize) {
    const double ymax = frame.ymax > 0 ? frame.ymax : 5.0;
    const double half_h = ymax, half_w = 1.5 * ymax;  // the 3:2 design area
    // An empty widget counts as 1 by 1, so its size can't make scale_ zero, by which ToFigure
    // divides.
    const double w = std::max(1.0, widgetSize.width), h = std::max(1.0, widgetSize.height);
    scale_ = std::min(w / (2 * half_w), h / (2 * half_h));
    const double cx = (frame.xmin + frame.xmax) / 2;
    origin_x_ = w / 2 - cx * scale_;
    origin_y_ = h / 2;
}

}  // namespace kview
