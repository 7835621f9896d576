// Engine speed: evaluation, a drag step, writing and reading texts, validation.
// Goals: any figure evaluated in under 10 µs; a drag step of figure 7 (A1) under
// 6 µs; a whole validation of any activity under 5 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "figure/engine/figure.h"
#include "figures/shipped.h"

namespace {

kfig::Figure Shipped(int k) {
    kfig::Figure f;
    f.Load(figures::ShippedFigureText(k));
    return f;
}

void BM_Evaluate(benchmark::State& state) {
    kfig::Figure f = Shipped(static_cast<int>(state.range(0)));
    for (auto _ : state) f.UpdateFigure();
}
BENCHMARK(BM_Evaluate)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);

void BM_DragStepDecagon(benchmark::State& state) {
    kfig::Figure f = Shipped(7);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        f.MovePoint("A1", flip ? 0.5 : -0.5, -3.2);
    }
}
BENCHMARK(BM_DragStepDecagon)->Unit(benchmark::kMicrosecond);

void BM_FigureText(benchmark::State& state) {
    kfig::Figure f = Shipped(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(f.FigureText());
}
BENCHMARK(BM_FigureText)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    const auto text = figures::ShippedFigureText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        kfig::Figure f;
        benchmark::DoNotOptimize(f.Load(text));
    }
}
BENCHMARK(BM_Load)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);

// Activity 7's validation: nine existence tests against a pupil's decagon.
void BM_ValidationDecagon(benchmark::State& state) {
    kfig::Figure f = Shipped(7);
    std::string lines = "r rotation de centre O et d'angle 36 (degré)\r\n";
    for (int i = 2; i <= 10; ++i)
        lines += "A" + std::to_string(i) + " image de A" + std::to_string(i - 1) +
                 " par la transformation r\r\n";
    f.ApplyFigureLines(lines);
    for (auto _ : state) {
        int sum = 0;
        for (const char* v : {"b", "c", "d", "e", "f", "g", "h", "k", "l"})
            sum += f.EvaluateTest(std::string("Teste existence d'un objet égal à ") + v +
                                  " (tolérance: 1)");
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ValidationDecagon)->Unit(benchmark::kMicrosecond);

// Activity 2's validation: two existence and two equality tests.
void BM_ValidationRotation(benchmark::State& state) {
    kfig::Figure f = Shipped(2);
    f.ApplyFigureLines(
        "C image de A par la rotation de centre O et d'angle 75 (degré)\r\n"
        "D image de B par la rotation de centre O et d'angle 75 (degré)");
    for (auto _ : state) {
        int sum = f.EvaluateTest("Teste existence d'un objet égal à S (tolérance: 1)") +
                  f.EvaluateTest("Teste existence d'un objet égal à T (tolérance: 1)") +
                  f.EvaluateTest("Teste égalité de C et S (tolérance: 1)") +
                  f.EvaluateTest("Teste égalité de D et T (tolérance: 1)");
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ValidationRotation)->Unit(benchmark::kMicrosecond);

}  // namespace

// A drag step followed by a question about a hidden object: the drag itself
// updates what is shown, the question brings the rest up to date.
void BM_DragStepDecagonThenHiddenValue(benchmark::State& state) {
    kfig::Figure f = Shipped(7);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        f.MovePoint("A1", flip ? 0.5 : -0.5, -3.2);
        benchmark::DoNotOptimize(f.PointOf("l"));
    }
}
BENCHMARK(BM_DragStepDecagonThenHiddenValue)->Unit(benchmark::kMicrosecond);

// The worst case: every hidden object shown (a completed figure shows its marks),
// so that nothing is left out of the evaluation.
void BM_EvaluateAllShown(benchmark::State& state) {
    kfig::Figure f;
    f.Load(figures::AllShownFigureText(static_cast<int>(state.range(0))));
    for (auto _ : state) f.UpdateFigure();
}
BENCHMARK(BM_EvaluateAllShown)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);

// The shapes the view paints, as a drag step builds them, every hidden object shown.
void BM_BuildSceneAllShown(benchmark::State& state) {
    kfig::Figure f;
    f.Load(figures::AllShownFigureText(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(f.BuildScene());
}
BENCHMARK(BM_BuildSceneAllShown)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);
