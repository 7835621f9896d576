// The figure widget over the real engine and the shipped figures: what it shows
// (pixel probes at places computed from the engine's values), and the pupil's
// gestures sent as real mouse and key events on the offscreen platform.
#include "figure/view/qt/figure_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <memory>

#include "base/units.h"
#include "figure/view/label_placement.h"
#include "figure/view/qt/figure_box.h"
#include "figure/view/qt/qt_canvas.h"
#include "figure/view/scene_painter.h"
#include "testsupport/qt_messages.h"

namespace {

// The blank probes compare with this exactly, so one faintly antialiased pixel within their reach
// already counts as ink.
const QColor kBackground(229, 229, 229);

// A shown top-level window holding figure k at 900×600 pixels, as in a 1920×1080 window.
struct Shown {
    // Leaves a margin of 20 pixels on each side of the view, and waits for the window to be
    // exposed so that focus and mouse events reach a window really on screen.
    explicit Shown(int k, QSize size = QSize(900, 600)) {
        window = std::make_unique<QWidget>();
        window->resize(size + QSize(40, 40));
        view = std::make_unique<FigureView>(k, window.get());
        view->setGeometry(QRect(QPoint(20, 20), size));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The view is a child widget of the window: were the window destroyed first, it would delete
    // the view, and the unique_ptr would then delete it a second time.
    ~Shown() {
        view.reset();  // before its parent
        window.reset();
    }
    kfig::Figure& engine() { return view->Engine(); }
    // A missing point fails the test but does not stop it; what follows runs with a default Vec2.
    kfig::Vec2 point(const char* name) {
        const auto p = engine().PointOf(name);
        EXPECT_TRUE(p.has_value()) << name;
        return p.value_or(kfig::Vec2{});
    }
    // Rounds to a whole widget pixel, so a gesture aimed at a point can land up to half a pixel
    // off in each direction. Tests that compare places after a drag must allow for it.
    QPoint at(kfig::Vec2 p) { return kview::ToQt(view->ToWidget(p)).toPoint(); }
    QPoint at(const char* name) { return at(point(name)); }
    // A missing value reads as NAN, which equals nothing and is neither above nor below anything,
    // so a later check on it cannot pass by luck.
    double number(const char* name) {
        const auto v = engine().ValueOf(name);
        EXPECT_TRUE(v && v->is_number()) << name;
        return v ? v->x : NAN;
    }
    QImage grab() { return view->grab().toImage(); }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(view.get(), key, mods);
    }
    // The path is in figure coordinates, and the press is at the point's place at that moment. The
    // release is at the last place of the path, which therefore must not be empty.
    void drag(const char* name, std::initializer_list<kfig::Vec2> path) {
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, at(name));
        for (const kfig::Vec2& p : path) QTest::mouseMove(view.get(), at(p));
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, at(*std::prev(path.end())));
    }
    std::unique_ptr<QWidget> window;
    std::unique_ptr<FigureView> view;
};

