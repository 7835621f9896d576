#include "web/host/plain_text.h"

#include <gtest/gtest.h>

namespace {

TEST(PlainText, ReadsThePrintedPiecesAsScreenReadersGetThem) {
    struct Case {
        std::vector<std::u16string> printed;
        std::u16string plain;
    };
    const Case cases[] = {
        {{u"Rot", u"ation", u" de 75º"}, u"Rotation de 75º"},
        {{u"  deux   blancs  ", u"\r", u"\r\n", u"ligne"}, u"deux blancs\nligne"},
        {{u"a", u"\r\r", u" ", u"\n", u"b\r"}, u"a\nb"},
        {{u"AB==CD", u" ==="}, u"AB=CD =="},
        {{}, u""},
    };
    for (const Case& c : cases) EXPECT_EQ(webhost::PlainText(c.printed), c.plain);
}

TEST(PlainText, Utf8) {
    EXPECT_EQ(webhost::ToUtf8(u"Activité 90º\u00A0: 😀"), "Activité 90º\u00A0: 😀");
    EXPECT_EQ(webhost::ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\uFFFDx");
}

}  // namespace
