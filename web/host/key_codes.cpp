/*
 * Maps a key event's two strings to one number, keeping no state. A one-character key is settled
 * by its character, a longer one by the table of names and then by the F-key rule. The `code`
 * string only tells the keypad from the main keys.
 */
#include "key_codes.h"

#include <array>
#include <utility>

namespace webhost {

int VirtualKey(std::string_view key, std::string_view code) {
    // substr shortens its count to fit, so an empty or short `code` simply compares unequal.
    const bool keypad = code.substr(0, 6) == "Numpad";
    if (key.size() == 1) {
        const char c = key[0];
        // Both cases of a letter give the capital's code: 'a' and 'A' are 65.
        if (c >= 'a' && c <= 'z') return 'A' + (c - 'a');
        if (c >= 'A' && c <= 'Z') return c;
        // '5' is 53 on the main row and 101 on the keypad.
        if (c >= '0' && c <= '9') return keypad ? 96 + (c - '0') : c;
        switch (c) {
            case ' ':
                return 32;
            case '*':
                return keypad ? 106 : 0;
            case '+':
                return keypad ? 107 : 187;
            case '-':
                return keypad ? 109 : 189;
            case '.':
                return keypad ? 110 : 190;
            case '/':
                return keypad ? 111 : 191;
            case ',':
                return 188;
            default:
                return 0;
        }
    }
    static constexpr std::array<std::pair<std::string_view, int>, 26> kNamed{{
        {"Backspace", 8},    {"Tab", 9},        {"Clear", 12},       {"Enter", 13},
        {"Shift", 16},       {"Control", 17},   {"Alt", 18},         {"Pause", 19},
        {"CapsLock", 20},    {"Escape", 27},    {"PageUp", 33},      {"PageDown", 34},
        {"End", 35},         {"Home", 36},      {"ArrowLeft", 37},   {"ArrowUp", 38},
        {"ArrowRight", 39},  {"ArrowDown", 40}, {"PrintScreen", 44}, {"Insert", 45},
        {"Delete", 46},      {"Meta", 91},      {"ContextMenu", 93}, {"NumLock", 144},
        {"ScrollLock", 145}, {"OS", 91},
    }};
    for (const auto& [name, vk] : kNamed)
        if (key == name) return vk;
    // A lone "F" was handled above as a letter. At most two digits remain, so n cannot overflow:
    // "F5" gives 116, while "F0" and "F25" fall through to 0.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int n = 0;
        for (char c : key.substr(1)) {
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 24) return 111 + n;
    }
    return 0;
}

}  // namespace webhost
