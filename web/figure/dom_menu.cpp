/*
 * Builds the figure's menu out of DOM elements and runs it by pointer and keyboard. MakeList turns
 * menu views into a tree of List and Item objects, one tree for the strip and another for the
 * right click's menu, while the elements of all the lists stand side by side in the figure. An
 * event on a list goes through ItemOf to find its entry, then to Activate, KeyDown or the hover
 * code, which work through Open, CloseFrom and Choose. open_ holds raw pointers to the lists on
 * show, so it must be emptied before a tree is replaced.
 */
#include "dom_menu.h"

#include <algorithm>
#include <cctype>

#include "figure_style.h"

namespace kweb {
namespace {

// The length of the UTF-8 character that starts with `lead`.
std::size_t CharLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    return 4;
}

// "Ctrl+Shift+Z" as aria-keyshortcuts writes it.
std::string AriaShortcut(const std::string& shortcut) {
    std::string out;
    std::size_t start = 0;
    while (start <= shortcut.size()) {
        std::size_t end = shortcut.find('+', start);
        if (end == std::string::npos) end = shortcut.size();
        std::string part = shortcut.substr(start, end - start);
        if (part == "Ctrl") part = "Control";
        if (!out.empty()) out += '+';
        out += part;
        start = end + 1;
    }
    return out;
}

int next_list_id = 1;

}  // namespace

DomMenu::DomMenu(val figure, ChooseEntry choose, std::function<void()> back)
    : figure_(std::move(figure)), choose_(std::move(choose)), back_(std::move(back)) {
    InstallFigureStyle();
    strip_ = MakeList(true, nullptr, {});
    bar_ = strip_->element;
    SetHidden(bar_, true);
}

DomMenu::~DomMenu() {
    // The listeners go before the elements, so that no focus event raised by a removal reaches a
    // menu half taken down.
    open_.clear();
    listeners_.clear();
    DropPopUps(*strip_);
    figure_.call<void>("removeChild", bar_);
    if (context_) {
        DropPopUps(*context_);
        figure_.call<void>("removeChild", context_->element);
    }
}

// Pop-ups are children of the figure, not of their openers, so removing a list's element would
// leave its submenus behind; each is taken out by itself, deepest first. The element of `list`
// itself is left to the caller.
void DomMenu::DropPopUps(List& list) {
    for (auto& item : list.items)
        if (item->submenu) {
            DropPopUps(*item->submenu);
            figure_.call<void>("removeChild", item->submenu->element);
        }
}

std::unique_ptr<DomMenu::List> DomMenu::MakeList(bool horizontal, Item* opener,
                                                 const std::vector<ktools::MenuItemView>& views) {
    auto list = std::make_unique<List>();
    list->horizontal = horizontal;
    list->opener = opener;
    list->element = NewElement("div");
    val& el = list->element;
    if (horizontal) {
        SetAttribute(el, "role", "menubar");
        SetAttribute(el, "class", "kv-menubar");
        SetAttribute(el, "aria-label", "Menu de la figure");
    } else {
        SetAttribute(el, "role", "menu");
        SetAttribute(el, "class", "kv-menu");
        list->id = "kv-menu-" + std::to_string(next_list_id++);
        SetAttribute(el, "id", list->id);
        if (opener) SetAttribute(el, "aria-label", opener->view.title);
        SetHidden(el, true);
    }
    el["style"].set("fontSize", Pt(points_));
    for (const ktools::MenuItemView& view : views) {
        auto item = std::make_unique<Item>();
        item->view = view;
        item->owner = list.get();
        item->element = NewElement("div");
        val& it = item->element;
        SetAttribute(it, "role", "menuitem");
        SetAttribute(it, "tabindex", "-1");
        const std::string& title = view.title;
        // The mnemonic is a byte offset into the title, and the whole UTF-8 character there is
        // underlined: for "Édition" and 0, n is 2 and the rest starts at byte 2. A negative or too
        // large offset underlines nothing.
        if (view.mnemonic >= 0 && static_cast<std::size_t>(view.mnemonic) < title.size()) {
            const auto at = static_cast<std::size_t>(view.mnemonic);
            const std::size_t n = CharLength(static_cast<unsigned char>(title[at]));
            val u = NewElement("u");
            SetText(u, title.substr(at, n));
            it.call<void>("append", title.substr(0, at), u,
                          title.substr(std::min(title.size(), at + n)));
        } else {
            SetText(it, title);
        }
        if (!view.enabled) SetAttribute(it, "aria-disabled", "true");
        if (view.checked) {
            SetAttribute(it, "role", "menuitemcheckbox");
            SetAttribute(it, "aria-checked", "true");
        }
        if (!view.shortcut.empty()) {
            SetAttribute(it, "data-shortcut", view.shortcut);
            SetAttribute(it, "aria-keyshortcuts", AriaShortcut(view.shortcut));
        }
        if (!view.children.empty()) {
            item->submenu = MakeList(false, item.get(), view.children);
            SetAttribute(it, "aria-haspopup", "menu");
            SetAttribute(it, "aria-expanded", "false");
            SetAttribute(it, "aria-controls", item->submenu->id);
        }
        el.call<void>("appendChild", it);
        list->items.push_back(std::move(item));
    }
    figure_.call<void>("appendChild", el);
    Listen(*list);
    return list;
}

