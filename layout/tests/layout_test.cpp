// The layout's numbers: window limits, scale factor, text-size search and placement,
// on fixed, simple text metrics.
#include "layout/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using layout::Screen;
using layout::Window;

constexpr float kPx = 15;  // units a pixel

// A box whose characters are all kCw units wide and kLh units high per point,
// about the proportions of the real instruction face.
constexpr float kCw = 11, kLh = 24;
class FakeMeasure : public layout::TextMeasure {
  public:
    float charWidth = kCw, lineHeight = kLh;
    float size = 8.25f;
    std::vector<float> sizesSet;
    void SetFontSize(float points) override {
        size = points;
        sizesSet.push_back(points);
    }
    float TextWidth(std::string_view text) override {
        // The widest line.
        float widest = 0, line = 0;
        for (char c : text) {
            if (c == '\r') {
                widest = std::max(widest, line);
                line = 0;
            } else {
                line += charWidth * size;
            }
        }
        return std::max(widest, line);
    }
    float TextHeight(std::string_view text) override {
        float lines = 1;
        for (char c : text) lines += c == '\r';
        return lines * lineHeight * size;
    }
};

// The window as start-up leaves it: screen width, screen height less 15.
Window AtStart(Screen s) {
    return {s.width, s.height - 15, 0, 0};
}

struct LimitCase {
    const char* name;
    Screen screen;
    Window asked;
    Window expected;
    float k;
};

TEST(WindowLimits, CommonScreensAndOddRequests) {
    const Screen s1024{1024 * kPx, 768 * kPx};
    const LimitCase cases[] = {
        {"1024x768 keeps the screen", s1024, AtStart(s1024), {15360, 11505, 0, 0}, 1.6f},
        {"1280x1024 too tall for 4:3 (rule 5)",
         {19200, 15360},
         AtStart({19200, 15360}),
         {19200, 14385, 0, 0},
         2},
        {"2560x1080 too wide for 16:9 (rule 6)",
         {38400, 16200},
         AtStart({38400, 16200}),
         {28800, 16185, 0, 0},
         2.25f},
        {"1366x768 ten units narrower",
         {1366 * kPx, 768 * kPx},
         AtStart({1366 * kPx, 768 * kPx}),
         {20480, 11505, 0, 0},
         1.6f},
        {"too large comes back to the screen",
         s1024,
         {50000, 50000, 300, 300},
         {15360, 11505, 0, 0},
         1.6f},
        {"too small grows to the minimum",
         s1024,
         {1000, 1000, 0, 0},
         {5600, 3785, 0, 0},
         3800.0f / 7200},
        {"off the screen comes back",
         s1024,
         {8400, 6000, 12000, -500},
         {8400, 6000, 15360 - 8400, 0},
         6015.0f / 7200},
        {"partly below the bottom",
         s1024,
         {8400, 6000, 0, 9000},
         {8400, 6000, 0, 11520 - 6000 - 15},
         6015.0f / 7200},
        {"a screen smaller than the minimum",
         {1500, 750},
         AtStart({1500, 750}),
         {5600, 3785, 0, 0},
         3800.0f / 7200},
        {"a screen of no height",
         {15360, 0},
         AtStart({15360, 0}),
         {3800.0f * 16 / 9, 3785, 0, 0},
         3800.0f / 7200},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Window w = layout::ApplyWindowLimits(c.asked, c.screen);
        EXPECT_FLOAT_EQ(w.width, c.expected.width);
        EXPECT_FLOAT_EQ(w.height, c.expected.height);
        EXPECT_FLOAT_EQ(w.left, c.expected.left);
        EXPECT_FLOAT_EQ(w.top, c.expected.top);
        EXPECT_FLOAT_EQ(layout::ScaleFactor(w.width, w.height), c.k);
        // The limits met, a second round changes nothing (the nested pass's view).
        EXPECT_EQ(layout::ApplyWindowLimits(w, c.screen), w);
    }
}

TEST(WindowLimits, ShapeStaysBetweenFourThirdsAndSixteenNinths) {
    for (float sw : {5000.0f, 9000.0f, 15360.0f, 19200.0f, 38400.0f, 90000.0f})
        for (float sh : {3000.0f, 8000.0f, 11520.0f, 16200.0f, 30000.0f}) {
            const Window w = layout::ApplyWindowLimits(AtStart({sw, sh}), {sw, sh});
            const float ratio = w.width / (w.height + 15);
            EXPECT_LE(ratio, 16.0f / 9 * 1.0001f) << sw << "x" << sh;
            EXPECT_GE(ratio, 4.0f / 3 * 0.9999f) << sw << "x" << sh;
            EXPECT_GE(w.width, 5600);
            EXPECT_GE(w.height, 3785);
        }
}

