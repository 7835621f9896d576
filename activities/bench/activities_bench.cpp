// How fast the activities answer the pupil: writing each view of each activity,
// and a whole validation with its completion, over recording figures that hold
// the shipped figure texts (the figure engine's own cost is measured apart).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "activities/tests/engine_figure.h"
#include "app/form1.h"
#include "figures/shipped.h"
#include "form/qt/controls.h"
#include "testsupport/recording_figure.h"

namespace {

constexpr RgbColor kCompleted{192, 255, 192};
constexpr RgbColor kNeutral{240, 240, 240};

struct BenchWindow {
    BenchWindow() {
        form = std::make_unique<Form1>(
            [this](int k, QWidget*) {
                auto f = std::make_unique<RecordingFigure>();
                f->text = std::string(figures::ShippedFigureText(k));
                f->reflect = true;
                fig[k] = f.get();
                return std::unique_ptr<FigureControl>(std::move(f));
            },
            ScreenSize{19200, 15360});
        form->EndProgram = [] {};
        form->Form_Load();
    }
    std::array<RecordingFigure*, 9> fig{};
    std::unique_ptr<Form1> form;
};

// The same ChargeExo over the window's real figures (the figure widgets and their
// engines), as the pupil gets it: the figure's own share of each view included.
void BM_ChargeExoRealFigures(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const bool conclusion = state.range(1) != 0;
    Form1 form(FigureFactory{}, ScreenSize{19200, 15360});
    form.EndProgram = [] {};
    form.Form_Load();
    form.LblNumAct_Click(static_cast<std::int16_t>(k - 1));
    const RgbColor before = form.Widgets.LblNumAct[k - 1]->BackColor();
    form.Widgets.LblNumAct[k - 1]->SetBackColor(conclusion ? kCompleted : kNeutral);
    for (auto _ : state) form.ChargeExo();
    form.Widgets.LblNumAct[k - 1]->SetBackColor(before);
}

// A right construction as the figure lists it: the pupil's lines after the objects.
std::vector<std::string> PupilLines(int k) {
    switch (k) {
        case 2:
        case 3:
            return {"C image de A par la rotation de centre O et d'angle 75 (degré)",
                    "D image de B par la rotation de centre O et d'angle 75 (degré)"};
        case 4:
            return {"C image de A par la rotation de centre B et d'angle 90 (degré)",
                    "D image de B par la rotation de centre C et d'angle 90 (degré)"};
        case 5:
            return {"C image de A par la rotation de centre B et d'angle 60 (degré)"};
        case 6:
            return {"C image de A par la rotation de centre B et d'angle -110 (degré)",
                    "D image de B par la rotation de centre C et d'angle -70 (degré)"};
        case 7:
            return {"r rotation de centre O et d'angle 36 (degré)", "A2 image de A1 par r"};
        case 8:
            return {"C image de A par la rotation de centre B et d'angle 108 (degré)",
                    "D image de B par la rotation de centre C et d'angle 108 (degré)",
                    "E image de C par la rotation de centre D et d'angle 108 (degré)"};
        default:
            return {};
    }
}

// ChargeExo of activity k, in its task view (completed = false) or its conclusion view.
void BM_ChargeExo(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const bool conclusion = state.range(1) != 0;
    BenchWindow w;  // closed before the application ends
    w.form->LblNumAct_Click(static_cast<std::int16_t>(k - 1));
    const RgbColor before = w.form->Widgets.LblNumAct[k - 1]->BackColor();
    w.form->Widgets.LblNumAct[k - 1]->SetBackColor(conclusion ? kCompleted : kNeutral);
    for (auto _ : state) w.form->ChargeExo();
    w.form->Widgets.LblNumAct[k - 1]->SetBackColor(before);
}

// A pupil's right construction validated and completed, conclusion written.
void BM_ValidateAndComplete(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    BenchWindow w;  // closed before the application ends
    w.form->LblNumAct_Click(static_cast<std::int16_t>(k - 1));
    RecordingFigure& f = *w.fig[k];
    for (auto _ : state) {
        state.PauseTiming();
        w.form->Widgets.LblNumAct[k - 1]->SetBackColor(kNeutral);
        f.text = std::string(figures::ShippedFigureText(k));
        for (const std::string& line : PupilLines(k)) f.ApplyFigureLines(line);
        f.Clear();
        state.ResumeTiming();
        w.form->CmdTest_Click();
    }
    w.form->Widgets.LblNumAct[k - 1]->SetBackColor(kNeutral);
}

// The same over the figure engine: its tests, the completion's lines and the trim's
// whole text read back into the figure. The pupil's figure is rebuilt untimed.
void BM_ValidateAndCompleteEngine(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    std::array<EngineFigure*, 9> fig{};
    Form1 form(
        [&fig](int n, QWidget*) {
            auto f = std::make_unique<EngineFigure>(n);
            fig[n] = f.get();
            return std::unique_ptr<FigureControl>(std::move(f));
        },
        ScreenSize{19200, 15360});
    form.EndProgram = [] {};
    form.Form_Load();
    form.LblNumAct_Click(static_cast<std::int16_t>(k - 1));
    std::vector<std::string> lines = PupilLines(k);
    if (k == 3)
        lines = {"C image de A par la rotation de centre O et d'angle -135 (degré)",
                 "D image de B par la rotation de centre O et d'angle -135 (degré)"};
    if (k == 7) {
        lines = {"r rotation de centre O et d'angle 36 (degré)",
                 "A2 image de A1 par la transformation r"};
        for (int i = 3; i <= 10; ++i)
            lines.push_back("A" + std::to_string(i) + " image de A" + std::to_string(i - 1) +
                            " par la transformation r");
    }
    bool accepted = true;
    for (auto _ : state) {
        state.PauseTiming();
        form.Widgets.LblNumAct[k - 1]->SetBackColor(kNeutral);
        fig[k]->figure.Load(figures::ShippedFigureText(k));
        for (const std::string& line : lines) fig[k]->ApplyFigureLines(line);
        state.ResumeTiming();
        form.CmdTest_Click();
        accepted = accepted && form.Widgets.LblNumAct[k - 1]->BackColor() == kCompleted;
    }
    if (!accepted) state.SkipWithError("the construction was not accepted");
}

}  // namespace

BENCHMARK(BM_ChargeExo)
    ->Args({1, 1})  // the presentation has only its conclusion view
    ->ArgsProduct({{2, 3, 4, 5, 6, 7, 8}, {0, 1}})
    ->ArgNames({"activity", "conclusion"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChargeExoRealFigures)
    ->Args({1, 1})
    ->ArgsProduct({{2, 3, 4, 5, 6, 7, 8}, {0, 1}})
    ->ArgNames({"activity", "conclusion"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValidateAndComplete)
    ->DenseRange(2, 8)
    ->ArgName("activity")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValidateAndCompleteEngine)
    ->DenseRange(2, 8)
    ->ArgName("activity")
    ->Unit(benchmark::kMillisecond);
