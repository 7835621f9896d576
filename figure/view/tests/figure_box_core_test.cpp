// The figure's own handling of the pupil's gestures, through the core alone, as any
// host drives it: a stand-in surface that records what the core asks of its host,
// and a canvas that records the few calls the checks read.
#include "figure/view/figure_box_core.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using kview::FigureBoxCore;
using kview::IntRect;
using kview::Point;
using kview::PointerButton;
using kview::PointerShape;

// The checks read these public fields directly, and reset a counter or set the focus themselves
// where a step needs it.
class Surface : public kview::FigureSurface {
  public:
    kview::Size AreaSize() const override { return size; }
    void RequestRepaint() override { ++whole_repaints; }
    void RequestRepaint(const IntRect& area) override { parts.push_back(area); }
    void SetPointer(PointerShape shape) override { pointer = shape; }
    bool HasKeyFocus() const override { return focus; }
    // One flag answers both focus questions, so no test has the focus inside the figure without
    // the keys.
    bool FocusInside() const override { return focus; }
    void TakeKeyFocus() override { focus = true; }
    // With no position to ask for, the core knows the pointer only from the gestures a test passes
    // in.
    std::optional<Point> PointerPosition() const override { return std::nullopt; }
    const kview::TextMeasure& Measure() const override { return measure; }
    void Warn(const std::string& message) override { warnings.push_back(message); }

    // Every text one pixel a byte wide, the faces 10 pixels high.
    struct Measure : kview::TextMeasure {
        kview::FontMetrics Metrics(const kview::Font&) const override { return {8, 2}; }
        double Advance(const kview::Font&, std::string_view text) const override {
            return static_cast<double>(text.size());
        }
    } measure;
    // kWhole below must stay equal to this area.
    kview::Size size{900, 600};
    int whole_repaints = 0;
    // In order of request, so back() is the latest part.
    std::vector<IntRect> parts;
    PointerShape pointer = PointerShape::Arrow;
    bool focus = false;
    std::vector<std::string> warnings;
};

// Draws nothing; keeps the filled rectangles and the picture copies.
class Canvas : public kview::Canvas {
  public:
    struct Picture : kview::Picture {
        Picture(kview::Size s, double r, Canvas& c) : size(s), ratio(r), canvas(c) {}
        // Hands back the recording canvas itself, so strokes made into a picture count with the
        // direct ones. The background colour is dropped without recording a fill, which the counts
        // of fills below rely on.
        kview::Canvas& Begin(kview::Color) override { return canvas; }
        void End() override {}
        kview::Size LogicalSize() const override { return size; }
        double DevicePixelRatio() const override { return ratio; }
        kview::Size size;
        double ratio;
        Canvas& canvas;
    };
    kview::FontMetrics Metrics(const kview::Font&) const override { return {8, 2}; }
    double Advance(const kview::Font&, std::string_view text) const override {
        return static_cast<double>(text.size());
    }
    double DevicePixelRatio() const override { return 1.0; }
    void Save() override {}
    void Restore() override {}
    void SetAntialiasing(bool) override {}
    void ClipRect(const kview::Rect&) override {}
    void FillRect(const IntRect& r, kview::Color c) override { fills.push_back({r, c}); }
    void StrokeLine(Point, Point, const kview::Pen&) override { ++strokes; }
    void StrokePolygon(const Point*, int, const kview::Pen&) override { ++strokes; }
    void FillPolygon(const Point*, int, kview::Color, kview::FillRule) override {}
    void StrokeEllipse(const kview::Rect&, const kview::Pen&) override { ++strokes; }
    void FillEllipse(const kview::Rect&, kview::Color) override {}
    void StrokeArc(const kview::Rect&, double, double, const kview::Pen&) override { ++strokes; }
    void DrawText(Point, std::string_view, const kview::Font&, kview::Color) override {}
    std::unique_ptr<kview::Picture> NewPicture(kview::Size s, double r) const override {
        // NewPicture is const, yet the picture must record into this very canvas. The cast holds
        // because the tests' canvases are not const objects.
        return std::make_unique<Picture>(s, r, const_cast<Canvas&>(*this));
    }
    void DrawPicture(const kview::Picture&, const IntRect* area) override {
        // A copy without an area is kept as a default IntRect, so it still counts as a copy.
        copies.push_back(area ? *area : IntRect{});
    }
    struct Fill {
        IntRect rect;
        kview::Color color;
    };
    std::vector<Fill> fills;
    std::vector<IntRect> copies;
    int strokes = 0;
};

const std::vector<IntRect> kWhole = {{0, 0, 900, 600}};

// The surface is declared before the core because the core is built on a reference to it: members
// are built in this order and destroyed in reverse.
struct Fixture {
    explicit Fixture(int k) : core(k, surface) {}
    Point At(const char* name) {
        const auto p = core.Engine().PointOf(name);
        EXPECT_TRUE(p.has_value()) << name;
        // A missing point fails the check above but the test goes on from the figure's origin
        // instead of reading an empty optional.
        return core.ToWidget(p.value_or(kfig::Vec2{}));
    }
    Surface surface;
    FigureBoxCore core;
};

