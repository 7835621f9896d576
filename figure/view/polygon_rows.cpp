#include "figure/view/polygon_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kview {

bool IsConvexPolygon(const Point* points, int count) {
    // The distinct corners, each after the last that differs from it.
    std::vector<Point> v;
    v.reserve(static_cast<std::size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        const Point p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        if (v.empty() || p.x != v.back().x || p.y != v.back().y) v.push_back(p);
    }
    while (v.size() > 1 && v.front().x == v.back().x && v.front().y == v.back().y) v.pop_back();
    const std::size_t n = v.size();
    if (n < 3) return false;
    int sign = 0;
    double turned = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = v[i], b = v[(i + 1) % n], c = v[(i + 2) % n];
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        const double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
        if (cross == 0) {
            if (dot < 0) return false;  // the outline turns back on itself
            continue;
        }
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
        turned += std::atan2(cross, dot);
    }
    // Once round is 2π; a star's outline goes round twice or more.
    return sign != 0 && std::fabs(turned) < 3 * std::acos(-1.0);
}

namespace {

// The least whole number not below `v`, within ±1e9 (without the library's call).
int CeilInt(double v) {
    constexpr double big = 1e9;
    if (!(v > -big)) return static_cast<int>(-big);  // not a number too
    if (!(v < big)) return static_cast<int>(big);
    const int i = static_cast<int>(v);
    return i < v ? i + 1 : i;
}

}  // namespace

void ConvexPolygonRows(const Point* points, int count, int top, int bottom,
                       std::vector<RowSpan>* spans) {
    const int rows = std::max(0, bottom - top);
    constexpr int none = std::numeric_limits<int>::max();
    spans->assign(static_cast<std::size_t>(rows), RowSpan{none, -none});
    RowSpan* const out = spans->data();
    for (int i = 0; i < count && count >= 3; ++i) {
        const Point a = points[i], b = points[(i + 1) % count];
        if (!(a.y != b.y)) continue;  // level, or not a number
        const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        // The rows whose centre line y = row + 0.5 lies in [y0, y1).
        const int first = static_cast<int>(std::clamp(std::ceil(y0 - 0.5) - top, 0.0, 1.0 * rows));
        const int last = static_cast<int>(std::clamp(std::ceil(y1 - 0.5) - top, 0.0, 1.0 * rows));
        const double slope = (b.x - a.x) / (b.y - a.y);
        for (int r = first; r < last; ++r) {
            // The first centre x + 0.5 at or right of the side, whichever rows are asked.
            const double x = a.x + (static_cast<double>(top + r) + 0.5 - a.y) * slope;
            const int c = CeilInt(x - 0.5);
            out[r].x0 = std::min(out[r].x0, c);
            out[r].x1 = std::max(out[r].x1, c);
        }
    }
    for (int r = 0; r < rows; ++r)
        if (out[r].x1 <= out[r].x0) out[r] = {};
}

}  // namespace kview
