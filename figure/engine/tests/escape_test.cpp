// Quoting the input in messages, and the bytes no line of a figure may hold.
#include "figure/engine/escape.h"

#include <gtest/gtest.h>

namespace kfig {
namespace {

TEST(Escaped, WritesWhatDoesNotShowAsAnEscape) {
    struct Case {
        std::string_view in, out;
    } cases[] = {
        {"A'\"1 é° µ \\F_1\\ <&>", "A'\"1 é° µ \\F_1\\ <&>"},  // all shows as itself
        {std::string_view("C\0D", 3), "C\\x00D"},
        {"C\x1b[31m", "C\\x1b[31m"},
        {"\t\r\n\x7f", "\\x09\\x0d\\x0a\\x7f"},
        {"\xff\xfe", "\\xff\\xfe"},                    // no UTF-8
        {"a\x80z", "a\\x80z"},                         // a lone continuation byte
        {"\xc3", "\\xc3"},                             // a sequence cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong "/"
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // above U+10FFFF
        {"A\u200fB", "A\\u200fB"},                     // right-to-left mark
        {"\u202e\u2066\ufeff\u200b", "\\u202e\\u2066\\ufeff\\u200b"},
        {"\xc2\x85", "\\u0085"},  // a C1 control
        {"\xef\xbf\xbe", "\\ufffe"},
        {"\xf0\x9f\x99\x82", "\xf0\x9f\x99\x82"},  // four bytes, shown
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Escaped(c.in), c.out) << c.out;
        EXPECT_EQ(Escaped(Escaped(c.in)), Escaped(c.in)) << "twice: " << c.out;
    }
}

TEST(FindBadByte, ControlBytesAndBrokenUtf8WithTheirColumn) {
    struct Case {
        std::string_view line;
        bool bad;
        std::size_t offset, column;
        std::string_view message;
    } cases[] = {
        {"A point libre", false, 0, 0, ""},
        {"xa = 5int(20x0a+0.4)\tµ° é", false, 0, 0, ""},  // a tab is a blank
        {"A\u200fB point libre", false, 0, 0, ""},        // valid UTF-8: the name rule refuses it
        {std::string_view("C\0D point libre", 15), true, 1, 2, "control byte \\x00 at column 2"},
        {"é\x1b[31m", true, 2, 2, "control byte \\x1b at column 2"},
        {"ab\r", true, 2, 3, "control byte \\x0d at column 3"},
        {"Aé\xff\xfe", true, 3, 3, "byte \\xff that is not UTF-8 at column 3"},
        {"\x80", true, 0, 1, "byte \\x80 that is not UTF-8 at column 1"},
        {"°\xc2\x9b", true, 2, 2, "control character \\u009b at column 2"},
    };
    for (const Case& c : cases) {
        const auto bad = FindBadByte(c.line);
        ASSERT_EQ(bad.has_value(), c.bad) << Escaped(c.line);
        if (!bad) continue;
        EXPECT_EQ(bad->offset, c.offset) << Escaped(c.line);
        EXPECT_EQ(bad->column, c.column) << Escaped(c.line);
        EXPECT_EQ(DescribeBadByte(*bad), c.message);
    }
}

}  // namespace
}  // namespace kfig