TEST(FigureBoxCore, DragsAMovablePointWithoutJumpAndKeepsItInTheArea) {
    Fixture f(4);
    const Point b = f.At("B");
    f.core.PointerMoved(b + Point{2, 1}, false);
    EXPECT_EQ(f.surface.pointer, PointerShape::OpenHand);
    // Pressed 2 pixels right of the point and 1 below it, so a jump of the point to the pointer
    // would show in the later positions.
    ASSERT_TRUE(f.core.PointerPressed(b + Point{2, 1}, PointerButton::Primary));
    EXPECT_EQ(f.core.DraggedPoint(), "B");
    EXPECT_EQ(f.surface.pointer, PointerShape::ClosedHand);

    // The point follows the pointer from where it was grabbed, and only what it moves
    // is repainted.
    f.surface.whole_repaints = 0;
    // The pointer ends at (32, -19) from the old B; less the grab's offset of (2, 1), the point
    // should have moved by (30, -20).
    EXPECT_TRUE(f.core.PointerMoved(b + Point{32, -19}, true));
    const Point moved = f.At("B");
    EXPECT_NEAR(moved.x, b.x + 30, 4);  // give or take where it sticks
    EXPECT_NEAR(moved.y, b.y - 20, 4);
    EXPECT_EQ(f.surface.whole_repaints, 0);
    ASSERT_FALSE(f.surface.parts.empty());
    const IntRect part = f.surface.parts.back();
    // Smaller than the area in at least one direction is enough to tell a part from a whole
    // repaint.
    EXPECT_TRUE(part.width < 900 || part.height < 600);
    // The part has to span the point's new place, or the moved mark would not be drawn.
    EXPECT_LE(part.x, moved.x);
    EXPECT_GE(part.x + part.width, moved.x);

    // Far outside, it stops at the edge of the area.
    f.core.PointerMoved({-500, 5000}, true);
    const Point edge = f.At("B");
    // The pointer left by the left and the bottom, so only those two sides are checked, with a few
    // pixels of slack.
    EXPECT_GE(edge.x, -3);
    EXPECT_LE(edge.y, 600 + 1);

    EXPECT_TRUE(f.core.PointerReleased(edge, PointerButton::Primary));
    EXPECT_TRUE(f.core.DraggedPoint().empty());
    // The result tells the host whether a drag was ended, so a second release gives false.
    EXPECT_FALSE(f.core.PointerReleased(edge, PointerButton::Primary));  // nothing held
}

TEST(FigureBoxCore, ADragEndsWhateverTakesThePointerOrTheKeysAway) {
    // Each way of ending is a lambda without captures, which converts to a plain function pointer;
    // what it needs comes in through the fixture and the position.
    struct Case {
        const char* what;
        void (*end)(Fixture&, Point);
    } cases[] = {
        {"a move without the button (released elsewhere)",
         [](Fixture& f, Point at) { f.core.PointerMoved(at, false); }},
        {"a secondary press",
         [](Fixture& f, Point at) {
             EXPECT_TRUE(f.core.PointerPressed(at, PointerButton::Secondary));
         }},
        {"the keys leaving", [](Fixture& f, Point) { f.core.FocusChanged(false); }},
        {"lines from the window", [](Fixture& f, Point) { f.core.ApplyFigureLines(""); }},
    };
    for (const Case& c : cases) {
        // A fresh figure for each case, so that one ending leaves nothing behind for the next.
        Fixture f(4);
        const Point b = f.At("B");
        ASSERT_TRUE(f.core.PointerPressed(b, PointerButton::Primary));
        ASSERT_EQ(f.core.DraggedPoint(), "B") << c.what;
        c.end(f, b);
        EXPECT_TRUE(f.core.DraggedPoint().empty()) << c.what;
        // Only the closed hand is ruled out, because the pointer may still be over B and the right
        // shape then differs from case to case.
        EXPECT_NE(f.surface.pointer, PointerShape::ClosedHand) << c.what;
        // A later move with the button held moves nothing.
        f.core.PointerMoved(b + Point{40, 40}, true);
        // The tolerance covers only the rounding of the coordinates; a drag still alive would have
        // moved B by about 40 pixels.
        EXPECT_NEAR(f.At("B").x, b.x, 1e-6) << c.what;
    }
}

