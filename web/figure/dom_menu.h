#pragma once
// The figure's menu strip as DOM elements: a role=menubar of role=menuitem titles in
// the figure's top right corner, each top menu and submenu a role=menu pop-up of its
// own beside its opener (never inside it, so that an entry's text is its title alone),
// and the whole menu as a pop-up on a right click. The keyboard moves as in any menu:
// Left and Right along the strip, Down, Enter or Space into a menu, Up and Down in it,
// Right into a submenu, Left or Escape out of it, Home and End; Tab closes the menus.
// An entry is chosen with Enter, Space or a click; the menus close, the keys go back to
// the figure, and the entry's position goes to `choose`.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dom.h"
#include "figure/tools/presenters.h"

namespace kweb {

class DomMenu : public ktools::MenuPresenter {
  public:
    using ChooseEntry = std::function<void(const std::string& position)>;
    // `figure`: the figure's element, which holds the strip and the pop-ups; `back`
    // gives the keys back to the figure (Escape on the strip, an entry chosen).
    DomMenu(val figure, ChooseEntry choose, std::function<void()> back);
    ~DomMenu() override;

    void SetMenu(const std::vector<ktools::MenuItemView>& top) override;
    void SetEnabled(const std::string& position, bool enabled) override;
    void SetShown(bool shown) override;
    void OpenTopMenu(std::size_t index) override;
    void PopUp(kview::Point at) override;
    void Place(const kview::IntRect& area) override;
    void SetTextSize(double points) override;

    val Bar() const { return bar_; }
    // Whether a pop-up is open.
    bool IsOpen() const { return !open_.empty(); }

  private:
    struct Item;
    // A list of entries: the strip, or a pop-up.
    struct List {
        val element = val::undefined();
        std::string id;  // a pop-up's, which its opener names
        bool horizontal = false;
        bool leftward = false;  // a pop-up opened on its opener's left
        // The entry that opens it; null for the strip and the right click's menu.
        Item* opener = nullptr;
        std::vector<std::unique_ptr<Item>> items;
    };
    struct Item {
        ktools::MenuItemView view;
        val element = val::undefined();
        List* owner = nullptr;
        std::unique_ptr<List> submenu;  // when the entry has children
    };

    std::unique_ptr<List> MakeList(bool horizontal, Item* opener,
                                   const std::vector<ktools::MenuItemView>& views);
    void Listen(List& list);
    // Opens `list` beside its opener (or at x, y for the right click's), closing
    // the open pop-ups that are not its ancestors; focuses its first entry if asked.
    void Open(List& list, bool focusFirst);
    void CloseFrom(std::size_t depth);
    void CloseAll();
    void Activate(Item& item, bool byKey);
    void KeyDown(val event);
    Item* ItemOf(const val& element) const;
    void FocusItem(Item& item);
    // The next enabled entry after `from` (from the start when null), going round.
    Item* Neighbour(List& list, Item* from, int step) const;
    void Move(List& list, Item* from, int step);
    // The elements of every pop-up under `list`'s entries removed.
    void DropPopUps(List& list);
    void Choose(Item& item);

    val figure_;
    val bar_ = val::undefined();
    ChooseEntry choose_;
    std::function<void()> back_;
    std::unique_ptr<List> strip_;
    std::unique_ptr<List> context_;
    std::vector<List*> open_;                // the open pop-ups, outermost first
    std::vector<ktools::MenuItemView> top_;  // as last set
    std::vector<Listener> listeners_;
    double popup_x_ = 0, popup_y_ = 0;
    double points_ = 9;
};

}  // namespace kweb
