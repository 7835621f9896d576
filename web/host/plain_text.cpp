/*
 * Encodes one code point per turn of the loop, resolving surrogates first so that the length
 * branches see none.
 */
#include "plain_text.h"

#include <string_view>

namespace webhost {

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    // A lower bound: each unit yields at least one byte, and the string grows for the rest.
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        char32_t c = text[k];
        if (c >= 0xD800 && c < 0xE000) {
            // The length test comes before the look ahead, so a high surrogate at the end is
            // unpaired. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600, and ++k consumes the
            // second unit.
            if (c < 0xDC00 && k + 1 < text.size() && text[k + 1] >= 0xDC00 && text[k + 1] < 0xE000)
                c = 0x10000 + ((c - 0xD800) << 10) + (text[++k] - 0xDC00);
            else
                c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace webhost
