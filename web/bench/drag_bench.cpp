// A drag step of figure 7 (A1 to and fro), the desktop's BM_DragStepDecagon, timed
// without Google Benchmark (which emscripten does not have): the best of several
// runs of a million steps, in µs a step.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "figure/engine/figure.h"
#include "figures/shipped.h"

int main() {
    kfig::Figure f;
    if (!f.Load(figures::ShippedFigureText(7))) return 1;
    constexpr int kSteps = 1000000;
    double best = 1e300;
    bool flip = false;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) {
            flip = !flip;
            f.MovePoint("A1", flip ? 0.5 : -0.5, -3.2);
        }
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / kSteps);
    }
    std::printf("drag step of figure 7 (A1): %.3f us\n", best);
    return 0;
}
