// What a drag, a line or a question brings up to date is only what changed: the
// values must still be, bit for bit, those of a whole evaluation from scratch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "figure/engine/figure.h"
#include "figure/engine/tests/figure_text_names.h"
#include "figures/shipped.h"

namespace {

bool Same(const kfig::Value& a, const kfig::Value& b) {
    return a.kind == b.kind && std::memcmp(&a.x, &b.x, sizeof a.x) == 0 &&
           std::memcmp(&a.y, &b.y, sizeof a.y) == 0;
}

// `f`, as its last changes left it, against a copy evaluated whole.
void ExpectSameShape(const kfig::Shape& a, const kfig::Shape& b, const std::string& what) {
    ASSERT_EQ(a.points.size(), b.points.size()) << what;
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        EXPECT_EQ(a.points[i].x, b.points[i].x) << what;
        EXPECT_EQ(a.points[i].y, b.points[i].y) << what;
    }
    EXPECT_EQ(a.center.x, b.center.x) << what;
    EXPECT_EQ(a.center.y, b.center.y) << what;
    EXPECT_EQ(a.radius, b.radius) << what;
    EXPECT_EQ(a.sweep, b.sweep) << what;
}

void ExpectAsIfEvaluatedWhole(const kfig::Figure& f, const std::string& what) {
    kfig::Figure whole = f;
    whole.UpdateFigure();
    // The picture first, as a repaint reads it (no question computes anything first).
    const kfig::Scene drawn = f.BuildScene(), redrawn = whole.BuildScene();
    ASSERT_EQ(drawn.shapes.size(), redrawn.shapes.size()) << what;
    for (std::size_t i = 0; i < drawn.shapes.size(); ++i)
        ExpectSameShape(drawn.shapes[i], redrawn.shapes[i], what + ", " + drawn.shapes[i].name);
    const std::string text = f.FigureText();
    EXPECT_EQ(text, whole.FigureText()) << what;
    for (const std::string& name : NamesIn(text)) {
        const auto mine = f.ValueOf(name), theirs = whole.ValueOf(name);
        ASSERT_EQ(mine.has_value(), theirs.has_value()) << what << ", " << name;
        if (mine) {
            EXPECT_TRUE(Same(*mine, *theirs)) << what << ", " << name;
        }
        const auto a = f.ShapeOf(name), b = whole.ShapeOf(name);
        ASSERT_EQ(a.has_value(), b.has_value()) << what << ", " << name;
        if (a) ExpectSameShape(*a, *b, what + ", " + name);
    }
}

const char* DraggedPoint(int k) {
    return k == 1 ? "A" : k == 7 ? "A1" : "B";
}

class Incremental : public testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(Incremental, DragsKeysAndLinesLeaveWhatAWholeEvaluationGives) {
    const auto [k, all_shown] = GetParam();
    kfig::Figure f;
    ASSERT_TRUE(all_shown ? f.Load(figures::AllShownFigureText(k))
                          : f.Load(figures::ShippedFigureText(k)));
    const std::string label = "figure " + std::to_string(k) + (all_shown ? " all shown" : "");
    // Drags of the pupil's point and of every other movable point (glued ones too),
    // a value asked between two drags, and at the end as the picture left it.
    for (const std::string name : {DraggedPoint(k), "A", "B", "S", "a05"}) {
        if (!f.IsMovable(name)) continue;
        const kfig::Vec2 at = *f.PointOf(name);
        for (int step = 1; step <= 3; ++step) {
            ASSERT_TRUE(f.MovePoint(name, at.x + 0.3 * step, at.y - 0.2 * step));
            if (step == 2) ExpectAsIfEvaluatedWhole(f, label + ", dragging " + name);
        }
    }
    ExpectAsIfEvaluatedWhole(f, label + ", after the drags");
    for (char key : f.Keys()) {
        if (key == 'R') continue;
        ASSERT_TRUE(f.RunKey(key));
        ASSERT_TRUE(f.MovePoint(DraggedPoint(k), 0.5, -0.5) || !f.IsMovable(DraggedPoint(k)));
    }
    ExpectAsIfEvaluatedWhole(f, label + ", after the keys");
    // The pupil's lines, one by one, then a drag that moves them.
    std::string error;
    ASSERT_TRUE(f.ApplyFigureLines("r rotation de centre o et d'angle 36 (degré)", &error))
        << error;
    ASSERT_TRUE(f.ApplyFigureLines(
        "P1 image de " + std::string(DraggedPoint(k)) + " par la transformation r", &error))
        << error;
    ASSERT_TRUE(f.ApplyFigureLines("P2 image de P1 par la transformation r", &error)) << error;
    ASSERT_TRUE(f.MovePoint(DraggedPoint(k), -0.5, 0.5));
    ExpectAsIfEvaluatedWhole(f, label + ", after the pupil's lines");
}

