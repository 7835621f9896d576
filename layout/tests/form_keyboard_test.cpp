// The window's keyboard decisions over a host that only records: the Tab chain and
// where it goes on from, the selector's arrows, the keys in a figure, the focus frame.
#include "layout/form_keyboard.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "testsupport/headless_window.h"
#include "testsupport/recording_figure.h"

namespace {

using keyboard::Key;
using keyboard::KeyPress;
using keyboard::Place;
using Kind = Place::Kind;

const Place kSink{Kind::Sink}, kSos{Kind::Sos}, kValidation{Kind::Validation};
Place Label(int i) {
    return {Kind::Selector, i};
}
Place Figure(int k) {
    return {Kind::Figure, k};
}
Place Field(int i) {
    return {Kind::Field, i};
}

struct Host : keyboard::KeyboardHost {
    Place focus{Kind::Sink};
    int fields = 0;
    std::set<std::pair<Kind, int>> hidden;
    std::map<std::pair<Kind, int>, bool> frames;

    Place Focused() const override { return focus; }
    int PromptFields() const override { return fields; }
    bool Usable(Place p) const override { return !hidden.count({p.kind, p.index}); }
    void Focus(Place p, keyboard::FocusReason) override { focus = p; }
    void SetFocusFrame(Place p, bool on) override { frames[{p.kind, p.index}] = on; }
    std::vector<Place> Framed() const {
        std::vector<Place> out;
        for (const auto& [p, on] : frames)
            if (on) out.push_back({p.first, p.second});
        return out;
    }
};

struct Fixture {
    headless::Window form{[](int) { return std::make_unique<RecordingFigure>(); },
                          {1024 * 15, 768 * 15}};
    Host host;
    keyboard::WindowKeyboard keys{form, host};

