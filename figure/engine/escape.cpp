// Escaping the input quoted in messages, and the bytes no line may hold.
#include "escape.h"

namespace kfig {
namespace {

// Both walks over text here, Escaped and FindBadByte, advance by the length Utf8SequenceAt
// returns, so they agree on what valid UTF-8 is. Where it returns 0, Escaped writes that one byte
// as hex and goes on, while FindBadByte stops and returns the place. DescribeBadByte turns such a
// result into words, reusing the escaping so that the message itself holds no raw control
// character.
constexpr char kHex[] = "0123456789abcdef";

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Characters that show nothing, or change how what stands around them shows.
bool IsInvisible(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0xAD || c == 0x061C || c == 0x180E ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) ||
           c == 0xFFFE || c == 0xFFFF;
}

void AppendByte(std::string& out, unsigned char b) {
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
}

// A C1 control character (U+0080 to U+009F) in UTF-8.
std::string Utf8(char32_t c) {
    // Two bytes hold only U+0080 to U+07FF; U+0085 becomes C2 85.
    return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

}  // namespace

// `at` must be below text.size(), since the lead byte is read unchecked; `code` is left untouched
// when the answer is 0.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t len;
    char32_t c;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    // C0 and C1 could only begin overlong forms, so they fall through to 0, as does a stray
    // continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        c = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;  // no overlong form
        if (lead == 0xED) hi = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        c = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;  // no overlong form
        if (lead == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Must come before the reads below, which would otherwise run past the end on a cut-off
    // sequence.
    if (at + len > text.size()) return 0;
    if (byte(at + 1) < lo || byte(at + 1) > hi) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if (!IsContinuation(byte(at + i))) return 0;
        // E2 80 8F gives 0x2, then 0x80, then 0x200F.
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    code = c;
    return len;
}

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t len = Utf8SequenceAt(text, i, c);
        if (len == 0) {
            AppendByte(out, static_cast<unsigned char>(text[i]));
            // Only one byte is skipped, so a valid character right after a broken lead byte is
            // still kept.
            ++i;
            continue;
        }
        if (c < 0x20 || c == 0x7F) {
            AppendByte(out, static_cast<unsigned char>(c));
        } else if (IsInvisible(c)) {
            out += "\\u";
            // Four digits suffice, as IsInvisible accepts nothing above U+FFFF.
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
        } else {
            out.append(text.substr(i, len));
        }
        i += len;
    }
    return out;
}

std::optional<BadByte> FindBadByte(std::string_view line) {
    std::size_t column = 1;
    // The column grows by one per character, `i` by its bytes: a fault after a leading two-byte
    // character has offset 2, column 2.
    for (std::size_t i = 0; i < line.size(); ++column) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b >= 0x20 && b < 0x7F) {  // printable ASCII, most of every line
            ++i;
            continue;
        }
        if ((b < 0x20 && b != '\t') || b == 0x7F) return BadByte{i, column, b, b, true};
        char32_t c = 0;
        const std::size_t len = Utf8SequenceAt(line, i, c);
        if (len == 0) return BadByte{i, column, b, 0, false};
        // Here `byte` is only the lead byte, C2; the character itself is in `control`.
        if (c >= 0x80 && c <= 0x9F) return BadByte{i, column, b, c, true};
        i += len;
    }
    return std::nullopt;
}

std::string DescribeBadByte(const BadByte& bad) {
    std::string byte;
    AppendByte(byte, bad.byte);
    const std::string at = " at column " + std::to_string(bad.column);
    if (bad.is_control && bad.control >= 0x80)
        return "control character " + Escaped(Utf8(bad.control)) + at;
    if (bad.is_control) return "control byte " + byte + at;
    return "byte " + byte + " that is not UTF-8" + at;
}

}  // namespace kfig
