// The figure element under Node, on the small stand-in DOM of fake_dom.js: the pupil's
// gestures and keys, activation, the tools' strip and panel, the exported benchmarks.
#include "web_figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/units.h"
#include "web_tools.h"

namespace kweb {
// Declared by hand here, so the parameters must stay the same as in the definition or the test no
// longer links.
double Kalvero0Bench(const std::string& name, int iterations);
}

namespace {

using emscripten::val;
using kweb::PointerKind;
using kweb::WebFigure;

val Body() {
    return kweb::Document()["body"];
}

// A figure on the page, 900×600 CSS pixels, painted once.
std::unique_ptr<WebFigure> OnPage(int k, bool tools = false) {
    // Without tools the figure gets an empty factory, so the tests of dragging and painting run
    // with no strip or panel.
    auto figure = std::make_unique<WebFigure>(
        k, Body(), tools ? kweb::WebToolLayerFactory() : ToolLayerFactory{});
    figure->Move(0, 0, units::ToTwips(900), units::ToTwips(600));
    // Paints at once rather than waiting for a browser frame, so a test starts from a figure
    // already drawn.
    figure->PaintNow();
    return figure;
}

val KeyEvent(const std::string& key, bool ctrl = false) {
    val init = val::object();
    init.set("key", key);
    init.set("code", key.size() == 1 ? "Key" + key : key);
    init.set("ctrlKey", ctrl);
    init.set("altKey", false);
    init.set("shiftKey", false);
    init.set("metaKey", false);
    return val::global("kvEvent")(std::string("keydown"), init);
}

// Sends the event to `target`; true when it reached the page's body.
bool Dispatch(val target, val event) {
    // The listener on the body lives only for this call. dispatchEvent runs the listeners before
    // it returns, so the local flag can be captured by reference. False means something below the
    // body stopped the event.
    bool reached = false;
    kweb::Listener body(Body(), event["type"].as<std::string>().c_str(),
                        [&](val) { reached = true; });
    target.call<bool>("dispatchEvent", event);
    return reached;
}

// Copies the matches from the JavaScript array into a vector, so callers can loop over them or use
// at(), which throws when nothing was found.
std::vector<val> Find(val root, const std::string& attribute, const std::string& value) {
    val found = root.call<val>("kvFind", attribute, value);
    std::vector<val> out;
    for (int i = 0; i < found["length"].as<int>(); ++i) out.push_back(found[i]);
    return out;
}

// The figure's entry with exactly that text, shown.
val MenuEntry(WebFigure& figure, const std::string& title) {
    // A closed menu hides its container rather than each entry, so an entry counts as shown only
    // if neither it nor any ancestor up to the root is hidden.
    for (val item : Find(figure.Element(), "role", "menuitem")) {
        bool shown = true;
        for (val n = item; !n.isNull(); n = n["parentNode"])
            if (n["hidden"].as<bool>()) shown = false;
        if (shown && item["textContent"].as<std::string>() == title) return item;
    }
    // A null value stands for "no such entry"; callers that click check it first.
    return val::null();
}

val Form(WebFigure& figure) {
    return Find(figure.Element(), "class", "kv-prompt").at(0);
}

// Each line is the canvas's number, the call and its arguments, joined by spaces. Emptying the log
// here means each look sees only the calls since the one before.
std::vector<std::string> TakeCanvasLog() {
    val log = val::global("kvCanvasLog");
    std::vector<std::string> out;
    for (int i = 0; i < log["length"].as<int>(); ++i)
        out.push_back(log[i].call<std::string>("join", std::string(" ")));
    log.set("length", 0);
    return out;
}

TEST(WebFigure, ADragFollowsItsPointerUntilReleased) {
    auto figure = OnPage(4);
    kfig::Figure& engine = figure->Engine();
    const kfig::Vec2 a = *engine.PointOf("A");
    const kview::Point at = figure->ToWidget(a);
    // Pressed 2 right of the point and 1 below it: close enough to grab it, and off centre to show
    // that the grab does not make the point jump to the pointer. The arguments after the position
    // are the button, the pointer's id and its kind.
    figure->PointerDown({at.x + 2, at.y + 1}, 0, 7, PointerKind::Mouse);
    ASSERT_EQ(figure->DraggedPoint(), "A");

    // Another finger's moves do not move it; its own do, by as much as the pointer.
    figure->PointerMove({at.x + 80, at.y + 1}, 1, 8, PointerKind::Touch);
    EXPECT_EQ(engine.PointOf("A")->x, a.x);
    // The pointer is now 50 pixels right of the press (52 - 2) and at the same height, so the
    // point moves by 50 / scale in the figure's units and its y stays.
    figure->PointerMove({at.x + 52, at.y + 1}, 1, 7, PointerKind::Mouse);
    const double scale = figure->Mapping().scale();
    EXPECT_NEAR(engine.PointOf("A")->x, a.x + 50 / scale, 1e-9);
    EXPECT_NEAR(engine.PointOf("A")->y, a.y, 1e-9);

    // Dragged out of the figure, the point stays inside it.
    figure->PointerMove({5000, at.y + 1}, 1, 7, PointerKind::Mouse);
    // Leaves 2 pixels of tolerance past the right edge at 900.
    EXPECT_LE(figure->ToWidget(*engine.PointOf("A")).x, 900 + 2);

    figure->PointerUp({at.x + 52, at.y + 1}, 7);
    EXPECT_EQ(figure->DraggedPoint(), "");
    const kfig::Vec2 dropped = *engine.PointOf("A");
    // The same pointer moves after its release: the drag is over, so the point must stay where it
    // was dropped.
    figure->PointerMove({at.x, at.y}, 0, 7, PointerKind::Mouse);
    EXPECT_EQ(engine.PointOf("A")->x, dropped.x);

    // A release outside the page (no button down any more) ends the drag too.
    const kview::Point now = figure->ToWidget(dropped);
    figure->PointerDown(now, 0, 9, PointerKind::Mouse);
    ASSERT_EQ(figure->DraggedPoint(), "A");
    // The second argument of a move is the mask of buttons held. With 0 the release was missed, so
    // the move itself has to end the drag.
    figure->PointerMove({now.x + 10, now.y}, 0, 9, PointerKind::Mouse);
    EXPECT_EQ(figure->DraggedPoint(), "");
}

TEST(WebFigure, AFingerGrabsFromFartherThanTheMouse) {
    auto figure = OnPage(4);
    const kview::Point at = figure->ToWidget(*figure->Engine().PointOf("A"));
    struct Case {
        PointerKind kind;
        double off;
        bool grabs;
    };
    // At 10 pixels the mouse misses while a finger or a pen grabs; at 25 even the finger misses.
    const Case cases[] = {{PointerKind::Mouse, 4, true},
                          {PointerKind::Mouse, 10, false},
                          {PointerKind::Touch, 10, true},
                          {PointerKind::Pen, 10, true},
                          {PointerKind::Touch, 25, false}};
    for (const Case& c : cases) {
        figure->PointerDown({at.x + c.off, at.y}, 0, 1, c.kind);
        EXPECT_EQ(figure->DraggedPoint() == "A", c.grabs) << c.off;
        // Releases the same pointer id before the next case, so a drag begun in one cannot make
        // the next one pass.
        figure->PointerUp(at, 1);
    }
    // Nothing but the left button and the primary touch drags.
    figure->PointerDown(at, 1, 1, PointerKind::Mouse);
    EXPECT_EQ(figure->DraggedPoint(), "");
}

TEST(WebFigure, ADragStepRepaintsOnlyWhatMoved) {
    auto figure = OnPage(4);
    const kview::Point at = figure->ToWidget(*figure->Engine().PointOf("A"));
    figure->PointerDown(at, 0, 1, PointerKind::Mouse);
    figure->PaintNow();  // the press activated the figure: its frame is painted
    figure->PointerMove({at.x + 3, at.y + 2}, 1, 1, PointerKind::Mouse);
    // Forgets what was drawn so far, so the first clip found below belongs to the paint of the
    // drag step.
    TakeCanvasLog();
    figure->PaintNow();
    // The page's canvas is the element's first child. Its number tells its calls from those of
    // canvases kept off the page.
    const std::string canvas =
        std::to_string(figure->Element()["firstChild"]["kvNumber"].as<int>());
    bool clipped = false;
    for (const std::string& line : TakeCanvasLog()) {
        // rfind with position 0 tests for a prefix: only lines that begin with this canvas's
        // number and " rect " are read.
        if (line.rfind(canvas + " rect ", 0) != 0) continue;
        double x, y, w, h;
        // The 6 skips " rect " after the number, leaving x, y, width and height.
        ASSERT_EQ(std::sscanf(line.c_str() + canvas.size() + 6, "%lf %lf %lf %lf", &x, &y, &w, &h),
                  4)
            << line;
        // The clip must be under a quarter of the figure, 135000 of its 540000 square pixels, yet
        // reach from the old x of the point to the new one.
        EXPECT_LT(w * h, 900.0 * 600.0 / 4) << line;
        EXPECT_LE(x, at.x);
        EXPECT_GE(x + w, at.x + 3);
        clipped = true;
        // Only the first rectangle is judged; later ones in the same paint may serve other shapes.
        break;
    }
    EXPECT_TRUE(clipped);
}

TEST(WebFigure, TheCanvasHasTheScreensDevicePixels) {
    // The global window is put in place before the figure is built, so the ratio of 2 holds when
    // its canvas is sized and painted.
    val::global().set("window", val::object());
    val::global("window").set("devicePixelRatio", 2);
    auto figure = OnPage(2);
    // Taken away again at once, so the ratio of 2 does not carry over into the tests that follow.
    val::global().delete_("window");
    val canvas = figure->Element()["firstChild"];
    // 900 by 600 CSS pixels at ratio 2 make 1800 by 1200 device pixels, while the element's style
    // keeps the 900.
    EXPECT_EQ(canvas["width"].as<int>(), 1800);
    EXPECT_EQ(canvas["height"].as<int>(), 1200);
    EXPECT_EQ(figure->Element()["style"]["width"].as<std::string>(), "900px");
}

// The browser's frames, run when the test says: requestAnimationFrame collects them.
struct Frames {
    // The replacement function is made from source text and looks up the global kvFrames each time
    // it is called, so that array has to exist before a frame is requested. Each request gets the
    // same handle, 1.
    Frames() {
        val::global().set("requestAnimationFrame",
                          val::global("Function")
                              .new_(std::string("f"), std::string("kvFrames.push(f); return 1;")));
        val::global().set("kvFrames", val::array());
    }
    // Removes both globals, so figures of other tests do not queue their frames here.
    ~Frames() {
        val::global().delete_("requestAnimationFrame");
        val::global().delete_("kvFrames");
    }
    void Run() {
        // splice(0) takes out all waiting callbacks before the first one runs. A frame requested
        // by a callback therefore waits for the next Run, as it would in a browser.
        val frames = val::global("kvFrames").call<val>("splice", 0);
        for (int i = 0; i < frames["length"].as<int>(); ++i) frames[i]();
    }
};

// A figure behind another is neither painted nor offered to screen readers, the
// keyboard or the pointer until it can be seen.
TEST(WebFigure, AFigureBehindAnotherIsPaintedOnceItCanBeSeen) {
    const auto has = [](WebFigure& figure, const char* attribute) {
        return !figure.Element().call<val>("getAttribute", std::string(attribute)).isNull();
    };
    // Not the opposite of seenByReaders: this needs both attributes and the other needs neither,
    // so a figure with only one of them fails both checks.
    const auto hiddenFromReaders = [&](WebFigure& figure) {
        return has(figure, "aria-hidden") && has(figure, "inert");
    };
    const auto seenByReaders = [&](WebFigure& figure) {
        return !has(figure, "aria-hidden") && !has(figure, "inert");
    };
    // The space after the number keeps canvas 1 from matching the lines of canvas 12. The whole
    // log is taken, so a second count covers only the calls since the first.
    const auto canvasCalls = [](WebFigure& figure) {
        const std::string canvas =
            std::to_string(figure.Element()["firstChild"]["kvNumber"].as<int>()) + " ";
        int calls = 0;
        for (const std::string& line : TakeCanvasLog())
            if (line.rfind(canvas, 0) == 0) ++calls;
        return calls;
    };
    // One way of bringing the covered figure into sight. The lambdas capture nothing, so they
    // convert to plain function pointers.
    struct Case {
        const char* what;
        void (*uncover)(WebFigure& behind, WebFigure& front);
    };
    const Case cases[] = {
        {"brought to the front", [](WebFigure& behind, WebFigure&) { behind.ZOrder(); }},
        {"the front one hidden", [](WebFigure&, WebFigure& front) { front.SetVisible(false); }},
        {"the front one moved",
         [](WebFigure&, WebFigure& front) {
             // The front figure now spans 300 to 1200, which leaves the left 300 pixels of the one
             // behind in view.
             front.Move(units::ToTwips(300), 0, units::ToTwips(900), units::ToTwips(600));
         }},
        {"moved out from behind",
         [](WebFigure& behind, WebFigure&) {
             // Moved down by 100, the figure behind reaches 700 while the front one ends at 600,
             // so a strip at the bottom shows.
             behind.Move(0, units::ToTwips(100), units::ToTwips(900), units::ToTwips(600));
         }},
    };
    for (const Case& c : cases) {
        // Comes before the figures, so their requests for frames are collected from the start.
        // Being declared first it is also destroyed last, once both figures are gone.
        Frames frames;
        // As the window builds them: the figure behind first, then the current one.
        auto behind = std::make_unique<WebFigure>(2, Body());
        behind->Move(0, 0, units::ToTwips(900), units::ToTwips(600));
        auto front = OnPage(1);
        TakeCanvasLog();
        // The covered figure has had its chance to paint, and it must have used it for nothing: no
        // call on its canvas and no loading.
        frames.Run();
        EXPECT_EQ(canvasCalls(*behind), 0) << c.what;
        EXPECT_FALSE(behind->IsLoaded()) << c.what;
        EXPECT_TRUE(hiddenFromReaders(*behind)) << c.what;
        EXPECT_TRUE(seenByReaders(*front)) << c.what;

        c.uncover(*behind, *front);
        // Uncovering is not expected to paint by itself; the paint comes with the next frame.
        frames.Run();
        EXPECT_GT(canvasCalls(*behind), 0) << c.what;
        EXPECT_TRUE(behind->IsLoaded()) << c.what;
        EXPECT_TRUE(seenByReaders(*behind)) << c.what;
    }

    // Smaller than the one in front and inside it, it waits too; a figure not wholly
    // covered is painted.
    Frames frames;
    // Spans 100 to 300 both ways, wholly within the 900 by 600 of the figure built last, which
    // lies in front.
    auto small = std::make_unique<WebFigure>(3, Body());
    small->Move(units::ToTwips(100), units::ToTwips(100), units::ToTwips(200), units::ToTwips(200));
    auto wide = std::make_unique<WebFigure>(4, Body());
    // 1000 wide against 900 in front: a strip of 100 pixels at the right stays in view, and that
    // is enough to be painted.
    wide->Move(0, 0, units::ToTwips(1000), units::ToTwips(600));
    auto front = OnPage(1);
    TakeCanvasLog();
    frames.Run();
    EXPECT_FALSE(small->IsLoaded());
    EXPECT_TRUE(wide->IsLoaded());
    EXPECT_TRUE(hiddenFromReaders(*small));
    EXPECT_TRUE(seenByReaders(*wide));
}

TEST(WebFigure, ScreenReadersReadTheObjectsDrawn) {
    auto figure = OnPage(4);
    // Reads the list afresh at each call, since its entries change with the paints.
    const auto listed = [&] {
        std::vector<std::string> out;
        val list = Find(figure->Element(), "class", "kv-objects").at(0)["children"];
        for (int i = 0; i < list["length"].as<int>(); ++i)
            out.push_back(list[i]["textContent"].as<std::string>());
        return out;
    };
    EXPECT_EQ(listed(), (std::vector<std::string>{"point A", "point B", "segment [AB]"}));
    // What the window's lines show comes in at the next paint; the pupil's objects say so.
    figure->ApplyFigureLines("C image de A par la rotation de centre B et d'angle 90 (degré)\r\n");
    figure->PaintNow();
    const auto now = listed();
    // The three given objects plus the new one. The size is asserted first because back() on an
    // empty vector is undefined.
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now.back(), "point C, construit par toi");
}

