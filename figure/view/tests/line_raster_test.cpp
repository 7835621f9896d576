// The figure's own one-pixel strokes: where the ink goes and how much, that a clip
// only says which pixels are written, and that nothing outside the clip or the buffer
// is ever touched, whatever the coordinates.
#include "figure/view/line_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

using kview::Color;
using kview::IntRect;
using kview::LineRaster;
using kview::Point;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr Color kBlack{0, 0, 0, 255};

// A buffer of `width` × `height` pixels inside a frame of guard pixels that the raster
// is not given: any write outside the buffer lands in the frame.
struct Buffer {
    static constexpr int kGuard = 8;
    static constexpr std::uint32_t kGuardValue = 0x12345678u;
    int width, height, stride;
    std::vector<std::uint32_t> memory;

    Buffer(int w, int h, std::uint32_t fill = kWhite)
        : width(w),
          height(h),
          stride(w + 2 * kGuard),
          memory(static_cast<std::size_t>(stride) * (h + 2 * kGuard), kGuardValue) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) At(x, y) = fill;
    }
    std::uint32_t& At(int x, int y) { return memory[(y + kGuard) * stride + x + kGuard]; }
    LineRaster Raster() {
        return LineRaster(&At(0, 0), static_cast<std::ptrdiff_t>(stride) * 4, width, height);
    }
    bool GuardIntact() const {
        for (int y = 0; y < height + 2 * kGuard; ++y)
            for (int x = 0; x < stride; ++x) {
                const bool inside =
                    y >= kGuard && y < kGuard + height && x >= kGuard && x < kGuard + width;
                if (!inside && memory[y * stride + x] != kGuardValue) return false;
            }
        return true;
    }
    // Ink of black over white, in pixels: 1 where a pixel is black.
    double Ink(int x, int y) { return (255 - (At(x, y) & 0xFF)) / 255.0; }
    double TotalInk() {
        double ink = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) ink += Ink(x, y);
        return ink;
    }
};

using Drawing = std::function<void(const LineRaster&)>;

// Strokes of every kind, in every direction, their ends and corners off the pixel
// centres, partly outside the buffer.
const Drawing kStrokes = [](const LineRaster& r) {
    r.StrokeSegment({3.2, 5.7}, {115.6, 41.3}, {200, 0, 0, 255});
    r.StrokeSegment({20.5, 90.5}, {20.5, 10.5}, {0, 0, 200, 255});
    r.StrokeSegment({-30, 70.3}, {150, 70.3}, kBlack);
    r.StrokeSegment({60.9, -5}, {40.1, 95}, {0, 120, 0, 255});
    const Point triangle[] = {{30.3, 20.6}, {100.8, 30.1}, {35.4, 28.9}};
    r.StrokePolygon(triangle, 3, {90, 0, 90, 255});
    const Point square[] = {{70.5, 50.5}, {110.5, 50.5}, {110.5, 90.5}, {70.5, 90.5}};
    r.StrokePolygon(square, 4, kBlack);
    r.StrokeCircle({64.3, 47.8}, 33.4, {0, 90, 160, 255});
    r.StrokeCircle({118.0, 2.0}, 15.0, kBlack);
    r.StrokeArc({50.2, 60.7}, 20.3, 30, 100, {160, 90, 0, 255});
    r.StrokeArc({50.2, 60.7}, 12.1, 200, -250, {0, 0, 0, 255});
    r.StrokeArc({90.6, 20.4}, 9.6, -45, 180, {0, 160, 90, 255});
    r.StrokeArc({60.3, 50.2}, 40.4, 160, -230, {90, 90, 255, 255});
};