// Each list needs listeners of its own, as events in a pop-up do not pass through its opener's
// element. A handler may end in SetMenu, which clears listeners_; Dispatch allows this by running
// a copy.
void DomMenu::Listen(List& list) {
    listeners_.emplace_back(list.element, "keydown", [this](val event) { KeyDown(event); });
    listeners_.emplace_back(list.element, "click", [this](val event) {
        if (Item* item = ItemOf(event["target"])) {
            Consume(event);
            Activate(*item, false);
        }
    });
    // The pointer over an entry: while a menu is open, the strip's entries switch to
    // theirs, and a pop-up's entries open their submenus.
    listeners_.emplace_back(list.element, "pointerover", [this](val event) {
        Item* item = ItemOf(event["target"]);
        if (!item || open_.empty()) return;
        FocusItem(*item);
        if (item->submenu)
            Open(*item->submenu, false);
        else if (item->owner != strip_.get()) {
            // Deeper pop-ups than the entry's own go.
            const auto at = std::find(open_.begin(), open_.end(), item->owner);
            // With the entry's own list at index 0 this is CloseFrom(1): that list stays and the
            // submenus opened from it go.
            if (at != open_.end()) CloseFrom(static_cast<std::size_t>(at - open_.begin()) + 1);
        }
    });
    // The focus gone out of the strip and every pop-up: the menus close.
    listeners_.emplace_back(list.element, "focusout", [this](val event) {
        const val to = event["relatedTarget"];
        // A move from one entry to another also raises focusout, with the new entry as
        // relatedTarget, and must not close anything.
        if (!to.isNull() && !to.isUndefined() && ItemOf(to)) return;
        CloseAll();
    });
}

// Searches the strip's tree, then the right click's, depth first; the generic lambda is passed to
// itself in order to recurse. `contains` also matches the underlined letter inside an entry, and
// since pop-ups are never inside their opener, at most one entry matches.
DomMenu::Item* DomMenu::ItemOf(const val& element) const {
    if (element.isNull() || element.isUndefined()) return nullptr;
    const auto find = [&](const List& list, auto& self) -> Item* {
        for (const auto& item : list.items) {
            if (item->element.call<bool>("contains", element)) return item.get();
            if (item->submenu)
                if (Item* inner = self(*item->submenu, self)) return inner;
        }
        return nullptr;
    };
    if (strip_)
        if (Item* item = find(*strip_, find)) return item;
    if (context_) return find(*context_, find);
    return nullptr;
}

void DomMenu::SetMenu(const std::vector<ktools::MenuItemView>& top) {
    const bool shown = !IsHidden(bar_);
    // The keys go back to the figure before the entry that has them goes.
    if (HasFocusWithin(bar_) || (context_ && HasFocusWithin(context_->element)) ||
        (!open_.empty() && HasFocusWithin(open_.back()->element))) {
        if (back_) back_();
    }
    CloseAll();
    listeners_.clear();
    DropPopUps(*strip_);
    if (context_) {
        DropPopUps(*context_);
        figure_.call<void>("removeChild", context_->element);
        context_.reset();
    }
    // The old bar stays until its position has been copied, because Place is not called again from
    // here; the font size needs no copy, as MakeList uses points_.
    val old = bar_;
    strip_ = MakeList(true, nullptr, top);
    bar_ = strip_->element;
    val style_old = old["style"];
    bar_["style"].set("left", style_old["left"]);
    bar_["style"].set("top", style_old["top"]);
    bar_["style"].set("maxWidth", style_old["maxWidth"]);
    figure_.call<void>("removeChild", old);
    SetHidden(bar_, !shown);
    top_ = top;
}

