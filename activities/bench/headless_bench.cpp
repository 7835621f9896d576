// The window's procedures alone, on the headless window (no drawing, no platform):
// each view of each activity written, and a layout pass. What the Qt window's
// benchmarks (window_bench) add on top is the platform's own share. Plain C++, within
// what the browser build's stand-in for Google Benchmark offers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "figures/shipped.h"
#include "testsupport/headless_window.h"
#include "testsupport/recording_figure.h"

namespace {

constexpr RgbColor kCompleted{192, 255, 192};

std::unique_ptr<headless::Window> RecordingWindow() {
    auto form = std::make_unique<headless::Window>(
        [](int k) {
            auto f = std::make_unique<RecordingFigure>();
            f->text = std::string(figures::ShippedFigureText(k));
            return std::unique_ptr<FigureControl>(std::move(f));
        },
        ScreenSize{19200, 15360});
    form->EndProgram = [] {};
    form->Form_Load();
    return form;
}

// Activity k's task view (2..8), then its conclusion view (1..8).
void BM_HeadlessTaskView(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    auto form = RecordingWindow();
    form->LblNumAct_Click(static_cast<std::int16_t>(k - 1));
    for (auto _ : state) form->ChargeExo();
}
BENCHMARK(BM_HeadlessTaskView)->DenseRange(2, 8)->Unit(benchmark::kMicrosecond);

void BM_HeadlessConclusionView(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    auto form = RecordingWindow();
    form->LblNumAct_Click(static_cast<std::int16_t>(k - 1));
    form->LblNumAct[k - 1]->SetBackColor(kCompleted);
    for (auto _ : state) form->ChargeExo();
}
BENCHMARK(BM_HeadlessConclusionView)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);

// A whole layout pass on the laid-out window: every control placed, the text size
// searched, the logo drawn, the texts written again.
void BM_HeadlessLayoutPass(benchmark::State& state) {
    auto form = RecordingWindow();
    for (auto _ : state) form->Form_Resize();
}
BENCHMARK(BM_HeadlessLayoutPass)->Unit(benchmark::kMicrosecond);

}  // namespace
