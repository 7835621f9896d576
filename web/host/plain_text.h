#pragma once
// A picture box's printed pieces as screen readers get them, as on the desktop: the
// pieces joined, one line per carriage return, spaces run together, blank lines
// left out, "==" read as "=".
#include <string>
#include <vector>

namespace webhost {

std::u16string PlainText(const std::vector<std::u16string>& printed);

// UTF-16 to UTF-8, for the page's DOM; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace webhost
