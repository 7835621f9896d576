// The painter on small hand-made scenes: pixel probes at places computed from the
// view mapping, never stored pictures.
#include "figure/view/scene_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "figure/view/hit_test.h"
#include "figure/view/label_placement.h"
#include "figure/view/qt/qt_canvas.h"
#include "figure/view/qt/scene_image.h"

namespace {

using kfig::Rgb;
using kfig::Scene;
using kfig::Shape;
using kfig::ShapeKind;
using kview::ViewMapping;

// Ink is told from background by exact comparison with this colour, so a test shape painted in the
// same grey would count as not drawn.
const QColor kBackground(229, 229, 229);
// With the default frame the 15 by 10 unit design area fills this size: 900 / 15 = 600 / 10 = 60.
// Figure (x, y) then lands on pixel (450 + 60x, 300 - 60y), which is how the probes below can be
// worked out by hand.
const QSize kSize(900, 600);  // a 3:2 view: 60 pixels a unit

// The name only identifies the shape, as ShapeAt returns it. The label stays empty, so a test
// about written names must fill it in. The mark is set to Thick here, so a test about the default
// look must put it back to Default.
Shape Point(double x, double y, std::string name, std::optional<Rgb> color = std::nullopt) {
    Shape s;
    s.kind = ShapeKind::Point;
    s.name = std::move(name);
    s.points = {{x, y}};
    s.style.color = color;
    s.style.mark = kfig::MarkSize::Thick;
    return s;
}

// The name is the same for each segment made here; a test that has to tell two apart renames one,
// as the ShapeAt test does.
Shape Segment(kfig::Vec2 a, kfig::Vec2 b, std::optional<Rgb> color = std::nullopt) {
    Shape s;
    s.kind = ShapeKind::Segment;
    s.name = "[AB]";
    s.points = {a, b};
    s.style.color = color;
    return s;
}

// Sends the figure point through a mapping with the default frame and kSize, so it fits only
// images rendered with both. For example (0.5, 0.5) gives (480, 270).
QColor PixelAt(const QImage& image, kfig::Vec2 p) {
    const QPointF w =
        kview::ToQt(ViewMapping(kfig::ViewFrame{}, kview::FromQt(QSizeF(kSize))).ToWidget(p));
    // The mapping gives logical pixels while pixelColor counts device pixels, hence the factor:
    // logical 480 is column 960 at a ratio of 2.
    const double dpr = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(w.x() * dpr), static_cast<int>(w.y() * dpr));
}

// Pixels of `image` inside `box` (logical pixels) that differ from the background.
int InkIn(const QImage& image, const QRectF& box) {
    int ink = 0;
    // toAlignedRect rounds outwards, and a box may stick out of the picture. Without the
    // intersection, pixelColor would give an invalid colour for places outside, which differs from
    // the background and would count as ink.
    const QRect r = box.toAlignedRect().intersected(QRect(QPoint(0, 0), kSize));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y) != kBackground) ++ink;
    return ink;
}

// The lowest row with ink in the columns [x0, x1) of `box`, or -1.
int LowestInk(const QImage& image, const QRectF& box, double x0, double x1) {
    // Rows are searched from the bottom up, so the first hit is the answer. Nothing is cut to the
    // picture here, so the box must lie inside it.
    const QRect r = box.toAlignedRect();
    for (int y = r.bottom(); y >= r.top(); --y)
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
            if (image.pixelColor(x, y) != kBackground) return y;
    return -1;
}

Scene One(Shape s) {
    Scene scene;
    scene.shapes.push_back(std::move(s));
    return scene;
}

