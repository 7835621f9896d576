/*
 * Reduces the two forms of a box's content, the markup and the pieces printed from it, to text
 * without layout signs. PlainMarkup drops the codes in one pass over the string. PlainText joins
 * the pieces first, so that a pair split between two pieces is still seen, then builds the result
 * line by line. Both trim with the same helper.
 */
#include "text/markup/plain_text.h"

namespace markup {
namespace {

// White space at the ends of a text: the blanks, the control characters of layout and
// the Unicode space separators (the no-break spaces included).
bool IsSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u0085' || c == u'\u00A0' ||
           c == u'\u1680' || (c >= u'\u2000' && c <= u'\u200A') || c == u'\u2028' ||
           c == u'\u2029' || c == u'\u202F' || c == u'\u205F' || c == u'\u3000';
}

std::u16string Trimmed(std::u16string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsSpace(text[first])) ++first;
    while (last > first && IsSpace(text[last - 1])) --last;
    return std::u16string(text.substr(first, last - first));
}

}  // namespace

std::u16string PlainMarkup(std::u16string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'$') {
            // The character after the "$" goes too; a "$" at the very end just ends the loop.
            ++i;
            continue;
        }
        if ((c == u'!' && i == 0) || c == u'&' || c == u'_' || c == u'^') continue;
        out += c;
    }
    return Trimmed(out);
}

std::u16string PlainText(const std::vector<std::u16string>& printed) {
    std::u16string all;
    for (const std::u16string& piece : printed) all += piece;
    std::u16string out, line;
    auto endLine = [&] {
        const std::u16string l = Trimmed(line);
        line.clear();
        if (l.empty()) return;
        if (!out.empty()) out += u'\n';
        out += l;
    };
    for (std::size_t k = 0; k < all.size(); ++k) {
        const char16_t c = all[k];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && k + 1 < all.size() && all[k + 1] == u'\n') ++k;
            endLine();
        } else if (c == u'=' && k + 1 < all.size() && all[k + 1] == u'=') {
            // Pairs are taken from the left: "===" gives "==", one from the pair and one alone.
            line += u'=';
            ++k;
        } else if (!(c == u' ' && (line.empty() || line.back() == u' '))) {
            line += c;
        }
    }
    // The last line need not end in a break.
    endLine();
    return out;
}

}  // namespace markup
