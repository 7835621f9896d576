/*
 * Checks how a browser key event's two strings map to a Windows virtual-key number. Both strings
 * count: "-" gives 109 from NumpadSubtract but 189 from Minus.
 */
#include "web/host/key_codes.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyCodes, ThePagesKeysAsTheWindowsCodes) {
    struct Case {
        const char* key;
        const char* code;
        // Zero is the expected answer for keys without a mapping, such as "Dead" or "é".
        int vk;
    };
    const Case cases[] = {
        {"End", "End", 35},
        {"End", "Numpad1", 35},  // the keypad's End, NumLock off
        {"1", "Numpad1", 97},
        {"1", "Digit1", 49},
        {"a", "KeyA", 65},
        {"A", "KeyQ", 65},  // by the character typed, whatever the layout
        {"-", "NumpadSubtract", 109},
        {"-", "Minus", 189},
        {"ArrowLeft", "ArrowLeft", 37},
        {"F1", "F1", 112},
        {"F12", "F12", 123},
        {" ", "Space", 32},
        {"Escape", "Escape", 27},
        {"Dead", "BracketLeft", 0},
        {"é", "Digit2", 0},
        {"Fn", "Fn", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(webhost::VirtualKey(c.key, c.code), c.vk) << c.key;
}

}  // namespace
