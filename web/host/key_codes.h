#pragma once
// The window's key codes (Windows virtual-key codes: 35 End, 65 'A', ...) of the page's
// keyboard events, from their `key` and `code`, as the desktop reads its own key
// events: a letter or digit by the character it types (keypad digits apart), the other
// keys by what they do; 0 for a key the window has no code for.
#include <string_view>

namespace webhost {

int VirtualKey(std::string_view key, std::string_view code);

}  // namespace webhost