TEST(LineRaster, AClipOnlySaysWhichPixelsAreWritten) {
    constexpr int kW = 120, kH = 96;
    Buffer full(kW, kH);
    kStrokes(full.Raster());
    const std::vector<std::vector<IntRect>> clips = {
        {{0, 0, kW, kH}},
        {{10, 10, 30, 20}},
        {{37, 0, 1, kH}},                    // one column
        {{0, 47, kW, 1}},                    // one row
        {{61, 44, 7, 9}},                    // across the circle and the segments
        {{-50, -50, 80, 80}},                // partly outside the buffer
        {{100, 80, 100, 100}},               //
        {{0, 0, 40, 96}, {40, 30, 80, 20}},  // two rectangles, side by side
        {{200, 200, 10, 10}},                // outside: nothing
    };
    for (const auto& clip : clips) {
        Buffer part(kW, kH);
        LineRaster raster = part.Raster();
        raster.SetClip(clip);
        kStrokes(raster);
        ASSERT_TRUE(part.GuardIntact());
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                bool in = false;
                for (const IntRect& c : clip)
                    in = in || (x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height);
                ASSERT_EQ(part.At(x, y), in ? full.At(x, y) : kWhite)
                    << "pixel (" << x << ", " << y << "), clip at " << clip[0].x << ","
                    << clip[0].y;
            }
    }
}

TEST(LineRaster, AStrokePutsOnePixelOfInkInEachColumnOrRowItCrosses) {
    struct Case {
        std::string what;
        std::function<void(const LineRaster&)> draw;
        double ink;  // expected, in pixels
        double tolerance;
    };
    const double r = 30.25;
    const Case cases[] = {
        {"row, through the centres",
         [](const LineRaster& l) {
             l.StrokeSegment({10.5, 20.5}, {90.5, 20.5}, kBlack);
         },
         80, 0.01},
        {"row, between two rows",
         [](const LineRaster& l) {
             l.StrokeSegment({10.5, 20.0}, {90.5, 20.0}, kBlack);
         },
         80, 0.5},
        {"column, ends off the centres",
         [](const LineRaster& l) {
             l.StrokeSegment({30.3, 4.2}, {30.3, 81.9}, kBlack);
         },
         77.7, 0.5},
        // Along the major axis: the diagonal's 60 columns, not its length of 85.
        {"diagonal",
         [](const LineRaster& l) {
             l.StrokeSegment({10.5, 10.5}, {70.5, 70.5}, kBlack);
         },
         60, 0.5},
        {"steep",
         [](const LineRaster& l) {
             l.StrokeSegment({40.2, 5.1}, {61.7, 85.6}, kBlack);
         },
         80.5, 0.5},
        // A circle: its eight octants, each r / sqrt(2) along its major axis.
        {"circle",
         [r](const LineRaster& l) {
             l.StrokeCircle({50.3, 48.6}, r, kBlack);
         },
         8 * r * std::numbers::sqrt2 / 2, 1.5},
        {"quarter arc",
         [r](const LineRaster& l) {
             l.StrokeArc({50.3, 48.6}, r, 0, 90, kBlack);
         },
         2 * r * std::numbers::sqrt2 / 2, 1.0},
        // A closed outline: its four sides, the corners counted once.
        {"square outline",
         [](const LineRaster& l) {
             const Point p[] = {{20.5, 20.5}, {60.5, 20.5}, {60.5, 70.5}, {20.5, 70.5}};
             l.StrokePolygon(p, 4, kBlack);
         },
         180, 0.01},
    };
    for (const Case& c : cases) {
        Buffer b(100, 100);
        c.draw(b.Raster());
        EXPECT_NEAR(b.TotalInk(), c.ink, c.tolerance) << c.what;
    }
    // Through the centres, one row exactly, the ends' pixels half covered.
    Buffer b(100, 40);
    b.Raster().StrokeSegment({10.5, 20.5}, {90.5, 20.5}, kBlack);
    EXPECT_EQ(b.At(50, 20), 0xFF000000u);
    EXPECT_EQ(b.At(50, 19), kWhite);
    EXPECT_EQ(b.At(50, 21), kWhite);
    EXPECT_NEAR(b.Ink(10, 20), 0.5, 0.01);
    EXPECT_NEAR(b.Ink(90, 20), 0.5, 0.01);
    EXPECT_EQ(b.At(9, 20), kWhite);
    EXPECT_EQ(b.At(91, 20), kWhite);
}