// The scale is the smaller of width / 15 and height / 10, and the spare room is halved. At
// 1200x600 that is min(80, 60) = 60, so the area takes 900 pixels and leaves 150 on each side; at
// 900x900 it takes 600 of the height and leaves 150 above and below.
TEST(ViewMapping, FitsTheThreeByTwoDesignAreaCentred) {
    const kfig::ViewFrame frame;  // Xmin -5, Xmax 5, Ymax 5
    struct Case {
        kview::Size size;
        kfig::Vec2 figure;
        kview::Point widget;
    } cases[] = {
        {{900, 600}, {-7.5, 5}, {0, 0}},  // 3:2: the area exactly
        {{900, 600}, {7.5, -5}, {900, 600}}, {{900, 600}, {0, 0}, {450, 300}},
        {{1200, 600}, {-7.5, 5}, {150, 0}},  // wider: more on both sides
        {{900, 900}, {-7.5, 5}, {0, 150}},   // taller: more above and below
    };
    for (const Case& c : cases) {
        const ViewMapping map(frame, c.size);
        const kview::Point w = map.ToWidget(c.figure);
        EXPECT_NEAR(w.x, c.widget.x, 1e-9) << c.size.width << "x" << c.size.height;
        EXPECT_NEAR(w.y, c.widget.y, 1e-9) << c.size.width << "x" << c.size.height;
        // The way back must undo the way there, since hit testing starts from widget places and
        // drawing from figure places.
        const kfig::Vec2 back = map.ToFigure(w);
        EXPECT_NEAR(back.x, c.figure.x, 1e-9);
        EXPECT_NEAR(back.y, c.figure.y, 1e-9);
    }
    // Isotropic, and centred on (Xmin + Xmax) / 2.
    const ViewMapping shifted(kfig::ViewFrame{0, 10, 5, false}, kview::Size{900, 600});
    // The frame runs from 0 to 10, so its middle, x = 5, has to land on the middle column, 450.
    EXPECT_NEAR(shifted.ToWidget({5, 0}).x, 450, 1e-9);
    // One unit to the right and one unit up must be the same number of pixels. The y difference is
    // turned round because widget rows grow downwards.
    EXPECT_NEAR(shifted.ToWidget({6, 1}).x - 450, 300 - shifted.ToWidget({6, 1}).y, 1e-9);
    // A widget of no size maps without dividing by zero.
    const ViewMapping empty(frame, kview::Size{0, 0});
    EXPECT_TRUE(std::isfinite(empty.ToFigure(kview::Point{3, 4}).x));
}

TEST(ScenePainter, ColoursAndDefaults) {
    Scene scene;
    scene.shapes.push_back(Point(-3, 0, "A", Rgb{255, 0, 0}));
    scene.shapes.push_back(Point(3, 0, "B"));  // no attribute line: black
    const QImage image = kview::RenderSceneImage(scene, kSize, kBackground);
    EXPECT_EQ(PixelAt(image, {-3, 0}), QColor(255, 0, 0));
    EXPECT_EQ(PixelAt(image, {3, 0}), QColor(0, 0, 0));
    // The marks are centred 180 pixels away on either side, so the middle shows that nothing else
    // was painted.
    EXPECT_EQ(PixelAt(image, {0, 0}), kBackground);
}

TEST(ScenePainter, ThePupilsObjectsHaveALookOfTheirOwn) {
    Scene scene;
    Shape c = Point(-3, 0, "C");
    c.style.mark = kfig::MarkSize::Default;  // no attribute line, as the tools make them
    c.pupil = true;
    // A copy that differs only in the pupil flag and its place, so any difference in look comes
    // from that flag.
    Shape prepared = c;
    prepared.pupil = false;
    prepared.points = {{3, 0}};
    Shape side = Segment({-3, -2}, {3, -2});
    side.pupil = true;
    scene.shapes = {c, prepared, side};
    const QImage image = kview::RenderSceneImage(scene, kSize, kBackground);
    EXPECT_EQ(PixelAt(image, {-3, 0}), QColor(0, 110, 0));  // a dot in the pupil's colour
    EXPECT_EQ(PixelAt(image, {3, 0}), QColor(0, 0, 0));     // the prepared point's black cross
    // The segment has no colour of its own either: the pupil's colour goes to lines as well as to
    // points.
    EXPECT_EQ(PixelAt(image, {0, -2}), QColor(0, 110, 0));
}

TEST(ScenePainter, FillsUnderLinesUnderPoints) {
    Scene scene;
    // Definition order puts the point first and the fill last: painting order must not.
    scene.shapes.push_back(Point(0, 0, "O", Rgb{255, 0, 0}));
    scene.shapes.push_back(Segment({-2, 0}, {2, 0}, Rgb{0, 0, 255}));
    Shape square;
    square.kind = ShapeKind::Polygon;
    square.name = "F1";
    square.points = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    square.style.color = Rgb{255, 255, 192};
    square.style.filled = true;
    scene.shapes.push_back(square);
    const QImage image = kview::RenderSceneImage(scene, kSize, kBackground);
    EXPECT_EQ(PixelAt(image, {0, 0}), QColor(255, 0, 0));          // point over line
    // Half a unit is 30 pixels from the point's centre, clear of its mark, yet still inside the
    // square and on the segment.
    EXPECT_EQ(PixelAt(image, {0.5, 0}), QColor(0, 0, 255));        // line over fill
    EXPECT_EQ(PixelAt(image, {0.5, 0.5}), QColor(255, 255, 192));  // fill
    // Outside the square, whose right side is at x = 1, and 30 pixels above the segment: neither
    // the fill nor the line may spread this far.
    EXPECT_EQ(PixelAt(image, {1.5, 0.5}), kBackground);
}