TEST(WebFigure, KeysStayWithTheActiveFigureButTabAndAFreeEscape) {
    auto figure = OnPage(1);
    val element = figure->Element();
    kweb::Focus(element);
    ASSERT_TRUE(figure->Active());

    // A: the figure's own key, run.
    const double before = figure->Engine().ValueOf("kCD")->x;
    // False means the key never reached the body: the figure both ran it, which adds 5 to kCD, and
    // kept it from the window.
    EXPECT_FALSE(Dispatch(element, KeyEvent("a")));
    EXPECT_EQ(figure->Engine().ValueOf("kCD")->x, before + 5);

    struct Case {
        const char* key;
        bool ctrl;
        bool reaches_window;
    };
    const Case cases[] = {{"End", true, false},      // Ctrl+End: the window's solution key
                          {"x", false, false},       // no key of the figure: still its own
                          {"Tab", false, true},      // moves on
                          {"Escape", false, true}};  // no tool: the window leaves the figure
    // Each key goes to the figure's element directly, so a case does not depend on where the one
    // before left the focus.
    for (const Case& c : cases)
        EXPECT_EQ(Dispatch(element, KeyEvent(c.key, c.ctrl)), c.reaches_window) << c.key;
}

TEST(WebFigure, ActiveWhileTheFocusIsWithinAndFramed) {
    auto figure = OnPage(3);
    // Something else to focus, outside the figure, to take the activity away from it below.
    val outside = kweb::NewElement("button");
    Body().call<void>("appendChild", outside);
    // A place near the bottom edge, at 590 of 600: the press is there to activate the figure, not
    // to drag.
    const kview::Point empty{450, 590};
    figure->PointerDown(empty, 0, 1, PointerKind::Mouse);
    EXPECT_TRUE(figure->Active());
    TakeCanvasLog();
    figure->PaintNow();
    bool framed = false;
    for (const std::string& line : TakeCanvasLog())
        if (line.find("=fillStyle rgb(0,120,215)") != std::string::npos) framed = true;
    EXPECT_TRUE(framed);

    // A field inside the element: focusing a descendant must keep the figure active, as the tools'
    // prompt needs.
    val inner = kweb::NewElement("input");
    figure->Element().call<void>("appendChild", inner);
    kweb::Focus(inner);
    EXPECT_TRUE(figure->Active());
    kweb::Focus(outside);
    EXPECT_FALSE(figure->Active());
    figure->Element().call<void>("removeChild", inner);
    // The body is shared by all the tests, so what was added to it is taken out again.
    Body().call<void>("removeChild", outside);
}

