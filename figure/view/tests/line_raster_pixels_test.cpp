// The line raster's segments and outlines, pixel for pixel: each drawing below, over a
// background of scattered values (every channel and the alpha blended), under several
// clips, must give exactly the pixels it gave when its checksum was taken. A faster
// scan or blend that changes any pixel, or writes one outside the clip or the buffer,
// changes the checksum.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "figure/view/line_raster.h"

namespace {

using kview::Color;
using kview::IntRect;
using kview::LineRaster;
using kview::Point;

constexpr int kW = 131, kH = 97;
constexpr int kGuard = 6;
// 131 + 12 + 3 = 146 pixels, which leaves 6 guard pixels to the left of each buffer row and 9 to
// its right.
constexpr int kStride = kW + 2 * kGuard + 3;  // rows a little wider than the buffer

// The buffer inside a frame the raster is not given; the checksum covers the frame too.
struct Image {
    std::vector<std::uint32_t> memory;
    // The seed is fixed, so each new image starts from the same background and checksums can be
    // compared between runs. The shift folds high bits into the low ones, which in a generator
    // modulo 2^32 repeat quickly; the lowest would merely alternate.
    Image() : memory(static_cast<std::size_t>(kStride) * (kH + 2 * kGuard)) {
        std::uint32_t s = 12345;
        for (std::uint32_t& p : memory) {
            s = s * 1664525u + 1013904223u;
            p = s ^ (s >> 15);
        }
    }
    LineRaster Raster() {
        // Pixel (0, 0) is at index 6 * 146 + 6 = 882. The stride is passed in bytes, 146 * 4 =
        // 584. The raster draws straight into this memory, so the image has to outlive it.
        return LineRaster(&memory[kGuard * kStride + kGuard], std::ptrdiff_t{kStride} * 4, kW, kH);
    }
    // 64-bit FNV-1a over the bytes of each pixel, lowest first. Taking them by shifts makes the
    // result independent of the machine's byte order, and the hash depends on position, so the
    // same values in other places give another sum.
    std::uint64_t Checksum() const {
        std::uint64_t h = 14695981039346656037ull;
        for (const std::uint32_t p : memory)
            for (int i = 0; i < 4; ++i) h = (h ^ ((p >> (8 * i)) & 0xFF)) * 1099511628211ull;
        return h;
    }
};

// The clips are applied in turn to one image, each pass blending over the ones before, so the list
// and its order are part of what the checksums record: changing either means taking them again.
// The fifth clip sticks out of the buffer and can reach only columns 0 to 39 and rows 60 to 96.
const std::vector<std::vector<IntRect>> kClips = {
    {},  // the whole buffer
    {{17, 11, 43, 29}},
    {{64, 0, 1, kH}},  // one column
    {{0, 48, kW, 1}},  // one row
    {{-20, 60, 60, 100}},
    {{0, 0, 50, kH}, {50, 20, 81, 30}, {90, 60, 41, 37}},
    {{101, 70, 3, 2}},
    {{1, 1, kW - 2, kH - 2}},
};

struct Case {
    std::string what;
    // Called once for each clip, so it has to draw the same thing each time.
    std::function<void(const LineRaster&)> draw;
    std::uint64_t checksum;
};

std::function<void(const LineRaster&)> Segment(Point a, Point b, Color c) {
    return [=](const LineRaster& r) { r.StrokeSegment(a, b, c); };
}
// The points are captured by value because the drawing runs long after this call has returned.
std::function<void(const LineRaster&)> Outline(std::vector<Point> p, Color c) {
    return [=](const LineRaster& r) { r.StrokePolygon(p.data(), static_cast<int>(p.size()), c); };
}

// Many strokes at scattered places, lengths and slopes, from a fixed seed.
struct Scatter {
    std::uint32_t s;
    // The top 24 bits of s over 2^24 give a fraction from 0 up to but not including 1. Next(0,
    // 256) therefore stays below 256 and fits an unsigned char once truncated.
    double Next(double lo, double hi) {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * ((s >> 8) / 16777216.0);
    }
    Color Colour() {
        // Inside braces the calls run left to right, so red, green and blue take their values in a
        // fixed order. As plain function arguments their order would be up to the compiler, and
        // the checksums with it.
        return {static_cast<unsigned char>(Next(0, 256)), static_cast<unsigned char>(Next(0, 256)),
                static_cast<unsigned char>(Next(0, 256)), 255};
    }
};

void ScatteredSegments(const LineRaster& r) {
    // The generator is local, so each clip's pass starts again from the same seed and repeats the
    // same strokes.
    Scatter g{7};
    for (int i = 0; i < 300; ++i) {
        const Point a{g.Next(-20, kW + 20), g.Next(-20, kH + 20)};
        // Long and short ones alike.
        const double reach = i % 3 == 0 ? 6 : 200;
        const Point b{a.x + g.Next(-reach, reach), a.y + g.Next(-reach, reach)};
        r.StrokeSegment(a, b, g.Colour());
    }
}

void ScatteredOutlines(const LineRaster& r) {
    Scatter g{99};
    std::vector<Point> p;
    for (int i = 0; i < 80; ++i) {
        p.clear();
        const Point centre{g.Next(-10, kW + 10), g.Next(-10, kH + 10)};
        const double size = i % 2 ? g.Next(1, 30) : g.Next(20, 120);  // marks and larger
        // Three to six corners.
        const int n = 3 + i % 4;
        for (int k = 0; k < n; ++k)
            p.push_back({centre.x + g.Next(-size, size), centre.y + g.Next(-size, size)});
        // The outline closes from its last point to its first, so ending on p[1] runs the first
        // side again backwards. With n = 3 the path is p0, p1, p2, p1, p0, and both sides are
        // covered twice.
        if (i % 5 == 0) p.push_back(p[1]);  // back along a side
        r.StrokePolygon(p.data(), static_cast<int>(p.size()), g.Colour());
    }
}

const Color kRed{200, 0, 0, 255}, kBlue{90, 90, 255, 255}, kBlack{0, 0, 0, 255},
    kWhite{255, 255, 255, 255}, kOdd{1, 254, 128, 255}, kGreen{0, 120, 0, 17};

TEST(LineRasterPixels, SegmentsAndOutlinesKeepTheirPixels) {
    // The first two cases share a checksum: a segment must give the same pixels whichever end it
    // starts from.
    const Case cases[] = {
        {"flat", Segment({3.2, 5.7}, {127.6, 41.3}, kRed), 0xd518d76c59bd45fdull},
        {"flat, the other way", Segment({127.6, 41.3}, {3.2, 5.7}, kRed), 0xd518d76c59bd45fdull},
        {"steep", Segment({60.9, -5}, {40.1, 101}, kBlue), 0x1feee4d591059bffull},
        {"steep, short, upwards", Segment({90.7, 80.2}, {95.1, 20.6}, kOdd), 0x30bbdb1b53f431a5ull},
        {"diagonal", Segment({10.5, 10.5}, {90.5, 90.5}, kBlack), 0x3d8c1b1618219693ull},
        {"diagonal, the other way", Segment({100.3, 4.8}, {20.3, 84.8}, kWhite),
         0x2fb9c6401fdd4d92ull},
        {"row through the centres", Segment({10.5, 20.5}, {120.5, 20.5}, kBlack),
         0xba1d63ed2695f6e7ull},
        {"row between two rows", Segment({-30, 70.0}, {200, 70.0}, kOdd), 0x4146d51a71450711ull},
        {"column", Segment({20.25, 90.7}, {20.25, 3.1}, kGreen), 0x645ee9e8ede90e3cull},
        {"far ends, nearly flat", Segment({-1e4, 30.3}, {1e4, 33.9}, kBlue), 0x509b0052a57811a4ull},
        {"corner to corner", Segment({0, 0}, {kW, kH}, kRed), 0x48344c3765d42cfdull},
        {"along the top", Segment({-5, 0.2}, {140, 0.6}, kBlack), 0x12b356216f9c157full},
        {"along the bottom", Segment({-5, 96.7}, {140, 96.1}, kOdd), 0x56fea3f368c8c16bull},
        {"along the left", Segment({0.3, -5}, {0.6, 110}, kBlue), 0xfb540303b8886f0eull},
        {"along the right", Segment({130.8, -3}, {130.4, 100}, kRed), 0x5c152abb45689aa0ull},
        {"tiny", Segment({50.2, 50.7}, {50.5, 50.9}, kBlack), 0x6c4c27ac1c557508ull},
        {"tiny, steep", Segment({70.1, 30.2}, {70.3, 31.0}, kOdd), 0x42c7a20f65141c17ull},
        {"one pixel", Segment({40.5, 40.5}, {41.5, 40.5}, kBlue), 0x2807067d268a27f6ull},
        {"pentagon",
         Outline({{65.3, 5.2}, {120.7, 40.1}, {100.2, 90.6}, {30.9, 88.4}, {8.1, 38.8}}, kBlue),
         0x9e55afc7965d6067ull},
        {"sharp triangle", Outline({{10.3, 40.7}, {120.6, 20.2}, {118.1, 35.9}}, kRed),
         0xc2edb8666aad104cull},
        {"square through centres",
         Outline({{20.5, 20.5}, {100.5, 20.5}, {100.5, 80.5}, {20.5, 80.5}}, kBlack),
         0x8a8ccfebe9fda722ull},
        {"thin spike", Outline({{20.2, 80.1}, {110.3, 60.7}, {60.4, 70.4}}, kOdd),
         0x3f5003e57b92f49bull},
        {"needle", Outline({{10.1, 50.2}, {125.3, 52.6}, {10.4, 50.9}}, kBlue),
         0xca3ad1ab9474b865ull},
        {"there and back",
         Outline({{10.2, 10.7}, {100.4, 50.3}, {40.6, 90.1}, {100.4, 50.3}}, kRed),
         0xd1a65d89f83c63ccull},
        {"mark", Outline({{61.5, 39.5}, {66.5, 50.5}, {76.5, 45.5}, {66.5, 50.5}}, kBlack),
         0xe2d5b66f7f984c50ull},
        {"mark off the centres",
         Outline({{30.3, 60.8}, {35.9, 71.2}, {44.1, 64.4}, {35.9, 71.2}}, kOdd),
         0x5a71c08066f413bdull},
        {"mark across the edge", Outline({{-3.3, 90.1}, {2.4, 99.6}, {9.1, 93.2}}, kBlue),
         0xe40e2210c046adb7ull},
        {"mark, widest", Outline({{70.25, 20.75}, {118.25, 30.5}, {90.5, 68.75}}, kRed),
         0xf2e4a9cdec232fa1ull},
        {"tiny triangle", Outline({{80.2, 80.3}, {81.1, 80.9}, {80.6, 81.7}}, kBlack),
         0x78a6419f5f7716ecull},
        {"beyond the buffer",
         Outline({{-20.3, 50.1}, {60.2, -30.6}, {150.7, 40.4}, {70.1, 130.2}}, kOdd),
         0x2e437b7f2230e21full},
        {"star",
         Outline({{65.1, 3.3}, {90.4, 88.2}, {8.7, 33.6}, {122.2, 34.1}, {40.3, 89.9}}, kBlue),
         0x3e91fc8a7daf2a97ull},
        {"repeats and closed",
         Outline(
             {{12.6, 14.4}, {12.6, 14.4}, {110.2, 18.9}, {84.3, 77.7}, {84.3, 77.7}, {12.6, 14.4}},
             kRed),
         0x299f5660928986aaull},
        {"flat and steep sides",
         Outline({{5.5, 60.25}, {125.75, 62.5}, {124.1, 2.2}, {121.9, 58.3}}, kBlack),
         0xe8060d1cf18302d8ull},
        {"in a line", Outline({{10.5, 10.5}, {50.5, 10.5}, {90.5, 10.5}, {50.5, 40.5}}, kOdd),
         0xf0038a59f77dcb32ull},
        {"scattered segments", ScatteredSegments, 0x8d3caaaa8de8fdf9ull},
        {"scattered outlines", ScatteredOutlines, 0xb9f854631f5f57e9ull},
    };
    for (const Case& c : cases) {
        // A fresh image for each case keeps one drawing's failure from spreading to the next.
        Image image;
        for (const auto& clip : kClips) {
            // A new raster for each clip carries over no earlier clip, so an empty entry really
            // means the whole buffer.
            LineRaster raster = image.Raster();
            if (!clip.empty()) raster.SetClip(clip);
            c.draw(raster);
        }
        // Taken once, after all the clips, so a mismatch names the drawing but not the clip that
        // caused it.
        const std::uint64_t sum = image.Checksum();
        // The message prints the sum in hex, the form the table uses, and the loop goes on to
        // report the other cases too.
        EXPECT_EQ(sum, c.checksum) << c.what << ": 0x" << std::hex << sum;
    }
}

}  // namespace