INSTANTIATE_TEST_SUITE_P(AllEight, Incremental,
                         testing::Combine(testing::Range(1, 9), testing::Bool()));

// A hidden segment that nothing used was never computed; a pupil's line that meets
// it needs it at once.
TEST(IncrementalLines, ALineOverAHiddenObjectComputesIt) {
    kfig::Figure f;
    ASSERT_TRUE(f.Load(figures::ShippedFigureText(2)));
    ASSERT_TRUE(f.MovePoint("A", -4, 2.6));
    std::string error;
    ASSERT_TRUE(f.ApplyFigureLines("I point d'intersection de [OA] et [OB]", &error)) << error;
    ASSERT_TRUE(f.PointOf("I"));
    EXPECT_EQ(f.PointOf("I")->x, f.PointOf("O")->x);
    EXPECT_EQ(f.PointOf("I")->y, f.PointOf("O")->y);
    ASSERT_TRUE(f.MovePoint("A", -4.2, 2.4));
    ExpectAsIfEvaluatedWhole(f, "figure 2 with I");
}

// A hidden object is not kept up to date; shown again after the figure moved, it is
// computed again before it is drawn.
TEST(IncrementalLines, AnObjectShownHiddenAndShownAgainFollowsTheMoves) {
    kfig::Figure f;
    ASSERT_TRUE(f.Load(figures::ShippedFigureText(2)));
    const std::string shown = "   Objet dessinable [OA], particularités: couleur RVB(128,192,192)";
    std::string error;
    ASSERT_TRUE(f.ApplyFigureLines(shown, &error)) << error;
    ASSERT_TRUE(f.MovePoint("A", -4, 2.6));
    ASSERT_TRUE(f.ApplyFigureLines(shown + ", non dessiné", &error)) << error;
    ASSERT_TRUE(f.MovePoint("A", -4.3, 2.2));
    ASSERT_TRUE(f.ApplyFigureLines(shown, &error)) << error;
    ExpectAsIfEvaluatedWhole(f, "shown again");
}

// Points glued to what a drag moves: P to the image of the dragged M, Q to a point
// computed from P; in both orders of their sticking lines, and a drag of the glued
// P itself. After each drag the glued points stand on their targets, and every
// value is that of a whole evaluation.
TEST(IncrementalSticking, GluedPointsFollowADrag) {
    const std::string objects =
        "Figure GP0\r\n"
        "Position de Roxy: Xmin: -5, Xmax: 5, Ymax: 5\r\n"
        "Objet dessinable Roxy, particularités: non dessiné\r\n"
        "O point libre\r\n   Objet libre O, paramètres: 0, 0\r\n"
        "M point libre\r\n   Objet libre M, paramètres: 2, 1\r\n"
        "P point libre\r\n   Objet libre P, paramètres: -3, 0\r\n"
        "Q point libre\r\n   Objet libre Q, paramètres: 1, -3\r\n"
        "T1 image de M par la rotation de centre O et d'angle 30 (degré)\r\n"
        "T2 milieu du segment [PM]\r\n"
        "Segment [PQ]\r\n"
        "Segment [QM]\r\n"
        "\r\n";
    const std::string p = "Le point P doit coller au point T1\r\n",
                      q = "Le point Q doit coller au point T2\r\n";
    for (const std::string& sticks : {p + q, q + p}) {
        kfig::Figure f;
        ASSERT_TRUE(f.Load(objects + sticks + "\r\nFin de la figure\r\n"));
        for (int step = 1; step <= 4; ++step) {
            ASSERT_TRUE(f.MovePoint(step == 4 ? "P" : "M", 2 - 0.4 * step, 1 + 0.7 * step));
            for (const auto& [point, target] : {std::pair{"P", "T1"}, std::pair{"Q", "T2"}}) {
                const kfig::Vec2 a = *f.PointOf(point), b = *f.PointOf(target);
                EXPECT_LE(std::hypot(a.x - b.x, a.y - b.y), 1e-9) << point << ", step " << step;
            }
            ExpectAsIfEvaluatedWhole(f, "glued points, step " + std::to_string(step));
        }
    }
}

}  // namespace
