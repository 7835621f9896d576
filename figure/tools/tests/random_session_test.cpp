// Random pupils: menu entries, typed texts and clicks drawn from a fixed seed. Nothing
// may crash, and an input the tool refuses leaves the figure text as it was.
#include <gtest/gtest.h>

#include <random>

#include "figure/tools/tests/fake_model.h"
#include "figure/tools/tool_session.h"
#include "testsupport/random_sessions.h"

namespace ktools {
namespace {

using testing::FakeModel;

// One pupil of `steps` random inputs from `seed`.
void RandomPupil(unsigned seed, int steps) {
    // Puts the seed in each failure report, so the failing pupil can be replayed.
    SCOPED_TRACE(seed);
    FakeModel m;
    m.AddPoint("A", -2, 0);
    m.AddPoint("B", 2, 0).limited = true;
    m.AddPoint("O", 0, 0);
    m.AddPoint("S", 1, 1, false);
    auto& ab = m.Add("[AB]", ObjectKind::Segment);
    ab.line = LineGeometry{{-2, 0}, {2, 0}};
    ab.protected_ = true;
    m.Add("k", ObjectKind::Circle).circle = CircleGeometry{{0, 0}, 1};
    ToolSession s(m);
    const std::vector<std::string> positions = {
        "1-1",     "2-1-2-3", "2-1-3",   "2-1-4",   "2-1-9-1", "2-1-9-8",
        "2-2-2-1", "2-2-3-1", "2-2-4-2", "2-2-7-1", "2-3-5",   "4-4",
        "5-1",     "5-5",     "5-6",     "5-7",     "9",       "2-1"};
    const std::vector<std::string> texts = {
        "A",  "B",  "O", "S", "[AB]", "k", "",  " ", "90",   "-135", "OA", "vec(A,B)", "C",  "D",
        "C1", "AB", "b", "r", "ABO",  "1", "2", "é", "[OA)", "((",   "A'", "\"",       "c1", "P1"};
    // The generator's sequence is fixed by the standard, and plain % is used instead of a
    // distribution, whose results may differ between libraries.
    std::mt19937 random(seed);
    for (int i = 0; i < steps; ++i) {
        const int what = static_cast<int>(random() % 10);
        // Copied before the input, since the check below compares against it.
        std::string before = m.FigureText();
        // Of ten draws, 0 runs an entry, 1 cancels, 2 to 4 click and 5 to 9 type. With no tool
        // open an entry is run whatever the draw, so clicks and texts always meet an open tool.
        if (what == 0 || !s.Current()) {
            s.Run(positions[random() % positions.size()]);
            continue;
        }
        if (what == 1) {
            s.Cancel();
            continue;
        }
        if (what <= 4) {
            const char* objects[] = {"A", "B", "O", "[AB]", "k", "C"};
            std::optional<std::string> object;
            // About one click in four has no object under it. The place is drawn separately, from
            // -4 to 4 on both axes, so it need not lie on the object, and C may not exist yet.
            if (random() % 4) object = objects[random() % 6];
            s.Click({double(random() % 9) - 4, double(random() % 9) - 4}, object);
        } else {
            s.Text(texts[random() % texts.size()]);
        }
        // A message that is not empty marks a refusal; an accepted input may change the text.
        if (s.Current() && !s.Current()->Message().empty()) {
            ASSERT_EQ(m.FigureText(), before) << "step " << i;
        }
    }
}

TEST(RandomPupil, RefusalsChangeNothingAndNothingBreaks) {
    const auto seeds = static_cast<unsigned>(ktest::RandomSeeds(1));
    const int steps = ktest::RandomSteps(3000);
    for (unsigned seed = 20261231u; seed < 20261231u + seeds; ++seed) {
        RandomPupil(seed, steps);
        // A failed ASSERT in RandomPupil returns from that function only, so the loop has to stop
        // by itself.
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace ktools
