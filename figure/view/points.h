#pragma once
// The plain types of the figure view's pixel plane: a position, a rectangle, a size
// and a colour. Positions are in the widget's logical pixels (device-independent),
// x to the right and y down, (0, 0) at the top left corner of the figure's area.
// Figure coordinates (y up, in units) are kfig::Vec2; view_mapping.h goes between.
//
// Rect follows the conventions its users rely on for pixel-exact repaints: a
// rectangle is its top left corner and its extent; one of no extent either way
// ("null") is left out of a union; the right and bottom edges are x + width and
// y + height.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kview {

struct Point {
    double x = 0;
    double y = 0;

    Point& operator+=(Point o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator/=(double d) {
        x /= d;
        y /= d;
        return *this;
    }
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(double k, Point p) { return {k * p.x, k * p.y}; }
    friend Point operator/(Point p, double d) { return {p.x / d, p.y / d}; }
    friend bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
};

inline double Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(Size a, Size b) { return a.width == b.width && a.height == b.height; }
};

// A rectangle of whole pixels: what is repainted, what is filled with a plain colour.
struct IntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const IntRect& a, const IntRect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rect() = default;
    Rect(double left, double top, double w, double h) : x(left), y(top), width(w), height(h) {}
    // From one corner to the other (negative extents when b is above or left of a).
    Rect(Point a, Point b) : x(a.x), y(a.y), width(b.x - a.x), height(b.y - a.y) {}
    explicit Rect(const IntRect& r) : x(r.x), y(r.y), width(r.width), height(r.height) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool IsNull() const { return width == 0 && height == 0; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    Rect Normalized() const {
        Rect r = *this;
        if (r.width < 0) {
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }
    Rect Adjusted(double dx1, double dy1, double dx2, double dy2) const {
        return {x + dx1, y + dy1, width + dx2 - dx1, height + dy2 - dy1};
    }
    void Translate(double dx, double dy) {
        x += dx;
        y += dy;
    }
    // The point lies inside or on the edge; never in a rectangle of no extent.
    bool Contains(Point p) const {
        const Rect n = Normalized();
        if (n.width == 0 || n.height == 0) return false;
        return p.x >= n.x && p.x <= n.right() && p.y >= n.y && p.y <= n.bottom();
    }
    // The two share an area (touching edges do not).
    bool Intersects(const Rect& o) const {
        const Rect a = Normalized(), b = o.Normalized();
        if (a.width == 0 || a.height == 0 || b.width == 0 || b.height == 0) return false;
        return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
    }
    // The smallest rectangle holding both; a null one adds nothing.
    Rect United(const Rect& o) const {
        if (IsNull()) return o;
        if (o.IsNull()) return *this;
        const Rect a = Normalized(), b = o.Normalized();
        const double l = std::min(a.x, b.x), t = std::min(a.y, b.y);
        return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
    }
    // The common part; a null rectangle when they do not overlap.
    Rect Intersected(const Rect& o) const {
        const Rect a = Normalized(), b = o.Normalized();
        if (a.x >= b.right() || b.x >= a.right() || a.y >= b.bottom() || b.y >= a.bottom())
            return {};
        const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
        return {l, t, std::min(a.right(), b.right()) - l, std::min(a.bottom(), b.bottom()) - t};
    }
    // The smallest rectangle of whole pixels that holds this one.
    IntRect Aligned() const {
        const int l = static_cast<int>(std::floor(x)), t = static_cast<int>(std::floor(y));
        const int r = static_cast<int>(std::ceil(x + width));
        const int b = static_cast<int>(std::ceil(y + height));
        return {l, t, r - l, b - t};
    }
    friend bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

// A colour of 8-bit channels; a = 255 is opaque.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    friend bool operator==(Color p, Color q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
};

// The part of the line p + t·d (t in [tmin, tmax]) inside `box` (Liang-Barsky);
// false when it misses the box.
inline bool ClipLine(Point p, Point d, double tmin, double tmax, const Rect& box, Point* a,
                     Point* b) {
    const double ps[4] = {-d.x, d.x, -d.y, d.y};
    const double qs[4] = {p.x - box.left(), box.right() - p.x, p.y - box.top(), box.bottom() - p.y};
    for (int i = 0; i < 4; ++i) {
        if (ps[i] == 0) {
            if (qs[i] < 0) return false;
            continue;
        }
        const double t = qs[i] / ps[i];
        if (ps[i] < 0)
            tmin = std::max(tmin, t);
        else
            tmax = std::min(tmax, t);
    }
    if (tmin > tmax) return false;
    *a = p + tmin * d;
    *b = p + tmax * d;
    return true;
}

}  // namespace kview
