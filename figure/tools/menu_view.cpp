/*
 * Converts menu nodes into plain view items without any GUI toolkit, working directly on UTF-8
 * bytes. Alt letters are chosen once from the declared table, then copied into the items as byte
 * offsets; captions and key letters are later derived from those offsets. An offset therefore only
 * makes sense with the title it was computed from. The conversion recurses through the children,
 * passing the same undo and redo flags all the way down.
 */
#include "figure/tools/menu_view.h"

#include <map>
#include <string_view>

namespace ktools {
namespace {

// The figures' own keys, which the Alt letters leave to them.
constexpr std::u32string_view kFigureKeys = U"ADIR";

// The code point starting at byte `i` of UTF-8 `s`, and its length in bytes.
char32_t CodePointAt(std::string_view s, std::size_t i, std::size_t& length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    // The lead byte gives the length. "é" is C3 A9: C3 is below E0, so two bytes; the mask 7F >> 2
    // = 1F leaves 3, and (3 << 6) | 29 (hexadecimal) is E9.
    length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A sequence cut off by the end of the text counts as one byte, so a caller stepping by
    // `length` still advances and never reads past the end.
    if (i + length > s.size()) {
        length = 1;
        return 0xFFFD;
    }
    if (length == 1) return lead;
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (byte(i + k) & 0x3F);
    return c;
}

// Letters of the captions' alphabet (Latin-1), upper case; 0 for anything else.
char32_t UpperLetter(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= U'A' && c <= U'Z') return c;
    // In Latin-1 the capitals lie 0x20 below the small letters, so é (E9) gives É (C9). The signs
    // ÷ (F7) and × (D7) sit inside the two ranges and are left out.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c;
    return 0;
}

// Each top menu's Alt letter as a byte offset in its caption, by position, in the
// order of the table.
const std::map<std::string, int, std::less<>>& TopMnemonics() {
    static const std::map<std::string, int, std::less<>> mnemonics = [] {
        std::map<std::string, int, std::less<>> out;
        std::u32string taken;
        for (const MenuDecl& decl : MenuTable()) {
            if (decl.position.find('-') != std::string_view::npos) continue;
            // Stays -1 when every letter is a figure key or already taken.
            int at = -1;
            std::size_t length = 1;
            // `length` is set by CodePointAt() in the body, before any `continue`, so the step
            // lands on the next character and not inside one. In "Afficher" the search stops at
            // offset 5, the h.
            for (std::size_t i = 0; i < decl.caption.size(); i += length) {
                const char32_t letter = UpperLetter(CodePointAt(decl.caption, i, length));
                if (letter == 0 || taken.find(letter) != std::u32string::npos ||
                    kFigureKeys.find(letter) != std::u32string_view::npos)
                    continue;
                taken += letter;
                at = static_cast<int>(i);
                break;
            }
            out.emplace(std::string(decl.position), at);
        }
        return out;
    }();
    return mnemonics;
}

std::string PositionOf(EntryAction action) {
    for (const MenuDecl& decl : MenuTable())
        if (decl.action == action) return std::string(decl.position);
    return {};
}

std::string DoubledAmpersands(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += '&';
        out += c;
    }
    return out;
}

}  // namespace

MenuItemView MenuItem(const MenuNode& node, bool can_undo, bool can_redo) {
    MenuItemView item;
    item.position = node.position;
    item.title = node.caption;
    // Looked up by position, so nested entries, which are not in the map, get no letter.
    if (const auto top = TopMnemonics().find(node.position); top != TopMnemonics().end())
        item.mnemonic = top->second;
    if (node.action == EntryAction::Undo) {
        item.shortcut = "Ctrl+Z";
        item.enabled = can_undo;
    }
    if (node.action == EntryAction::Redo) {
        item.shortcut = "Ctrl+Y";
        item.enabled = can_redo;
    }
    // MenuItems() calls back into this function; an empty list of children ends the recursion.
    item.children = MenuItems(node.children, can_undo, can_redo);
    return item;
}

std::vector<MenuItemView> MenuItems(const std::vector<MenuNode>& menu, bool can_undo,
                                    bool can_redo) {
    std::vector<MenuItemView> out;
    out.reserve(menu.size());
    for (const MenuNode& node : menu) out.push_back(MenuItem(node, can_undo, can_redo));
    return out;
}

std::string MenuCaption(const MenuItemView& item) {
    std::string text;
    // The offset is checked against the title because an item may be filled by other code.
    if (item.mnemonic >= 0 && static_cast<std::size_t>(item.mnemonic) < item.title.size()) {
        const std::string_view title = item.title;
        const auto at = static_cast<std::size_t>(item.mnemonic);
        // Each half is doubled separately, which leaves the inserted "&" as the only single one.
        // "Afficher" with offset 5 becomes "Affic&her".
        text = DoubledAmpersands(title.substr(0, at)) + "&" + DoubledAmpersands(title.substr(at));
    } else {
        text = DoubledAmpersands(item.title);
    }
    if (!item.shortcut.empty()) text += "\t" + item.shortcut;
    return text;
}

std::string MenuCaption(const MenuNode& node) {
    // The flags do not appear in the text, so any values would give the same caption.
    return MenuCaption(MenuItem(node, true, true));
}

char32_t MnemonicLetter(const MenuItemView& item) {
    if (item.mnemonic < 0 || static_cast<std::size_t>(item.mnemonic) >= item.title.size()) return 0;
    std::size_t length = 1;
    return UpperLetter(CodePointAt(item.title, static_cast<std::size_t>(item.mnemonic), length));
}

std::string UndoPosition() {
    // Found by action and then cached, so renumbering the table needs no change here; empty if no
    // entry had that action.
    static const std::string position = PositionOf(EntryAction::Undo);
    return position;
}

std::string RedoPosition() {
    static const std::string position = PositionOf(EntryAction::Redo);
    return position;
}

}  // namespace ktools