double Distance(kfig::Vec2 a, kfig::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Whether every pixel of the 5×5 square around `p` is background.
bool BlankAround(const QImage& image, QPoint p) {
    // The probe reaches 2 pixels each way, so `p` must lie at least that far inside the image: a
    // pixel outside has an invalid colour, which is not the background.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (image.pixelColor(p + QPoint(dx, dy)) != kBackground) return false;
    return true;
}

// Pixels in `box` of the names' "bleu foncé" (0, 0, 128), give or take the antialiasing.
int DarkBlueIn(const QImage& image, const QRectF& box) {
    int n = 0;
    // Takes in the pixels the box covers in part: from 10.4 to 20.2 the loop runs over 10 to 20.
    for (int y = static_cast<int>(box.top()); y < box.bottom(); ++y)
        for (int x = static_cast<int>(box.left()); x < box.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Full ink (0, 0, 128) passes. Half-covered over the 229 grey it is about (115, 115,
            // 179) and fails on red; there a pixel needs some 61 % of ink to count, so the count
            // is of the solid part of the strokes.
            if (c.red() < 90 && c.green() < 90 && c.blue() > 90) ++n;
        }
    return n;
}

// Gives the first shape of that name, or null, which the tests read as "not drawn". The pointer
// leads into the scene's own vector, so it must not be kept across a change of the scene.
const kfig::Shape* ShapeNamed(const kfig::Scene& scene, const std::string& name) {
    for (const auto& s : scene.shapes)
        if (s.name == name) return &s;
    return nullptr;
}

TEST(FigureView, EveryShippedFigureLoadsWithItsStoredProperties) {
    for (int k = 1; k <= 8; ++k) {
        // Declared before the box so that it outlives it: the box is destroyed first and takes
        // itself off its parent.
        QWidget parent;
        auto box = CreateFigureBox(k, &parent);
        auto* view = dynamic_cast<FigureView*>(box.get());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->BackgroundColor(), kBackground);
        // The spaces at both ends belong to the expected text; figure 1 has a wording of its own.
        EXPECT_EQ(view->toolTip(),
                  k == 1 ? QString::fromUtf8(" Clique ici pour activer la figure  ")
                         : QString::fromUtf8(" Clique sur la figure pour l'activer "));
        EXPECT_FALSE(view->CurrentScene().shapes.empty()) << "figure " << k;
        // Figures 2 and 3 are let off the locked framing; nothing here demands that theirs be
        // unlocked.
        EXPECT_TRUE(view->Engine().Frame().framing_locked || k == 2 || k == 3) << "figure " << k;
    }
}

TEST(FigureView, UnknownElementIsAnEmptyFigureThatTakesEveryGesture) {
    // The numbers just below and just above the shipped figures, 1 to 8.
    for (int k : {0, 9}) {
        Shown f(k);
        EXPECT_EQ(f.view->BackgroundColor(), kBackground);
        EXPECT_TRUE(f.view->CurrentScene().shapes.empty());
        QTest::mouseClick(f.view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(450, 300));
        f.press(Qt::Key_A);
        f.press(Qt::Key_R);
        EXPECT_TRUE(BlankAround(f.grab(), QPoint(450, 300)));
        {
            // The inner block ends the guard right after the refused call, so that it does not
            // span the check that follows.
            const ExpectQtWarning refused("lines refused");
            f.view->ApplyFigureLines("not a figure line");  // refused, changes nothing
        }
        EXPECT_TRUE(f.view->CurrentScene().shapes.empty());
    }
}

TEST(FigureView, ContainerPropertiesKeepTheirUnits) {
    QWidget parent;
    auto box = CreateFigureBox(4, &parent);
    EXPECT_TRUE(box->Visible());  // before its window is shown
    // Fifteen of these units make a pixel: 1500.5 / 15 is 100.03, placed at 100, and 300, 13500
    // and 9000 give 20, 900 and 600. The box still answers with the 1500.5 it was given.
    box->Move(1500.5f, 300.0f, 13500.0f, 9000.0f);
    EXPECT_EQ(box->Left(), 1500.5f);  // as given, not rounded to pixels
    EXPECT_EQ(box->Width(), 13500.0f);
    auto* view = dynamic_cast<FigureView*>(box.get());
    EXPECT_EQ(view->geometry(), QRect(100, 20, 900, 600));
    box->SetTag("Valider à nouveau la réponse");
    EXPECT_EQ(box->Tag(), "Valider à nouveau la réponse");
    box->SetVisible(false);
    EXPECT_FALSE(box->Visible());
    // The parent is not shown yet, so Qt's own isVisible() would say false here; Visible() has to
    // answer with what was set on the box.
    box->SetVisible(true);
    EXPECT_TRUE(box->Visible());
    parent.show();
    box->SetVisible(false);
    EXPECT_FALSE(box->Visible());
}

TEST(FigureView, HiddenObjectLeavesBackgroundRevealedOneShowsItsColour) {
    Shown f(2);
    // The engine places a point whether or not it is drawn, so the same pixel can be probed before
    // and after S is revealed.
    const QPoint s = f.at("S");
    EXPECT_TRUE(BlankAround(f.grab(), s));
    EXPECT_EQ(f.view->MovablePointAt(s), std::nullopt);

    f.view->ApplyFigureLines("   Objet dessinable S, particularités: bleu, marque épaisse");
    EXPECT_EQ(f.grab().pixelColor(s), QColor(0, 0, 255));
    // Its display label, "C", is drawn near it.
    const kfig::Shape* shape = ShapeNamed(f.view->CurrentScene(), "S");
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->label.size(), 1u);
    EXPECT_EQ(shape->label[0].text, "C");
    // Laid out with the view's current mapping, so the box is in the widget's logical pixels, like
    // the grabbed image at a ratio of 1.
    const QRectF box =
        kview::ToQt(kview::LabelRect(*shape, f.view->Mapping(), kview::SharedTextMeasure()));
    int ink = 0;
    const QImage image = f.grab();
    for (int y = static_cast<int>(box.top()); y < box.bottom(); ++y)
        for (int x = static_cast<int>(box.left()); x < box.right(); ++x)
            if (image.pixelColor(x, y) != kBackground) ++ink;
    EXPECT_GT(ink, 10);
}

