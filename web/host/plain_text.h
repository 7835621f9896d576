#pragma once
// UTF-16 to UTF-8, for the page's DOM; an unpaired surrogate becomes U+FFFD.
#include <string>
#include <string_view>

namespace webhost {

std::string ToUtf8(std::u16string_view text);

}  // namespace webhost
