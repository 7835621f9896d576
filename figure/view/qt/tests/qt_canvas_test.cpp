// The Qt canvas draws the figure's one-pixel lines itself only where it knows the
// device's pixels and clip exactly; there it keeps to the painter's clip and its own.
#include "figure/view/qt/qt_canvas.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <functional>
#include <string>

namespace {

const QColor kWhite(255, 255, 255);

kview::Pen FigurePen() {
    kview::Pen pen;
    pen.color = {0, 0, 0, 255};
    pen.device_width = true;
    return pen;
}

TEST(QtCanvas, DrawsLinesItselfOnlyOnPixelsItKnows) {
    struct Case {
        std::string what;
        QImage::Format format;
        double dpr;
        std::function<void(QPainter&)> set_up;
        bool direct;
    };
    const auto none = [](QPainter&) {};
    const Case cases[] = {
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, 1, none, true},
        {"opaque, at 200 %", QImage::Format_RGB32, 2, none, true},
        {"clipped, at 200 %", QImage::Format_RGB32, 2,
         [](QPainter& p) { p.setClipRect(QRect(10, 10, 50, 50)); }, true},
        {"moved by whole pixels", QImage::Format_RGB32, 1, [](QPainter& p) { p.translate(7, 3); },
         true},
        {"not premultiplied", QImage::Format_ARGB32, 1, none, false},
        {"16 bits", QImage::Format_RGB16, 1, none, false},
        {"turned", QImage::Format_ARGB32_Premultiplied, 1, [](QPainter& p) { p.rotate(10); },
         false},
        {"clipped at 125 %", QImage::Format_ARGB32_Premultiplied, 1.25,
         [](QPainter& p) { p.setClipRect(QRect(10, 10, 50, 50)); }, false},
    };
    for (const Case& c : cases) {
        QImage image(QSize(100, 80) * c.dpr, c.format);
        image.setDevicePixelRatio(c.dpr);
        image.fill(kWhite);
        QPainter painter(&image);
        c.set_up(painter);
        kview::QtCanvas canvas(painter, c.dpr);
        EXPECT_EQ(canvas.DrawsLinesDirectly(), c.direct) << c.what;
        // Drawn either way.
        canvas.SetAntialiasing(true);
        canvas.StrokeLine({20.5, 30.5}, {60.5, 30.5}, FigurePen());
        painter.end();
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) ink += image.pixelColor(x, y) != kWhite;
        EXPECT_GT(ink, 35 * c.dpr) << c.what;
    }
    // A picture file is written by its own engine.
    QBuffer svg;
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(QSize(100, 80));
    QPainter painter(&generator);
    EXPECT_FALSE(kview::QtCanvas(painter, 1.0).DrawsLinesDirectly());
}

// Nothing outside the painter's clip, the canvas's clip while it holds, the whole
// line once it is restored.
TEST(QtCanvas, ItsOwnLinesKeepToEveryClip) {
    for (const double dpr : {1.0, 2.0}) {
        QImage image(QSize(100, 80) * dpr, QImage::Format_RGB32);
        image.setDevicePixelRatio(dpr);
        image.fill(kWhite);
        QPainter painter(&image);
        painter.setClipRegion(QRegion(10, 0, 60, 80) - QRegion(30, 0, 10, 80));
        kview::QtCanvas canvas(painter, dpr);
        ASSERT_TRUE(canvas.DrawsLinesDirectly());
        canvas.SetAntialiasing(true);
        canvas.Save();
        canvas.ClipRect({0, 0, 100, 40.2});
        // Along the device pixel rows 20, 50 and 60 times the ratio.
        const auto row = [&](int y) { return (y * dpr + 0.5) / dpr; };
        canvas.StrokeLine({0.25, row(50)}, {99.75, row(50)}, FigurePen());  // outside the rectangle
        canvas.Restore();
        canvas.StrokeLine({0.25, row(20)}, {99.75, row(20)}, FigurePen());
        canvas.StrokeLine({0.25, row(60)}, {99.75, row(60)}, FigurePen());
        painter.end();
        for (int x = 0; x < 100; ++x) {
            const bool in = (x >= 10 && x < 30) || (x >= 40 && x < 70);
            const int column = static_cast<int>((x + 0.5) * dpr);
            for (const int y : {20, 60})
                EXPECT_EQ(image.pixelColor(column, static_cast<int>(y * dpr)),
                          in ? QColor(0, 0, 0) : kWhite)
                    << "x " << x << ", y " << y << ", at " << dpr;
            EXPECT_EQ(image.pixelColor(column, static_cast<int>(50 * dpr)), kWhite);
        }
    }
}