TEST(WebTools, ARotationFromTheMenuAndARefusedName) {
    auto figure = OnPage(4, true);
    val element = figure->Element();
    kweb::Focus(element);
    val bar = Find(element, "role", "menubar").at(0);
    ASSERT_FALSE(bar["hidden"].as<bool>());
    // Each click opens the next level. MenuEntry finds only what is shown, so a level that failed
    // to open is caught by the assertion under its title.
    for (const char* title : {"Créer", "Point", "Image d'un point par…", "… une rotation"}) {
        val entry = MenuEntry(*figure, title);
        ASSERT_FALSE(entry.isNull()) << title;
        entry.call<bool>("dispatchEvent", val::global("kvEvent")(std::string("click")));
    }
    val form = Form(*figure);
    EXPECT_FALSE(form["hidden"].as<bool>());
    val input = Find(form, "type", "text").at(0);
    EXPECT_FALSE(
        input.call<val>("getAttribute", std::string("aria-label")).as<std::string>().empty());
    // The focus went into the field, yet the figure stays active because the field is inside its
    // element.
    EXPECT_TRUE(kweb::Document()["activeElement"].strictlyEquals(input));
    EXPECT_TRUE(figure->Active());

    // A name that is no object: refused with the desktop's words, kept in the field.
    input.set("value", std::string("S"));
    // The event is sent to the form itself, as the browser would after Enter in the field.
    form.call<bool>("dispatchEvent", val::global("kvEvent")(std::string("submit")));
    EXPECT_NE(form["textContent"].as<std::string>().find(
                  "Il n'y a pas d'objet « S » que tu peux utiliser."),
              std::string::npos)
        << form["textContent"].as<std::string>();
    EXPECT_EQ(input["value"].as<std::string>(), "S");

    // Letters typed in the field are not the figure's keys; Escape ends the tool and
    // gives the keys back to the figure.
    EXPECT_FALSE(Dispatch(input, KeyEvent("d")));
    Dispatch(input, KeyEvent("Escape"));
    EXPECT_TRUE(form["hidden"].as<bool>());
    EXPECT_TRUE(kweb::Document()["activeElement"].strictlyEquals(element));
}