TEST(FigureView, SquareRevealedByItsLineWithoutNonDessine) {
    Shown f(4);
    const kfig::Vec2 a = f.point("A"), s = f.point("S");
    // A and S are opposite corners of ABST, so the middle of [AS] is the centre: far from the
    // sides, where the fill alone can colour the pixel.
    const kfig::Vec2 middle{(a.x + s.x) / 2, (a.y + s.y) / 2};  // the centre of the square ABST
    EXPECT_TRUE(BlankAround(f.grab(), f.at(middle)));
    f.view->ApplyFigureLines(
        "   Objet dessinable F1, particularités: couleur RVB(255,255,192), rempli avec la couleur "
        "du bord");
    EXPECT_EQ(f.grab().pixelColor(f.at(middle)), QColor(255, 255, 192));
}

TEST(FigureView, LabelWithSubscriptIsDrawn) {
    Shown f(2);
    const kfig::Shape* r01 = ShapeNamed(f.view->CurrentScene(), "r01");
    ASSERT_NE(r01, nullptr);
    // Asserted before the second run is read, since a label of one run would make that index
    // invalid.
    ASSERT_EQ(r01->label.size(), 2u);  // "\F_1\": F, then a subscript 1
    EXPECT_TRUE(r01->label[1].subscript);
    const QRectF box =
        kview::ToQt(kview::LabelRect(*r01, f.view->Mapping(), kview::SharedTextMeasure()));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GT(DarkBlueIn(f.grab(), box), 10);  // "bleu foncé", over the shape's fill
}

TEST(FigureView, ClippedObjectStopsAtItsFrame) {
    // Figure 4 clips [AB] to the frame from (-7.45, 4.95) to (7.45, -4.9). A taller
    // view shows the band below the frame; a longer AB reaches into it.
    Shown f(4, QSize(900, 720));
    f.view->setFocus();
    ASSERT_TRUE(f.engine().MovePoint("A", -6, 0));
    // Each press adds 5 to kCD: 40 of them take it from 400 to its upper bound of 600, which makes
    // [AB] 6 units long.
    for (int i = 0; i < 40; ++i) f.press(Qt::Key_A);
    const kfig::Vec2 a = f.point("A"), b = f.point("B");
    // Without this the last check would mean nothing: the place at -5.15 would be blank simply
    // because the segment ended above it.
    ASSERT_LT(b.y, -5.3) << "AB does not leave the frame";
    auto along = [&](double y) {  // the point of [AB] at height y
        // Linear interpolation from A (t = 0) to B (t = 1). It needs a.y and b.y to differ, which
        // holds with A placed at height 0 and B below -5.3.
        const double t = (y - a.y) / (b.y - a.y);
        return kfig::Vec2{a.x + t * (b.x - a.x), y};
    };
    const QImage image = f.grab();
    // The frame's lower edge is at -4.9. The probes lie 0.3 above it and 0.25 below it, both on
    // the segment, so that clipping alone can tell them apart.
    EXPECT_FALSE(BlankAround(image, f.at(along(-4.6))));
    EXPECT_TRUE(BlankAround(image, f.at(along(-5.15))));
}

TEST(FigureView, DraggingBInFigure4KeepsItOnTheCircleOfCentreA) {
    Shown f(4);
    const kfig::Vec2 a = f.point("A");
    // Lengths in the figure are hundredths of kCD: 400 gives a circle of radius 4.
    const double radius = f.number("kCD") / 100;
    EXPECT_EQ(f.view->MovablePointAt(f.at("B")), "B");
    f.drag("B", {{3, 3}, {4, -2}, {0, 4.5}});
    const kfig::Vec2 b = f.point("B");
    EXPECT_NEAR(Distance(a, b), radius, 1e-6);
    // It went round towards the last pointer place, above A.
    EXPECT_GT(b.y, a.y);
    // B and B00 must coincide once the drag is over; the tolerance leaves room for rounding alone.
    EXPECT_NEAR(Distance(b, f.point("B00")), 0, 1e-9);
    EXPECT_TRUE(f.view->DraggedPoint().empty());
}