// An entry can stand in the strip and in the right click's menu under the same position, so both
// trees are searched to the end rather than stopping at a first match.
void DomMenu::SetEnabled(const std::string& position, bool enabled) {
    const auto set = [&](List& list, auto& self) -> void {
        for (auto& item : list.items) {
            if (item->view.position == position) {
                item->view.enabled = enabled;
                if (enabled)
                    RemoveAttribute(item->element, "aria-disabled");
                else
                    SetAttribute(item->element, "aria-disabled", "true");
            }
            if (item->submenu) self(*item->submenu, self);
        }
    };
    set(*strip_, set);
    if (context_) set(*context_, set);
    // top_ must change too, or the next PopUp, which builds its menu from it, would show the entry
    // in its old state.
    for (auto& view : top_) {
        const auto mark = [&](ktools::MenuItemView& v, auto& self) -> void {
            if (v.position == position) v.enabled = enabled;
            for (auto& c : v.children) self(c, self);
        };
        mark(view, mark);
    }
}

void DomMenu::SetShown(bool shown) {
    // The pop-ups stand beside the strip, so hiding the strip alone would not hide them.
    if (!shown) CloseAll();
    SetHidden(bar_, !shown);
}

void DomMenu::OpenTopMenu(std::size_t index) {
    if (index >= strip_->items.size()) return;
    Item& item = *strip_->items[index];
    FocusItem(item);
    if (item.submenu) Open(*item.submenu, true);
}

void DomMenu::PopUp(kview::Point at) {
    // Closed first, since open_ may point into the context_ list that is replaced below.
    CloseAll();
    if (context_) {
        DropPopUps(*context_);
        figure_.call<void>("removeChild", context_->element);
    }
    context_ = MakeList(false, nullptr, top_);
    SetAttribute(context_->element, "aria-label", "Menu de la figure");
    popup_x_ = at.x;
    popup_y_ = at.y;
    Open(*context_, true);
}

void DomMenu::Place(const kview::IntRect& area) {
    val style = bar_["style"];
    style.set("left", std::to_string(area.x + area.width) + "px");
    style.set("top", std::to_string(area.y) + "px");
    style.set("maxWidth", std::to_string(std::max(0, area.width)) + "px");
}

void DomMenu::SetTextSize(double points) {
    points_ = points;
    const std::string size = Pt(points);
    bar_["style"].set("fontSize", size);
    // Pop-ups do not inherit from the strip, being its siblings, so each is given the size;
    // points_ serves the lists made later.
    const auto set = [&](List& list, auto& self) -> void {
        for (auto& item : list.items)
            if (item->submenu) {
                item->submenu->element["style"].set("fontSize", size);
                self(*item->submenu, self);
            }
    };
    set(*strip_, set);
    if (context_) {
        context_->element["style"].set("fontSize", size);
        set(*context_, set);
    }
}