TEST(WebTools, TheStripGoesByTheKeyboard) {
    auto figure = OnPage(4, true);
    kweb::Focus(figure->Element());
    // Looked up again for each key, because each one moves the focus and the next must go to the
    // entry focused by then.
    const auto active = [] { return kweb::Document()["activeElement"]; };
    const auto text = [&] { return active()["textContent"].as<std::string>(); };
    val first = MenuEntry(*figure, "Figure");
    kweb::Focus(first);
    Dispatch(active(), KeyEvent("ArrowRight"));
    EXPECT_EQ(text(), "Créer");
    Dispatch(active(), KeyEvent("ArrowLeft"));
    Dispatch(active(), KeyEvent("ArrowLeft"));  // round to the last
    // Going left from the first entry wraps to the last; the test only asks that it is another
    // one, so the strip can grow.
    EXPECT_NE(text(), "Figure");
    Dispatch(active(), KeyEvent("ArrowRight"));
    EXPECT_EQ(text(), "Figure");
    Dispatch(active(), KeyEvent("ArrowRight"));
    Dispatch(active(), KeyEvent("ArrowDown"));  // into "Créer"
    const std::string entry = text();
    EXPECT_EQ(entry, "Point");
    Dispatch(active(), KeyEvent("ArrowRight"));  // into its submenu
    EXPECT_NE(text(), entry);
    // Each Escape goes back one level only: submenu, menu, strip, then the figure, which takes
    // four presses from here.
    Dispatch(active(), KeyEvent("Escape"));  // back to "Point"
    EXPECT_EQ(text(), entry);
    Dispatch(active(), KeyEvent("Escape"));  // back to the strip
    EXPECT_EQ(text(), "Créer");
    Dispatch(active(), KeyEvent("Escape"));  // back to the figure
    EXPECT_TRUE(active().strictlyEquals(figure->Element()));
    EXPECT_TRUE(figure->Active());
}