TEST(WindowLimits, KeepOnScreenMovesWithoutResizing) {
    const Window w = layout::KeepOnScreen({20000, 20000, -40, 700}, {15360, 11520});
    EXPECT_FLOAT_EQ(w.width, 20000);
    EXPECT_FLOAT_EQ(w.height, 20000);
    EXPECT_FLOAT_EQ(w.left, 0);  // rule 9 after rule 7
    EXPECT_FLOAT_EQ(w.top, 0);   // rule 10 after rule 8
    const Window below = layout::KeepOnScreen({8000, 6000, 100, 9000}, {15360, 11520});
    EXPECT_FLOAT_EQ(below.top, 11520 - 6000 - 15);
    EXPECT_FLOAT_EQ(below.left, 100);
}

TEST(TextSize, StartsOneStepBelowAndGoesDownByThreeQuarters) {
    // At 1024x768, k = 1.6: the search starts at 19 x 0.75 = 14.25 and tries 13.5 first.
    FakeMeasure hypo;
    hypo.charWidth = 12;
    hypo.lineHeight = 20;
    // 84 "A" fit below 15360 - 1710 x 1.6 = 12624: 84 x 12 x t < 12624 gives t < 12.52.
    const double t = layout::FindTextSize(1.6f, 15360, 11505, hypo);
    EXPECT_DOUBLE_EQ(t, 12.0);
    EXPECT_EQ(hypo.sizesSet, (std::vector<float>{13.5f, 12.75f, 12.0f}));
    EXPECT_FLOAT_EQ(hypo.size, 12.0f);  // the box is left at the text size
}

TEST(TextSize, PageHeightAlsoLimits) {
    FakeMeasure hypo;
    hypo.lineHeight = 20;
    // Wide enough for any size; 180k + 32.05 x 20 t < 3000 at k = 1 gives t < 4.40.
    const double t = layout::FindTextSize(1, 1e7f, 3000, hypo);
    EXPECT_DOUBLE_EQ(t, 3.75);
}

TEST(TextSize, NoFittingSizeKeepsTheSmallestTriedAndNeverZero) {
    struct Case {
        float k;
        double expected;
    } cases[] = {{1.6f, 0.75}, {0.2f, 0.75}, {0.05f, 0.75}, {0, 0.75}};
    for (const Case& c : cases) {
        FakeMeasure hypo;
        const double t = layout::FindTextSize(c.k, 10, 10, hypo);  // nothing fits in 10 units
        EXPECT_DOUBLE_EQ(t, c.expected) << "k " << c.k;
        ASSERT_FALSE(hypo.sizesSet.empty());
        for (float s : hypo.sizesSet) EXPECT_GT(s, 0) << "k " << c.k;
        EXPECT_FLOAT_EQ(hypo.sizesSet.back(), 0.75f);
    }
}

TEST(ControlFontSizes, StepSizesAreNeverZero) {
    EXPECT_FLOAT_EQ(layout::StepFontSize(36, 1.6f), 57 * 0.15f);
    EXPECT_FLOAT_EQ(layout::StepFontSize(36, 0.01f), 0.15f);
    EXPECT_FLOAT_EQ(layout::StepFontSize(45, 0), 0.15f);
}

struct Placed {
    FakeMeasure hypo, donc, label1;
    layout::Placement p;
    Placed(float w, float h) {
        layout::Measures m{hypo, donc, label1};
        p = layout::ComputePlacement({w, h, w, h, 375}, m);
    }
};