// Where two sides meet, each pixel takes the ink of the side that covers it more:
// never both, which would darken the corner.
TEST(LineRaster, APolygonsCornersAreInkedOnce) {
    const Point corners[] = {{10.3, 40.7}, {90.6, 20.2}, {88.1, 35.9}};  // sharp at the right
    Buffer polygon(100, 60);
    polygon.Raster().StrokePolygon(corners, 3, kBlack);
    // Each side alone, reaching half a pixel past its corners along its major axis as
    // a side of an outline does.
    std::vector<Buffer> sides;
    for (int i = 0; i < 3; ++i) {
        const Point a = corners[i], b = corners[(i + 1) % 3];
        const Point d = b - a;
        const double major = std::max(std::fabs(d.x), std::fabs(d.y));
        sides.emplace_back(100, 60);
        sides.back().Raster().StrokeSegment(a - (0.5 / major) * d, b + (0.5 / major) * d, kBlack);
    }
    int shared = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) {
            double most = 0;
            int inked = 0;
            for (Buffer& side : sides) {
                most = std::max(most, side.Ink(x, y));
                inked += side.Ink(x, y) > 0;
            }
            shared += inked > 1;
            // A pixel that several sides cover away from a corner would be blended
            // twice; the fixture has none.
            ASSERT_NEAR(polygon.Ink(x, y), most, 1.5 / 255) << "pixel (" << x << ", " << y << ")";
        }
    EXPECT_GT(shared, 10);  // the sharp corner's sides overlap

    // A right angle's mark runs there and back, through its corner twice: the corner
    // is inked whole, once.
    const Point mark[] = {{11.5, 9.5}, {16.5, 20.5}, {26.5, 15.5}, {16.5, 20.5}};
    Buffer b(40, 30, 0xFF808080u);
    b.Raster().StrokePolygon(mark, 4, kBlack);
    EXPECT_EQ(b.At(16, 20), 0xFF000000u);
    EXPECT_EQ(b.At(18, 19), 0xFF000000u);  // along a side, through a centre
}

TEST(LineRaster, AnArcKeepsToItsTurn) {
    const Point c{50.5, 50.5};
    const double r = 30;
    // Ink at angle t (degrees, counter-clockwise on the screen) on the circle.
    const auto ink_at = [&](Buffer& b, double t) {
        const double a = t * std::numbers::pi / 180;
        const int x = static_cast<int>(std::floor(c.x + r * std::cos(a)));
        const int y = static_cast<int>(std::floor(c.y - r * std::sin(a)));
        return b.Ink(x, y) + b.Ink(x + 1, y) + b.Ink(x - 1, y) + b.Ink(x, y + 1) + b.Ink(x, y - 1);
    };
    struct Case {
        double start, sweep;
        std::vector<double> in, out;
    } cases[] = {
        {0, 90, {10, 45, 80}, {100, 180, 270, 350}},
        {90, -90, {10, 45, 80}, {100, 180, 270, 350}},    // the same, clockwise from 90
        {-30, 300, {0, 100, 200, 260}, {285, 300, 315}},  // more than half a turn
        {170, 20, {175, 180, 185}, {0, 90, 150, 210}},    // across 180
        {45, 180, {60, 135, 210}, {240, 300, 0, 30}},     // half a turn
        {0, 720, {0, 90, 180, 270}, {}},                  // a whole circle
    };
    for (const Case& k : cases) {
        Buffer b(101, 101);
        b.Raster().StrokeArc(c, r, k.start, k.sweep, kBlack);
        for (double t : k.in)
            EXPECT_GT(ink_at(b, t), 0.9) << k.start << "+" << k.sweep << " at " << t;
        for (double t : k.out)
            EXPECT_EQ(ink_at(b, t), 0) << k.start << "+" << k.sweep << " at " << t;
    }
    // A whole turn is the circle.
    Buffer arc(101, 101), circle(101, 101);
    arc.Raster().StrokeArc(c, r, 33, -360, kBlack);
    circle.Raster().StrokeCircle(c, r, kBlack);
    EXPECT_EQ(arc.memory, circle.memory);
}