// What the painter itself draws keeps to the canvas's clip and switches as well, the
// canvas's own lines drawn in between or not.
TEST(QtCanvas, ThePaintersOwnDrawingKeepsToTheCanvassState) {
    QImage image(QSize(100, 80), QImage::Format_RGB32);
    image.fill(kWhite);
    QPainter painter(&image);
    kview::QtCanvas canvas(painter, 1.0);
    ASSERT_TRUE(canvas.DrawsLinesDirectly());
    canvas.SetAntialiasing(true);
    canvas.Save();
    canvas.ClipRect({10, 10, 30, 30});
    canvas.StrokeLine({0.5, 20.5}, {99.5, 20.5}, FigurePen());
    canvas.Save();
    canvas.ClipRect({20, 0, 100, 100});
    canvas.SetAntialiasing(false);
    canvas.FillRect({0, 0, 100, 80}, {255, 0, 0, 255});  // the two clips: [20, 40) × [10, 40)
    canvas.Restore();
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    canvas.FillRect({0, 50, 100, 30}, {0, 0, 255, 255});  // the first clip: nothing
    canvas.Restore();
    canvas.FillRect({0, 70, 100, 10}, {0, 160, 0, 255});
    painter.end();
    EXPECT_EQ(image.pixelColor(15, 15), kWhite);
    EXPECT_EQ(image.pixelColor(25, 15), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(39, 39), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(40, 39), kWhite);
    EXPECT_EQ(image.pixelColor(15, 20), QColor(0, 0, 0));  // the line, before the fill
    EXPECT_EQ(image.pixelColor(50, 20), kWhite);
    EXPECT_EQ(image.pixelColor(15, 60), kWhite);
    EXPECT_EQ(image.pixelColor(5, 75), QColor(0, 160, 0));
}

// A rectangle and the fills over it in one pass: the pixels of FillRect and then each
// aliased FillPolygon inside its own clip, inside the painter's clip; fills the canvas
// does not paint itself leave it the rectangle alone.
TEST(QtCanvas, FillsARectangleAndPolygonsOverItInOnePass) {
    const kview::Color grey{229, 229, 229, 255}, yellow{255, 255, 160, 255}, blue{90, 90, 255, 255};
    const kview::PolygonFill triangle{{{12.5, 5.5}, {70.25, 20.5}, {20.5, 60.75}}, yellow, {}};
    const kview::PolygonFill square{
        {{30, 10}, {90, 10}, {90, 70}, {30, 70}}, blue, kview::Rect{25.3, 0, 50, 52.6}};
    const kview::PolygonFill arrow{{{40, 40}, {80, 50}, {40, 60}, {55, 50}}, blue, {}};
    struct Case {
        std::string what;
        double dpr;
        QPoint offset;
        std::vector<kview::PolygonFill> fills;
        kview::Color background;
        bool one_pass;
    };
    const Case cases[] = {
        {"two fills, the second clipped", 1, {}, {triangle, square}, grey, true},
        {"at 200 %", 2, {}, {triangle, square}, grey, true},
        {"the other one on top", 1, {}, {square, triangle}, grey, true},
        {"moved by whole pixels", 1, {7, 3}, {triangle, square}, grey, true},
        {"no fill", 2, {}, {}, grey, true},
        {"a fill not convex", 1, {}, {triangle, arrow}, grey, false},
        {"a background not opaque", 1, {}, {triangle}, {229, 229, 229, 128}, false},
    };
    for (const Case& c : cases) {
        QImage images[2];
        for (int way = 0; way < 2; ++way) {
            QImage& image = images[way];
            image = QImage(QSize(100, 80) * c.dpr, QImage::Format_RGB32);
            image.setDevicePixelRatio(c.dpr);
            image.fill(kWhite);
            QPainter painter(&image);
            painter.translate(c.offset);
            painter.setClipRegion(QRegion(0, 0, 60, 80) + QRegion(65, 20, 30, 40));
            kview::QtCanvas canvas(painter, c.dpr);
            ASSERT_TRUE(canvas.DrawsLinesDirectly());
            const kview::IntRect rect{5, 4, 88, 70};
            if (way == 0) {
                const bool one_pass = canvas.FillRectAndPolygons(rect, c.background, c.fills);
                EXPECT_EQ(one_pass, c.one_pass) << c.what;
                if (one_pass) continue;
            } else {
                canvas.FillRect(rect, c.background);
            }
            // The fills as the caller paints them when they did not go with the rectangle.
            canvas.SetAntialiasing(false);
            for (const kview::PolygonFill& f : c.fills) {
                canvas.Save();
                if (f.clip) canvas.ClipRect(*f.clip);
                canvas.FillPolygon(f.polygon.data(), static_cast<int>(f.polygon.size()), f.color,
                                   kview::FillRule::Winding);
                canvas.Restore();
            }
        }
        EXPECT_EQ(images[0], images[1]) << c.what;
        EXPECT_EQ(images[0].pixelColor(QPoint(62, 40) * c.dpr + c.offset * c.dpr), kWhite)
            << c.what << ": outside the clip";
        EXPECT_EQ(images[0].pixelColor(QPoint(20, 20) * c.dpr + c.offset * c.dpr),
                  c.fills.empty() ? QColor(229, 229, 229) : QColor(255, 255, 160))
            << c.what << ": inside the triangle";
    }
}

}  // namespace
