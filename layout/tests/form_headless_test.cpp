// The layout's procedures on the headless window (no platform): the window's limits
// and the passes they nest, the guards of a pass, the window back on the screen after
// a move over the background, quitting. Where the real widgets matter (pixels, fonts,
// the window manager's frame and states), form_layout_test.cpp drives the Qt window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "figures/shipped.h"
#include "testsupport/headless_window.h"
#include "testsupport/recording_figure.h"

namespace {

// Units to a pixel. The expected numbers below are in units: a screen of 1024 x 768 pixels is
// 15360 x 11520.
constexpr float kPx = 15;

constexpr ScreenSize kScreen1024{1024 * kPx, 768 * kPx};

struct LoadedWindow {
    headless::Window form;
    // Each instance is a fresh window that has been through Form_Load, with recording figures that
    // carry the shipped text of their number. EndProgram is replaced before the load, so an end of
    // the program asked for during a test does not reach the host's own quit counter.
    explicit LoadedWindow(ScreenSize screen = kScreen1024)
        : form(
              [](int k) {
                  auto f = std::make_unique<RecordingFigure>();
                  f->text = std::string(figures::ShippedFigureText(k));
                  return std::unique_ptr<FigureControl>(std::move(f));
              },
              screen) {
        form.EndProgram = [] {};
        form.Form_Load();
    }
};

// Everything a pass sets, to compare two passes.
std::string Snapshot(headless::Window& f) {
    std::string s;
    auto add = [&s](const char* name, const Control* c, float points) {
        s += std::string(name) + " " + std::to_string(c->Left()) + "," + std::to_string(c->Top()) +
             "," + std::to_string(c->Width()) + "x" + std::to_string(c->Height()) + " " +
             std::to_string(points) + "\n";
    };
    // The text size is read through the concrete type, tried in turn. The last cast is
    // dereferenced without a test, so a control added to the list below must be one of these four
    // kinds.
    auto points = [](const Control* c) {
        if (auto* l = dynamic_cast<const headless::Label*>(c)) return l->Points();
        if (auto* b = dynamic_cast<const headless::Button*>(c)) return b->Points();
        if (auto* fr = dynamic_cast<const headless::Frame*>(c)) return fr->Points();
        return dynamic_cast<const headless::Picture*>(c)->FontSize();
    };
    const std::pair<const char*, const Control*> controls[] = {
        {"Frame1", f.Frame1},
        {"Label1", f.Label1},
        {"CommandFin", f.CommandFin},
        {"CommandAgrandir", f.CommandAgrandir},
        {"CommandReduire", f.CommandRéduire},
        {"PictHypo", f.PictHypo},
        {"PictDonc", f.PictDonc},
        {"CmdTest", f.CmdTest},
        {"PictTab", f.PictTab},
        {"PictLogo", f.PictLogo}};
    for (const auto& [name, c] : controls) add(name, c, points(c));
    for (const LabelControl* l : f.LblNumAct) add("LblNumAct", l, points(l));
    for (int k = 1; k <= 8; ++k) {
        const FigureControl& fig = *f.Figure[k];
        s += "Figure " + std::to_string(fig.Left()) + "," + std::to_string(fig.Top()) + "," +
             std::to_string(fig.Width()) + "x" + std::to_string(fig.Height()) + "\n";
    }
    s += "window " + std::to_string(f.WinWidth()) + "x" + std::to_string(f.WinHeight()) + "\n";
    return s;
}

// A piece printed after the last rewrite: gone once the texts are written again.
void Mark(PictureControl* box) {
    box->Print(u"\u2022marker");
}
// Looks at the last piece only: text printed after the marker makes this false just as clearing
// the box does, and an empty box counts as not marked.
bool Marked(const PictureControl* box) {
    const std::vector<std::u16string> printed = box->Printed();
    return !printed.empty() && printed.back() == u"\u2022marker";
}

TEST(FormResize, WindowAskedTooLargeOrTooSmallComesBackWithinLimits) {
    // An asked size of 0 means that side is left as start-up set it. The other side may still
    // change to keep the shape: 1000 wide grows to 5600, for which the start-up height is too tall
    // for 4:3, so it drops to 0.75 x 5600 - 15 = 4185. A height of 100 grows to 3785, and the
    // width comes down to 3800 x 16 / 9, about 6755.6.
    struct Case {
        const char* name;
        float askedWidth, askedHeight;
        float width, height;
    } cases[] = {
        {"too wide", 100000, 0, 15360, 11505},
        {"too tall", 0, 100000, 15360, 11505},
        {"too narrow", 1000, 0, 5600, 0.75f * 5600 - 15},
        {"too low", 0, 100, 3800.0f * 16 / 9, 3785},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedWindow w;
        headless::Window& f = w.form;
        if (c.askedWidth != 0) f.SetWinWidth(c.askedWidth);
        if (c.askedHeight != 0) f.SetWinHeight(c.askedHeight);
        EXPECT_FLOAT_EQ(f.WinWidth(), c.width);
        EXPECT_FLOAT_EQ(f.WinHeight(), c.height);
        EXPECT_GE(f.Trace().deepest, 2);  // the limits resized the window inside the pass
        // A further pass on a window already within its limits must change nothing, or nested
        // passes would not settle.
        const std::string settled = Snapshot(f);
        f.Form_Resize();
        EXPECT_EQ(Snapshot(f), settled);
    }
}

TEST(FormResize, MinimisedOrDisabledLaysNothingOut) {
    for (bool minimised : {true, false}) {
        SCOPED_TRACE(minimised ? "minimised" : "disabled");
        LoadedWindow w;
        headless::Window& f = w.form;
        if (minimised)
            f.CommandRéduire->onClick();
        else
            f.ResizeEnabled = 0;
        // Holds in both cases: the minimise click and start-up each leave the focus on PictTab.
        EXPECT_EQ(f.focus, f.PictTab);
        Mark(f.PictHypo);
        const std::string before = Snapshot(f);
        // Counted after the click, so that only the direct call to Form_Resize is measured. The
        // snapshot holds no printed text, hence the separate marker.
        const int passes = f.Trace().passes;
        f.Form_Resize();
        EXPECT_EQ(Snapshot(f), before);
        EXPECT_TRUE(Marked(f.PictHypo));
        EXPECT_EQ(f.Trace().passes, passes);
    }
}

TEST(Hover, BackgroundMoveBringsANormalWindowBackOnScreen) {
    LoadedWindow w;
    headless::Window& f = w.form;
    f.SetWinWidth(9000);
    // The positions expected below rest on this height, 6735, so the test stops here if it
    // differs.
    ASSERT_FLOAT_EQ(f.WinHeight(), 0.75f * 9000 - 15);
    f.SetWinLeft(10000);
    f.SetWinTop(-600);
    f.Form_MouseMove(0, 0, 0, 0);
    // 10000 + 9000 passes the right edge at 15360, so the left comes back to 6360; the negative
    // top becomes 0.
    EXPECT_FLOAT_EQ(f.WinLeft(), 15360 - 9000);
    EXPECT_FLOAT_EQ(f.WinTop(), 0);
    f.SetWinTop(8000);
    f.Form_MouseMove(0, 0, 0, 0);
    // 8000 + 6735 passes the bottom at 11520. The top becomes 11520 - 6735 - 15 = 4770, which
    // keeps 15 units free below the window.
    EXPECT_FLOAT_EQ(f.WinTop(), 11520 - f.WinHeight() - 15);
    EXPECT_FLOAT_EQ(f.WinWidth(), 9000);
}

TEST(Quitting, TheQuitButtonHidesEveryFigureThenEndsTheProgram) {
    LoadedWindow w;
    headless::Window& f = w.form;
    std::vector<bool> visibleAtEnd;
    // Visibility is read inside the end handler, so a figure hidden only after the program's end
    // would show up as true.
    f.EndProgram = [&] {
        for (int k = 1; k <= 8; ++k) visibleAtEnd.push_back(f.Figure[k]->Visible());
    };
    f.CommandFin->onClick();
    // The exact length matters too: a handler run twice would leave sixteen entries.
    EXPECT_EQ(visibleAtEnd, std::vector<bool>(8, false));
    EXPECT_TRUE(f.Quitting());
    EXPECT_EQ(f.quits, 0);  // the test's end replaced the host's
    // With no handler set, the click falls back on the host's quit, which is counted. It does so
    // even though the window is already quitting.
    f.EndProgram = nullptr;
    f.CommandFin_Click();
    EXPECT_EQ(f.quits, 1);
}

}  // namespace