void DomMenu::Open(List& list, bool focusFirst) {
    // How deep the list stands: the strip's and the right click's menus first.
    std::size_t depth = 0;
    // A menu of the strip or of the right click has depth 0; a submenu stands one past its parent,
    // so with the parent at open_[1] its depth is 2.
    if (list.opener && list.opener->owner != strip_.get()) {
        const auto at = std::find(open_.begin(), open_.end(), list.opener->owner);
        depth = at == open_.end() ? open_.size() : static_cast<std::size_t>(at - open_.begin()) + 1;
    }
    // Already open at its depth, as when the pointer comes back to its opener: it stays where it
    // is and only the deeper pop-ups close.
    if (depth < open_.size() && open_[depth] == &list) {
        CloseFrom(depth + 1);
    } else {
        CloseFrom(depth);
        open_.push_back(&list);
        // Shown before it is measured, because an element that is not displayed reports an
        // offsetWidth and offsetHeight of 0.
        SetHidden(list.element, false);
        if (list.opener) SetAttribute(list.opener->element, "aria-expanded", "true");

        // Beside its opener, within the page's viewport where it fits: a submenu on the
        // side its parent went (the strip's menus go left, the strip standing at the
        // figure's right), on the other side when it does not fit there. A deeper menu
        // lies over the ones it comes from.
        const val base = figure_.call<val>("getBoundingClientRect");
        const val viewport = Document()["documentElement"];
        // Positions are relative to the figure, so the viewport's edges are converted: a figure
        // 100 pixels from the left in a viewport 1000 wide gives min_x -100 and max_x 900.
        const double min_x = -base["left"].as<double>();
        const double max_x = viewport["clientWidth"].as<double>() + min_x;
        const double max_y = viewport["clientHeight"].as<double>() - base["top"].as<double>();
        const double mw = list.element["offsetWidth"].as<double>();
        const double mh = list.element["offsetHeight"].as<double>();
        double left = popup_x_, top = popup_y_;
        list.leftward = false;
        if (list.opener) {
            const val r = list.opener->element.call<val>("getBoundingClientRect");
            const double l = r["left"].as<double>() - base["left"].as<double>();
            const double t = r["top"].as<double>() - base["top"].as<double>();
            const double w = r["width"].as<double>(), h = r["height"].as<double>();
            if (list.opener->owner == strip_.get()) {
                left = l + w - mw;  // under its title, toward the strip's right end
                top = t + h;
                list.leftward = true;
                if (left < min_x) left = l;
            } else {
                const bool parent_leftward = list.opener->owner->leftward;
                const bool fits_left = l - mw >= min_x, fits_right = l + w + mw <= max_x;
                // The parent's side is given up only when the menu does not fit there and fits on
                // the other. With l 100, w 150, mw 180 and limits 0 and 600, the left side would
                // start at -80 and the right side ends at 430, so the submenu of a leftward parent
                // goes right.
                list.leftward =
                    parent_leftward ? (fits_left || !fits_right) : (!fits_right && fits_left);
                left = list.leftward ? l - mw : l + w;
                top = t;
            }
        } else if (left + mw > max_x) {
            left = std::max(min_x, max_x - mw);
        }
        // A menu that reaches too low moves up just enough, but not above the figure's top edge:
        // mh 200 with max_y 600 puts it at 400.
        if (top + mh > max_y) top = std::max(0.0, max_y - mh);
        val style = list.element["style"];
        style.set("left", Px(left));
        style.set("top", Px(top));
        style.set("zIndex", std::to_string(3 + open_.size()));
    }
    if (focusFirst) Move(list, nullptr, 1);
}

void DomMenu::CloseFrom(std::size_t depth) {
    while (open_.size() > depth) {
        List* list = open_.back();
        // Taken off the stack before it is hidden, so that a CloseAll run by a focusout in between
        // finds open_ already shortened.
        open_.pop_back();
        SetHidden(list->element, true);
        if (list->opener) SetAttribute(list->opener->element, "aria-expanded", "false");
    }
}

void DomMenu::CloseAll() {
    CloseFrom(0);
}

void DomMenu::FocusItem(Item& item) {
    Focus(item.element);
}

