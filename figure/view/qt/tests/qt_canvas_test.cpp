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

}  // namespace