TEST(Placement, At1024x768) {
    Placed at(15360, 11505);
    const layout::Placement& p = at.p;
    const float k = 1.6f;
    ASSERT_FLOAT_EQ(p.k, k);
    EXPECT_DOUBLE_EQ(p.firstTextSizeTried, 13.5);
    EXPECT_DOUBLE_EQ(p.textSize, 13.5);  // the first size tried fits: 84 x 11 x 13.5 < 12624
    const float t = 13.5f;

    EXPECT_FLOAT_EQ(p.frame.left, 96);
    EXPECT_FLOAT_EQ(p.frame.top, 48);
    EXPECT_FLOAT_EQ(p.frame.width, 1872);
    EXPECT_FLOAT_EQ(p.frame.height, 1344);
    EXPECT_FLOAT_EQ(p.frameFont, 57 * 0.15f);
    // The S.O.S. label: under the frame, as wide, as tall as two lines at the frame's size.
    EXPECT_FLOAT_EQ(p.label1.top, 48 + 1344 + 48);
    EXPECT_FLOAT_EQ(p.label1.height, 2 * kLh * p.frameFont);
    EXPECT_FLOAT_EQ(at.label1.size, p.frameFont);

    // Window buttons: 15 apart, the minimise button touching the enlarge button.
    EXPECT_FLOAT_EQ(p.buttonFont, 48 * 0.15f);
    EXPECT_FLOAT_EQ(p.commandFin.width, 144 * k);
    EXPECT_FLOAT_EQ(p.commandFin.left, 15360 - 144 * k - 15);
    EXPECT_FLOAT_EQ(p.commandAgrandir.left, p.commandFin.left - 144 * k - 15);
    EXPECT_FLOAT_EQ(p.commandRéduire.left + p.commandRéduire.width, p.commandAgrandir.left);
    EXPECT_FLOAT_EQ(p.commandRéduire.height, 135 * k);

    // Text boxes: 85 "A" wide, 5.8 and 5.25 lines high, the summary at the bottom.
    EXPECT_FLOAT_EQ(p.pictHypo.width, 85 * kCw * t);
    EXPECT_FLOAT_EQ(p.pictHypo.height, 5.8f * kLh * t);
    EXPECT_FLOAT_EQ(p.pictHypo.top, 135 * k);
    EXPECT_FLOAT_EQ(p.pictHypo.left, (15360 - 1680 * k - 85 * kCw * t) / 2 + 1650 * k);
    EXPECT_FLOAT_EQ(p.pictDonc.height, 5.25f * kLh * t);
    EXPECT_FLOAT_EQ(p.pictDonc.top, 11505 - 5.25f * kLh * t - 30 * k);
    EXPECT_FLOAT_EQ(p.pictDonc.left, p.pictHypo.left);
    EXPECT_FLOAT_EQ(p.pictDonc.width, p.pictHypo.width);
    EXPECT_FLOAT_EQ(at.donc.size, t);

    // The figure: 1.5 as wide as high, 30k from each box.
    const layout::Rect& f = p.figure;
    ASSERT_LT(f.width + p.pictHypo.left, 15360);
    EXPECT_FLOAT_EQ(f.width, 1.5f * f.height);
    EXPECT_NEAR(f.top - (p.pictHypo.top + p.pictHypo.height), 30 * k, 1e-2);
    EXPECT_NEAR(p.pictDonc.top - (f.top + f.height), 30 * k, 1e-2);
    EXPECT_FLOAT_EQ(f.left, p.pictHypo.left + (15360 - p.pictHypo.left - f.width) / 3);

    EXPECT_FLOAT_EQ(p.cmdTestFont, 81 * 0.15f);  // floor(6 x 13.5)
    EXPECT_FLOAT_EQ(p.cmdTest.top, f.top + f.height + 300 * k);
    EXPECT_NEAR(p.cmdTest.top - p.pictDonc.top, 270 * k, 1e-2);
    EXPECT_FLOAT_EQ(p.cmdTest.left, f.left + (f.width - 2715 * k) * 2 / 3);

    EXPECT_FLOAT_EQ(p.lblNumActFont, 72 * 0.15f);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(p.lblNumAct[i].left, k * static_cast<float>(60 + 270 * (i % 4)));
        EXPECT_FLOAT_EQ(p.lblNumAct[i].top, k * static_cast<float>(300 + 258 * (i / 4)));
        EXPECT_FLOAT_EQ(p.lblNumAct[i].width, 225 * k);
        EXPECT_FLOAT_EQ(p.lblNumAct[i].height, 207 * k);
    }
    EXPECT_FLOAT_EQ(p.pictTabTop, 11505 - 375 - 30 * k);
    EXPECT_FLOAT_EQ(p.pictTabLeft, 96 + 30 * k);

    EXPECT_FLOAT_EQ(p.logo.width, 720 * k);
    EXPECT_FLOAT_EQ(p.logo.height, 810 * k);
    EXPECT_FLOAT_EQ(p.logo.top + p.logo.height / 2, p.pictDonc.top + p.pictDonc.height / 2);
    EXPECT_FLOAT_EQ(p.logo.left + p.logo.width / 2, (p.frame.left + p.frame.width) / 2);
    EXPECT_FLOAT_EQ(p.logoFont, 52 * 0.15f);
}

TEST(Placement, WideFigureGoesAgainstTheRightEdge) {
    // A window much taller than the text boxes need: the figure is too wide to sit after
    // the instruction box's left edge and is put 90 from the right edge.
    FakeMeasure hypo, donc, label1;
    layout::Measures m{hypo, donc, label1};
    const layout::Placement p = layout::ComputePlacement({8400, 7185, 8400, 30000, 375}, m);
    ASSERT_GE(p.figure.width + p.pictHypo.left, 8400);
    EXPECT_FLOAT_EQ(p.figure.left, 8400 - 90 - p.figure.width);
}

