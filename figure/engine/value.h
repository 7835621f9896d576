#pragma once
// A value of the figure language: a number, a vector, or undefined. Undefined is
// a value like the others: it flows through every operation and is never an error.
#include <cmath>

namespace kfig {

struct Vec2 {
    double x = 0;
    double y = 0;
};

struct Value {
    enum class Kind { Undefined, Number, Vector };
    Kind kind = Kind::Undefined;
    double x = 0;  // the number, or the vector's first component
    double y = 0;  // the vector's second component

    static Value Undefined() { return {}; }
    // A non-finite number or vector comes back undefined, so no NaN reaches the drawing.
    static Value Number(double v) { return std::isfinite(v) ? Value{Kind::Number, v, 0} : Value{}; }
    static Value Vector(double vx, double vy) {
        return std::isfinite(vx) && std::isfinite(vy) ? Value{Kind::Vector, vx, vy} : Value{};
    }
    bool defined() const { return kind != Kind::Undefined; }
    bool is_number() const { return kind == Kind::Number; }
    bool is_vector() const { return kind == Kind::Vector; }
};

}  // namespace kfig
