// The tool controller over recording presenters and a stand-in figure: what the strip
// and the panel are told, which keys the tools take, where the keyboard goes, and the
// marks drawn over the figure. No platform: what a web page's presenters would get.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "figure/tools/menu_view.h"
#include "figure/tools/tests/fake_model.h"
#include "figure/tools/tool_controller.h"
#include "figure/view/canvas.h"

namespace ktools {
namespace {

using testing::FakeModel;

// Keeps what the controller told the strip. SetMenu replaces the whole tree and SetEnabled edits
// that copy in place, so the tests read the current enabled state from `top`. `opened` and
// `popups` grow with each call, to check count and order; the other fields hold the last value
// only.
struct RecordingMenu : MenuPresenter {
    std::vector<MenuItemView> top;
    bool shown = false;
    std::vector<std::size_t> opened;
    std::vector<kview::Point> popups;
    kview::IntRect placed;
    double points = 0;
    void SetMenu(const std::vector<MenuItemView>& t) override { top = t; }
    void SetEnabled(const std::string& position, bool enabled) override {
        // A position absent from the last SetMenu is passed over silently.
        if (MenuItemView* item = Find(top, position)) item->enabled = enabled;
    }
    void SetShown(bool s) override { shown = s; }
    void OpenTopMenu(std::size_t index) override { opened.push_back(index); }
    void PopUp(kview::Point at) override { popups.push_back(at); }
    void Place(const kview::IntRect& area) override { placed = area; }
    void SetTextSize(double p) override { points = p; }

    // Depth first, a parent before its children; null when nothing matches. The pointer leads into
    // the given vector, so it dies when SetMenu replaces the tree.
    static MenuItemView* Find(std::vector<MenuItemView>& items, const std::string& position) {
        for (MenuItemView& item : items) {
            if (item.position == position) return &item;
            if (MenuItemView* inner = Find(item.children, position)) return inner;
        }
        return nullptr;
    }
};

// `view` and `value` hold the latest state, while `values_set` gains an entry at each SetValue,
// even for the same or an empty text. That tells a field filled again from one left alone.
struct RecordingPrompt : PromptPresenter {
    PromptView view;
    std::string value;
    std::vector<std::string> values_set;
    bool shown = false;
    bool focused = false;
    double points = 0;
    void Show(const PromptView& v) override { view = v; }
    void SetValue(const std::string& text) override {
        value = text;
        values_set.push_back(text);
    }
    void SetShown(bool s) override {
        shown = s;
        // Hiding drops the keyboard, showing does not give it: only Focus does. HasFocus is
        // therefore already false once the panel is hidden, and a controller that wants to know
        // whether the panel had the keyboard must ask before hiding it.
        if (!s) focused = false;
    }
    void Focus() override { focused = true; }
    bool HasFocus() const override { return focused; }
    void Place(const kview::IntRect&) override {}
    void SetTextSize(double p) override { points = p; }
};

// 40 pixels a unit, (0, 0) at (300, 200).
struct FakeHost : ToolHost {
    // Must be set before any call that picks an object; ObjectAt follows it unchecked.
    FakeModel* model = nullptr;
    bool active = false;
    int changes = 0;
    int repaints = 0;
    int focus_returned = 0;
    // The tools are to reach the figure through FigureModel alone here; a call that gets to the
    // engine stops the test program.
    kfig::Figure& Engine() override { std::abort(); }
    void FigureChanged() override { ++changes; }
    // Finds usable points only, within 6 pixels (0.15 unit), the first in model order. A click on
    // a segment or a circle away from any point gives nullopt, so the tool has only the place to
    // go by.
    std::optional<std::string> ObjectAt(kview::Point pos, bool) const override {
        for (const std::string& name : model->UsableNames()) {
            auto p = model->PointOf(name);
            if (p && std::hypot(ToWidget(*p).x - pos.x, ToWidget(*p).y - pos.y) < 6) return name;
        }
        return std::nullopt;
    }
    kfig::Vec2 ToFigure(kview::Point pos) const override {
        return {(pos.x - 300) / 40, (200 - pos.y) / 40};
    }
    // The y axis is turned over, and ToFigure is the exact inverse: A at (-2, 0) stands at pixel
    // (220, 200), and (0, 2) at (300, 120).
    kview::Point ToWidget(kfig::Vec2 p) const override { return {300 + 40 * p.x, 200 - 40 * p.y}; }
    bool IsActive() const override { return active; }
    void RepaintTools() override { ++repaints; }
    void FocusFigure() override { ++focus_returned; }
};

// Like the square's figure: A and B, [AB] protected; the transformations forbidden.
struct Tools {
    // Not owned: the controller holds the model, and this pointer lasts as long as the controller
    // does.
    FakeModel* model;
    FakeHost host;
    RecordingMenu menu;
    RecordingPrompt prompt;
    int prompts_made = 0;
    // Declared last so that it is destroyed first, while the host, menu and prompt it was given
    // still exist.
    std::unique_ptr<ToolController> controller;

