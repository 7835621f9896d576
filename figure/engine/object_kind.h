#pragma once
// What kind of object a name stands for: what its value is. The engine evaluates
// by it, and the view and the tools ask it (Figure::KindOf).
#include <cstdint>

namespace kfig {

enum class ObjectKind : std::uint8_t {
    None,    // no such object (and the frame, Roxy)
    Number,  // a number or a vector (Value)
    Point,
    Segment,
    HalfLine,
    Line,
    Circle,
    Arc,
    Polygon,
    Rectangle,
    Transformation,
};

inline bool IsLineLike(ObjectKind k) {
    return k == ObjectKind::Segment || k == ObjectKind::HalfLine || k == ObjectKind::Line;
}

}  // namespace kfig
