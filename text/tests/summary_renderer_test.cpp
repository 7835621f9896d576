// The summary box's renderer: what it reads differently from the instruction box's.
// Recording surface metrics: a character 100 units wide, a line h = 200 high.
#include <gtest/gtest.h>

#include "text/renderers.h"
#include "text/tests/recording_surface.h"

namespace {

const QColor kNavy(0, 0, 128);

// The summary box's standing style: the window's font, regular, navy.
RecordingSurface SummaryBox(float width = 10000) {
    RecordingSurface box(width);
    box.SetForeColor(kNavy);
    return box;
}

// EcritRésumé may rewrite the text it is given, as when it drops a leading "&", so this works on
// its own copy and returns what is left for the test to check.
QString Résumé(RecordingSurface& box, QString text, std::int16_t reprise) {
    EcritRésumé(box, text, reprise);
    return text;
}

// Strokes fall on fractions of the line height such as 11/12, which float arithmetic does not hit
// exactly, hence a tolerance.
void ExpectStroke(const RecordingSurface::Stroke& s, float x1, float y1, float x2, float y2) {
    EXPECT_NEAR(s.x1, x1, 1e-3);
    EXPECT_NEAR(s.y1, y1, 1e-3);
    EXPECT_NEAR(s.x2, x2, 1e-3);
    EXPECT_NEAR(s.y2, y2, 1e-3);
}

}  // namespace

TEST(Résumé, SharesTheInstructionBoxDrawingOutsideItsDifferences) {
    const QString texts[] = {
        "A^OB=60° et 2.5 ou a//b///c, F_1 d'un triangle\rfin",
        "&&Un texte aéré qui doit passer plusieurs fois à la ligne.",
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // A line of 1500 units holds 15 characters, so the second text, of more than 50, has to
        // wrap; the check on lineBreaks below makes sure that wrapping was really compared.
        RecordingSurface a = SummaryBox(1500), b = SummaryBox(1500);
        a.SetCurrentY(400);
        b.SetCurrentY(400);
        // Each renderer gets its own copy, since either may change the text, and the changed texts
        // are compared too.
        QString ta = text, tb = text;
        EcritConsigne(a, ta, -1);
        EcritRésumé(b, tb, -1);
        EXPECT_EQ(ta, tb);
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
        EXPECT_GT(a.lineBreaks, 1);
        EXPECT_EQ(a.lineBreaks, b.lineBreaks);
    }
}

TEST(Résumé, EmptyNewTextClearsAndLeavesTheStyleAsItWas) {
    RecordingSurface box = SummaryBox();
    box.SetFontName("Times New Roman");
    box.SetFontItalic(true);
    box.SetForeColor(Qt::red);
    box.SetCurrentX(300);
    Résumé(box, "", 0);
    EXPECT_EQ(box.clears, 1);
    EXPECT_FLOAT_EQ(box.CurrentX(), 0);
    EXPECT_FLOAT_EQ(box.CurrentY(), 60);
    EXPECT_EQ(box.FontName(), u"Times New Roman");
    EXPECT_TRUE(box.FontItalic());
    EXPECT_EQ(box.ForeColor(), ToSurfaceColor(QColor(Qt::red)));
    EXPECT_EQ(box.autoRedrawSets, (std::vector<bool>{true, false}));
}

// The codes toggle: "b" turns italic and bold, "c" (piece 2) still is, although a new call prints
// it, and the same codes seen again turn both off for "d". The style must therefore outlast the
// call.
TEST(Résumé, StyleCarriesOverFromOneCallToTheNext) {
    RecordingSurface box = SummaryBox();
    Résumé(box, "a$i$Gb", 0);
    Résumé(box, "c$i$Gd", -1);
    ASSERT_EQ(box.prints.size(), 4u);
    EXPECT_EQ(box.prints[2].font,
              (RecordingSurface::Font{"Times New Roman", 10, true, true, false}));
    EXPECT_EQ(box.prints[3].font,
              (RecordingSurface::Font{"Comic Sans MS", 10, false, false, false}));
}

TEST(Résumé, LeadingBangIsDrawnBelowTheTopMargin) {
    RecordingSurface box = SummaryBox();
    EXPECT_EQ(Résumé(box, "!a", 0), "!a");
    ASSERT_EQ(box.prints.size(), 2u);
    EXPECT_EQ(box.prints[0].text, "!");
    EXPECT_FLOAT_EQ(box.prints[0].y, 60);
}

// With -1 the pen carries on from where it was, so the gap of 0.3 line adds to it: 1000 + 0.3 x
// 200 = 1060.
TEST(Résumé, AmpersandAtTheStartOfAContinuationGivesTheGapAndIsDropped) {
    RecordingSurface box = SummaryBox();
    box.SetCurrentY(1000);
    EXPECT_EQ(Résumé(box, "&ab", -1), "ab");
    EXPECT_FLOAT_EQ(box.prints[0].y, 1060);
}

