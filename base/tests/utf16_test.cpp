// The sources' UTF-8 to the controls' UTF-16 and back.
#include "base/utf16.h"

#include <gtest/gtest.h>

namespace {

// Each row is checked in both directions, so its UTF-8 must be exactly what Utf8 gives back for
// its UTF-16. The rows cover the empty text and sequences of one to four bytes.
TEST(Utf16, WellFormedTextsRoundTrip) {
    const struct {
        const char* utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"Activité", u"Activit\u00E9"},
        {"75º\u00A0: 540°", u"75\u00BA\u00A0: 540\u00B0"},
        {"`Ctrl+Fin\u00B4\r", u"`Ctrl+Fin\u00B4\r"},
        {"\u20AC", u"\u20AC"},                  // three bytes
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},  // four bytes: a surrogate pair
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf16(c.utf8), c.utf16);
        EXPECT_EQ(Utf8(c.utf16), c.utf8);
    }
}

// Only the UTF-16 side is compared, because U+FFFD does not keep the bytes it replaces. One U+FFFD
// stands for a whole faulty sequence: E2 82 before "z" gives a single one, and "z" is still read.
TEST(Utf16, MalformedSequencesBecomeReplacementCharacters) {
    const struct {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
        {"truncated at the end", "a\xC3", u"a\uFFFD"},
        {"truncated before ASCII", "\xE2\x82z", u"\uFFFDz"},
        {"overlong encoding", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"invalid lead byte", "\xFF!", u"\uFFFD!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf16(c.utf8), c.utf16);
    }
    // A lone surrogate has no UTF-8 form.
    EXPECT_EQ(Utf8(u"a\xD800z"), "a\xEF\xBF\xBDz");
}

}  // namespace