TEST(ScenePainter, OutlinesAreNotFilled) {
    Shape outline;
    outline.kind = ShapeKind::Polygon;
    outline.name = "F'1";
    outline.points = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const QImage image = kview::RenderSceneImage(One(outline), kSize, kBackground);
    // The style is left as made, so this also pins down that a polygon is not filled unless it
    // asks for it. The next probe, in the middle of the top side, shows that the outline itself
    // was drawn.
    EXPECT_EQ(PixelAt(image, {0, 0}), kBackground);
    EXPECT_EQ(PixelAt(image, {0, 1}), QColor(0, 0, 0));
}

TEST(ScenePainter, ClippedShapeStopsAtItsFrame) {
    Shape s = Segment({-6, 1}, {6, 1});
    // The corners are in figure units, top left and then bottom right, with y growing upwards.
    s.clip = kfig::ClipRect{{-2, 4}, {2, -4}};
    const QImage image = kview::RenderSceneImage(One(s), kSize, kBackground);
    EXPECT_EQ(PixelAt(image, {0, 1}), QColor(0, 0, 0));
    // The frame's right edge x = 2 is column 570. The probes stand at 564 and 582, far enough to
    // either side that rounding at the edge cannot decide the result.
    EXPECT_EQ(PixelAt(image, {1.9, 1}), QColor(0, 0, 0));
    EXPECT_EQ(PixelAt(image, {2.2, 1}), kBackground);
    EXPECT_EQ(PixelAt(image, {-4, 1}), kBackground);
}

TEST(ScenePainter, LinesReachTheEdgesHalfLinesOneSide) {
    Shape line;
    line.kind = ShapeKind::Line;
    line.name = "(AB)";
    line.points = {{0, 2}, {1, 2}};
    Shape half;
    half.kind = ShapeKind::HalfLine;
    half.name = "[CD)";
    half.points = {{0, -2}, {1, -2}};
    Scene scene;
    scene.shapes = {line, half};
    const QImage image = kview::RenderSceneImage(scene, kSize, kBackground);
    // The two points are only one unit apart, so ink here comes from extending the line. The view
    // ends at x = -7.5 and 7.5, which puts these probes 3 pixels inside its edges.
    EXPECT_EQ(PixelAt(image, {-7.45, 2}), QColor(0, 0, 0));
    EXPECT_EQ(PixelAt(image, {7.45, 2}), QColor(0, 0, 0));
    EXPECT_EQ(PixelAt(image, {7.45, -2}), QColor(0, 0, 0));
    // One unit behind the first point: a half-line starts at points[0] and runs on through
    // points[1], never backwards.
    EXPECT_EQ(PixelAt(image, {-1, -2}), kBackground);
}

TEST(ScenePainter, ArcsTurnCounterClockwiseFromTheirStart) {
    Shape arc;
    arc.kind = ShapeKind::Arc;
    arc.name = "ar0";
    arc.center = {0, 0};
    arc.radius = 2;
    arc.start_angle = 0;
    arc.sweep = std::numbers::pi / 2;  // the upper right quarter
    const QImage image = kview::RenderSceneImage(One(arc), kSize, kBackground);
    // The middle of the quarter, at 45 degrees, is (1.41, 1.41). A clockwise turn would put ink at
    // (c, -c) instead, and a sweep that went on too far, or a start a quarter turn late, would
    // reach (-c, c). The first check asks for ink of any colour, not for pure black.
    const double c = 2 * std::cos(std::numbers::pi / 4);
    EXPECT_NE(PixelAt(image, {c, c}), kBackground);
    EXPECT_EQ(PixelAt(image, {c, -c}), kBackground);
    EXPECT_EQ(PixelAt(image, {-c, c}), kBackground);
}

TEST(ScenePainter, DashedLinesHaveGaps) {
    Shape s = Segment({-4, 0}, {4, 0});
    s.style.dashed = true;
    const QImage image = kview::RenderSceneImage(One(s), kSize, kBackground);
    // The row of figure y = 0. The segment covers columns 210 to 690 and the count runs from 240
    // to 659, so background found there is a gap between dashes and not the room beyond an end.
    const int y = 300;
    int drawn = 0, gaps = 0;
    for (int x = 240; x < 660; ++x) (image.pixelColor(x, y) == kBackground ? gaps : drawn)++;
    EXPECT_GT(drawn, 100);
    EXPECT_GT(gaps, 100);
}