DomMenu::Item* DomMenu::Neighbour(List& list, Item* from, int step) const {
    const int n = static_cast<int>(list.items.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (list.items[i].get() == from) at = i;
    // With no starting entry, the first step must land on an end: from -1 forward to 0, or from n
    // back to n - 1.
    if (at < 0) at = step > 0 ? -1 : n;
    for (int k = 0; k < n; ++k) {
        // Adding n keeps the index from going negative: n 4, at 0 and step -1 give 3. A full round
        // ends on the starting entry itself, and an empty list never gets here to divide by 0.
        at = ((at + step) % n + n) % n;
        Item& item = *list.items[at];
        // The strip's titles can be reached even when disabled; a pop-up's disabled entries are
        // skipped.
        if (item.view.enabled || list.horizontal) return &item;
    }
    return nullptr;
}

void DomMenu::Move(List& list, Item* from, int step) {
    if (Item* item = Neighbour(list, from, step)) FocusItem(*item);
}

void DomMenu::Activate(Item& item, bool byKey) {
    if (item.submenu) {
        const bool open = std::find(open_.begin(), open_.end(), item.submenu.get()) != open_.end();
        if (open && item.owner == strip_.get() && !byKey) {
            CloseAll();  // a click on an open top menu closes it
            FocusItem(item);
            return;
        }
        Open(*item.submenu, byKey);
        return;
    }
    Choose(item);
}

void DomMenu::Choose(Item& item) {
    if (!item.view.enabled) return;
    // A copy, which outlives the item should a callback lead to SetMenu and destroy it.
    const std::string position = item.view.position;
    // The focus leaves before the entry is hidden, and the choice is reported last, with the menus
    // already closed.
    if (back_) back_();
    CloseAll();
    if (choose_) choose_(position);
}

void DomMenu::KeyDown(val event) {
    Item* item = ItemOf(event["target"]);
    if (!item) return;
    const std::string key = event["key"].as<std::string>();
    // Left unconsumed, so combinations such as Ctrl+Z can still reach handlers further up the
    // page.
    if (event["ctrlKey"].as<bool>() || event["altKey"].as<bool>() || event["metaKey"].as<bool>())
        return;
    List& list = *item->owner;
    const bool in_strip = &list == strip_.get();
    // The strip's entry that the open pop-ups come from, if any.
    Item* top = nullptr;
    // The right click's menu has no opener, so top stays null there and Left and Right cannot lead
    // from it to the strip.
    if (!in_strip && !open_.empty() && open_.front()->opener &&
        open_.front()->opener->owner == strip_.get())
        top = open_.front()->opener;
    // The strip's next or previous entry, with its menu open if one was.
    const auto next_top = [&](Item& from, int step) {
        // Read before CloseAll empties open_. The new title is focused before the closing, so that
        // focusout sees a move between entries.
        const bool was_open = !open_.empty();
        Item* now = Neighbour(*strip_, &from, step);
        if (!now) return;
        FocusItem(*now);
        CloseAll();
        if (now->submenu && was_open) Open(*now->submenu, true);
    };
    bool handled = true;
    if (key == "Tab") {
        if (in_strip) {
            CloseAll();
            handled = false;  // the focus goes on as the browser moves it
        } else {
            if (back_) back_();
            CloseAll();
        }
    } else if (key == "Escape") {
        if (in_strip) {
            if (!open_.empty())
                CloseAll();
            else if (back_)
                back_();
        } else {
            if (list.opener)
                FocusItem(*list.opener);
            else if (back_)
                back_();
            // Closing from the list's own index leaves its ancestors open. When back_ has moved
            // the focus out, focusout may already have closed everything; the search then fails
            // and CloseFrom(0) has nothing left to do.
            const auto at = std::find(open_.begin(), open_.end(), &list);
            CloseFrom(at == open_.end() ? 0 : static_cast<std::size_t>(at - open_.begin()));
        }
    } else if (in_strip) {
        if (key == "ArrowRight" || key == "ArrowLeft")
            next_top(*item, key == "ArrowRight" ? 1 : -1);
        else if (key == "Home" || key == "End")
            Move(list, nullptr, key == "Home" ? 1 : -1);
        else if (key == "ArrowDown" || key == "Enter" || key == " ")
            Activate(*item, true);
        else if (key == "ArrowUp" && item->submenu) {
            Open(*item->submenu, false);
            Move(*item->submenu, nullptr, -1);
        } else
            handled = false;
    } else {
        if (key == "ArrowDown" || key == "ArrowUp")
            Move(list, item, key == "ArrowDown" ? 1 : -1);
        else if (key == "Home" || key == "End")
            Move(list, nullptr, key == "Home" ? 1 : -1);
        else if (key == "Enter" || key == " ")
            Activate(*item, true);
        else if (key == "ArrowRight") {
            if (item->submenu)
                Open(*item->submenu, true);
            else if (top)
                next_top(*top, 1);
        } else if (key == "ArrowLeft") {
            if (list.opener && list.opener->owner != strip_.get()) {
                FocusItem(*list.opener);
                const auto at = std::find(open_.begin(), open_.end(), &list);
                if (at != open_.end()) CloseFrom(static_cast<std::size_t>(at - open_.begin()));
            } else if (top) {
                next_top(*top, -1);
            }
        } else if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0]))) {
            // The next entry whose title starts with the letter.
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
            const int n = static_cast<int>(list.items.size());
            int at = 0;
            for (int i = 0; i < n; ++i)
                if (list.items[i].get() == item) at = i;
            // The search starts after the current entry and ends on it, so pressing the same
            // letter again goes round the matching titles.
            for (int k = 1; k <= n; ++k) {
                Item& candidate = *list.items[(at + k) % n];
                const std::string& t = candidate.view.title;
                if (!t.empty() && std::tolower(static_cast<unsigned char>(t[0])) == c) {
                    FocusItem(candidate);
                    break;
                }
            }
        } else
            handled = false;
    }
    // By now a choice may have rebuilt the menu, so item and list must not be used from here on;
    // the event is still valid.
    if (handled) Consume(event);
}

}  // namespace kweb
