// The summary box's renderer: what it reads differently from the instruction box's.
// Recording surface metrics: a character 100 units wide, a line h = 200 high.
#include <gtest/gtest.h>

#include "text/markup/renderers.h"
#include "text/markup/tests/recording_surface.h"

namespace {

// SummaryBox sets this colour, and ColourCodes expects `$N` to bring it back after another one.
constexpr SurfaceColor kNavy{0, 0, 128};

// The summary box's standing style: the window's font, regular, navy.
RecordingSurface SummaryBox(float width = 10000) {
    RecordingSurface box(width);
    box.SetForeColor(kNavy);
    return box;
}

// Takes its own copy of the text because EcritRésumé works on the string it is given and may take
// a leading character out of it. Returning that copy lets a test check what is left, as with
// "&ab", which comes back as "ab".
std::u16string Résumé(RecordingSurface& box, std::u16string text, std::int16_t reprise) {
    EcritRésumé(box, text, reprise);
    return text;
}

// The ends are compared in order, so the same segment drawn from its other end fails. The
// tolerance is there for coordinates made of fractions such as 11 * h / 12, which floats don't
// hold exactly.
void ExpectStroke(const RecordingSurface::Stroke& s, float x1, float y1, float x2, float y2) {
    EXPECT_NEAR(s.x1, x1, 1e-3);
    EXPECT_NEAR(s.y1, y1, 1e-3);
    EXPECT_NEAR(s.x2, x2, 1e-3);
    EXPECT_NEAR(s.y2, y2, 1e-3);
}

}  // namespace

TEST(Résumé, SharesTheInstructionBoxDrawingOutsideItsDifferences) {
    const std::u16string texts[] = {
        u"A^OB=60° et 2.5 ou a//b///c, F_1 d'un triangle\rfin",
        u"&&Un texte aéré qui doit passer plusieurs fois à la ligne.",
    };
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(Utf8(text));
        // At 1500 units a line holds fifteen characters, so both texts have to wrap. The two boxes
        // start alike, and the continuation value -1 keeps the pen at the height of 400 set below.
        RecordingSurface a = SummaryBox(1500), b = SummaryBox(1500);
        a.SetCurrentY(400);
        b.SetCurrentY(400);
        std::u16string ta = text, tb = text;
        EcritConsigne(a, ta, -1);
        EcritRésumé(b, tb, -1);
        EXPECT_EQ(ta, tb);
        // The sizes are asserted, not just expected, because the loop indexes both vectors with
        // the same k.
        ASSERT_EQ(a.prints.size(), b.prints.size());
        for (size_t k = 0; k < a.prints.size(); ++k) {
            EXPECT_EQ(a.prints[k].text, b.prints[k].text);
            EXPECT_FLOAT_EQ(a.prints[k].x, b.prints[k].x) << k;
            EXPECT_FLOAT_EQ(a.prints[k].y, b.prints[k].y) << k;
            EXPECT_EQ(a.prints[k].font, b.prints[k].font) << k;
            EXPECT_EQ(a.prints[k].color, b.prints[k].color) << k;
        }
        ASSERT_EQ(a.strokes.size(), b.strokes.size());
        for (size_t k = 0; k < a.strokes.size(); ++k) {
            ExpectStroke(b.strokes[k], a.strokes[k].x1, a.strokes[k].y1, a.strokes[k].x2,
                         a.strokes[k].y2);
            EXPECT_EQ(a.strokes[k].color, b.strokes[k].color);
        }
        // Without this check, the comparison of line breaks would also pass if neither renderer
        // had wrapped anything.
        EXPECT_GT(a.lineBreaks, 1);
        EXPECT_EQ(a.lineBreaks, b.lineBreaks);
    }
}

TEST(Résumé, EmptyNewTextClearsAndLeavesTheStyleAsItWas) {
    RecordingSurface box = SummaryBox();
    box.SetFontName(u"Times New Roman");
    box.SetFontItalic(true);
    box.SetForeColor((SurfaceColor{255, 0, 0}));
    // Moves the pen off 0 first, so that finding it at 0 afterwards shows that the call really
    // sent it back.
    box.SetCurrentX(300);
    Résumé(box, u"", 0);
    EXPECT_EQ(box.clears, 1);
    EXPECT_FLOAT_EQ(box.CurrentX(), 0);
    // The clear puts the pen at 0, then the top margin of 0.3 line is added: 0.3 * 200 = 60, even
    // with nothing to print.
    EXPECT_FLOAT_EQ(box.CurrentY(), 60);
    EXPECT_EQ(box.FontName(), u"Times New Roman");
    EXPECT_TRUE(box.FontItalic());
    EXPECT_EQ(box.ForeColor(), (SurfaceColor{255, 0, 0}));
    EXPECT_EQ(box.autoRedrawSets, (std::vector<bool>{true, false}));
}