TEST(FigureView, ADraggedPointStaysInTheView) {
    Shown f(4);
    QTest::mousePress(f.view.get(), Qt::LeftButton, Qt::NoModifier, f.at("A"));
    // Negative coordinates lie outside the widget, above and to the left, as when the pointer
    // leaves it with the button held.
    QTest::mouseMove(f.view.get(), QPoint(-300, -200));
    QTest::mouseRelease(f.view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(-300, -200));
    const QPointF a = kview::ToQt(f.view->ToWidget(f.point("A")));
    // The point's centre may end up to 8 pixels past the widget's edge and still pass.
    EXPECT_TRUE(QRectF(f.view->rect()).adjusted(-8, -8, 8, 8).contains(a)) << a.x() << "," << a.y();
}

TEST(FigureView, DraggingHonoursStickingInFigure1) {
    // A sticks to A01, which keeps A at least kCD/100 + 0.5 from O.
    Shown f(1);
    const kfig::Vec2 o = f.point("O");
    // Both targets are well inside the forbidden disc: about 0.42 and 0.14 from O, where even the
    // smallest kCD of figure 1, 80, keeps A at 0.8 + 0.5 = 1.3.
    f.drag("A", {{o.x + 0.3, o.y - 0.3}, {o.x + 0.1, o.y - 0.1}});
    EXPECT_GE(Distance(f.point("A"), o), f.number("kCD") / 100 + 0.5 - 1e-6);
}

TEST(FigureView, PupilsOwnFreePointCanBeDragged) {
    Shown f(2);
    // The creation line and the property line go in as one text, so P has its place (3, -2) as
    // soon as the call returns.
    f.view->ApplyFigureLines("P point libre\r\n   Objet libre P, paramètres: 3, -2");
    QTest::mouseMove(f.view.get(), f.at("P"));
    EXPECT_EQ(f.view->cursor().shape(), Qt::OpenHandCursor);
    f.drag("P", {{4, -3}});
    EXPECT_NEAR(Distance(f.point("P"), {4, -3}), 0, 0.05);  // within a pixel
}

TEST(FigureView, ValueLabelFollowsTheSlider) {
    Shown f(1);
    // Looks the shape up afresh at each call, since a drag changes the scene, and joins the runs
    // of its label. Without the shape the text is empty and the comparison fails.
    auto label = [&] {
        const kfig::Shape* a08 = ShapeNamed(f.view->CurrentScene(), "a08");
        std::string text;
        if (a08)
            for (const auto& run : a08->label) text += run.text;
        return text;
    };
    EXPECT_EQ(label(), "90°");
    f.drag("a05", {{-5, -4.8}, {-3.6, -4.8}});  // to the slider's end
    EXPECT_EQ(label(), "360°");
    const kfig::Shape* a08 = ShapeNamed(f.view->CurrentScene(), "a08");
    ASSERT_NE(a08, nullptr);
    EXPECT_GT(DarkBlueIn(f.grab(), kview::ToQt(kview::LabelRect(*a08, f.view->Mapping(),
                                                                kview::SharedTextMeasure()))),
              10);
}

