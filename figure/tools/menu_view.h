#pragma once
// The figure's menu as the pupil sees it, from the menu tree (menu_tree.h): each shown
// entry's title, its Alt letter for a top menu (the first letter of its caption that no
// earlier top menu took and that is none of the figures' keys A, D, I, R), undo and redo
// with their shortcuts and enabled as the history allows. No position is written here.
#include <string>
#include <vector>

#include "figure/tools/menu_tree.h"
#include "figure/tools/presenters.h"

namespace ktools {

// The shown menu as a presenter shows it; undo and redo enabled as given.
std::vector<MenuItemView> MenuItems(const std::vector<MenuNode>& menu, bool can_undo,
                                    bool can_redo);
MenuItemView MenuItem(const MenuNode& node, bool can_undo, bool can_redo);

// An entry's caption in the menus' mnemonic notation: "&" before a top menu's Alt
// letter and doubled elsewhere, then a tab and the shortcut, if any ("Annuler\tCtrl+Z").
std::string MenuCaption(const MenuItemView& item);
std::string MenuCaption(const MenuNode& node);

// The upper-case Alt letter of a top menu's item, or 0 when it has none.
char32_t MnemonicLetter(const MenuItemView& item);

// The positions of the tree's undo and redo entries.
std::string UndoPosition();
std::string RedoPosition();

}  // namespace ktools
