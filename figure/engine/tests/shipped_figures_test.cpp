// The eight shipped figures: they load, come back byte for byte, and compute what
// their activities rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "figure/engine/figure.h"
#include "figures/shipped.h"

namespace {

kfig::Figure Shipped(int k) {
    kfig::Figure f;
    std::string error;
    EXPECT_TRUE(f.Load(figures::ShippedFigureText(k), &error)) << "figure " << k << ": " << error;
    return f;
}

double Number(const kfig::Figure& f, const char* name) {
    auto v = f.ValueOf(name);
    EXPECT_TRUE(v && v->is_number()) << name;
    // NAN stands in for a missing number because every comparison with it fails, so a caller's
    // later check can't pass by accident. Point does the same with both coordinates.
    return v && v->is_number() ? v->x : NAN;
}

kfig::Vec2 Point(const kfig::Figure& f, const char* name) {
    auto p = f.PointOf(name);
    EXPECT_TRUE(p) << name << " is not a defined point";
    return p ? *p : kfig::Vec2{NAN, NAN};
}

double Distance(kfig::Vec2 a, kfig::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class ShippedFigure : public ::testing::TestWithParam<int> {};

TEST_P(ShippedFigure, ComesBackByteForByte) {
    const int k = GetParam();
    kfig::Figure f = Shipped(k);
    const std::string shipped(figures::ShippedFigureText(k));
    EXPECT_EQ(f.FigureText(), shipped);
    // Recomputing must not disturb the stored digits, so the text is compared again after an
    // update with nothing moved.
    f.UpdateFigure();
    EXPECT_EQ(f.FigureText(), shipped) << "an update of an untouched figure rewrote it";
    // What was written reads back as the same figure.
    kfig::Figure again;
    ASSERT_TRUE(again.Load(f.FigureText()));
    EXPECT_EQ(again.FigureText(), shipped);
}

// Range leaves out its end, so this runs figures 1 to 8.
INSTANTIATE_TEST_SUITE_P(AllEight, ShippedFigure, ::testing::Range(1, 9));

TEST(ShippedFigures, Figure1Presentation) {
    kfig::Figure f = Shipped(1);
    EXPECT_NEAR(Number(f, "x0a"), 0.9291, 1e-4);
    EXPECT_EQ(Number(f, "xa"), 90);
    EXPECT_EQ(Number(f, "kS"), 1);
    EXPECT_TRUE(f.PointOf("a16"));
    EXPECT_FALSE(f.PointOf("a17"));
    // Existing and being defined are separate: B00 is still found by name while PointOf gives
    // nothing for it.
    EXPECT_TRUE(f.Exists("B00"));
    EXPECT_FALSE(f.PointOf("B00")) << "xa = 90 divides by µ(xa<>90) = 0";
    bool m03 = false, m01 = false;
    for (const auto& s : f.BuildScene().shapes) {
        if (s.name == "m03") m03 = true;
        if (s.name == "m01") m01 = true;
    }
    EXPECT_TRUE(m03) << "the right-angle mark is drawn at 90 degrees";
    EXPECT_FALSE(m01) << "the half-angle marks go through the undefined B00";
}

TEST(ShippedFigures, Figure2Rotation) {
    kfig::Figure f = Shipped(2);
    EXPECT_NEAR(Distance(Point(f, "A"), Point(f, "B")), 2.1, 1e-9);
    EXPECT_NEAR(Distance(Point(f, "B"), Point(f, "B00")), 0, 1e-9);
    EXPECT_NEAR(Distance(Point(f, "O"), Point(f, "A")), 4.53, 5e-3);
    EXPECT_NEAR(Distance(Point(f, "A01"), Point(f, "A")), 0, 1e-12);
    // S is A turned by 75 degrees about O.
    const kfig::Vec2 o = Point(f, "O"), a = Point(f, "A"), s = Point(f, "S");
    // The engine's text gives angles in degrees while std::cos and std::sin take radians, hence
    // the conversion.
    const double t = 75 * M_PI / 180;
    EXPECT_NEAR(s.x, o.x + std::cos(t) * (a.x - o.x) - std::sin(t) * (a.y - o.y), 1e-12);
    EXPECT_NEAR(s.y, o.y + std::sin(t) * (a.x - o.x) + std::cos(t) * (a.y - o.y), 1e-12);
}

TEST(ShippedFigures, Figure4SquareVertexIsATurnedAboutB) {
    kfig::Figure f = Shipped(4);
    const kfig::Vec2 a = Point(f, "A"), b = Point(f, "B"), s = Point(f, "S");
    // A quarter turn sends an offset (x, y) to (-y, x). With B at (0, 0) and A at (4, 0), S would
    // be at (0, 4).
    EXPECT_NEAR(s.x, b.x - (a.y - b.y), 1e-12);
    EXPECT_NEAR(s.y, b.y + (a.x - b.x), 1e-12);
    EXPECT_NEAR(Distance(a, b), 4, 1e-9);
}

TEST(ShippedFigures, StoredGluedPointsLieOnTheirTargets) {
    const struct {
        int k;
        const char* point;
        double length;
    } cases[] = {{5, "B", 4.8}, {6, "B", 4}, {7, "A1", 3.7}, {8, "B", 4.1}};
    for (const auto& c : cases) {
        kfig::Figure f = Shipped(c.k);
        EXPECT_NEAR(Distance(Point(f, c.point), Point(f, "B00")), 0, 1e-9) << c.k;
        // Lengths are measured from A, except in figure 7, where the glued point is A1 and the
        // length is taken from O.
        EXPECT_NEAR(Distance(Point(f, c.k == 7 ? "O" : "A"), Point(f, c.point)), c.length, 1e-9)
            << c.k;
    }
}

TEST(ShippedFigures, Figure6StartsClockwiseAndKeysComeBack) {
    kfig::Figure f = Shipped(6);
    EXPECT_EQ(Number(f, "sens"), -1);
    const kfig::Vec2 a = Point(f, "A"), b = Point(f, "B"), s = Point(f, "S");
    // The angle is negative because sens is -1 at the start, which makes the turn clockwise.
    const double t = -110 * M_PI / 180;
    EXPECT_NEAR(s.x, b.x + std::cos(t) * (a.x - b.x) - std::sin(t) * (a.y - b.y), 1e-12);
    EXPECT_NEAR(s.y, b.y + std::sin(t) * (a.x - b.x) + std::cos(t) * (a.y - b.y), 1e-12);
    ASSERT_TRUE(f.RunKey('I'));
    EXPECT_EQ(Number(f, "sens"), 1);
    ASSERT_TRUE(f.RunKey('A'));
    EXPECT_EQ(Number(f, "kCD"), 405);
    ASSERT_TRUE(f.RunKey('R'));
    EXPECT_EQ(Number(f, "sens"), -1);
    EXPECT_EQ(Number(f, "kCD"), 400);
    EXPECT_EQ(f.FigureText(), std::string(figures::ShippedFigureText(6)));
}

TEST(ShippedFigures, Figure7DecagonTurnsCounterClockwiseBy36) {
    kfig::Figure f = Shipped(7);
    // The vertices are listed in turning order, and the letters pass from h straight to k.
    // Reordering them would break the step check below.
    const char* names[] = {"A1", "b", "c", "d", "e", "f", "g", "h", "k", "l"};
    const kfig::Vec2 o = Point(f, "O");
    double previous = 0;
    for (int i = 0; i < 10; ++i) {
        const kfig::Vec2 p = Point(f, names[i]);
        EXPECT_NEAR(Distance(o, p), 3.7, 1e-9) << names[i];
        const double angle = std::atan2(p.y - o.y, p.x - o.x) * 180 / M_PI;
        if (i > 0) {
            // atan2 jumps from 180 to -180, so plain differences can be off by a full turn. Going
            // from 170 to -154 gives -324, which remainder brings back to 36.
            EXPECT_NEAR(std::remainder(angle - previous, 360), 36, 1e-9) << names[i];
        }
        previous = angle;
    }
}

TEST(ShippedFigures, Figure8KeepsCaseApart) {
    kfig::Figure f = Shipped(8);
    const kfig::Vec2 a = Point(f, "a"), b = Point(f, "b"), big_a = Point(f, "A"),
                     big_b = Point(f, "B");
    // a, the image of B about the midpoint of [AB], lies on A, and b on B: two
    // objects each, which a case-folding look-up would merge.
    EXPECT_NEAR(Distance(a, big_a), 0, 1e-12);
    EXPECT_NEAR(Distance(b, big_b), 0, 1e-12);
    // The two letters must answer differently here: a is neither usable nor movable, while A is
    // both.
    EXPECT_FALSE(f.IsUsable("a")) << "a is hidden and of forbidden access";
    EXPECT_TRUE(f.IsUsable("A"));
    EXPECT_TRUE(f.IsMovable("A"));
    EXPECT_FALSE(f.IsMovable("a"));
    // Moving A has to carry its dependants along: a is computed again onto the new A, and B keeps
    // its distance of 4.1.
    ASSERT_TRUE(f.MovePoint("A", 1, 3));
    EXPECT_NEAR(Distance(Point(f, "a"), Point(f, "A")), 0, 1e-12);
    EXPECT_NEAR(Distance(Point(f, "A"), Point(f, "B")), 4.1, 1e-9) << "B stays glued on the circle";
}

}  // namespace
