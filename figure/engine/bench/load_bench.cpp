// Reading big figures: the time must grow linearly with the number of objects (the
// objects read per second, shown as items, stay the same from 10^3 to 10^5).
// Goal: 10^5 derived objects read in under 2 s. Only Arg, Unit and
// SetItemsProcessed: the web build's stand-in for the library has those.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "figure/engine/figure.h"

namespace {

// A figure of two free points and `n` objects made from them by `line(i)`.
template <class Line>
std::string BigFigure(int n, Line line) {
    std::string text =
        "Figure GP0\r\nNuméro de version: 2\r\n\r\n"
        "Position de Roxy: Xmin: -5, Xmax: 5, Ymax: 5\r\n"
        "Objet dessinable Roxy, particularités: rouge, non dessiné\r\n\r\n"
        "A point libre\r\n   Objet libre A, paramètres: 0, 0\r\n"
        "B point libre\r\n   Objet libre B, paramètres: 1, 0\r\n";
    for (int i = 1; i <= n; ++i) text += line(i) + "\r\n";
    return text + "\r\nFin de la figure\r\n";
}

void Load(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        kfig::Figure f;
        if (!f.Load(text)) std::abort();  // the benchmark's own figure must read
        benchmark::DoNotOptimize(f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadMidpoints(benchmark::State& state) {
    Load(state, BigFigure(static_cast<int>(state.range(0)), [](int i) {
             return "C" + std::to_string(i) + " milieu du segment [AB]";
         }));
}
BENCHMARK(BM_LoadMidpoints)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Each image is made from the one before: a chain as deep as the figure, its angle
// an expression that names points (AB, their distance: 1).
void BM_LoadChainedImages(benchmark::State& state) {
    Load(state, BigFigure(static_cast<int>(state.range(0)), [](int i) {
             return "P" + std::to_string(i) + " image de " +
                    (i == 1 ? std::string("B") : "P" + std::to_string(i - 1)) +
                    " par la rotation de centre A et d'angle AB (degré)";
         }));
}
BENCHMARK(BM_LoadChainedImages)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One more object sent to a figure of n: only what the line adds is read and brought
// up to date, so a line costs about the same in a figure of any size.
void BM_ApplyOneLine(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    kfig::Figure f;
    f.Load(BigFigure(n, [](int i) { return "C" + std::to_string(i) + " milieu du segment [AB]"; }));
    int k = 0;
    for (auto _ : state) {
        const std::string line = "Z" + std::to_string(++k) +
                                 " image de B par la rotation de centre A et d'angle 30 (degré)";
        if (!f.ApplyFigureLines(line)) std::abort();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ApplyOneLine)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
