// Small text helpers of the figure language: lines, lists, blanks and numbers.
#include "numbers.h"
#include "objects.h"

namespace kfig::detail {

// Strips spaces and tabs only, not CR or LF. The result is a view into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Blank text is refused before parsing and leaves out untouched.
bool ReadNumber(std::string_view text, double& out) {
    text = Trim(text);
    if (text.empty()) return false;
    return ReadDouble(text, out, NumberForm::Fixed);
}

// A final line end adds no empty line, but blank lines between others are kept: "a\r\n\r\nb" gives
// "a", "" and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string_view l = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        out.push_back(l);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

// Empty text gives no items, yet neighbouring separators give an empty one: "a,,b" has three. The
// separator must not be empty, as its length moves the search forward.
std::vector<std::string_view> SplitList(std::string_view s, std::string_view sep) {
    std::vector<std::string_view> out;
    if (s.empty()) return out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, at - start));
        start = at + sep.size();
    }
}

}  // namespace kfig::detail
