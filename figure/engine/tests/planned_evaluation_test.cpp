// Drags and whole evaluations go by plans made once (the objects to compute, each a
// resolved step, repeated definitions computed once); the figure must show, bit for
// bit and at every step, what the evaluation object by object shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "figure/engine/figure.h"
#include "figure/engine/objects.h"
#include "figure/engine/tests/figure_text_names.h"
#include "figures/shipped.h"

namespace {

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Runs `f` with the plans off: the path object by object.
template <class F>
auto Plain(F f) {
    kfig::detail::use_plans = false;
    auto result = f();
    kfig::detail::use_plans = true;
    return result;
}

void ExpectSame(const kfig::Figure& planned, const kfig::Figure& plain, const std::string& what) {
    // The picture first, as a repaint reads it.
    const kfig::Scene a = planned.BuildScene();
    const kfig::Scene b = Plain([&] { return plain.BuildScene(); });
    ASSERT_EQ(a.shapes.size(), b.shapes.size()) << what;
    for (std::size_t i = 0; i < a.shapes.size(); ++i) {
        const kfig::Shape &s = a.shapes[i], &t = b.shapes[i];
        const std::string where = what + ", " + s.name;
        ASSERT_EQ(s.name, t.name) << where;
        ASSERT_EQ(s.points.size(), t.points.size()) << where;
        for (std::size_t j = 0; j < s.points.size(); ++j)
            EXPECT_TRUE(SameBits(s.points[j].x, t.points[j].x) &&
                        SameBits(s.points[j].y, t.points[j].y))
                << where;
        EXPECT_TRUE(SameBits(s.center.x, t.center.x) && SameBits(s.center.y, t.center.y) &&
                    SameBits(s.radius, t.radius) && SameBits(s.start_angle, t.start_angle) &&
                    SameBits(s.sweep, t.sweep))
            << where;
        ASSERT_EQ(s.label.size(), t.label.size()) << where;
        for (std::size_t j = 0; j < s.label.size(); ++j)
            EXPECT_EQ(s.label[j].text, t.label[j].text) << where;
    }
    const std::string text = planned.FigureText();
    EXPECT_EQ(text, Plain([&] { return plain.FigureText(); })) << what;
    for (const std::string& name : NamesIn(text)) {
        const auto mine = planned.ValueOf(name);
        const auto theirs = Plain([&] { return plain.ValueOf(name); });
        ASSERT_EQ(mine.has_value(), theirs.has_value()) << what << ", " << name;
        if (mine) {
            EXPECT_TRUE(mine->kind == theirs->kind && SameBits(mine->x, theirs->x) &&
                        SameBits(mine->y, theirs->y))
                << what << ", " << name;
        }
    }
}

class PlannedEvaluation : public testing::TestWithParam<std::tuple<int, bool>> {};

// Every movable point of the figure dragged in turn, each along a few steps (the
// second makes the plan, the others use it), with a whole evaluation between two
// points and, halfway, an object hidden (the plans are made again).
TEST_P(PlannedEvaluation, ShowsWhatTheEvaluationObjectByObjectShows) {
    const auto [k, all_shown] = GetParam();
    const std::string text =
        all_shown ? figures::AllShownFigureText(k) : std::string(figures::ShippedFigureText(k));
    kfig::Figure planned, plain;
    ASSERT_TRUE(planned.Load(text));
    ASSERT_TRUE(Plain([&] { return plain.Load(text); }));
    const std::string label = "figure " + std::to_string(k) + (all_shown ? " all shown" : "");
    ExpectSame(planned, plain, label);
    std::vector<std::string> movable;
    for (const std::string& name : NamesIn(text))
        if (planned.IsMovable(name)) movable.push_back(name);
    ASSERT_FALSE(movable.empty()) << label;
    for (std::size_t m = 0; m < movable.size(); ++m) {
        const std::string& name = movable[m];
        const kfig::Vec2 at = *planned.PointOf(name);
        for (int step = 1; step <= 4; ++step) {
            const double x = at.x + 0.4 * std::cos(1.3 * step),
                         y = at.y + 0.4 * std::sin(1.3 * step);
            const bool moved = planned.MovePoint(name, x, y);
            ASSERT_EQ(moved, Plain([&] { return plain.MovePoint(name, x, y); })) << label;
            ExpectSame(planned, plain,
                       label + ", dragging " + name + " step " + std::to_string(step));
        }
        if (m == movable.size() / 2) {
            // The first drawn object that is not the point dragged next, hidden.
            const std::string head = "   Objet dessinable ";
            for (const std::string& hidden : NamesIn(text)) {
                if (hidden == movable[(m + 1) % movable.size()] || planned.IsMovable(hidden))
                    continue;
                const std::string line = head + hidden + ", particularités: non dessiné";
                ASSERT_TRUE(planned.ApplyFigureLines(line)) << line;
                ASSERT_TRUE(Plain([&] { return plain.ApplyFigureLines(line); })) << line;
                break;
            }
        }
        planned.UpdateFigure();
        Plain([&] {
            plain.UpdateFigure();
            return 0;
        });
        ExpectSame(planned, plain, label + ", evaluated whole after " + name);
    }
}

INSTANTIATE_TEST_SUITE_P(AllEight, PlannedEvaluation,
                         testing::Combine(testing::Range(1, 9), testing::Bool()));

}  // namespace