TEST(ScenePainter, HiddenShapeLeavesTheBackground) {
    Shape s = Point(1, 1, "A", Rgb{255, 0, 0});
    // With a colour and a label set, both the mark and the name would leave ink if the hidden flag
    // were missed for either; the count over the whole picture must be zero.
    s.label = {{"A", false}};
    s.style.hidden = true;
    const QImage image = kview::RenderSceneImage(One(s), kSize, kBackground);
    EXPECT_EQ(InkIn(image, QRectF(QPointF(0, 0), QSizeF(kSize))), 0);
}

TEST(ScenePainter, OneDevicePixelLinesAtTwiceTheDensity) {
    for (double dpr : {1.0, 2.0}) {
        const QImage image =
            kview::RenderSceneImage(One(Segment({-4, 0.3}, {4, 0.3})), kSize, kBackground, dpr);
        // The picture holds device pixels: 900 logical columns become 1800 at a density of 2.
        ASSERT_EQ(image.width(), static_cast<int>(900 * dpr));
        // Each column crosses the segment once, well inside its ends. Exactly one black pixel
        // means a line one device pixel thick at both densities, and any other colour would mean
        // that it was spread over neighbouring rows.
        for (int x : {300, 450, 600}) {
            int dark = 0, smeared = 0;
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(static_cast<int>(x * dpr), y);
                if (c == QColor(0, 0, 0))
                    ++dark;
                else if (c != kBackground)
                    ++smeared;
            }
            EXPECT_EQ(dark, 1) << "dpr " << dpr;
            EXPECT_EQ(smeared, 0) << "dpr " << dpr;
        }
    }
}

TEST(ScenePainter, NamesFollowTheirPlacementWords) {
    const ViewMapping map(kfig::ViewFrame{}, kview::FromQt(QSizeF(kSize)));
    const QPointF at = kview::ToQt(map.ToWidget({1, 1}));
    struct Case {
        kfig::NameVertical v;
        kfig::NameHorizontal h;
        bool above, below, right, left;
    } cases[] = {
        {kfig::NameVertical::Above, kfig::NameHorizontal::Default, true, false, false, false},
        {kfig::NameVertical::Below, kfig::NameHorizontal::Default, false, true, false, false},
        {kfig::NameVertical::Above, kfig::NameHorizontal::Right, true, false, true, false},
        {kfig::NameVertical::Below, kfig::NameHorizontal::Left, false, true, false, true},
        {kfig::NameVertical::Default, kfig::NameHorizontal::Default, true, false, true, false},
    };
    // Both sides of each axis are compared, so a false entry is checked too: a name with only a
    // vertical word must be neither wholly right nor wholly left of the point. Without any word
    // the name goes above and to the right.
    for (const Case& c : cases) {
        Shape s = Point(1, 1, "A");
        s.label = {{"A", false}};
        s.style.name_vertical = c.v;
        s.style.name_horizontal = c.h;
        const QRectF box = kview::ToQt(kview::LabelRect(s, map, kview::SharedTextMeasure()));
        ASSERT_FALSE(box.isEmpty());
        // Widget rows grow downwards, so a box above the point has its bottom at a smaller y than
        // the point.
        EXPECT_EQ(box.bottom() < at.y(), c.above);
        EXPECT_EQ(box.top() > at.y(), c.below);
        EXPECT_EQ(box.left() > at.x(), c.right);
        EXPECT_EQ(box.right() < at.x(), c.left);
        // With no horizontal side taken, the name is centred on the point's column; half a pixel
        // is left for rounding.
        if (!c.right && !c.left) {
            EXPECT_NEAR(box.center().x(), at.x(), 0.5);
        }
    }
}

