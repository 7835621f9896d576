// The distances the figure widget and the tools pick objects by.
#include "figure/view/hit_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kview::LineReach;

// The reach decides what counts past each end. At (-4, 3) the foot of the perpendicular lies
// before a, so the segment and the half-line both measure to a itself, hypot(4, 3) = 5, while the
// line gives 3. At (14, 3) only the segment stops at b, since the half-line runs on through it.
TEST(HitTest, DistanceToLineByReach) {
    // Through a = (0, 0) and b = (10, 0).
    struct Case {
        kview::Point p;
        LineReach reach;
        double expected;
    };
    const Case cases[] = {
        {{5, 3}, LineReach::Segment, 3},   {{5, 3}, LineReach::HalfLine, 3},
        {{5, 3}, LineReach::Line, 3},      {{-4, 3}, LineReach::Segment, 5},
        {{-4, 3}, LineReach::HalfLine, 5}, {{-4, 3}, LineReach::Line, 3},
        {{14, 3}, LineReach::Segment, 5},  {{14, 3}, LineReach::HalfLine, 3},
        {{14, 3}, LineReach::Line, 3},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(kview::DistanceToLine(c.p, {0, 0}, {10, 0}, c.reach), c.expected)
            << c.p.x << "," << c.p.y << " reach " << static_cast<int>(c.reach);
    // Two equal points: the distance to the point.
    EXPECT_DOUBLE_EQ(kview::DistanceToLine({3, 4}, {0, 0}, {0, 0}, LineReach::Line), 5);
    // The distance is to the rim, from either side: |7 - 5| = 2 outside and |1 - 5| = 4 inside.
    EXPECT_DOUBLE_EQ(kview::DistanceToCircle({0, 7}, {0, 0}, 5), 2);
    EXPECT_DOUBLE_EQ(kview::DistanceToCircle({0, 1}, {0, 0}, 5), 4);
}

TEST(HitTest, NearestWithinTakesTheLaterOfEquals) {
    const std::vector<std::string> names{"far", "a", "b", "out"};
    auto distance = [](const std::string& n) {
        if (n == "far") return 9.0;
        if (n == "out") return kview::kOutOfReach;
        return 2.0;
    };
    const std::string* found = kview::NearestWithin(names, 6, distance);
    // This must stop the test on null, because the next check dereferences the pointer.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, "b");  // drawn on top of "a"
    // With a limit of 1 even the nearest names, at 2, are too far, and the answer is null.
    EXPECT_EQ(kview::NearestWithin(names, 1, distance), nullptr);
}

}  // namespace
