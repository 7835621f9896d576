#pragma once
// A transformation of the plane as the figure language defines them: a rotation
// about a centre, scaled by a ratio about the same centre (a similarity; the ratio
// is 1 for a rotation). One value, one image function: the rotation images, the
// similarities, the rotation objects and their images all go through Image, and
// so do the tools' previews.
#include <cmath>
#include <numbers>

#include "value.h"

namespace kfig {

struct Transformation {
    Vec2 centre{};
    double angle = 0;  // radians, counter-clockwise
    double ratio = 1;

    static Transformation Rotation(Vec2 centre, double degrees) {
        return {centre, degrees * kDegree, 1};
    }
    static Transformation Similarity(Vec2 centre, double degrees, double ratio) {
        return {centre, degrees * kDegree, ratio};
    }

    Vec2 Image(Vec2 p) const {
        const double c = std::cos(angle), s = std::sin(angle);
        const double dx = p.x - centre.x, dy = p.y - centre.y;
        return {centre.x + ratio * (c * dx - s * dy), centre.y + ratio * (s * dx + c * dy)};
    }

    static constexpr double kDegree = std::numbers::pi / 180;
};

}  // namespace kfig