TEST(ScenePainter, ANameMovesClearOfTheNamesWrittenBeforeIt) {
    const ViewMapping map(kfig::ViewFrame{}, kview::FromQt(QSizeF(kSize)));
    // A name above its point and, a little higher, one below its point: the second
    // goes up until it stands clear of the first; one out of the way stays put.
    Shape tick = Point(0, 0, "t");
    tick.label = {{"|", false}};
    tick.style.name_vertical = kfig::NameVertical::Above;
    // 0.3 units is 18 pixels above the tick's point, so a name hanging below this one runs into
    // the name standing above the other. Without a mark, whatever this shape paints is its name.
    Shape value = Point(0, 0.3, "v");
    value.style.mark = kfig::MarkSize::None;
    value.label = {{"90°", false}};
    value.style.name_vertical = kfig::NameVertical::Below;
    Shape aside = Point(3, 0.3, "w");
    aside.label = {{"B", false}};
    aside.style.name_vertical = kfig::NameVertical::Below;
    Scene scene;
    scene.shapes = {tick, value, aside};
    for (const double dpr : {1.0, 1.25, 2.0}) {
        const auto names = kview::LayOutLabels(scene, map, kview::SharedTextMeasure(), dpr);
        // One entry comes back for each shape, in scene order, so names[1] belongs to value. The
        // order matters, as a name gives way to those before it.
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(kview::ToQt(names[0].box),
                  kview::ToQt(kview::LabelRect(tick, map, kview::SharedTextMeasure(), dpr)))
            << dpr;
        EXPECT_EQ(kview::ToQt(names[2].box),
                  kview::ToQt(kview::LabelRect(aside, map, kview::SharedTextMeasure(), dpr)))
            << dpr;
        const QRectF own =
            kview::ToQt(kview::LabelRect(value, map, kview::SharedTextMeasure(), dpr));
        // The precondition of the test: left in their own places, the two names must overlap, or
        // the checks after it would prove nothing.
        ASSERT_TRUE(own.intersects(kview::ToQt(names[0].box))) << dpr;
        EXPECT_FALSE(kview::ToQt(names[1].box).intersects(kview::ToQt(names[0].box))) << dpr;
        EXPECT_LT(kview::ToQt(names[1].box).top(), own.top()) << dpr;
        // The name is shifted whole: the box keeps its size, and the baseline keeps its distance
        // from the top of the box, so the text sits in it as before.
        EXPECT_EQ(kview::ToQt(names[1].box).size(), own.size()) << dpr;
        EXPECT_DOUBLE_EQ(
            names[1].baseline - kview::ToQt(names[1].box).top(),
            kview::LayOutLabel(value, map, kview::SharedTextMeasure(), dpr).baseline - own.top());
        // The box for a dpr of 1 holds the one drawn at any larger dpr.
        EXPECT_TRUE(kview::ToQt(kview::LayOutLabels(scene, map, kview::SharedTextMeasure())[1].box)
                        .contains(kview::ToQt(names[1].box)))
            << dpr;
    }
    // Hidden, the first no longer pushes.
    scene.shapes[0].style.hidden = true;
    const auto names = kview::LayOutLabels(scene, map, kview::SharedTextMeasure());
    // A hidden shape keeps its entry, with an empty box, so the indexes still match the shapes.
    EXPECT_TRUE(kview::ToQt(names[0].box).isEmpty());
    EXPECT_EQ(kview::ToQt(names[1].box),
              kview::ToQt(kview::LabelRect(value, map, kview::SharedTextMeasure())));
    // The painter writes the name where it went: ink there, none where it would have been.
    scene.shapes[0].style.hidden = false;
    // Two colours that the pixel count below can tell apart, since the names stand close together.
    scene.shapes[0].style.color = Rgb{255, 0, 0};
    scene.shapes[1].style.color = Rgb{0, 0, 128};
    const QRectF moved =
        kview::ToQt(kview::LayOutLabels(scene, map, kview::SharedTextMeasure())[1].box);
    const QRectF own = kview::ToQt(kview::LabelRect(value, map, kview::SharedTextMeasure()));
    const QImage image = kview::RenderSceneImage(scene, kSize, kBackground);
    const auto blue = [&](const QRectF& box) {
        int n = 0;
        const QRect r = box.toAlignedRect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Limits instead of an exact colour, because the edges of letters may blend with
                // the background. Pure (0, 0, 128) passes, the grey background fails on red and
                // green, and the tick's red fails on blue.
                n += c.blue() > 80 && c.red() < 90 && c.green() < 90;
            }
        return n;
    };
    EXPECT_GT(blue(moved), 20);
    // The part of the name's own place that the moved box no longer covers. It starts one pixel
    // below that box so that rounding does not bring in its last row.
    EXPECT_EQ(blue(QRectF(QPointF(own.left(), moved.bottom() + 1), own.bottomRight())), 0);
}