// Codes are taken out of the text, so a case gives one printed piece per remaining character. "$N"
// brings navy back; "$V" and "$v" are swallowed without changing the colour.
TEST(Résumé, ColourCodes) {
    struct Case {
        QString text;
        std::vector<QColor> colors;  // of the printed pieces
    };
    const Case cases[] = {
        {"$0n$N.", {Qt::black, kNavy}},
        {"$Vv$vw", {kNavy, kNavy}},  // no green here
        {"$Rr$Bb$N.", {Qt::red, Qt::blue, kNavy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        RecordingSurface box = SummaryBox();
        Résumé(box, c.text, 0);
        ASSERT_EQ(box.prints.size(), c.colors.size()) << box.Text().toStdString();
        for (size_t k = 0; k < c.colors.size(); ++k)
            EXPECT_EQ(box.prints[k].color, c.colors[k]) << k;
    }
}

TEST(Résumé, GreaterThanIsDrawnWithStrokes) {
    // After "a" (x 100): half an "a" of room, the sign 100 ("_") wide, one "a" after.
    const float xG = 150, yG = 60, h = 200;
    struct Case {
        QString text;
        QString printed;
        size_t strokes;
    };
    const Case cases[] = {
        {"a>b", "ab", 2},
        {"a>=b", "ab", 3},
        {"a>", "a", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        RecordingSurface box = SummaryBox();
        Résumé(box, c.text, 0);
        EXPECT_EQ(box.Text(), c.printed);
        ASSERT_EQ(box.strokes.size(), c.strokes);
        // With these numbers the first stroke runs from (150, 110) to (250, 160) and the second
        // back to (150, 210); ">=" adds a bar rising from y 243.3 to 193.3.
        ExpectStroke(box.strokes[0], xG, yG + h / 4, xG + 100, yG + h / 2);
        ExpectStroke(box.strokes[1], xG + 100, yG + h / 2, xG, yG + 3 * h / 4);
        if (c.strokes == 3)
            ExpectStroke(box.strokes[2], xG, yG + 11 * h / 12, xG + 100, yG + 2 * h / 3);
        // "a>" prints only its "a", so it has no next piece to place. Otherwise "b" starts at 150
        // + 100 + 100 = 350.
        if (box.prints.size() > 1) {
            EXPECT_FLOAT_EQ(box.prints[1].x, 350);
        }
        // Line leaves the pen at the end of its stroke, y 210 after the second, so the renderer
        // has to bring it back to the text's line.
        EXPECT_FLOAT_EQ(box.CurrentY(), yG);
    }
}

// Only an "=" right after ">" joins its sign; the space here leaves two strokes and an "=" printed
// as text. The space ends at 350 + 100 = 450 and the "=" starts 72 further on.
TEST(Résumé, GreaterThanThenSpacedEqualsIsTwoSigns) {
    RecordingSurface box = SummaryBox();
    Résumé(box, "a> =", 0);
    EXPECT_EQ(box.strokes.size(), 2u);
    ASSERT_EQ(box.prints.size(), 4u);
    EXPECT_EQ(box.prints[1].text, " ");
    EXPECT_FLOAT_EQ(box.prints[1].x, 350);
    EXPECT_EQ(box.prints[2].text, "=");
    EXPECT_FLOAT_EQ(box.prints[2].x, 522);
}

// Here ">" goes out as text and makes no stroke. The "==" expected is the single "=" of the
// source, printed in two pieces.
TEST(Résumé, InstructionBoxPrintsGreaterThanAsACharacter) {
    RecordingSurface box;
    QString text = "a>=b";
    EcritConsigne(box, text, 0);
    EXPECT_EQ(box.Text(), "a>==b");
    EXPECT_TRUE(box.strokes.empty());
}

// The letters "ABC" alone would end at 200 + 300 = 500, not past the edge; with the four code
// characters the end is 900, so they move to (0, 200). In the second case piece 3 is the "C",
// after "A", "B" and the space; 80 more would take 580 to 660 and break the line.
TEST(Résumé, BreakTestMeasuresTheCodesAndMakesNoItalicAllowance) {
    struct Case {
        const char* name;
        QString text;
        float width, penX;
        float firstX, firstY;  // of the first printed piece
        size_t piece;          // the piece to check
    };
    const Case cases[] = {
        // "$GABC$G" measures 700 with its codes: from 200 it passes 500.
        {"codes measured", "$GABC$G", 500, 200, 0, 200, 0},
        // "CD" after "AB " ends at 580 in a box 600 wide: no 80 allowance here.
        {"no italic allowance", "$iAB CD", 600, 0, 380, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface box = SummaryBox(c.width);
        box.SetCurrentX(c.penX);
        // The -1 keeps the pen set just above; 0 would clear and start again at the top margin.
        Résumé(box, c.text, -1);
        ASSERT_GT(box.prints.size(), c.piece);
        EXPECT_FLOAT_EQ(box.prints[c.piece].x, c.firstX);
        EXPECT_FLOAT_EQ(box.prints[c.piece].y, c.firstY);
    }
}

TEST(Résumé, ActivityOneSummaryEndsInTheStyleItBegan) {
    // Wide enough for either text on one line, so the CR makes the only line change.
    RecordingSurface box = SummaryBox(60000);
    Résumé(box,
           "&B est l'image du point A par la rotation de centre O, d'angle 60° dans le sens des "
           "aiguilles "
           "d'une montre, si OB=OA, A^OB=60° et\u00A0si\u00A0on\u00A0passe\u00A0de A\u00A0à B en "
           "tournant.\r",
           0);
    Résumé(box, "&$i" + QString(45, u' ') + "Quand tu as compris, choisis une autre activité.$i",
           -1);
    EXPECT_EQ(box.FontName(), u"Comic Sans MS");
    EXPECT_FALSE(box.FontItalic());
    EXPECT_EQ(box.ForeColor(), ToSurfaceColor(kNavy));
    EXPECT_EQ(box.prints.back().text, ".");
    // The closing "$i" comes after the full stop, so the last piece is italic although the box
    // ends upright.
    EXPECT_TRUE(box.prints.back().font.italic);
    // The second text starts on the line after the CR, 0.3 h lower for its "&".
    const auto firstItalic = std::find_if(box.prints.begin(), box.prints.end(),
                                          [](const auto& p) { return p.font.italic; });
    ASSERT_NE(firstItalic, box.prints.end());
    EXPECT_FLOAT_EQ(firstItalic->y, 60 + 200 + 60);
}
