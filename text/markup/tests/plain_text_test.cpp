// The window's texts as a screen reader gets them.
#include "text/markup/plain_text.h"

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
        // No-break spaces and tabs at a line's ends are white space too; inside, kept.
        {{u"\u00A0x\u00A0:\t", u"\r\t\u00A0\r y"}, u"x\u00A0:\ny"},
        {{}, u""},
    };
    for (const Case& c : cases) EXPECT_EQ(markup::PlainText(c.printed), c.plain);
}

TEST(PlainText, AMarkupTextWithoutItsCodes) {
    EXPECT_EQ(markup::PlainMarkup(u"!$S$B Titre$N$S & suite_^ "), u"Titre  suite");
    EXPECT_EQ(markup::PlainMarkup(u"a!b$"), u"a!b");  // "!" only leads; a last "$" goes
    EXPECT_EQ(markup::PlainMarkup(u"$\u00E9t\u00E9\u00A0"), u"t\u00E9");
}

}  // namespace