TEST(Placement, AnyWindowGivesFiniteNumbersAndPositiveFonts) {
    const float sizes[] = {0, 1, 15, 5600, 15360, 1e5f, 1e6f};
    for (float w : sizes)
        for (float h : sizes) {
            FakeMeasure hypo, donc, label1;
            layout::Measures m{hypo, donc, label1};
            const layout::Placement p = layout::ComputePlacement({w, h, w, h, 375}, m);
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            EXPECT_GT(p.textSize, 0);
            for (float f : {p.frameFont, p.buttonFont, p.cmdTestFont, p.lblNumActFont, p.logoFont})
                EXPECT_GT(f, 0);
            for (float s : hypo.sizesSet) EXPECT_GT(s, 0);
            for (float v : {p.figure.left, p.figure.top, p.figure.width, p.figure.height,
                            p.pictHypo.left, p.cmdTest.left, p.logo.top})
                EXPECT_TRUE(std::isfinite(v));
        }
}

TEST(Placement, ControlsSideBySideTouchInWholePixelsOnEveryScreen) {
    // 1280 x 1024 first: there, rounding the minimise button's left and width apart
    // opened a one-pixel gap before the enlarge button.
    const Screen screens[] = {
        {1280 * kPx, 1024 * kPx}, {1024 * kPx, 768 * kPx},  {1366 * kPx, 768 * kPx},
        {1440 * kPx, 900 * kPx},  {1600 * kPx, 900 * kPx},  {1920 * kPx, 1080 * kPx},
        {1920 * kPx, 1200 * kPx}, {2560 * kPx, 1440 * kPx}, {3840 * kPx, 2160 * kPx},
        {1093 * kPx, 614 * kPx}};  // 1366 x 768 at 125 %
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.width / kPx) + "x" + std::to_string(s.height / kPx));
        const Window w = layout::ApplyWindowLimits(AtStart(s), s);
        FakeMeasure hypo, donc, label1;
        layout::Measures m{hypo, donc, label1};
        const layout::Placement p =
            layout::ComputePlacement({w.width, w.height, w.width, w.height, 375}, m);
        const layout::PixelRect réduire = layout::ToPixelEdges(p.commandRéduire);
        const layout::PixelRect agrandir = layout::ToPixelEdges(p.commandAgrandir);
        const layout::PixelRect fin = layout::ToPixelEdges(p.commandFin);
        EXPECT_EQ(réduire.left + réduire.width, agrandir.left);
        EXPECT_EQ(fin.left + fin.width, std::lround((w.width - 15) / kPx));
        // Boxes that share their left and width share them in pixels.
        const layout::PixelRect hypoPx = layout::ToPixelEdges(p.pictHypo),
                                doncPx = layout::ToPixelEdges(p.pictDonc);
        EXPECT_EQ(hypoPx.left, doncPx.left);
        EXPECT_EQ(hypoPx.width, doncPx.width);
    }
    EXPECT_EQ(layout::ToPixelEdges({18306, 0, 288, 270}), (layout::PixelRect{1220, 0, 20, 18}));
    EXPECT_EQ(layout::ToPixelEdges({30, 30, -45, 0}), (layout::PixelRect{2, 2, 0, 0}));
}

TEST(Logo, TextPlacedAsIfKv2005WereCentred) {
    FakeMeasure logo;
    logo.size = 1;
    const float w = 720 * 1.6f;
    const layout::LogoDrawing d = layout::ComputeLogo(w, 1155, 1290, logo);
    EXPECT_FLOAT_EQ(d.textY, 1290 - kLh);
    EXPECT_FLOAT_EQ(d.textX, 1155.0f / 2 - 6 * kCw / 2.0f);
    // " kv 2005" is written from there: it reaches two blank widths past a centred "kv2005".
    const float end = d.textX + logo.TextWidth(layout::kLogoText);
    EXPECT_FLOAT_EQ(end - (1155.0f / 2 + 6 * kCw / 2.0f), 2 * kCw);
    EXPECT_FLOAT_EQ(d.line1.front().x, w / 2);
    EXPECT_FLOAT_EQ(d.line1.front().y, w / 6);
    EXPECT_FLOAT_EQ(d.line1.back().x, d.line1.front().x);  // the first line closes on its start
    EXPECT_FLOAT_EQ(d.line1.back().y, d.line1.front().y);
    EXPECT_FLOAT_EQ(d.line2.front().x, w / 2);
    EXPECT_FLOAT_EQ(d.line2.back().x, 2 * w / 3);
    EXPECT_FLOAT_EQ(d.line2.back().y, w / 3);
}

}  // namespace