    Tools() {
        auto m = std::make_unique<FakeModel>();
        m->AddPoint("A", -2, 0).limited = true;
        m->AddPoint("B", 2, 0).limited = true;
        auto& ab = m->Add("[AB]", ObjectKind::Segment);
        ab.protected_ = true;
        ab.line = LineGeometry{{-2, 0}, {2, 0}};
        // The second entry shuts everything below it, 2-3-5 for instance, by the prefix rule of
        // FakeModel; the first shuts one transformation entry and leaves 2-1-9-8, used below,
        // open.
        m->forbidden = {"2-1-9-1", "2-3"};
        // Taken before the move below: moving the unique_ptr hands over ownership but leaves the
        // object where it is.
        model = m.get();
        host.model = model;
        controller = std::make_unique<ToolController>(host, std::move(m), menu,
                                                      [this]() -> PromptPresenter& {
                                                          // Counts the calls to the factory, which shows when
                                                          // the panel is first asked for and that it is asked
                                                          // for once. The lambda holds `this`, so a Tools must
                                                          // stay where it was built.
                                                          ++prompts_made;
                                                          return prompt;
                                                      });
        controller->Relayout({0, 0, 600, 660});
    }
    void Activate() {
        // Set before the notice, so that IsActive already agrees if the controller asks during
        // ActiveChanged.
        host.active = true;
        controller->ActiveChanged(true);
    }
    // `name` must be a point of the model: the optional is read unchecked.
    kview::Point At(const char* name) const { return host.ToWidget(*model->PointOf(name)); }
};

ToolKey Key(ToolKey::Code code, char32_t letter = 0, bool ctrl = false, bool alt = false,
            bool shift = false) {
    ToolKey key;
    key.code = code;
    key.letter = letter;
    key.ctrl = ctrl;
    key.alt = alt;
    key.shift = shift;
    return key;
}

TEST(Controller, ShowsTheStripAndThePanelWhileActiveOnly) {
    Tools t;
    EXPECT_FALSE(t.menu.shown);
    EXPECT_EQ(t.prompts_made, 0);  // no panel until the figure is first active
    std::vector<std::string> titles;
    for (const MenuItemView& top : t.menu.top) titles.push_back(top.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Figure", "Créer", "Afficher", "Modifier"}));
    EXPECT_DOUBLE_EQ(t.menu.points, 12);  // grows with the figure

    t.Activate();
    EXPECT_TRUE(t.menu.shown);
    // Asked for by the activation, although no tool needs the panel yet.
    EXPECT_EQ(t.prompts_made, 1);
    EXPECT_DOUBLE_EQ(t.prompt.points, 12);
    EXPECT_FALSE(t.prompt.shown);  // no tool at work
    // Inside the frame the figure draws around itself.
    EXPECT_EQ(t.menu.placed, (kview::IntRect{2, 2, 596, 656}));

    t.controller->ChooseEntry("2-1-9-8");
    EXPECT_TRUE(t.prompt.shown);
    EXPECT_TRUE(t.prompt.focused);
    // host.active stays true here, so the strip and the panel have to follow the argument.
    t.controller->ActiveChanged(false);
    EXPECT_FALSE(t.menu.shown);
    EXPECT_FALSE(t.prompt.shown);
    // Still one: hiding the panel does not lead to a second one.
    EXPECT_EQ(t.prompts_made, 1);
}

TEST(Controller, ThePanelShowsTheToolItsRefusalsAndNotes) {
    Tools t;
    t.Activate();
    t.controller->ChooseEntry("2-1-9-8");
    // A reference, not a copy: Show assigns into this same object, so `v` reads whatever prompt
    // came last.
    const PromptView& v = t.prompt.view;
    EXPECT_EQ(v.title, "Image d'un point par une rotation");
    EXPECT_EQ(v.prompt, "Point dont tu veux l'image :");
    EXPECT_TRUE(v.field);
    EXPECT_EQ(v.placeholder, "clique sur le point ou tape son nom");
    EXPECT_EQ(v.field_description, v.placeholder);
    EXPECT_EQ(v.buttons, (std::vector<PromptView::Button>{{PromptButton::Ok, "OK"},
                                                          {PromptButton::Cancel, "Annuler"}}));
    // Clicks and typed text feed the same tool: two points by clicking, then the angle and the
    // name through Submit.
    EXPECT_TRUE(t.controller->FigureClicked(t.At("A")));
    EXPECT_TRUE(t.controller->FigureClicked(t.At("B")));
    t.controller->Submit("90");
    EXPECT_EQ(v.prompt, "Nom du point à créer :");
    // Counts the fills instead of comparing texts, since a fill with the same text would otherwise
    // go unseen.
    const std::size_t fills = t.prompt.values_set.size();
    t.controller->Submit("B");  // taken: refused, the field is left to be mended
    EXPECT_EQ(v.message, "Le nom «\u00a0B\u00a0» est déjà pris dans la figure.");
    EXPECT_EQ(v.field_description, v.message);
    EXPECT_EQ(t.prompt.values_set.size(), fills);
    t.controller->Submit("C");
    // One change for the whole construction: the points, the angle and the refused name leave the
    // figure alone.
    EXPECT_EQ(t.host.changes, 1);
    EXPECT_FALSE(t.prompt.shown);
    // The panel had the keyboard: it goes back to the figure, not on to the window.
    EXPECT_EQ(t.host.focus_returned, 1);

    // Redo with nothing to redo: a note, with OK alone.
    t.controller->ChooseEntry(RedoPosition());
    EXPECT_TRUE(t.prompt.shown);
    EXPECT_EQ(v.prompt, "Rien à rétablir.");
    EXPECT_TRUE(v.title.empty());
    EXPECT_FALSE(v.field);
    EXPECT_EQ(v.buttons, (std::vector<PromptView::Button>{{PromptButton::Ok, "OK"}}));
    // Submitting nothing is how the note is dismissed.
    t.controller->Submit("");
    EXPECT_FALSE(t.prompt.shown);
}

TEST(Controller, UndoAndRedoFollowTheHistory) {
    Tools t;
    t.Activate();
    auto enabled = [&](const std::string& position) {
        // Looked up afresh at each call because the tree may have been replaced in between. The
        // position must be in the menu: the result is not checked for null.
        return RecordingMenu::Find(t.menu.top, position)->enabled;
    };
    EXPECT_FALSE(enabled(UndoPosition()));
    t.controller->ChooseEntry("2-1-9-8");
    // The last input completes the tool, and this is what gives undo something to take back.
    for (const char* input : {"A", "B", "90", "C"}) t.controller->Submit(input);
    ASSERT_TRUE(enabled(UndoPosition()));
    EXPECT_FALSE(enabled(RedoPosition()));
    EXPECT_TRUE(
        t.controller->KeyPressed(Key(ToolKey::Code::Letter, U'Z', true), KeyTarget::Figure));
    EXPECT_FALSE(enabled(UndoPosition()));
    EXPECT_TRUE(enabled(RedoPosition()));
    // One for making C and one for undoing it; an undo is reported to the host like any other
    // change.
    EXPECT_EQ(t.host.changes, 2);
}

TEST(Controller, KeysTakenInTheFigureAndInThePanel) {
    using C = ToolKey::Code;
    // Indexes in `opened` follow the strip: Figure 0, Créer 1, Afficher 2, Modifier 3. `taken`
    // false means the key is left to the figure or to the text field; Alt+A is such a key, A being
    // among those FakeModel declares.
    struct Case {
        ToolKey key;
        KeyTarget target;
        bool taken;
        std::vector<std::size_t> opened;  // top menus opened
    } cases[] = {
        {Key(C::F10), KeyTarget::Figure, true, {0}},
        {Key(C::Letter, U'C', false, true), KeyTarget::Figure, true, {1}},
        {Key(C::Letter, U'H', false, true), KeyTarget::Figure, true, {2}},
        {Key(C::Letter, U'M', false, true), KeyTarget::Figure, true, {3}},
        {Key(C::Letter, U'A', false, true), KeyTarget::Figure, false, {}},  // the figure's key
        {Key(C::Letter, U'C', true, true), KeyTarget::Figure, false, {}},
        {Key(C::F10), KeyTarget::Panel, false, {}},
        {Key(C::Letter, U'Z', true), KeyTarget::Panel, false, {}},
        {Key(C::Letter, U'Y', true), KeyTarget::Figure, true, {}},
        {Key(C::Letter, U'Z', true, false, true), KeyTarget::Figure, true, {}},
        {Key(C::Escape), KeyTarget::Figure, false, {}},  // no tool at work: the figure's
    };
    for (const Case& c : cases) {
        // Built anew for each case, since `opened` accumulates and an undo or a tool left over
        // would change the next answer.
        Tools t;
        t.Activate();
        EXPECT_EQ(t.controller->KeyPressed(c.key, c.target), c.taken)
            << int(c.key.code) << " " << char(c.key.letter);
        EXPECT_EQ(t.menu.opened, c.opened) << int(c.key.code) << " " << char(c.key.letter);
    }
    // With the strip hidden, its menus stay closed.
    Tools t;
    // Never activated, so the strip is hidden: F10 must be refused as well as do nothing.
    EXPECT_FALSE(t.controller->KeyPressed(Key(C::F10), KeyTarget::Figure));
    EXPECT_TRUE(t.menu.opened.empty());
}

TEST(Controller, EscapeEndsTheToolFromTheFigureOrThePanel) {
    for (KeyTarget target : {KeyTarget::Figure, KeyTarget::Panel}) {
        Tools t;
        t.Activate();
        t.controller->ChooseEntry("4-4");
        // Without a tool at work Escape is left to the figure, and the checks below would be about
        // something else.
        ASSERT_NE(t.controller->Session().Current(), nullptr);
        EXPECT_TRUE(t.controller->KeyPressed(Key(ToolKey::Code::Escape), target));
        EXPECT_EQ(t.controller->Session().Current(), nullptr);
        EXPECT_FALSE(t.prompt.shown);
        // At least once: the number of times the keyboard is handed back is not fixed.
        EXPECT_GE(t.host.focus_returned, 1);
    }
}

TEST(Controller, ANewPromptTakesItsSuggestionOnce) {
    Tools t;
    t.Activate();
    t.controller->ChooseEntry("2-2-4-2");  // a circle: its name is offered
    t.controller->Submit("A");
    t.controller->Submit("B");
    // Centre and point are given, so the field now holds the name offered for the circle.
    const std::string offered = t.prompt.value;
    EXPECT_FALSE(offered.empty());
    const std::size_t fills = t.prompt.values_set.size();
    t.controller->ActiveChanged(false);
    t.controller->ActiveChanged(true);  // shown again: what was typed stays
    EXPECT_EQ(t.prompt.values_set.size(), fills);
    // The same tool chosen again starts afresh with its first prompt's suggestion.
    t.controller->ChooseEntry("2-2-4-2");
    // Exactly one more fill. It is recorded even when the suggestion is empty, so the count shows
    // the field being reset.
    EXPECT_EQ(t.prompt.values_set.size(), fills + 1);
}

TEST(Controller, ARightClickOffersTheMenuUnlessItIsEmpty) {
    Tools t;
    t.Activate();
    t.controller->ContextMenu({500, 300});
    ASSERT_EQ(t.menu.popups.size(), 1u);
    EXPECT_EQ(t.menu.popups[0], (kview::Point{500, 300}));
    // A clicked place is not an input when no tool waits for one.
    EXPECT_FALSE(t.controller->FigureClicked(t.At("A")));
}

// A canvas that keeps the rings and the texts drawn.
struct RecordingCanvas : kview::Canvas {
    std::vector<kview::Rect> rings;
    std::vector<std::string> texts;
    // Goes up on Save and down on Restore: zero after a Paint means that they balance.
    int saves = 0;
    kview::FontMetrics Metrics(const kview::Font&) const override { return {10, 3}; }
    // Seven pixels a byte whatever the font, so "12" is 14 wide and layout does not depend on
    // installed fonts.
    double Advance(const kview::Font&, std::string_view s) const override {
        return 7.0 * static_cast<double>(s.size());
    }
    double DevicePixelRatio() const override { return 1; }
    void Save() override { ++saves; }
    void Restore() override { --saves; }
    void SetAntialiasing(bool) override {}
    void ClipRect(const kview::Rect&) override {}
    void FillRect(const kview::IntRect&, kview::Color) override {}
    void StrokeLine(kview::Point, kview::Point, const kview::Pen&) override {}
    void StrokePolygon(const kview::Point*, int, const kview::Pen&) override {}
    void FillPolygon(const kview::Point*, int, kview::Color, kview::FillRule) override {}
    void StrokeEllipse(const kview::Rect& box, const kview::Pen&) override { rings.push_back(box); }
    void FillEllipse(const kview::Rect&, kview::Color) override {}
    void StrokeArc(const kview::Rect&, double, double, const kview::Pen&) override {}
    void DrawText(kview::Point, std::string_view s, const kview::Font&, kview::Color) override {
        texts.emplace_back(s);
    }
    std::unique_ptr<kview::Picture> NewPicture(kview::Size, double) const override {
        return nullptr;
    }
    void DrawPicture(const kview::Picture&, const kview::IntRect*) override {}
};

TEST(Controller, MarksTheInputsGivenAndNumbersThePlacesToChooseFrom) {
    Tools t;
    // Radius 1 about the origin: it crosses [AB], which runs from (-2, 0) to (2, 0), at (-1, 0)
    // and (1, 0), hence two places to choose from.
    t.model->Add("k", ObjectKind::Circle).circle = CircleGeometry{{0, 0}, 1};
    t.Activate();
    RecordingCanvas idle;
    t.controller->Paint(idle);
    EXPECT_TRUE(idle.rings.empty());

    t.controller->ChooseEntry("2-1-9-8");
    t.controller->FigureClicked(t.At("A"));
    RecordingCanvas one;
    t.controller->Paint(one);
    ASSERT_EQ(one.rings.size(), 1u);
    // A at (-2, 0) is pixel (220, 200); the box reaches 8 pixels to each side of it.
    EXPECT_EQ(one.rings[0], (kview::Rect{220 - 8, 200 - 8, 16, 16}));  // around A
    EXPECT_EQ(one.saves, 0);

    // The meeting points of [AB] and k, numbered to be chosen.
    t.controller->Cancel();
    t.controller->ChooseEntry("2-1-4");
    // Pixel (360, 198): two pixels off [AB] but twenty from B, so ObjectAt names nothing. The next
    // click, (300, 162), is likewise two pixels inside the top of k.
    t.controller->FigureClicked(t.host.ToWidget({1.5, 0.05}));
    t.controller->FigureClicked(t.host.ToWidget({0, 0.95}));
    // Checked first, so that a click that missed fails here and not as a puzzling list of texts.
    ASSERT_EQ(t.prompt.view.prompt, "Clique près du point d'intersection voulu :");
    RecordingCanvas choice;
    t.controller->Paint(choice);
    EXPECT_EQ(choice.texts, (std::vector<std::string>{"1", "2"}));
}

}  // namespace
}  // namespace ktools