TEST(LineRaster, WildCoordinatesWriteNothingOutside) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double huge = 1e300;
    const std::vector<Point> points = {
        {nan, 10},   {10, nan},    {inf, 10},       {-inf, -inf}, {huge, 5},        {5, -huge},
        {-huge, 5},  {1e7, 30.5},  {-1e7, 30.7},    {30, 30},     {30.5, 30.5},     {-3, -3},
        {63.9, 0.1}, {1e12, 1e12}, {-1e9, 1e9 + 3}, {2e9, -2e9},  {0x1p30, 0x1p30}, {64, 48},
    };
    Buffer b(64, 48);
    LineRaster raster = b.Raster();
    for (const Point& p : points)
        for (const Point& q : points) {
            raster.StrokeSegment(p, q, kBlack);
            const Point poly[] = {p, q, {20, 20}, p};
            raster.StrokePolygon(poly, 4, kBlack);
        }
    for (const Point& p : points)
        for (const double radius : {0.0, -4.0, 0.2, 1.0, 20.0, 1e6, 1e9, huge, inf, nan}) {
            raster.StrokeCircle(p, radius, kBlack);
            for (const double start : {0.0, -725.5, 1e300, nan})
                for (const double sweep : {0.0, 1e-9, 45.0, -200.0, 360.0, 1e300, inf, nan})
                    raster.StrokeArc(p, radius, start, sweep, kBlack);
        }
    raster.StrokePolygon(points.data(), 0, kBlack);
    raster.StrokePolygon(points.data() + 9, 1, kBlack);
    EXPECT_TRUE(b.GuardIntact());
    // A line far beyond the buffer's side, nearly parallel to it, still draws where
    // it crosses.
    Buffer far(64, 48);
    far.Raster().StrokeSegment({-1e9, 10.5}, {1e9, 30.5}, kBlack);
    EXPECT_TRUE(far.GuardIntact());
    EXPECT_NEAR(far.TotalInk(), 64, 0.5);
    // A buffer of no pixels, or none at all, draws nothing.
    LineRaster none(nullptr, 0, 100, 100);
    none.StrokeSegment({0, 0}, {50, 50}, kBlack);
    none.StrokeCircle({50, 50}, 10, kBlack);
}