    bool Press(Key key, bool shift = false, bool other = false) {
        return keys.KeyPressed(host.focus, KeyPress{key, shift, other});
    }
    std::vector<Place> Stops(bool forward, int n) {
        std::vector<Place> out;
        for (int i = 0; i < n; ++i) {
            Press(Key::Tab, !forward);
            out.push_back(host.focus);
        }
        return out;
    }
};

TEST(WindowKeyboard, TabGoesThroughTheUsableStopsInReadingOrder) {
    Fixture f;
    f.form.CurrentActivity = 2;
    f.host.fields = 2;
    f.host.hidden = {{Kind::Sos, 0}, {Kind::Field, 1}};
    std::vector<Place> expected;
    for (int i = 0; i < 8; ++i) expected.push_back(Label(i));
    expected.insert(expected.end(), {Figure(2), Field(0), kValidation, Label(0)});
    // From the sink with nothing used yet: from the top; then around.
    EXPECT_EQ(f.Stops(true, 12), expected);
    // Backwards from the first label: the same stops the other way.
    std::vector<Place> back{kValidation, Field(0), Figure(2)};
    for (int i = 7; i >= 0; --i) back.push_back(Label(i));
    EXPECT_EQ(f.Stops(false, 11), back);
    // Ctrl+Tab is not the window's.
    EXPECT_FALSE(f.Press(Key::Tab, false, true));
}

TEST(WindowKeyboard, FromTheSinkTheChainGoesOnFromTheControlLastUsed) {
    Fixture f;
    f.form.CurrentActivity = 3;
    // Enter on a label: its click follows (here, none), and the handler gives the sink
    // the focus.
    f.host.focus = Label(5);
    EXPECT_FALSE(f.Press(Key::Enter));
    f.host.focus = kSink;
    f.Press(Key::Tab);
    EXPECT_EQ(f.host.focus, Label(6));
    // The pointer in a figure: the chain goes on from the figure's stop, even once
    // another figure is in front.
    f.keys.PointerPressed(Field(0));
    EXPECT_EQ(f.keys.LastUsed(), Figure(3));
    f.form.CurrentActivity = 4;
    f.host.focus = kSink;
    f.Press(Key::Tab);
    EXPECT_EQ(f.host.focus, kValidation);
    // A press on a box that is no stop changes nothing of it.
    f.keys.PointerPressed({Kind::Elsewhere});
    EXPECT_EQ(f.keys.LastUsed(), kValidation);
}

TEST(WindowKeyboard, ArrowsMoveWithinTheSelectorOnly) {
    Fixture f;
    struct Case {
        int from;
        Key key;
        int to;
    } cases[] = {{0, Key::Right, 1}, {0, Key::Left, 7}, {7, Key::Right, 0},
                 {1, Key::Down, 5},  {5, Key::Up, 1},   {1, Key::Up, 1},
                 {6, Key::Down, 6},  {3, Key::Home, 0}, {2, Key::End, 7}};
    for (const Case& c : cases) {
        f.host.focus = Label(c.from);
        EXPECT_TRUE(f.Press(c.key));
        EXPECT_EQ(f.host.focus, Label(c.to)) << c.from;
    }
    f.host.focus = Label(2);
    EXPECT_FALSE(f.Press(Key::End, false, true));  // Ctrl+End: the sink's
    EXPECT_FALSE(f.Press(Key::Right, true));
    f.host.focus = kValidation;
    EXPECT_FALSE(f.Press(Key::Right));
    EXPECT_EQ(f.host.focus, kValidation);
}

TEST(WindowKeyboard, InAFigureOnlyTabIsTheWindowsAndEscapeLeavesIt) {
    Fixture f;
    f.form.CurrentActivity = 4;
    f.host.focus = Field(0);
    f.host.fields = 1;
    for (Key key : {Key::Enter, Key::Space, Key::Left, Key::Escape}) EXPECT_FALSE(f.Press(key));
    EXPECT_FALSE(keyboard::WindowKeyboard::ReachesSink(Field(0)));
    EXPECT_FALSE(keyboard::WindowKeyboard::ReachesSink(Figure(4)));
    EXPECT_TRUE(keyboard::WindowKeyboard::ReachesSink(Label(1)));
    EXPECT_TRUE(keyboard::WindowKeyboard::ReachesSink(kValidation));
    // Escape the tools left alone.
    EXPECT_FALSE(f.keys.KeyLeftByFigure(Field(0), {Key::Escape, true, false}));
    EXPECT_FALSE(f.keys.KeyLeftByFigure(Label(1), {Key::Escape}));
    EXPECT_TRUE(f.keys.KeyLeftByFigure(Field(0), {Key::Escape}));
    EXPECT_EQ(f.host.focus, kSink);
    f.host.hidden = {{Kind::Field, 0}};  // no tool at work: its prompt is closed
    f.Press(Key::Tab);
    EXPECT_EQ(f.host.focus, kValidation);
}

TEST(WindowKeyboard, TheFrameShowsOnlyInKeyboardUse) {
    Fixture f;
    f.keys.FocusMoved();
    EXPECT_TRUE(f.host.Framed().empty());
    f.Press(Key::Tab);
    EXPECT_EQ(f.host.Framed(), std::vector<Place>{Label(0)});
    f.Press(Key::Space);  // the click handler gives the sink the focus
    f.host.focus = kSink;
    f.keys.FocusMoved();
    EXPECT_EQ(f.host.Framed(), std::vector<Place>{Label(0)});
    f.keys.PointerPressed(kSos);
    EXPECT_FALSE(f.keys.KeyboardMode());
    EXPECT_TRUE(f.host.Framed().empty());
    f.Press(Key::Tab);  // on to the figure, which draws its own
    EXPECT_EQ(f.host.focus, Figure(1));
    EXPECT_TRUE(f.host.Framed().empty());
    f.Press(Key::Tab);
    EXPECT_EQ(f.host.Framed(), std::vector<Place>{kValidation});
}

}  // namespace