TEST(FigureBoxCore, PressesAwayFromAMovablePointGrabNothing) {
    Fixture f(4);
    // The figure takes a primary press even where there is nothing to grab, whereas the other
    // buttons below are left to the host even on B itself.
    EXPECT_TRUE(f.core.PointerPressed({3, 3}, PointerButton::Primary));
    EXPECT_TRUE(f.core.DraggedPoint().empty());
    EXPECT_FALSE(f.core.PointerPressed(f.At("B"), PointerButton::Other));
    EXPECT_TRUE(f.core.DraggedPoint().empty());
    f.core.PointerMoved({3, 3}, false);
    EXPECT_EQ(f.surface.pointer, PointerShape::Arrow);

    // 10 pixels off is too far for a mouse; a host may widen the reach for a finger.
    const Point off = f.At("B") + Point{10, 0};
    // The same press is made twice with only the tolerance changed between: 10 pixels is beyond
    // the default reach and within 14.
    f.core.PointerPressed(off, PointerButton::Primary);
    EXPECT_TRUE(f.core.DraggedPoint().empty());
    f.core.SetGrabTolerance(14);
    f.core.PointerPressed(off, PointerButton::Primary);
    EXPECT_EQ(f.core.DraggedPoint(), "B");
}

TEST(FigureBoxCore, RunsOnlyTheKeysTheFigureDefines) {
    Fixture f(4);  // A and D change the figure's kCD
    // Reads the engine afresh at each call. The value is a single number, held in x.
    const auto value = [&] { return f.core.Engine().ValueOf("kCD")->x; };
    const double before = value();
    EXPECT_FALSE(f.core.KeyPressed('Z'));
    // 0 stands for no usable key here, and must be refused like a letter the figure does not
    // define.
    EXPECT_FALSE(f.core.KeyPressed(0));
    EXPECT_EQ(value(), before);
    f.surface.whole_repaints = 0;
    EXPECT_TRUE(f.core.KeyPressed('A'));
    // Exact comparison: one press adds 5, and D below takes the same 5 away again.
    EXPECT_EQ(value(), before + 5);
    EXPECT_GT(f.surface.whole_repaints, 0);
    f.core.KeyPressed('D');
    EXPECT_EQ(value(), before);
}

TEST(FigureBoxCore, RefusedLinesAreToldToTheHostAndChangeNothing) {
    Fixture f(4);
    // The whole text is compared afterwards, so a partly applied change would show too.
    const std::string text = f.core.FigureText();
    f.core.ApplyFigureLines("not a figure line");
    // Stops the test here if there is no warning, as the next line reads the first one.
    ASSERT_EQ(f.surface.warnings.size(), 1u);
    EXPECT_NE(f.surface.warnings[0].find("figure 4: lines refused"), std::string::npos);
    EXPECT_EQ(f.core.FigureText(), text);
}

TEST(FigureBoxCore, ARepaintCopiesThePictureWhereRequestedAndFramesTheActiveFigure) {
    Fixture f(4);
    Canvas canvas;
    // No picture is copied yet, so the strokes counted here come from the figure's shapes.
    f.core.Paint(canvas, kWhole);  // a first paint draws straight
    EXPECT_TRUE(canvas.copies.empty());
    EXPECT_GT(canvas.strokes, 0);
    EXPECT_EQ(canvas.fills.size(), 1u);  // the background, no frame while inactive
    // The core is told of the focus and the surface is made to give the same answer, so the two
    // agree whichever one is consulted.
    f.core.FocusChanged(true);
    f.surface.focus = true;
    const Point b = f.At("B");
    ASSERT_TRUE(f.core.PointerPressed(b, PointerButton::Primary));
    f.core.PointerMoved(b + Point{20, 0}, true);
    ASSERT_FALSE(f.surface.parts.empty());
    const IntRect part = f.surface.parts.back();
    // Starts the records afresh, so that the counts below belong to the second paint alone.
    canvas = Canvas();
    f.core.Paint(canvas, {part});
    ASSERT_EQ(canvas.copies.size(), 1u);  // the picture of what did not move, there only
    EXPECT_EQ(canvas.copies[0], part);
    // No background fill is among them: during a drag it comes with the copied picture.
    ASSERT_EQ(canvas.fills.size(), 4u);  // the active frame's four sides
    for (const auto& fill : canvas.fills) EXPECT_EQ(fill.color, (kview::Color{0, 120, 215}));
}

TEST(FigureBoxCore, AnUnknownElementIsAnEmptyFigureThatTakesEveryGesture) {
    // One number below and one above the known elements.
    for (const int k : {0, 9}) {
        Fixture f(k);
        EXPECT_TRUE(f.core.CurrentScene().shapes.empty());
        // The press is accepted although there is no shape to hit, so the host treats an empty
        // figure like any other.
        EXPECT_TRUE(f.core.PointerPressed({450, 300}, PointerButton::Primary));
        f.core.PointerMoved({460, 300}, true);
        f.core.KeyPressed('A');
        Canvas canvas;
        f.core.Paint(canvas, kWhole);
        EXPECT_TRUE(f.core.DraggedPoint().empty());
        // An unknown number is not reported to the host; the figure just stays empty.
        EXPECT_TRUE(f.surface.warnings.empty());
    }
}

}  // namespace
