// Who start-up time belongs to: the window built and loaded with its real figures
// (which read and lay out their figure texts) against recording figures that do nothing.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <memory>

#include "app/form1.h"
#include "testsupport/recording_figure.h"

namespace {

FigureFactory Factory(bool real) {
    if (real) return {};
    return [](int, QWidget*) {
        return std::unique_ptr<FigureControl>(std::make_unique<RecordingFigure>());
    };
}

void BM_BuildWindow(benchmark::State& state) {
    const bool real = state.range(0) != 0;
    for (auto _ : state) {
        Form1 form(Factory(real), {1280 * 15, 1024 * 15});
        benchmark::DoNotOptimize(form.Figure[8].get());
    }
    state.SetLabel(real ? "real figures" : "recording figures");
}
BENCHMARK(BM_BuildWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Built, loaded (laid out, texts written, shown) and its first events run.
void BM_BuildAndLoadWindow(benchmark::State& state) {
    const bool real = state.range(0) != 0;
    for (auto _ : state) {
        Form1 form(Factory(real), {1280 * 15, 1024 * 15});
        form.EndProgram = [] {};
        form.Form_Load();
        QCoreApplication::processEvents();
    }
    state.SetLabel(real ? "real figures" : "recording figures");
}
BENCHMARK(BM_BuildAndLoadWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
