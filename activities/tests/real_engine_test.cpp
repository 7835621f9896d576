// With the figure engine behind the window's own figure widgets: right constructions
// accepted and completed (real_cases.h), the square's method from the order of the
// lines, a wrong construction rejected. The engine alone behind a plain figure runs
// the same right constructions on the headless window (engine_headless_test.cpp).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "activities/tests/real_cases.h"
#include "app/form1.h"
#include "figure/view/tool_host.h"
#include "form/qt/controls.h"
#include "text/picture_box.h"
#include "window_fixture.h"

namespace {

constexpr RgbColor kCompleted{192, 255, 192};

// A window whose figures are the window's own figure widgets, over the engine.
struct EngineWindow {
    EngineWindow() {
        form = std::make_unique<Form1>(FigureFactory{}, ScreenSize{19200, 15360});
        form->EndProgram = [] {};
        form->Form_Load();
    }
    kfig::Figure& Engine(int k) { return dynamic_cast<ToolHost&>(*form->Figure[k]).Engine(); }
    // The pupil's construction, as the definition lines the tools write.
    void Build(int k, const std::vector<std::string>& lines) {
        form->LblNumAct_Click(static_cast<std::int16_t>(k - 1));
        for (const std::string& line : lines) {
            std::string error;
            ASSERT_TRUE(Engine(k).ApplyFigureLines(line, &error)) << line << ": " << error;
        }
    }
    std::unique_ptr<Form1> form;
};

}  // namespace

TEST(RealEngine, RightConstructionIsAcceptedAndCompleted) {
    for (const real_engine::RealCase& c : real_engine::Cases()) {
        EngineWindow w;
        real_engine::CheckRightConstruction(c, *w.form,
                                            [&w](int k) -> kfig::Figure& { return w.Engine(k); });
    }
}

TEST(RealEngine, SquareMethodFollowsTheOrderOfTheLines) {
    for (const auto& [pupil, method] : std::vector<std::pair<std::vector<std::string>, int>>{
             {{"C image de A par la rotation de centre B et d'angle 90 (degré)",
               "D image de B par la rotation de centre A et d'angle -90 (degré)"},
              2},
             {{"D image de B par la rotation de centre A et d'angle -90 (degré)",
               "C image de A par la rotation de centre B et d'angle 90 (degré)"},
              3}}) {
        EngineWindow w;
        w.Build(4, pupil);
        w.form->CmdTest_Click();
        EXPECT_EQ(w.form->SquareMethod, method);
    }
}

TEST(RealEngine, WrongConstructionIsRejected) {
    EngineWindow w;
    w.Build(2, {"C image de A par la rotation de centre O et d'angle -75 (degré)",
                "D image de B par la rotation de centre O et d'angle 75 (degré)"});
    Form1& form = *w.form;
    form.CmdTest_Click();
    EXPECT_NE(form.Widgets.LblNumAct[1]->BackColor(), kCompleted);
    EXPECT_EQ(form.Figure[2]->Tag(), "Valider à nouveau la réponse");
}