TEST(FigureView, TheSlidersValueKeepsClearOfItsTickAtEveryScale) {
    // Figure 1 as a 1366×768 and a 1920×1080 screen show it, at 100, 125, 150 and
    // 200 %: the red tick above the slider's dot stops below the box of "90°".
    for (const int height : {380, 600})
        for (const double dpr : {1.0, 1.25, 1.5, 2.0}) {
            SCOPED_TRACE(testing::Message() << height << " device pixels high at " << dpr);
            // For 600 device pixels at 1.25, h is 480: a view of 720x480 logical pixels and an
            // image of 900x600.
            const int h = static_cast<int>(height / dpr);
            QWidget window;
            FigureView view(1, &window);
            view.setGeometry(0, 0, h * 3 / 2, h);
            const kview::ViewMapping map = view.Mapping();
            const kfig::Scene& scene = view.CurrentScene();
            // The scene is painted into an image of its own rather than grabbed from the widget,
            // so that the ratio can be chosen whatever the screen's is.
            QImage image(QSize(h * 3 / 2, h) * dpr, QImage::Format_RGB32);
            image.setDevicePixelRatio(dpr);
            image.fill(kBackground);
            {
                // The enclosing block ends the canvas and then the painter before any pixel is
                // read.
                QPainter painter(&image);
                kview::QtCanvas canvas(painter, dpr, &kview::SharedTextMeasure());
                kview::PaintScene(canvas, scene, map);
            }
            const auto names = kview::LayOutLabels(scene, map, kview::SharedTextMeasure(), dpr);
            const auto device = [&](const char* name) {
                const kfig::Shape* shape = ShapeNamed(scene, name);
                EXPECT_NE(shape, nullptr) << name;
                if (!shape) return QRect();
                // The layouts come in the order of the scene's shapes, so the shape's offset in
                // the vector is the index of its box.
                const QRectF box =
                    kview::ToQt(names[static_cast<std::size_t>(shape - scene.shapes.data())].box);
                // Rounds outwards to whole device pixels. The second corner of a QRect is
                // included, hence the -1: at ratio 1, edges at 10.2 and 20.6 give pixels 10 to 20.
                return QRect(
                    QPoint(int(std::floor(box.left() * dpr)), int(std::floor(box.top() * dpr))),
                    QPoint(int(std::ceil(box.right() * dpr)) - 1,
                           int(std::ceil(box.bottom() * dpr)) - 1));
            };
            const auto count = [&](QRect r, auto is) {
                int n = 0;
                // Keeps the loops inside the image. The empty rectangle of a missing shape stays
                // empty and counts 0.
                r &= image.rect();
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x) n += is(image.pixelColor(x, y));
                return n;
            };
            const auto red = [](QColor c) {
                return c.red() > 150 && c.green() < 150 && c.blue() < 150;
            };
            const auto blue = [](QColor c) {
                return c.blue() > 80 && c.red() < 90 && c.green() < 90;
            };
            // These two come first because the last check, that no red is found, would also hold
            // if nothing had been drawn.
            ASSERT_GT(count(device("a05"), red), 2);    // the tick is drawn
            ASSERT_GT(count(device("a08"), blue), 10);  // and so is "90°"
            EXPECT_EQ(count(device("a08"), red), 0);
        }
}

TEST(FigureView, RPutsThePointsBack) {
    Shown f(4);
    const kfig::Vec2 a0 = f.point("A"), b0 = f.point("B");
    // A is dragged before B, which stays on a circle about A, so R has to put back both the centre
    // and the point that depends on it.
    f.drag("A", {{-3, 1}, {-4, 0.5}});
    EXPECT_GT(Distance(f.point("A"), a0), 1);
    f.drag("B", {{0, -3}});
    f.view->setFocus();
    f.press(Qt::Key_R);
    EXPECT_NEAR(Distance(f.point("A"), a0), 0, 1e-9);
    EXPECT_NEAR(Distance(f.point("B"), b0), 0, 1e-9);
}

TEST(FigureView, AAndDChangeTheSizeWithinItsBounds) {
    struct Case {
        int k;
        // The bounds are reached exactly, with no overshoot: the values are whole numbers, so
        // plain equality is enough.
        double low, high;  // kCD's reach with the keys
    } cases[] = {{1, 80, 250}, {4, 100, 600}, {7, 100, 450}};
    for (const Case& c : cases) {
        Shown f(c.k);
        f.view->setFocus();
        const double start = f.number("kCD");
        f.press(Qt::Key_A);
        EXPECT_EQ(f.number("kCD"), start + 5) << "figure " << c.k;
        // 120 presses of 5 make 600, more than the widest range here, 100 to 600 in figure 4.
        // Whatever the start, the value must therefore hit its bound and stay there.
        for (int i = 0; i < 120; ++i) f.press(Qt::Key_A);
        EXPECT_EQ(f.number("kCD"), c.high) << "figure " << c.k;
        for (int i = 0; i < 120; ++i) f.press(Qt::Key_D);
        EXPECT_EQ(f.number("kCD"), c.low) << "figure " << c.k;
        if (c.k == 4) {
            // The drawing has to follow the number: at kCD 100, A and B are 1 unit apart.
            EXPECT_NEAR(Distance(f.point("A"), f.point("B")), c.low / 100, 1e-6);
        }
    }
}

TEST(FigureView, ITurnsTheFigureOver) {
    Shown f(4);
    f.view->setFocus();
    // Read before the key, since the check below compares the old place with the new one.
    const kfig::Vec2 s0 = f.point("S");
    f.press(Qt::Key_I);
    EXPECT_EQ(f.number("sens"), -1);
    // S is A turned a quarter about B, now the other way: the reflection through B of where it was.
    const kfig::Vec2 b = f.point("B"), s1 = f.point("S");
    EXPECT_NEAR(s1.x, 2 * b.x - s0.x, 1e-9);
    EXPECT_NEAR(s1.y, 2 * b.y - s0.y, 1e-9);
    f.press(Qt::Key_I);
    EXPECT_EQ(f.number("sens"), 1);
}

