// One layout pass: the whole Form_Resize of a loaded window (limits met, every control
// placed, the logo drawn, the presentation's texts written), and the placement numbers
// alone over fixed metrics.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "app/form1.h"
#include "layout/layout.h"
#include "testsupport/recording_figure.h"

namespace {

std::unique_ptr<Form1> LoadedWindow(ScreenSize screen) {
    auto form = std::make_unique<Form1>(
        [](int, QWidget*) {
            return std::unique_ptr<FigureControl>(std::make_unique<RecordingFigure>());
        },
        screen);
    form->EndProgram = [] {};
    form->Form_Load();
    return form;
}

void BM_LayoutPass(benchmark::State& state) {
    const ScreenSize screen{static_cast<float>(state.range(0)) * 15,
                            static_cast<float>(state.range(1)) * 15};
    auto form = LoadedWindow(screen);
    for (auto _ : state) form->Form_Resize();
}
BENCHMARK(BM_LayoutPass)->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// The same pass on an activity's task view, whose texts are longer.
void BM_LayoutPassTaskView(benchmark::State& state) {
    auto form = LoadedWindow({1024 * 15, 768 * 15});
    form->LblNumAct_Click(7);
    for (auto _ : state) form->Form_Resize();
}
BENCHMARK(BM_LayoutPassTaskView)->Unit(benchmark::kMicrosecond);

class FixedMeasure : public layout::TextMeasure {
  public:
    void SetFontSize(float points) override { size_ = points; }
    float TextWidth(std::string_view text) override {
        return 11 * size_ * static_cast<float>(text.size());
    }
    float TextHeight(std::string_view) override { return 24 * size_; }

  private:
    float size_ = 8.25f;
};

void BM_PlacementNumbers(benchmark::State& state) {
    FixedMeasure hypo, donc, label1;
    layout::Measures m{hypo, donc, label1};
    for (auto _ : state) {
        const layout::Window w = layout::ApplyWindowLimits({15360, 11505, 0, 0}, {15360, 11520});
        benchmark::DoNotOptimize(
            layout::ComputePlacement({w.width, w.height, w.width, w.height, 375}, m));
    }
}
BENCHMARK(BM_PlacementNumbers);

}  // namespace