TEST(ScenePainter, LabelShowsItsDisplayTextWithSubscripts) {
    const ViewMapping map(kfig::ViewFrame{}, kview::FromQt(QSizeF(kSize)));
    Shape plain = Point(0, 0, "r01");
    plain.style.mark = kfig::MarkSize::None;
    plain.label = {{"F", false}};
    // The same shape but for one more run of text; the true in a run marks it as a subscript.
    // Differences between the two boxes are therefore the subscript's doing.
    Shape sub = plain;
    sub.label = {{"F", false}, {"1", true}};
    const QRectF plain_box = kview::ToQt(kview::LabelRect(plain, map, kview::SharedTextMeasure()));
    const QRectF sub_box = kview::ToQt(kview::LabelRect(sub, map, kview::SharedTextMeasure()));
    EXPECT_GT(sub_box.width(), plain_box.width());
    EXPECT_GT(sub_box.height(), plain_box.height());  // the subscript hangs below

    const QImage image = kview::RenderSceneImage(One(sub), kSize, kBackground);
    EXPECT_GT(InkIn(image, sub_box), 20);
    // The subscript's ink goes lower than the letter's, which stands on the baseline.
    const double split = sub_box.left() + plain_box.width();
    EXPECT_GT(LowestInk(image, sub_box, split, sub_box.right()),
              LowestInk(image, sub_box, sub_box.left(), split) + 2);
    // Nothing outside the label (mark not drawn).
    EXPECT_EQ(InkIn(image, QRectF(QPointF(0, 0), QSizeF(kSize))),
              InkIn(image, sub_box.adjusted(-1, -1, 1, 1)));

    Shape unnamed = sub;
    // Only the name is switched off, not the shape. As the mark is None as well, nothing at all
    // may be painted.
    unnamed.style.name_hidden = true;  // "nom non dessiné"
    EXPECT_TRUE(kview::ToQt(kview::LabelRect(unnamed, map, kview::SharedTextMeasure())).isEmpty());
    const QImage none = kview::RenderSceneImage(One(unnamed), kSize, kBackground);
    EXPECT_EQ(InkIn(none, QRectF(QPointF(0, 0), QSizeF(kSize))), 0);
}

TEST(ShapeAt, PointsWinLinesFollowAndHiddenOrUnnamedNever) {
    const ViewMapping map(kfig::ViewFrame{}, kview::FromQt(QSizeF(kSize)));
    Scene scene;
    Shape a = Point(0, 0, "A");
    a.movable = true;
    scene.shapes.push_back(a);
    scene.shapes.push_back(Point(2, 0, "O"));  // fixed
    // Movable, unlike O, so only the hidden flag can keep it from being found.
    Shape hidden = Point(-2, 0, "S");
    hidden.style.hidden = true;
    hidden.movable = true;
    scene.shapes.push_back(hidden);
    Shape inner = Segment({-3, 2}, {3, 2});
    inner.name = "";  // an inner object of a macro
    scene.shapes.push_back(inner);
    scene.shapes.push_back(Segment({-3, -1}, {3, -1}));
    Shape clipped = Segment({-3, -3}, {3, -3});
    clipped.name = "[CD]";
    // Leaves only the stretch from x = -1 to 1 to be hit, although the segment itself runs from -3
    // to 3.
    clipped.clip = kfig::ClipRect{{-1, 0}, {1, -4}};
    scene.shapes.push_back(clipped);

    auto at = [&](kfig::Vec2 p, bool points_only, bool movable_only) {
        // The reach is 6 pixels, or 0.1 units at this size. The probes that are 0.05 off their
        // shape miss it by 3 pixels and must still find it.
        return kview::ShapeAt(scene, map, map.ToWidget(p), 6, points_only, movable_only);
    };
    EXPECT_EQ(at({0.05, 0}, false, false), "A");
    EXPECT_EQ(at({2, 0.05}, false, false), "O");
    EXPECT_EQ(at({2, 0}, true, true), std::nullopt);  // O cannot be dragged
    EXPECT_EQ(at({-2, 0}, false, false), std::nullopt);
    EXPECT_EQ(at({0, 2}, false, false), std::nullopt);
    EXPECT_EQ(at({1, -1.05}, false, false), "[AB]");
    // The same place as the line before, which finds the segment: asking for points only must
    // leave it out.
    EXPECT_EQ(at({1, -1.05}, true, false), std::nullopt);
    EXPECT_EQ(at({0, -3}, false, false), "[CD]");
    EXPECT_EQ(at({2, -3}, false, false), std::nullopt);  // clipped away there
    EXPECT_EQ(at({1, 1}, false, false), std::nullopt);
}

}  // namespace
