// Where the pupil feels the engine: a drag step and a full evaluation of every
// figure, as shipped and with every hidden object shown (the state after completion,
// when the conclusion view shows everything); the square's two vertices; a drag
// followed by a question about a value; and applying definition lines one by one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "figure/engine/figure.h"
#include "figures/shipped.h"

namespace {

kfig::Figure Loaded(int k, bool all_shown) {
    kfig::Figure f;
    if (all_shown)
        f.Load(figures::AllShownFigureText(k));
    else
        f.Load(figures::ShippedFigureText(k));
    return f;
}

// The point the pupil drags in each figure (as in the view's benchmarks).
const char* DraggedPoint(int k) {
    return k == 1 ? "A" : k == 7 ? "A1" : "B";
}

// One drag step: the point moved along a small circle around where it stands.
void Drag(benchmark::State& state, kfig::Figure& f, const char* name) {
    const kfig::Vec2 start = f.PointOf(name).value_or(kfig::Vec2{});
    double t = 0;
    for (auto _ : state) {
        t += 0.05;
        f.MovePoint(name, start.x + 0.5 * std::cos(t), start.y + 0.5 * std::sin(t));
    }
}

// Arguments: figure, all shown (0 or 1).
void BM_DragStepEvery(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    kfig::Figure f = Loaded(k, state.range(1) != 0);
    if (!f.IsMovable(DraggedPoint(k))) state.SkipWithError("not movable");
    Drag(state, f, DraggedPoint(k));
}
BENCHMARK(BM_DragStepEvery)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8}, {0, 1}})
    ->ArgNames({"figure", "all_shown"})
    ->Unit(benchmark::kMicrosecond);

void BM_EvaluateEvery(benchmark::State& state) {
    kfig::Figure f = Loaded(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) f.UpdateFigure();
}
BENCHMARK(BM_EvaluateEvery)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8}, {0, 1}})
    ->ArgNames({"figure", "all_shown"})
    ->Unit(benchmark::kMicrosecond);

// The square (figure 4) with everything shown, dragging A (0) or B (1).
void BM_DragSquare(benchmark::State& state) {
    kfig::Figure f = Loaded(4, true);
    const char* name = state.range(0) == 0 ? "A" : "B";
    if (!f.IsMovable(name)) state.SkipWithError("not movable");
    Drag(state, f, name);
    state.SetLabel(std::string("dragging ") + name);
}
BENCHMARK(BM_DragSquare)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Figure 7 with a chain of 1000 images by the rotation r (B1 of A1, B2 of B1, ...).
kfig::Figure Chained() {
    kfig::Figure f = Loaded(7, false);
    std::string lines =
        "r rotation de centre O et d'angle 36 (degré)\r\nB1 image de A1 par la transformation "
        "r\r\n";
    for (int i = 2; i <= 1000; ++i)
        lines += "B" + std::to_string(i) + " image de B" + std::to_string(i - 1) +
                 " par la transformation r\r\n";
    f.ApplyFigureLines(lines);
    return f;
}

// The drag alone (0), and the drag followed by a question about the chain's last
// image (1): nothing has changed between the two, so the question should cost
// nothing beyond the drag.
void BM_DragThenQuery(benchmark::State& state) {
    kfig::Figure f = Chained();
    const bool query = state.range(0) != 0;
    const kfig::Vec2 start = f.PointOf("A1").value_or(kfig::Vec2{});
    double t = 0;
    for (auto _ : state) {
        t += 0.05;
        f.MovePoint("A1", start.x + 0.5 * std::cos(t), start.y + 0.5 * std::sin(t));
        if (query) benchmark::DoNotOptimize(f.PointOf("B1000"));
    }
    state.SetLabel(query ? "drag + value query" : "drag alone");
}
BENCHMARK(BM_DragThenQuery)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// N definition lines applied one by one to figure 7 (each an image of the one
// before), as many tools' lines would be. The time should grow linearly with N.
void BM_ApplyLinesOneByOne(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::string> lines;
    lines.push_back("r rotation de centre O et d'angle 36 (degré)");
    lines.push_back("B1 image de A1 par la transformation r");
    for (int i = 2; i <= n - 1; ++i)
        lines.push_back("B" + std::to_string(i) + " image de B" + std::to_string(i - 1) +
                        " par la transformation r");
    for (auto _ : state) {
        state.PauseTiming();
        kfig::Figure f = Loaded(7, false);
        state.ResumeTiming();
        for (const std::string& line : lines) f.ApplyFigureLines(line);
        state.PauseTiming();
        if (!f.PointOf("B" + std::to_string(n - 1))) state.SkipWithError("a line was refused");
        f = kfig::Figure();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ApplyLinesOneByOne)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
