// A drag repaints only what moved, over the cached picture of what did not: the
// result must be the full repaint's, pixel for pixel, in every figure as shipped and
// with everything shown, at 100 % and at 200 %.
#include "figure/view/scene_cache.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <string>

#include "figure/engine/figure.h"
#include "figure/view/qt/figure_view.h"
#include "figure/view/qt/qt_canvas.h"
#include "figure/view/qt/scene_image.h"
#include "figure/view/scene_painter.h"
#include "figures/shipped.h"

namespace {

const QColor kBackground(229, 229, 229);
const QSize kSize(900, 600);

const char* DraggedPoint(int k) {
    return k == 1 ? "A" : k == 7 ? "A1" : "B";
}

// Every hidden object shown, as a completion's lines show the solution, and more.
void RevealAll(kfig::Figure& figure) {
    const std::string text = figure.FigureText(), hidden = ", non dessiné";
    std::string lines;
    for (std::size_t start = 0; start < text.size();) {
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

// The first pixel where two images differ, as text; empty when they are the same.
std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if (x.pixel(col, row) != y.pixel(col, row))
                return "pixel (" + std::to_string(col) + ", " + std::to_string(row) + ")";
    return {};
}

// The places of a drag: a small circle and a longer move, as a hand does.
kfig::Vec2 Step(kfig::Vec2 start, int i) {
    const double t = 0.7 * i;
    return {start.x + 0.4 * std::cos(t) + 0.15 * i, start.y + 0.4 * std::sin(t)};
}

class CachedRepaint : public testing::TestWithParam<std::tuple<int, bool, double>> {};

// The cache repaints, into a picture that keeps what was painted before, the region
// that each drag step changes, with the painter clipped to it as a paint event is.
TEST_P(CachedRepaint, IsTheFullRepaintPixelForPixel) {
    const auto [k, revealed, dpr] = GetParam();
    kfig::Figure figure;
    ASSERT_TRUE(figure.Load(figures::ShippedFigureText(k)));
    if (revealed) RevealAll(figure);
    const kview::ViewMapping map(figure.Frame(), kview::FromQt(QSizeF(kSize)));
    QImage screen(kSize * dpr, QImage::Format_ARGB32_Premultiplied);
    screen.setDevicePixelRatio(dpr);
    kview::ScenePaintCache cache;
    kfig::Scene scene = figure.BuildScene();
    {
        QPainter painter(&screen);
        kview::QtCanvas canvas(painter, dpr, &kview::SharedTextMeasure());
        cache.Paint(canvas, scene, map, kview::FromQt(kBackground), kview::FromQt(QSizeF(kSize)),
                    kview::FromQt(QRegion(QRect(QPoint(), kSize))));
    }
    const char* name = DraggedPoint(k);
    const kfig::Vec2 start = *figure.PointOf(name);
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(figure.MovePoint(name, Step(start, i).x, Step(start, i).y));
        kfig::Scene next = figure.BuildScene();
        const auto region = kview::ChangedRegion(scene, next, map, kview::SharedTextMeasure());
        scene = std::move(next);
        const QRegion repaint =
            region ? QRegion(kview::ToQt(*region)) : QRegion(QRect(QPoint(), kSize));
        QPainter painter(&screen);
        painter.setClipRegion(repaint);
        kview::QtCanvas canvas(painter, dpr, &kview::SharedTextMeasure());
        cache.Paint(canvas, scene, map, kview::FromQt(kBackground), kview::FromQt(QSizeF(kSize)),
                    kview::FromQt(repaint));
        painter.end();
        const QImage full = kview::RenderSceneImage(scene, kSize, kBackground, dpr);
        ASSERT_EQ(FirstDifference(screen, full), "") << "figure " << k << ", step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(AllEight, CachedRepaint,
                         testing::Combine(testing::Range(1, 9), testing::Bool(),
                                          testing::Values(1.0, 2.0)));

// A name that moves only to keep clear of the name before it, whose shape moved: the
// region and the cached picture follow it.
TEST(CachedRepaint, FollowsANamePushedByAnotherThatMoved) {
    kfig::Shape tick;
    tick.name = "t";
    tick.points = {{0, 0}};
    tick.style.mark = kfig::MarkSize::Thick;
    tick.style.color = kfig::Rgb{255, 0, 0};
    tick.style.name_vertical = kfig::NameVertical::Above;
    tick.label = {{"|", false}};
    kfig::Shape value;
    value.name = "v";
    value.points = {{0, 0.3}};
    value.style.mark = kfig::MarkSize::None;
    value.style.name_vertical = kfig::NameVertical::Below;
    value.label = {{"90°", false}};
    kfig::Scene scene;
    scene.shapes = {tick, value};
    const kview::ViewMapping map(scene.frame, kview::FromQt(QSizeF(kSize)));
    for (const double dpr : {1.0, 1.25, 2.0}) {
        kfig::Scene now = scene;
        QImage screen(kSize * dpr, QImage::Format_ARGB32_Premultiplied);
        screen.setDevicePixelRatio(dpr);
        kview::ScenePaintCache cache;
        {
            QPainter painter(&screen);
            kview::QtCanvas canvas(painter, dpr, &kview::SharedTextMeasure());
            cache.Paint(canvas, now, map, kview::FromQt(kBackground), kview::FromQt(QSizeF(kSize)),
                        kview::FromQt(QRegion(QRect(QPoint(), kSize))));
        }
        // Down and away from the value's name, then back under it.
        for (const double y : {-0.1, -0.4, -1.0, -0.2, 0.0}) {
            kfig::Scene next = now;
            next.shapes[0].points = {{0, y}};
            const auto region = kview::ChangedRegion(now, next, map, kview::SharedTextMeasure());
            ASSERT_TRUE(region.has_value());
            now = std::move(next);
            QPainter painter(&screen);
            painter.setClipRegion(QRegion(kview::ToQt(*region)));
            kview::QtCanvas canvas(painter, dpr, &kview::SharedTextMeasure());
            cache.Paint(canvas, now, map, kview::FromQt(kBackground), kview::FromQt(QSizeF(kSize)),
                        kview::FromQt(QRegion(kview::ToQt(*region))));
            painter.end();
            const QImage full = kview::RenderSceneImage(now, kSize, kBackground, dpr);
            ASSERT_EQ(FirstDifference(screen, full), "") << "at " << dpr << ", y " << y;
        }
    }
}

// The same through the widget: mouse moves while the point is held, each repainted by
// the event loop into the window's own backing store, against a full repaint.
TEST(CachedRepaintInTheWindow, DragsOfEveryRevealedFigureLeaveTheFullRepaint) {
    for (int k = 1; k <= 8; ++k) {
        FigureView view(k, nullptr);
        view.setFocusPolicy(Qt::NoFocus);  // no active frame over the picture
        view.resize(kSize);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        RevealAll(view.Engine());
        view.UpdateFigure();
        QCoreApplication::processEvents();
        const char* name = DraggedPoint(k);
        const kfig::Vec2 start = *view.Engine().PointOf(name);
        const QPointF at = kview::ToQt(view.ToWidget(start));
        QMouseEvent press(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);
        ASSERT_EQ(view.DraggedPoint(), name);
        for (int i = 1; i <= 5; ++i) {
            const QPointF to = kview::ToQt(view.ToWidget(Step(start, i)));
            QMouseEvent move(QEvent::MouseMove, to, view.mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&view, &move);
            QCoreApplication::processEvents();
        }
        const QImage shown = view.screen()->grabWindow(view.winId()).toImage();
        const QImage full = kview::RenderSceneImage(
            view.CurrentScene(), kSize, view.BackgroundColor(), view.devicePixelRatioF());
        EXPECT_EQ(FirstDifference(shown, full), "") << "figure " << k;
    }
}

// A figure inside its window, away from the window's corner, as the program shows it:
// its pixels sit in the window's backing store at an offset.
TEST(CachedRepaintInTheWindow, DragsOfAFigureAwayFromTheWindowsCornerLeaveTheFullRepaint) {
    for (const int k : {4, 7}) {
        QWidget window;
        window.resize(kSize + QSize(80, 60));
        auto* view = new FigureView(k, &window);
        view->setFocusPolicy(Qt::NoFocus);
        view->setGeometry(QRect(QPoint(37, 21), kSize));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        RevealAll(view->Engine());
        view->UpdateFigure();
        QCoreApplication::processEvents();
        const char* name = DraggedPoint(k);
        const kfig::Vec2 start = *view->Engine().PointOf(name);
        const QPointF at = kview::ToQt(view->ToWidget(start));
        QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &press);
        ASSERT_EQ(view->DraggedPoint(), name);
        for (int i = 1; i <= 4; ++i) {
            const QPointF to = kview::ToQt(view->ToWidget(Step(start, i)));
            QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &move);
            QCoreApplication::processEvents();
        }
        const double dpr = view->devicePixelRatioF();
        const QImage shown = window.screen()
                                 ->grabWindow(window.winId())
                                 .toImage()
                                 .copy(QRect(QPoint(37, 21) * dpr, kSize * dpr));
        const QImage full =
            kview::RenderSceneImage(view->CurrentScene(), kSize, view->BackgroundColor(), dpr);
        EXPECT_EQ(FirstDifference(shown, full), "") << "figure " << k;
    }
}

}  // namespace
