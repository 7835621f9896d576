#pragma once
// A transformation of the plane as the figure language defines them: a turn about
// a centre, scaled by a ratio about the same centre (a similarity; the ratio is 1
// for a rotation). One value, one image function: the rotation images, the
// similarities, the rotation objects and their images all go through Image, and
// so do the tools' previews. Its cosine and sine are worked out once, when it is
// made, for the many images of a rotation object.
#include <cmath>
#include <numbers>

#include "value.h"

namespace kfig {

struct Transformation {
    Vec2 centre{};
    double angle = 0;  // radians, counter-clockwise
    double ratio = 1;
    double cosine = 1, sine = 0;  // of the angle

    static constexpr double kDegree = std::numbers::pi / 180;

    static Transformation Turn(Vec2 centre, double radians, double ratio) {
        return {centre, radians, ratio, std::cos(radians), std::sin(radians)};
    }
    static Transformation Rotation(Vec2 centre, double degrees) {
        return Turn(centre, degrees * kDegree, 1);
    }
    static Transformation Similarity(Vec2 centre, double degrees, double ratio) {
        return Turn(centre, degrees * kDegree, ratio);
    }

    Vec2 Image(Vec2 p) const {
        const double dx = p.x - centre.x, dy = p.y - centre.y;
        return {centre.x + ratio * (cosine * dx - sine * dy),
                centre.y + ratio * (sine * dx + cosine * dy)};
    }
};

}  // namespace kfig