// Circles and arcs of every size, from under a pixel to far wider than the buffer,
// centred off the pixel grid and off the buffer, whole or turning narrow, wide,
// backwards or past a whole turn, under clips across their sides and the buffer's
// edges: each case's pixels, summed up as a hash, are the ones the raster has always
// drawn (a faster scan of the circle must not change a single one).
TEST(LineRaster, CirclesAndArcsKeepTheirPixels) {
    constexpr int kW = 120, kH = 96;
    struct Case {
        Point centre;
        double radius;
        double start, sweep;  // a circle when the sweep is 0
        std::uint64_t hash;
    };
    const Case cases[] = {
        {{60.5, 48.5}, 0.3, 0, 0, 0x71c8adfd5f32dce3},
        {{60.2, 48.7}, 0.5, 0, 0, 0x6029e0618cc1b8f1},
        {{60.7, 48.1}, 0.9, 0, 0, 0x582eabf2525ca41c},
        {{10.3, 20.9}, 1.6, 0, 0, 0xe18745843a1d7133},
        {{30.5, 30.5}, 3.2, 0, 0, 0x331005b08d305b21},
        {{50.3, 48.6}, 7.49, 0, 0, 0x9c9324e230d33b7d},
        {{64.3, 47.8}, 33.4, 0, 0, 0xbeb182177d4c5ba5},
        {{60.0, 48.0}, 47.5, 0, 0, 0xc587224c52380726},
        {{61.37, 50.91}, 76.2, 0, 0, 0x45c5dd0d38e9198f},
        {{-3.6, 100.2}, 100.7, 0, 0, 0x101f7f6f3b51c496},
        {{-400.4, 50.1}, 430.6, 0, 0, 0x79a8580f024f50f8},
        {{60.3, 5040.6}, 5000.25, 0, 0, 0x3462de9debbea264},
        {{118.0, 2.0}, 15.0, 0, 0, 0x1167f92af676aefd},
        {{60.5, 48.5}, 0.3, 10, 90, 0xf31f4e882651f1bc},
        {{60.7, 48.1}, 1.4, 200, -250, 0x768d9f136fee7777},
        {{30.5, 30.5}, 3.2, 45, 180, 0xf4cdb1f4062946ba},
        {{50.2, 60.7}, 20.3, 30, 100, 0x3a5e6c78b6279e9e},
        {{50.2, 60.7}, 12.1, 200, -250, 0x2e100a84f286a350},
        {{90.6, 20.4}, 9.6, -45, 180, 0xfeb4a8f0d9fbbda6},
        {{60.3, 50.2}, 40.4, 160, -230, 0x647355243b4e0258},
        {{60.3, 50.2}, 40.4, 89.5, 1, 0x68864a6b90edbf09},
        {{60.3, 50.2}, 40.4, 44.9, 0.3, 0x2e6eb35cbe2ea060},
        {{60.3, 50.2}, 40.4, -725.5, 359.9, 0x308ae65c8029dcd0},
        {{59.9, 47.1}, 44.4, 0, 90, 0x99fb4f905d409409},
        {{59.9, 47.1}, 44.4, 90, 90, 0xa1774d3f10ee1774},
        {{59.9, 47.1}, 44.4, 180, 179.99, 0x6b781dcc418a822c},
        {{59.9, 47.1}, 44.4, 270, -90, 0xd644af40798d325c},
        {{59.9, 47.1}, 44.4, 315, 200, 0x68b28f6ef6d9dd90},
        {{59.9, 47.1}, 44.4, 135, 720, 0xb639f798ee82e837},
        {{-20.1, 110.4}, 120.6, 10, 70, 0xa1bddc1b52076924},
        {{140.8, -30.2}, 75.5, 190, 95, 0x5c7a4ba91f39366e},
        {{60.3, 5040.6}, 5000.25, 89.0, 1.5, 0x7f81415cb954f95e},
        {{60.3, -4950.6}, 5000.25, 270.3, -1.1, 0x025290a03c4085d5},
        {{60.6, 48.3}, 7.9, 20, 120, 0xfaceb68d0cef5eb2},
        {{60.6, 48.3}, 8.1, 20, 120, 0xc3014cd45800a512},
        {{60.6, 48.3}, 8.1, 170, 0.2, 0x2cc62df8c2ed2106},
        {{20.4, 70.8}, 60.3, 44.99, 90.02, 0x7a935e5e25bceaca},
        {{20.4, 70.8}, 60.3, 315, 90, 0x9a0e22217ce8c7d7},
        {{90.2, 10.9}, 70.7, 225.3, 179.4, 0x7d39ccaec6ff4e8b},
        {{90.2, 10.9}, 70.7, -134.7, 180.6, 0x4adc3a7ac21d10ae},
        {{61.1, 47.7}, 36.6, 359.9, 0.2, 0xd3a2aea96e36a785},
        {{61.1, 47.7}, 36.6, 10, 340, 0xb83b0c53786c67b3},
        {{61.1, 47.7}, 36.6, -100, -160, 0xb3ad732cafe8f310},
        {{300.3, 48.2}, 250.1, 170, 20, 0x6c0b8b4e6d2cdb77},
    };
    const std::vector<std::vector<IntRect>> clips = {
        {{0, 0, kW, kH}},      {{10, 10, 30, 20}},
        {{37, 0, 1, kH}},      {{0, 47, kW, 1}},
        {{61, 44, 7, 9}},      {{-50, -50, 80, 80}},
        {{100, 80, 100, 100}}, {{0, 0, 40, 96}, {40, 30, 80, 20}},
    };
    // A background of many greys, so that every blend shows.
    const auto Background = [](int x, int y) {
        return 0xFF000000u | ((x * 37 + y * 11) & 0xFFu) << 16 | ((x * 5 + y * 29) & 0xFFu) << 8 |
               ((x * 13 + y * 7) & 0xFFu);
    };
    const Color colors[] = {kBlack, {200, 30, 90, 255}, {0, 0, 200, 255}};
    std::string got;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& k = cases[i];
        std::uint64_t hash = 0xcbf29ce484222325u;  // FNV-1a over every clip's pixels
        for (const auto& clip : clips) {
            Buffer b(kW, kH);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) b.At(x, y) = Background(x, y);
            LineRaster raster = b.Raster();
            raster.SetClip(clip);
            const Color color = colors[i % std::size(colors)];
            if (k.sweep == 0)
                raster.StrokeCircle(k.centre, k.radius, color);
            else
                raster.StrokeArc(k.centre, k.radius, k.start, k.sweep, color);
            ASSERT_TRUE(b.GuardIntact()) << "case " << i;
            int changed = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const std::uint32_t v = b.At(x, y);
                    changed += v != Background(x, y);
                    for (int byte = 0; byte < 4; ++byte) {
                        hash ^= (v >> (8 * byte)) & 0xFF;
                        hash *= 0x100000001b3u;
                    }
                }
            if (&clip == &clips[0]) {
                EXPECT_GT(changed, 0) << "case " << i;
            }
        }
        EXPECT_EQ(hash, k.hash) << "case " << i;
        got += "0x" + [&] {
            char text[20];
            std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
            return std::string(text);
        }() + ",\n";
    }
    if (HasFailure()) std::printf("%s", got.c_str());
}

