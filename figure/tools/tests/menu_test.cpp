#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "figure/tools/menu_tree.h"
#include "figure/tools/menu_view.h"
#include "figure/tools/tests/fake_model.h"
#include "figure/tools/tests/shipped_menus.h"
#include "figures/shipped.h"

namespace ktools {
namespace {

using testing::FakeModel;

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        out.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// A stand-in that knows of figure k only its "Options interdites" lines and which of
// its macros are in the menu, read from the shipped text.
FakeModel OptionsOf(int k) {
    FakeModel m;
    std::string macro;
    for (const std::string& line : Lines(figures::ShippedFigureText(k))) {
        const std::string heading = "Options interdites: ";
        if (line.rfind(heading, 0) == 0) {
            std::string rest = line.substr(heading.size());
            std::size_t start = 0;
            while (start <= rest.size()) {
                std::size_t comma = rest.find(',', start);
                if (comma == std::string::npos) comma = rest.size();
                m.forbidden.push_back(rest.substr(start, comma - start));
                start = comma + 1;
            }
        } else if (line.rfind("Début de [", 0) == 0) {
            MacroEntry e;
            e.info.name = line.substr(11, line.size() - 12);  // "Début de [" is 11 bytes
            m.macros.push_back(e);
        } else if (line == "Prototype non accessible par le menu") {
            m.macros.back().info.in_menu = false;
        }
    }
    return m;
}

std::set<std::string> Leaves(const FigureModel& m) {
    std::set<std::string> out;
    for (const auto& [position, path] : ShownLeaves(VisibleMenu(m))) out.insert(position);
    return out;
}

const std::set<std::string> kAlways = {"1-1"};

TEST(Menu, EachShippedFigureShowsWhatItsOptionsAllow) {
    for (int k = 1; k <= 8; ++k) {
        FakeModel m = OptionsOf(k);
        EXPECT_EQ(Leaves(m), testing::ShownLeavesOfFigure(k)) << "figure " << k;
        // A completed figure keeps only the figure's own menu.
        for (const char* p : {"2", "3", "4", "5", "6"}) m.forbidden.push_back(p);
        EXPECT_EQ(Leaves(m), kAlways) << "completed figure " << k;
    }
}

TEST(Menu, ParentsWithoutShownChildrenAreHidden) {
    FakeModel m = OptionsOf(4);
    auto menu = VisibleMenu(m);
    std::vector<std::string> top;
    for (const MenuNode& n : menu) top.push_back(n.caption);
    EXPECT_EQ(top, (std::vector<std::string>{"Figure", "Créer", "Afficher", "Modifier"}));
    auto create = FindEntry(menu, "2");
    ASSERT_TRUE(create);
    std::vector<std::string> under;
    for (const MenuNode& n : create->children) under.push_back(n.position);
    // The macros of figure 4 are all out of the menu, so "Macros" goes too.
    EXPECT_EQ(under, (std::vector<std::string>{"2-1", "2-2"}));
    EXPECT_FALSE(FindEntry(menu, "2-1-9-1"));
    EXPECT_EQ(FindEntry(menu, "2-1-9-8")->caption, "… une rotation");
}

TEST(Menu, MacrosListedByTheirNames) {
    FakeModel m = OptionsOf(2);
    auto entry = FindEntry(VisibleMenu(m), "2-12-1");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->caption, "Angle de mesure donnée (3e point)");
    ASSERT_TRUE(entry->macro);
    EXPECT_FALSE(FindEntry(VisibleMenu(m), "2-12-2"));  // "Prototype non accessible par le menu"
}

TEST(Menu, EveryDeclaredPositionIsUniqueAndHasItsParent) {
    std::set<std::string> seen;
    for (const MenuDecl& d : MenuTable()) {
        std::string p(d.position);
        EXPECT_TRUE(seen.insert(p).second) << p;
        auto dash = p.rfind('-');
        if (dash != std::string::npos) {
            EXPECT_TRUE(seen.count(p.substr(0, dash))) << p;
        }
        EXPECT_EQ(d.action == EntryAction::Tool, d.tool != nullptr) << p;
    }
}

// The strip's Alt letters: one per top menu, all different, none a key the figures
// use (A, D, I, R); undo and redo show their shortcuts and are found where the
// shortcuts send them.
TEST(Menu, TopLettersAndShortcutsComeFromTheTree) {
    FakeModel model;
    const std::vector<MenuNode> menu = VisibleMenu(model);
    std::set<char> letters;
    for (const MenuNode& top : menu) {
        const std::string caption = MenuCaption(top);
        const auto amp = caption.find('&');
        ASSERT_NE(amp, std::string::npos) << caption;
        ASSERT_LT(amp + 1, caption.size()) << caption;
        EXPECT_EQ(caption.find('&', amp + 1), std::string::npos) << caption;
        const char letter = static_cast<char>(std::toupper(caption[amp + 1]));
        EXPECT_EQ(std::string_view("ADIR").find(letter), std::string_view::npos) << caption;
        EXPECT_TRUE(letters.insert(letter).second) << caption;
    }
    EXPECT_EQ(letters, (std::set<char>{'F', 'C', 'H', 'M'}));

    const auto undo = FindEntry(menu, UndoPosition());
    const auto redo = FindEntry(menu, RedoPosition());
    ASSERT_TRUE(undo && redo);
    EXPECT_EQ(undo->action, EntryAction::Undo);
    EXPECT_EQ(redo->action, EntryAction::Redo);
    EXPECT_EQ(MenuCaption(*undo), undo->caption + "\tCtrl+Z");
    EXPECT_EQ(MenuCaption(*redo), redo->caption + "\tCtrl+Y");
}

// A title's own "&" (a macro may be named so) is shown as itself, not as a mnemonic; a
// top menu's Alt letter is the one the host underlines and the keys open.
TEST(Menu, CaptionsKeepTheTitlesOwnAmpersands) {
    FakeModel m;
    MacroEntry macro;
    macro.info.name = "Angle & côté";
    m.macros = {macro};
    const auto entry = FindEntry(VisibleMenu(m), "2-12-1");
    ASSERT_TRUE(entry);
    EXPECT_EQ(MenuCaption(*entry), "Angle && côté");

    const std::vector<MenuItemView> top = MenuItems(VisibleMenu(m), false, false);
    std::u32string letters;
    for (const MenuItemView& item : top) letters += MnemonicLetter(item);
    EXPECT_EQ(letters, U"FCHM");
    EXPECT_EQ(top[2].title.substr(static_cast<std::size_t>(top[2].mnemonic), 1), "h");
}

}  // namespace
}  // namespace ktools
