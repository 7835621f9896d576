#pragma once
// Bytes in the input that no line of the figure language may hold, and quoting the
// input in messages so that a terminal, a log or a prompt shows every byte as
// itself. Plain C++: no Qt here.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kfig {

// `text` as a message may quote it: a control byte (below 0x20, and 0x7F) is written
// `\x1b`, a byte that is not part of valid UTF-8 `\xff`, and a character that shows
// nothing or changes how the text around it shows (C1 controls, bidirectional marks
// and overrides, zero-width characters, U+FEFF, U+FFFE, U+FFFF) `\u200f`. The rest,
// backslashes included, is kept as it is.
std::string Escaped(std::string_view text);

// Where a line holds a byte the figure language allows nowhere: a control byte other
// than the tab, or a byte that is not part of valid UTF-8 (overlong forms,
// surrogates and code points above U+10FFFF included).
struct BadByte {
    std::size_t offset = 0;  // in bytes, from the line's start
    std::size_t column = 0;  // 1 for the line's first character (UTF-8 characters)
    unsigned char byte = 0;  // the byte at `offset`
    char32_t control = 0;    // a control character (C0, DEL or C1), else a UTF-8 fault
    bool is_control = false;
};
std::optional<BadByte> FindBadByte(std::string_view line);

// "control byte \x1b at column 3", "control character \u0085 at column 2", "byte \xff
// that is not UTF-8 at column 1".
std::string DescribeBadByte(const BadByte& bad);

// The length of the valid UTF-8 sequence that begins at `text[at]`, 0 when none does;
// `code` gets its code point.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, char32_t& code);

}  // namespace kfig