TEST(Résumé, StyleCarriesOverFromOneCallToTheNext) {
    RecordingSurface box = SummaryBox();
    // `$i` and `$G` act as switches. The first call ends with both on, so "c" is still bold and
    // italic in the second, until the same two codes turn them off before "d".
    Résumé(box, u"a$i$Gb", 0);
    Résumé(box, u"c$i$Gd", -1);
    ASSERT_EQ(box.prints.size(), 4u);
    EXPECT_EQ(box.prints[2].font,
              (RecordingSurface::Font{u"Times New Roman", 10, true, true, false}));
    EXPECT_EQ(box.prints[3].font,
              (RecordingSurface::Font{u"Comic Sans MS", 10, false, false, false}));
}

TEST(Résumé, LeadingBangIsDrawnBelowTheTopMargin) {
    RecordingSurface box = SummaryBox();
    // The "!" stays in the text and is printed as a piece of its own, hence two pieces, both below
    // the margin of 60.
    EXPECT_EQ(Résumé(box, u"!a", 0), u"!a");
    ASSERT_EQ(box.prints.size(), 2u);
    EXPECT_EQ(box.prints[0].text, u"!");
    EXPECT_FLOAT_EQ(box.prints[0].y, 60);
}

TEST(Résumé, AmpersandAtTheStartOfAContinuationGivesTheGapAndIsDropped) {
    RecordingSurface box = SummaryBox();
    box.SetCurrentY(1000);
    EXPECT_EQ(Résumé(box, u"&ab", -1), u"ab");
    // The continuation doesn't clear, so the 0.3 line gap is added to the pen's height: 1000 + 60.
    EXPECT_FLOAT_EQ(box.prints[0].y, 1060);
}

