// Painting each shipped figure at the size it has in a 1920×1080 window, and one
// drag step (move a point, bring the figure up to date, paint). Goals: under 2 ms
// a paint and 3 ms a drag step for every figure.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdint>
#include <vector>

#include "figure/view/line_raster.h"
#include "figure/view/qt/figure_view.h"
#include "figure/view/qt/qt_canvas.h"
#include "figure/view/scene_painter.h"

namespace {

const QSize kViewSize(900, 600);  // a figure's rectangle in a 1920×1080 window

// The point the pupil drags in each figure (B sticks to a circle in 2 to 8).
const char* DraggedPoint(int k) {
    return k == 1 ? "A" : k == 7 ? "A1" : "B";
}

void BM_PaintFigure(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    FigureView view(k, nullptr);
    view.resize(kViewSize);
    const kfig::Scene scene = view.Engine().BuildScene();
    const kview::ViewMapping map = view.Mapping();
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(view.BackgroundColor());
        QPainter painter(&image);
        kview::QtCanvas canvas(painter, 1.0, &kview::SharedTextMeasure());
        kview::PaintScene(canvas, scene, map);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetLabel("figure " + std::to_string(k) + ", " + std::to_string(scene.shapes.size()) +
                   " shapes");
}

void BM_DragStep(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    FigureView view(k, nullptr);
    view.resize(kViewSize);
    kfig::Figure& figure = view.Engine();
    const char* name = DraggedPoint(k);
    const kfig::Vec2 start = figure.PointOf(name).value_or(kfig::Vec2{});
    const kview::ViewMapping map = view.Mapping();
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    double t = 0;
    for (auto _ : state) {
        t += 0.05;
        // A small circle around the start, as a hand moving the point about.
        figure.MovePoint(name, start.x + 0.5 * std::cos(t), start.y + 0.5 * std::sin(t));
        const kfig::Scene scene = figure.BuildScene();
        image.fill(view.BackgroundColor());
        QPainter painter(&image);
        kview::QtCanvas canvas(painter, 1.0, &kview::SharedTextMeasure());
        kview::PaintScene(canvas, scene, map);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetLabel("figure " + std::to_string(k) + ", dragging " + name);
}

// Every hidden object of figure k shown, as after a completion shows the solution,
// and more: the heaviest drawing a figure can ask for.
void RevealAll(kfig::Figure& figure) {
    const std::string text = figure.FigureText();
    std::string lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 2;
        const std::string hidden = ", non dessiné";
        if (line.rfind("   Objet dessinable ", 0) == 0 && line.size() > hidden.size() &&
            line.compare(line.size() - hidden.size(), hidden.size(), hidden) == 0) {
            line.resize(line.size() - hidden.size());
            lines += line + "\r\n";
        }
    }
    figure.ApplyFigureLines(lines);
}

void BM_PaintRevealed(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    FigureView view(k, nullptr);
    view.resize(kViewSize);
    RevealAll(view.Engine());
    const kfig::Scene scene = view.Engine().BuildScene();
    const kview::ViewMapping map = view.Mapping();
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(view.BackgroundColor());
        QPainter painter(&image);
        kview::QtCanvas canvas(painter, 1.0, &kview::SharedTextMeasure());
        kview::PaintScene(canvas, scene, map);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetLabel("figure " + std::to_string(k) + " all shown, " +
                   std::to_string(scene.shapes.size()) + " shapes");
}

void BM_DragRevealed(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    FigureView view(k, nullptr);
    view.resize(kViewSize);
    kfig::Figure& figure = view.Engine();
    RevealAll(figure);
    const char* name = DraggedPoint(k);
    const kfig::Vec2 start = figure.PointOf(name).value_or(kfig::Vec2{});
    const kview::ViewMapping map = view.Mapping();
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    double t = 0;
    for (auto _ : state) {
        t += 0.05;
        figure.MovePoint(name, start.x + 0.5 * std::cos(t), start.y + 0.5 * std::sin(t));
        const kfig::Scene scene = figure.BuildScene();
        image.fill(view.BackgroundColor());
        QPainter painter(&image);
        kview::QtCanvas canvas(painter, 1.0, &kview::SharedTextMeasure());
        kview::PaintScene(canvas, scene, map);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetLabel("figure " + std::to_string(k) + " all shown, dragging " + name);
}

// The drag step as the pupil sees it, through the widget: a mouse move while the
// point is held (the engine moves it), then the repaint that follows (the scene
// built and painted into the window). With every hidden object shown (argument 1)
// or as shipped (0). Run with QT_SCALE_FACTOR=2 for the figure of a 3840×2160 window
// at 200 % (900×600 logical pixels, 1800×1200 device pixels).
void BM_ViewDrag(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const bool revealed = state.range(1) != 0;
    FigureView view(k, nullptr);
    view.resize(kViewSize);
    view.show();
    QCoreApplication::processEvents();
    kfig::Figure& figure = view.Engine();
    if (revealed) {
        RevealAll(figure);
        view.UpdateFigure();
    }
    const char* name = DraggedPoint(k);
    const kfig::Vec2 start = figure.PointOf(name).value_or(kfig::Vec2{});
    const QPointF at = kview::ToQt(view.ToWidget(start));
    QMouseEvent press(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    view.repaint();
    if (view.DraggedPoint() != name) state.SkipWithError("the press did not grab the point");
    double t = 0;
    for (auto _ : state) {
        t += 0.05;
        // A small circle around the start, about 0.5 units wide, as a hand moving the point.
        const QPointF to =
            kview::ToQt(view.ToWidget({start.x + 0.5 * std::cos(t), start.y + 0.5 * std::sin(t)}));
        QMouseEvent move(QEvent::MouseMove, to, view.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        // The repaint the move asked for, as the event loop runs it: every posted event
        // at once. (Sending one receiver's events alone leaves the sent ones' places in
        // the queue, which only a pass over all of it clears: the queue would grow with
        // the iterations and each step would pay to walk it.)
        QCoreApplication::sendPostedEvents();
    }
    state.SetLabel("figure " + std::to_string(k) + (revealed ? " all shown" : " as shipped") +
                   ", dragging " + name + ", dpr " +
                   std::to_string(view.devicePixelRatioF()).substr(0, 3));
}

// The figure's own strokes alone, into a 900×600 buffer of opaque pixels: a long
// segment off the pixel centres, a triangle's outline, a mark's (there and back), a
// circle and a quarter arc of radius 240, as a revealed figure draws them, and the
// quarter arc dashed as a construction line is (6 pixels on, 4 off); then that dashed
// arc as the platform strokes it, into the same pixels.
void BM_LineRaster(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    std::vector<std::uint32_t> pixels(900 * 600, 0xFFE5E5E5u);
    const kview::LineRaster raster(pixels.data(), 900 * 4, 900, 600);
    const kview::Color blue{90, 90, 255, 255};
    const kview::Point triangle[] = {{450.5, 300.5}, {650.5, 120.5}, {700.5, 400.5}};
    const kview::Point mark[] = {{561.5, 69.5}, {566.5, 80.5}, {576.5, 75.5}, {566.5, 80.5}};
    const char* names[] = {
        "segment", "triangle", "mark", "circle", "arc", "dashed arc", "dashed arc, platform"};
    QImage image(reinterpret_cast<uchar*>(pixels.data()), 900, 600, 900 * 4, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(blue.r, blue.g, blue.b));
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({6, 4});
    painter.setPen(pen);
    const QRectF box(450.5 - 240, 300.5 - 240, 480, 480);
    QPainterPath path;
    path.arcMoveTo(box, 30);
    path.arcTo(box, 30, 90);
    for (auto _ : state) {
        switch (kind) {
            case 0:
                raster.StrokeSegment({100.2, 50.7}, {800.9, 410.3}, blue);
                break;
            case 1:
                raster.StrokePolygon(triangle, 3, blue);
                break;
            case 2:
                raster.StrokePolygon(mark, 4, blue);
                break;
            case 3:
                raster.StrokeCircle({450.5, 300.5}, 240, blue);
                break;
            case 4:
                raster.StrokeArc({450.5, 300.5}, 240, 30, 90, blue);
                break;
            case 5:
                raster.StrokeDashedArc({450.5, 300.5}, 240, 30, 90, 6, 4, blue);
                break;
            case 6:
                painter.drawPath(path);
                break;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetLabel(names[kind]);
}

BENCHMARK(BM_ViewDrag)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8}, {0, 1}})
    ->ArgNames({"figure", "revealed"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineRaster)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFigure)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStep)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintRevealed)->DenseRange(2, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragRevealed)->DenseRange(2, 8)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