TEST(FigureView, KeysOnlyWhileActive) {
    Shown f(4);
    // Declared after `f`, so it is destroyed before the window that is its parent and is never
    // deleted by it.
    QWidget other(f.window.get());
    other.setFocusPolicy(Qt::StrongFocus);
    other.setFocus();
    QTest::keyClick(&other, Qt::Key_A);
    EXPECT_EQ(f.number("kCD"), 400);
    // A click activates the figure; then its keys work.
    QTest::mouseClick(f.view.get(), Qt::LeftButton, Qt::NoModifier, f.at(kfig::Vec2{5, -4}));
    EXPECT_TRUE(f.view->hasFocus());
    // Sent to whichever widget has the focus, not to the view by name, so the step from 400 to 405
    // shows that the click really brought the keys here.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_EQ(f.number("kCD"), 405);
}

TEST(FigureView, ClickOnHiddenOrFixedPointGrabsNothing) {
    Shown f(2);
    // The whole text is compared at the end, so a change to any object it describes would show,
    // not just one to S or O.
    const std::string before = f.view->FigureText();
    for (const char* name : {"S", "O"}) {  // hidden; fixed
        const QPoint p = f.at(name);
        QTest::mousePress(f.view.get(), Qt::LeftButton, Qt::NoModifier, p);
        EXPECT_TRUE(f.view->DraggedPoint().empty()) << name;
        // Far enough from the press that a grabbed point would clearly have moved.
        QTest::mouseMove(f.view.get(), p + QPoint(60, 40));
        QTest::mouseRelease(f.view.get(), Qt::LeftButton, Qt::NoModifier, p + QPoint(60, 40));
    }
    EXPECT_EQ(f.view->FigureText(), before);
}

TEST(FigureView, HandOnlyOverMovablePoints) {
    Shown f(2);
    // No button is down: the cursor has to change on hovering alone.
    QTest::mouseMove(f.view.get(), f.at("A"));
    EXPECT_EQ(f.view->cursor().shape(), Qt::OpenHandCursor);
    for (const char* name : {"O", "S"}) {
        QTest::mouseMove(f.view.get(), f.at(name));
        EXPECT_NE(f.view->cursor().shape(), Qt::OpenHandCursor) << name;
    }
}

TEST(FigureView, ActiveFigureKeepsCtrlEndAndShowsIt) {
    Shown f(4);
    int fired = 0;
    // Qt offers a key to the focused widget before it fires a shortcut. A count that stays at 0
    // shows that the active view claims Ctrl+End ahead of the window.
    QShortcut shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), f.window.get());
    QObject::connect(&shortcut, &QShortcut::activated, [&] { ++fired; });
    // The left edge, clear of the tools' strip along the top and panel along the bottom.
    const QPoint edge(0, f.view->height() / 3);
    EXPECT_NE(f.grab().pixelColor(edge), QColor(0, 120, 215));

    QTest::mouseClick(f.view.get(), Qt::LeftButton, Qt::NoModifier, f.at(kfig::Vec2{5, -4}));
    ASSERT_TRUE(f.view->hasFocus());
    // The same pixel is probed before the click, while active and after the focus is gone, so the
    // blue can come from nothing but the state of activity.
    EXPECT_EQ(f.grab().pixelColor(edge), QColor(0, 120, 215));  // the sign of activity
    const std::string before = f.view->FigureText();
    QTest::keyClick(f.view.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(fired, 0);
    // The key is kept from the window yet leaves the figure as it was.
    EXPECT_EQ(f.view->FigureText(), before);

    f.view->clearFocus();
    EXPECT_NE(f.grab().pixelColor(edge), QColor(0, 120, 215));
}

TEST(FigureView, LinesFromTheWindowApply) {
    Shown f(2);
    // Taken before any change, this text serves twice: to undo the revealed S, and as the value
    // that must come back unchanged from the saved text.
    const std::string whole = f.view->FigureText();
    f.view->ApplyFigureLines("   Objet dessinable S, particularités: rouge, marque épaisse");
    EXPECT_NE(ShapeNamed(f.view->CurrentScene(), "S"), nullptr);
    f.view->ApplyFigureLines(whole);  // a whole text puts the figure back
    EXPECT_EQ(ShapeNamed(f.view->CurrentScene(), "S"), nullptr);
    f.view->SetSavedFigureText(whole);
    EXPECT_EQ(f.view->SavedFigureText(), whole);
}

}  // namespace
