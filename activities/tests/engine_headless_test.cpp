// With the figure engine alone behind each figure, on the headless window: every right
// construction accepted and completed (real_cases.h), natively and under Node.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "activities/tests/engine_figure.h"
#include "activities/tests/real_cases.h"
#include "testsupport/headless_window.h"

namespace {

struct EngineWindow {
    EngineWindow()
        : form(
              [this](int k) {
                  auto f = std::make_unique<EngineFigure>(k);
                  figures[k] = f.get();
                  return std::unique_ptr<FigureControl>(std::move(f));
              },
              ScreenSize{19200, 15360}) {
        form.EndProgram = [] {};
        form.Form_Load();
    }
    std::array<EngineFigure*, 9> figures{};
    headless::Window form;
};

TEST(RealEngine, RightConstructionIsAcceptedAndCompletedByTheEngineAlone) {
    for (const real_engine::RealCase& c : real_engine::Cases()) {
        EngineWindow w;
        ASSERT_TRUE(w.figures[c.activity]->loaded) << w.figures[c.activity]->loadError;
        real_engine::CheckRightConstruction(
            c, w.form, [&w](int k) -> kfig::Figure& { return w.figures[k]->figure; });
        EXPECT_EQ(w.figures[c.activity]->refused, std::vector<std::string>{});
    }
}

}  // namespace
