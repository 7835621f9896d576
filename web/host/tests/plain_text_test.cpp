/*
 * Checks UTF-16 to UTF-8 conversion, including a lone surrogate, which becomes U+FFFD.
 */
#include "web/host/plain_text.h"

#include <gtest/gtest.h>

namespace {

TEST(PlainText, Utf8) {
    EXPECT_EQ(webhost::ToUtf8(u"Activité 90º\u00A0: 😀"), "Activité 90º\u00A0: 😀");
    EXPECT_EQ(webhost::ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\uFFFDx");
}

}  // namespace
