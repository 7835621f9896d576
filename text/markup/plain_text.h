#pragma once
// The window's texts as a screen reader gets them: a markup text without its codes, and
// what a picture box shows from the pieces it printed. Plain C++.
#include <string>
#include <string_view>
#include <vector>

namespace markup {

// A markup text without its codes ("$x", a leading "!", "&", "_", "^"), trimmed.
std::u16string PlainMarkup(std::u16string_view text);

// What a text box shows, from the pieces it printed: the pieces joined, one line per
// paragraph (a carriage return, a line feed, or both), the widened equals sign "==" as
// one "=", runs of blanks as one, each line trimmed, blank lines left out.
std::u16string PlainText(const std::vector<std::u16string>& printed);

}  // namespace markup
