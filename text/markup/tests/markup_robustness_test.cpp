// Any text is accepted: random markup, heavy on the signs and codes and on what
// they consume near the end, through both renderers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "text/markup/renderers.h"
#include "text/markup/tests/recording_surface.h"

TEST(Markup, AnyTextIsDrawnWithinItsCharactersAndRestoresTheSize) {
    const std::u16string alphabet = std::u16string(u"$$__^°./=&!> \r\u00A0aFfiIsSGNBRV0º>");
    std::mt19937 random(20260101);
    for (int round = 0; round < 3000; ++round) {
        std::u16string text;
        const int length = static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k)
            text += alphabet[static_cast<int>(random() % alphabet.size())];
        const std::int16_t reprise = round % 2 ? -1 : 0;
        for (const bool summary : {false, true}) {
            SCOPED_TRACE((summary ? "summary: " : "instruction: ") + Utf8(text));
            RecordingSurface box(350, 9.75f);
            box.SetCurrentX(round % 3 ? 0 : 120);
            std::u16string t = text;
            if (summary)
                EcritRésumé(box, t, reprise);
            else
                EcritConsigne(box, t, reprise);
            EXPECT_FLOAT_EQ(box.FontSize(), 9.75f);
            EXPECT_FALSE(box.AutoRedraw());
            EXPECT_LE(box.Text().size(), 2 * text.size());  // each "=" prints twice
            EXPECT_TRUE(std::isfinite(box.CurrentX()) && std::isfinite(box.CurrentY()));
            EXPECT_TRUE(text.ends_with(t));  // only a leading character is ever taken out
            if (::testing::Test::HasFailure()) return;
        }
    }
}
