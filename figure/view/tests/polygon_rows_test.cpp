// An aliased convex fill's pixels, row by row: those whose centres the polygon holds.
#include "figure/view/polygon_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using kview::Point;
using kview::RowSpan;

// Either direction of travel is accepted, and so are corners that are repeated or lie on a side. A
// polygon without area is refused, as is one that doubles back or has a coordinate that isn't a
// number.
TEST(PolygonRows, KnowsAConvexOutline) {
    const double nan = std::nan("");
    struct Case {
        std::string what;
        std::vector<Point> points;
        bool convex;
    };
    // The star needs more than a look at its turns: they all go the same way, such as (6, 18) x
    // (-15, -11) = 204 at its second corner, but the outline goes round twice.
    const Case cases[] = {
        {"triangle", {{0, 0}, {10, 0}, {0, 10}}, true},
        {"the other way round", {{0, 0}, {0, 10}, {10, 0}}, true},
        {"square with a repeated corner and one on a side",
         {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}, {0, 0}},
         true},
        {"arrow head", {{0, 0}, {10, 5}, {0, 10}, {4, 5}}, false},
        {"star", {{0, -10}, {6, 8}, {-9, -3}, {9, -3}, {-6, 8}}, false},
        {"back along itself", {{0, 0}, {10, 0}, {5, 0}, {5, 5}}, false},
        {"a line", {{0, 0}, {5, 5}, {10, 10}}, false},
        {"two corners", {{0, 0}, {10, 0}, {0, 0}}, false},
        {"not a number", {{0, 0}, {10, nan}, {0, 10}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kview::IsConvexPolygon(c.points.data(), static_cast<int>(c.points.size())),
                  c.convex)
            << c.what;
}

// Whether the centre lies inside the convex polygon (no centre lies on a side).
bool Holds(const std::vector<Point>& p, Point c) {
    // The first side sets the sign that the others must match, so the corners may run in either
    // direction.
    int sign = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point a = p[i], b = p[(i + 1) % p.size()];
        const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // A centre on a side would give 0 and count as -1, an answer that depends on the direction
        // of the corners; hence the condition above.
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

TEST(PolygonRows, AreThePixelsWhoseCentresThePolygonHolds) {
    // A fixed seed, so a failing trial number leads to the same polygon on the next run.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int trial = 0; trial < 200; ++trial) {
        const int n = 3 + trial % 7;
        const double cx = 20 + 20 * unit(random), cy = 20 + 20 * unit(random);
        const double r = 2 + 25 * unit(random), turn = 6.3 * unit(random);
        std::vector<Point> polygon;
        for (int i = 0; i < n; ++i) {
            const double a = turn + 2 * std::acos(-1.0) * i / n;
            polygon.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        // Rows above and below it too, and a band that cuts it.
        const int top = trial % 3 == 0 ? 30 : -2, bottom = 64;
        std::vector<RowSpan> spans;
        kview::ConvexPolygonRows(polygon.data(), n, top, bottom, &spans);
        // One span per row is needed even where the polygon is absent, since the loop below
        // indexes spans by row - top: row 31 of a band from 30 is spans[1].
        ASSERT_EQ(spans.size(), static_cast<std::size_t>(bottom - top));
        for (int row = top; row < bottom; ++row)
            for (int x = -2; x < 64; ++x) {
                const RowSpan s = spans[static_cast<std::size_t>(row - top)];
                ASSERT_EQ(x >= s.x0 && x < s.x1, Holds(polygon, {x + 0.5, row + 0.5}))
                    << "trial " << trial << ", pixel (" << x << ", " << row << ")";
            }
    }
}

TEST(PolygonRows, SharesTheCentresOnASideBetweenNeighbours) {
    // Two squares side by side and one below, their sides through pixel centres: each
    // centre is the fill's of one of them only.
    const std::vector<Point> left{{0.5, 0.5}, {4.5, 0.5}, {4.5, 4.5}, {0.5, 4.5}};
    const std::vector<Point> right{{4.5, 0.5}, {8.5, 0.5}, {8.5, 4.5}, {4.5, 4.5}};
    const std::vector<Point> below{{0.5, 4.5}, {8.5, 4.5}, {8.5, 8.5}, {0.5, 8.5}};
    std::vector<int> count(10 * 10, 0);
    for (const auto* p : {&left, &right, &below}) {
        std::vector<RowSpan> spans;
        kview::ConvexPolygonRows(p->data(), 4, 0, 10, &spans);
        for (int row = 0; row < 10; ++row)
            for (int x = spans[row].x0; x < spans[row].x1; ++x) ++count[row * 10 + x];
    }
    // Sides at 0.5 count as inside and sides at 8.5 as outside, so pixels 0 to 7 are filled both
    // ways: 16 + 16 + 32 = 64 pixels, each counted once.
    for (int row = 0; row < 10; ++row)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(count[row * 10 + x], row < 8 && x < 8 ? 1 : 0) << x << ", " << row;
}

TEST(PolygonRows, FarOrHugeCornersGiveRowsInRange) {
    // Converting 1e300 to int is undefined in C++, so the ends have to be brought into range
    // before that.
    const std::vector<Point> huge{{-1e300, -1e300}, {1e300, -1e300}, {0, 1e300}};
    std::vector<RowSpan> spans;
    kview::ConvexPolygonRows(huge.data(), 3, 0, 4, &spans);
    ASSERT_EQ(spans.size(), 4u);
    for (const RowSpan& s : spans) EXPECT_LE(s.x0, s.x1);
    const std::vector<Point> far{{1e6, 1e6}, {1e6 + 10, 1e6}, {1e6, 1e6 + 10}};
    // The triangle begins at y = 1e6 and the rows asked for end at 3, so they must all be empty,
    // which x0 >= x1 expresses.
    kview::ConvexPolygonRows(far.data(), 3, 0, 4, &spans);
    for (const RowSpan& s : spans) EXPECT_GE(s.x0, s.x1);
}

}  // namespace
