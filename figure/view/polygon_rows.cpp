#include "figure/view/polygon_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kview {

bool IsConvexPolygon(const Point* points, int count) {
    // The distinct corners, each after the last that differs from it.
    thread_local std::vector<Point> v;
    v.clear();
    for (int i = 0; i < count; ++i) {
        const Point p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        if (v.empty() || p.x != v.back().x || p.y != v.back().y) v.push_back(p);
    }
    while (v.size() > 1 && v.front().x == v.back().x && v.front().y == v.back().y) v.pop_back();
    const std::size_t n = v.size();
    if (n < 3) return false;
    int sign = 0;
    // Turning one way, the sides' slopes change sign twice a turn, up then down: more
    // is a star's outline, which goes round twice or more.
    int flips = 0, last_dy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = v[i], b = v[(i + 1) % n], c = v[(i + 2) % n];
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cross == 0) {
            const double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
            if (dot < 0) return false;  // the outline turns back on itself
        } else {
            const int s = cross > 0 ? 1 : -1;
            if (sign != 0 && s != sign) return false;
            sign = s;
        }
        const int dy = b.y > a.y ? 1 : b.y < a.y ? -1 : 0;
        if (dy != 0) {
            if (last_dy != 0 && dy != last_dy) ++flips;
            last_dy = dy;
        }
    }
    // Round to the first side with a slope, to close the count.
    for (std::size_t i = 0; i < n; ++i) {
        const int dy = v[(i + 1) % n].y > v[i].y ? 1 : v[(i + 1) % n].y < v[i].y ? -1 : 0;
        if (dy != 0) {
            if (dy != last_dy) ++flips;
            break;
        }
    }
    return sign != 0 && flips <= 2;
}

namespace {

// The least whole number not below `v`, within ±1e9 (without the library's call).
int CeilInt(double v) {
    constexpr double big = 1e9;
    v = std::min(big, std::max(-big, v));  // not a number: -big
    const int i = static_cast<int>(v);
    return i + (i < v ? 1 : 0);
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