TEST(WebTools, ARightPressOffersTheMenuWhereItWas) {
    auto figure = OnPage(4, true);
    // Button 2 is the right one. It activates the figure like a left press but begins no drag.
    figure->PointerDown({300, 200}, 2, 1, PointerKind::Mouse);
    EXPECT_TRUE(figure->Active());
    EXPECT_EQ(figure->DraggedPoint(), "");
    val popup = val::null();
    // The label alone is not enough: the role and the hidden flag pick out the menu that is open
    // now.
    for (val menu : Find(figure->Element(), "aria-label", "Menu de la figure"))
        if (menu.call<val>("getAttribute", std::string("role")).as<std::string>() == "menu" &&
            !menu["hidden"].as<bool>())
            popup = menu;
    ASSERT_FALSE(popup.isNull());
    // The menu opens at the x of the press, 300.
    EXPECT_EQ(popup["style"]["left"].as<std::string>(), "300px");
    const val active = kweb::Document()["activeElement"];
    EXPECT_EQ(active["textContent"].as<std::string>(), "Figure");
    Dispatch(active, KeyEvent("Escape"));
    EXPECT_TRUE(popup["hidden"].as<bool>());
    EXPECT_TRUE(kweb::Document()["activeElement"].strictlyEquals(figure->Element()));
}

TEST(Kalvero0Bench, EveryNameRunsAndOthersGiveNaN) {
    // A result of NaN would fail here too, since any comparison with NaN is false.
    for (const char* name :
         {"drag-revealed-7", "drag-revealed-4-A", "drag-revealed-4-B", "paint-1", "paint-8"})
        EXPECT_GT(kweb::Kalvero0Bench(name, 3), 0) << name;
    // A figure that is not offered, a missing number and an incomplete name. isnan is needed
    // because NaN does not equal itself.
    for (const char* name : {"paint-9", "paint-", "drag"})
        EXPECT_TRUE(std::isnan(kweb::Kalvero0Bench(name, 3))) << name;
}

}  // namespace