TEST(Résumé, ColourCodes) {
    struct Case {
        std::u16string text;
        std::vector<SurfaceColor> colors;  // of the printed pieces
    };
    const Case cases[] = {
        {u"$0n$N.", {(SurfaceColor{0, 0, 0}), kNavy}},
        {u"$Vv$vw", {kNavy, kNavy}},  // no green here
        {u"$Rr$Bb$N.", {(SurfaceColor{255, 0, 0}), (SurfaceColor{0, 0, 255}), kNavy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        RecordingSurface box = SummaryBox();
        Résumé(box, c.text, 0);
        // There must be one piece for each listed colour, so a code that leaked out as an extra
        // piece fails here, before the colours are compared.
        ASSERT_EQ(box.prints.size(), c.colors.size()) << Utf8(box.Text());
        for (size_t k = 0; k < c.colors.size(); ++k)
            EXPECT_EQ(box.prints[k].color, c.colors[k]) << k;
    }
}

TEST(Résumé, GreaterThanIsDrawnWithStrokes) {
    // After "a" (x 100): half an "a" of room, the sign 100 ("_") wide, one "a" after.
    const float xG = 150, yG = 60, h = 200;
    struct Case {
        std::u16string text;
        std::u16string printed;
        size_t strokes;
    };
    const Case cases[] = {
        {u"a>b", u"ab", 2},
        {u"a>=b", u"ab", 3},
        {u"a>", u"a", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        RecordingSurface box = SummaryBox();
        Résumé(box, c.text, 0);
        EXPECT_EQ(box.Text(), c.printed);
        ASSERT_EQ(box.strokes.size(), c.strokes);
        // With these numbers the upper arm goes from (150, 110) to the tip at (250, 160), and the
        // lower arm returns to (150, 210). The bar of ">=" runs from about (150, 243.3) to (250,
        // 193.3), parallel to the lower arm and h / 6 below it.
        ExpectStroke(box.strokes[0], xG, yG + h / 4, xG + 100, yG + h / 2);
        ExpectStroke(box.strokes[1], xG + 100, yG + h / 2, xG, yG + 3 * h / 4);
        if (c.strokes == 3)
            ExpectStroke(box.strokes[2], xG, yG + 11 * h / 12, xG + 100, yG + 2 * h / 3);
        if (box.prints.size() > 1) {
            EXPECT_FLOAT_EQ(box.prints[1].x, 350);
        }
        // Line leaves the pen at the end of its stroke, so the renderer has to put the height back
        // for the next character to stay on the line.
        EXPECT_FLOAT_EQ(box.CurrentY(), yG);
    }
}

TEST(Résumé, GreaterThanThenSpacedEqualsIsTwoSigns) {
    RecordingSurface box = SummaryBox();
    Résumé(box, u"a> =", 0);
    EXPECT_EQ(box.strokes.size(), 2u);
    // The space keeps the signs apart: the pieces are "a", the space and "=" twice, since each "="
    // prints twice.
    ASSERT_EQ(box.prints.size(), 4u);
    EXPECT_EQ(box.prints[1].text, u" ");
    EXPECT_FLOAT_EQ(box.prints[1].x, 350);
    EXPECT_EQ(box.prints[2].text, u"=");
    EXPECT_FLOAT_EQ(box.prints[2].x, 522);
}

TEST(Résumé, InstructionBoxPrintsGreaterThanAsACharacter) {
    RecordingSurface box;
    std::u16string text = u"a>=b";
    EcritConsigne(box, text, 0);
    EXPECT_EQ(box.Text(), u"a>==b");
    EXPECT_TRUE(box.strokes.empty());
}

TEST(Résumé, BreakTestMeasuresTheCodesAndMakesNoItalicAllowance) {
    struct Case {
        const char* name;
        std::u16string text;
        float width, penX;
        float firstX, firstY;  // of the first printed piece
        size_t piece;          // the piece to check
    };
    // In the first case the letters alone would end at 200 + 300 = 500, not past the edge, so only
    // counting the codes causes the break. In the second, an allowance would give 580 + 80 = 660
    // and send "CD" to the next line, at y 200 instead of 0.
    const Case cases[] = {
        // "$GABC$G" measures 700 with its codes: from 200 it passes 500.
        {"codes measured", u"$GABC$G", 500, 200, 0, 200, 0},
        // "CD" after "AB " ends at 580 in a box 600 wide: no 80 allowance here.
        {"no italic allowance", u"$iAB CD", 600, 0, 380, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface box = SummaryBox(c.width);
        box.SetCurrentX(c.penX);
        Résumé(box, c.text, -1);
        ASSERT_GT(box.prints.size(), c.piece);
        EXPECT_FLOAT_EQ(box.prints[c.piece].x, c.firstX);
        EXPECT_FLOAT_EQ(box.prints[c.piece].y, c.firstY);
    }
}

TEST(Résumé, ActivityOneSummaryEndsInTheStyleItBegan) {
    // Wide enough for each text to fit without wrapping, so the carriage return is the only thing
    // that starts a new line.
    RecordingSurface box = SummaryBox(60000);
    Résumé(box,
           u"&B est l'image du point A par la rotation de centre O, d'angle 60° dans le sens des "
           u"aiguilles "
           u"d'une montre, si OB=OA, A^OB=60° et\u00A0si\u00A0on\u00A0passe\u00A0de A\u00A0à B en "
           u"tournant.\r",
           0);
    Résumé(
        box,
        u"&$i" + std::u16string(45, u' ') + u"Quand tu as compris, choisis une autre activité.$i",
        -1);
    EXPECT_EQ(box.FontName(), u"Comic Sans MS");
    EXPECT_FALSE(box.FontItalic());
    EXPECT_EQ(box.ForeColor(), kNavy);
    EXPECT_EQ(box.prints.back().text, u".");
    // The closing `$i` takes effect after the last character: the full stop is still italic
    // although the box no longer is.
    EXPECT_TRUE(box.prints.back().font.italic);
    // The second text starts on the line after the CR, 0.3 h lower for its "&".
    const auto firstItalic = std::find_if(box.prints.begin(), box.prints.end(),
                                          [](const auto& p) { return p.font.italic; });
    ASSERT_NE(firstItalic, box.prints.end());
    EXPECT_FLOAT_EQ(firstItalic->y, 60 + 200 + 60);
}