// A dashed arc: the solid arc's pixels where a dash covers a column (or row) whole,
// none in a gap, the pattern laid from the arc's start the way it turns and measured
// along the major axis; its pixels independent of the clip; nothing outside it.
TEST(LineRaster, ADashedArcIsTheSolidArcCutIntoDashes) {
    constexpr int kW = 120, kH = 100;
    const Point c{60.5, 50.5};
    const double r = 40;
    // The ink of row y (columns x0 to x1): the arc starts at 0º, on the right, where it
    // runs up the screen, one row at a time.
    const auto row_ink = [](Buffer& b, int y, int x0, int x1) {
        double ink = 0;
        for (int x = x0; x <= x1; ++x) ink += b.Ink(x, y);
        return ink;
    };
    struct Case {
        double sweep;
        int direction;  // -1: the pattern runs up the screen from the start, 1: down
    } cases[] = {{90, -1}, {-90, 1}, {400, -1}};
    for (const Case& k : cases) {
        Buffer solid(kW, kH), dashed(kW, kH);
        solid.Raster().StrokeArc(c, r, 0, k.sweep, kBlack);
        dashed.Raster().StrokeDashedArc(c, r, 0, k.sweep, 6, 4, kBlack);
        ASSERT_TRUE(dashed.GuardIntact());
        // Rows p pixels along from the start (its row's centre at p + 1/2): dashes over
        // [0, 6) and [10, 16), gaps over [6, 10) and [16, 20).
        for (int p = 0; p < 20; ++p) {
            const int y = 50 + k.direction * p + (k.direction < 0 ? -1 : 0);
            const double want = (p % 10) < 6 ? row_ink(solid, y, 90, 106) : 0.0;
            if (p % 10 == 0 || p % 10 == 5 || p % 10 == 6 || p % 10 == 9) continue;  // ends
            EXPECT_NEAR(row_ink(dashed, y, 90, 106), want, 1e-9)
                << k.sweep << ", " << p << " pixels along";
        }
        // Along the whole arc about three fifths of the ink, each dash's ends soft.
        EXPECT_NEAR(dashed.TotalInk() / solid.TotalInk(), 0.6, 0.05) << k.sweep;
    }
    // Past 45º the pattern goes on, a column at a time: a turn of 8 r / sqrt(2) pixels
    // of pattern, 4 r sqrt(2) / 10 periods (the dashes' own ink, less their soft ends).
    Buffer circle(kW, kH);
    circle.Raster().StrokeDashedArc(c, r, 30, 360, 6, 4, kBlack);
    int dashes = 0;
    bool inked = false;
    for (int i = 0; i < 3600; ++i) {
        const double t = i * std::numbers::pi / 1800;
        const int x = static_cast<int>(std::floor(c.x + r * std::cos(t)));
        const int y = static_cast<int>(std::floor(c.y - r * std::sin(t)));
        const double ink = circle.Ink(x, y) + circle.Ink(x + 1, y) + circle.Ink(x - 1, y) +
                           circle.Ink(x, y + 1) + circle.Ink(x, y - 1);
        if (ink > 0.8 && !inked) ++dashes;
        inked = ink > 0.8 ? true : ink < 0.2 ? false : inked;
    }
    EXPECT_NEAR(dashes, 4 * r * std::numbers::sqrt2 / 10, 1.5);

    // Clipped, the same pixels inside the clip and none outside.
    const auto draw = [](const LineRaster& l) {
        l.StrokeDashedArc({60.3, 50.2}, 40.4, 160, -230, 6, 4, {90, 90, 255, 255});
        l.StrokeDashedArc({50.2, 60.7}, 20.3, 30, 100, 12, 8, {160, 90, 0, 255});
        l.StrokeDashedArc({-20.1, 110.4}, 120.6, 10, 70, 6, 4, kBlack);
        l.StrokeDashedArc({60.5, 48.5}, 5.5, 100, 360, 3, 2, kBlack);
    };
    Buffer full(kW, kH);
    draw(full.Raster());
    const std::vector<std::vector<IntRect>> clips = {{{10, 10, 30, 20}},
                                                     {{37, 0, 1, kH}},
                                                     {{0, 47, kW, 1}},
                                                     {{-50, -50, 80, 80}},
                                                     {{0, 0, 40, kH}, {40, 30, 80, 20}}};
    for (const auto& clip : clips) {
        Buffer part(kW, kH);
        LineRaster raster = part.Raster();
        raster.SetClip(clip);
        draw(raster);
        ASSERT_TRUE(part.GuardIntact());
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                bool in = false;
                for (const IntRect& k : clip)
                    in = in || (x >= k.x && x < k.x + k.width && y >= k.y && y < k.y + k.height);
                ASSERT_EQ(part.At(x, y), in ? full.At(x, y) : kWhite)
                    << "pixel (" << x << ", " << y << "), clip at " << clip[0].x << ","
                    << clip[0].y;
            }
    }

    // Wild lengths and places draw nothing outside; no dash, or no gap, is no line, or
    // a solid one.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Buffer wild(64, 48);
    LineRaster raster = wild.Raster();
    for (const Point p : {Point{30.5, 20.5}, Point{nan, 3}, Point{1e9, -1e9}, Point{-3, 50}})
        for (const double radius : {0.0, 0.1, 0.3, 3.0, 30.0, 1e7, inf, nan})
            for (const double length : {0.0, -1.0, 1e-300, 0.3, 6.0, 1e300, inf, nan})
                for (const double sweep : {1e-9, 90.0, -400.0, nan}) {
                    raster.StrokeDashedArc(p, radius, 20, sweep, length, 4, kBlack);
                    raster.StrokeDashedArc(p, radius, -700, sweep, 6, length, kBlack);
                }
    EXPECT_TRUE(wild.GuardIntact());
    Buffer none(kW, kH), whole(kW, kH), solid(kW, kH);
    none.Raster().StrokeDashedArc(c, r, 0, 90, 0, 4, kBlack);
    EXPECT_EQ(none.TotalInk(), 0);
    whole.Raster().StrokeDashedArc(c, r, 0, 90, 6, 0, kBlack);
    solid.Raster().StrokeArc(c, r, 0, 90, kBlack);
    EXPECT_EQ(whole.memory, solid.memory);
}

}  // namespace
