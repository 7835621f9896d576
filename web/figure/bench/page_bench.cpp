// The page's benchmarks: Module.kalvero0Bench(name, iterations) gives the median
// microseconds of one step of
//   "drag-revealed-7"    a drag step of A1 on the decagon of figure 7, all its hidden
//                        objects shown;
//   "drag-revealed-4-A", "drag-revealed-4-B"   the same for A and B of figure 4's square;
//   "paint-N"            the evaluation and the full paint of figure N (1..8), all shown.
// Each runs on a figure of its own, off the page, at the size the page's figure N has
// now (900×600 when the page has none), so the pupil's figures are left as they are. A
// drag step is the pointer's move through the figure (the engine moves the point, the
// scene is built, the part that changed is found) and its repaint over the cached
// picture; each step ends by reading one pixel back, so that the browser draws what it
// was given rather than putting it off (the benchmark's canvases are made to be read
// back, which puts their pixels in memory rather than on the graphics card). The clock of a page
// may be coarse (0.1 ms): steps are timed in batches, and the median is that of the batches' means.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/units.h"
#include "figure/engine/figure.h"
#include "web_figure.h"

namespace kweb {
namespace {

// clang-format off
EM_JS(void, kvbench_flush, (int id), {
    var e = id && Module.kv2d && Module.kv2d[id];
    if (e && e.ctx.getImageData) e.ctx.getImageData(0, 0, 1, 1);
});
// clang-format on

// Every hidden object of the figure shown, as after a completion shows the solution.
void RevealAll(FigureControl& figure) {
    const std::string text = figure.FigureText();
    const std::string hidden = ", non dessiné";
    std::string lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 2;
        if (line.rfind("   Objet dessinable ", 0) == 0 && line.size() > hidden.size() &&
            line.compare(line.size() - hidden.size(), hidden.size(), hidden) == 0) {
            line.resize(line.size() - hidden.size());
            lines += line + "\r\n";
        }
    }
    figure.ApplyFigureLines(lines);
}

// A figure k off the page, the size of the page's own.
std::unique_ptr<WebFigure> BenchFigure(int k) {
    auto figure = std::make_unique<WebFigure>(k, val::null());
    kview::Size size{900, 600};
    if (const WebFigure* page = WebFigure::OnPage(k);
        page && page->CssSize().width > 0 && page->CssSize().height > 0)
        size = page->CssSize();
    figure->Move(0, 0, units::ToTwips(size.width), units::ToTwips(size.height));
    RevealAll(*figure);
    figure->PaintNow();
    return figure;
}

template <typename Step>
double MedianMicroseconds(int iterations, Step step) {
    const int batches = std::clamp(iterations / 20, 1, 25);
    const int per_batch = std::max(1, iterations / batches);
    std::vector<double> means;
    for (int b = 0; b < batches; ++b) {
        const double start = emscripten_get_now();
        for (int i = 0; i < per_batch; ++i) step();
        means.push_back((emscripten_get_now() - start) * 1000.0 / per_batch);
    }
    std::sort(means.begin(), means.end());
    const std::size_t n = means.size();
    return n % 2 ? means[n / 2] : (means[n / 2 - 1] + means[n / 2]) / 2;
}

double Drag(int k, const std::string& point, int iterations) {
    auto figure = BenchFigure(k);
    kfig::Figure& engine = figure->Engine();
    const auto start = engine.PointOf(point);
    if (!start) return std::numeric_limits<double>::quiet_NaN();
    figure->PointerDown(figure->ToWidget(*start), 0, 1, PointerKind::Mouse);
    if (figure->DraggedPoint() != point) return std::numeric_limits<double>::quiet_NaN();
    const int canvas = figure->CanvasId();
    double t = 0;
    return MedianMicroseconds(iterations, [&] {
        t += 0.05;
        // A small circle around the start, as a hand moving the point about.
        const kfig::Vec2 at{start->x + 0.5 * std::cos(t), start->y + 0.5 * std::sin(t)};
        figure->PointerMove(figure->ToWidget(at), 1, 1, PointerKind::Mouse);
        figure->PaintNow();
        kvbench_flush(canvas);
    });
}

double Paint(int k, int iterations) {
    auto figure = BenchFigure(k);
    const int canvas = figure->CanvasId();
    return MedianMicroseconds(iterations, [&] {
        figure->UpdateFigure();
        figure->ForgetPicture();
        figure->PaintNow();
        kvbench_flush(canvas);
    });
}

}  // namespace

namespace {

double Run(const std::string& name, int iterations) {
    if (name == "drag-revealed-7") return Drag(7, "A1", iterations);
    if (name == "drag-revealed-4-A") return Drag(4, "A", iterations);
    if (name == "drag-revealed-4-B") return Drag(4, "B", iterations);
    if (name.size() == 7 && name.compare(0, 6, "paint-") == 0 && name[6] >= '1' && name[6] <= '8')
        return Paint(name[6] - '0', iterations);
    return std::numeric_limits<double>::quiet_NaN();  // no such benchmark
}

}  // namespace

double Kalvero0Bench(const std::string& name, int iterations) {
    // The benchmark's canvases, its figure's and its cached picture's, are read back.
    Html2D::ReadBackOften(true);
    const double us = Run(name, std::max(1, iterations));
    Html2D::ReadBackOften(false);
    return us;
}

}  // namespace kweb

EMSCRIPTEN_BINDINGS(kalvero0_bench) {
    emscripten::function("kalvero0Bench", &kweb::Kalvero0Bench);
}
