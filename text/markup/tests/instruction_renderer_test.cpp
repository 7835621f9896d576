// The instruction box's renderer, on the recording surface: at 10 points a character
// is 100 units wide and a line h = 200 units high, so the top margin 0.3 h is 60.
#include <gtest/gtest.h>

#include <vector>

#include "text/markup/renderers.h"
#include "text/markup/tests/recording_surface.h"

namespace {

// The renderer's own colours are local to its source file, so these values are written out again
// and must follow a change there.
constexpr SurfaceColor kNavy{0, 0, 128};
constexpr SurfaceColor kGrey{192, 192, 192};
// It differs from the plain space for which the renderer looks when it seeks the end of a word.
constexpr char16_t kNbsp = 0x00A0;

// One printed piece and the pen position at which it was printed.
struct At {
    std::u16string text;
    float x, y;
};

std::vector<At> Positions(const RecordingSurface& box) {
    std::vector<At> out;
    for (const auto& p : box.prints) out.push_back({p.text, p.x, p.y});
    return out;
}

void ExpectPositions(const RecordingSurface& box, const std::vector<At>& want) {
    const auto got = Positions(box);
    // Stops this helper before the loop could index past the shorter list. A fatal failure here
    // leaves only the helper; the calling test goes on.
    ASSERT_EQ(got.size(), want.size()) << "printed: " << Utf8(box.Text());
    for (size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(got[k].text, want[k].text) << "piece " << k;
        EXPECT_FLOAT_EQ(got[k].x, want[k].x) << "piece " << k << " " << Utf8(want[k].text);
        EXPECT_FLOAT_EQ(got[k].y, want[k].y) << "piece " << k << " " << Utf8(want[k].text);
    }
}

void ExpectStroke(const RecordingSurface::Stroke& s, float x1, float y1, float x2, float y2,
                  SurfaceColor color) {
    // The coordinates contain thirds and twelfths of a line height, hence a fixed tolerance
    // instead of a comparison within a few float steps.
    EXPECT_NEAR(s.x1, x1, 1e-3);
    EXPECT_NEAR(s.y1, y1, 1e-3);
    EXPECT_NEAR(s.x2, x2, 1e-3);
    EXPECT_NEAR(s.y2, y2, 1e-3);
    EXPECT_EQ(s.color, color);
}

// Takes the text by value because the renderer needs a string it can edit, and returns what is
// left of it, so that a test can check which leading sign was taken out.
std::u16string Consigne(RecordingSurface& box, std::u16string text, std::int16_t reprise) {
    EcritConsigne(box, text, reprise);
    return text;
}

}  // namespace

// --- Entry ---------------------------------------------------------------------

TEST(Consigne, EmptyNewTextClearsAndLeavesThePenBelowTheTopMargin) {
    RecordingSurface box;
    // The pen starts away from the origin, so the final (0, 60) shows both the clearing and the
    // margin of 0.3 * 200.
    box.SetCurrentX(700);
    box.SetCurrentY(900);
    Consigne(box, u"", 0);
    EXPECT_EQ(box.clears, 1);
    EXPECT_TRUE(box.prints.empty());
    EXPECT_FLOAT_EQ(box.CurrentX(), 0);
    EXPECT_FLOAT_EQ(box.CurrentY(), 60);
    // Redrawing is switched on once at the start and off at the end, even with nothing to draw.
    EXPECT_EQ(box.autoRedrawSets, (std::vector<bool>{true, false}));
}

TEST(Consigne, EveryCallStartsUprightNavyInComicSans) {
    RecordingSurface box;
    // Each property starts at a value the renderer must change, so a reset left out would show in
    // the printed piece.
    box.SetFontName(u"Times New Roman");
    box.SetFontItalic(true);
    box.SetFontBold(true);
    box.SetFontUnderline(true);
    box.SetForeColor((SurfaceColor{255, 0, 0}));
    for (const std::int16_t reprise : std::initializer_list<std::int16_t>{0, -1}) {
        box.Forget();
        Consigne(box, u"a", reprise);
        ASSERT_EQ(box.prints.size(), 1u);
        EXPECT_EQ(box.prints[0].font,
                  (RecordingSurface::Font{u"Comic Sans MS", 10, false, false, false}));
        EXPECT_EQ(box.prints[0].color, kNavy);
        // The second round continues after the "a" of the first, at 100. In the first, an italic
        // font still set at x 0 would have given 80.
        EXPECT_FLOAT_EQ(box.prints[0].x, reprise == 0 ? 0 : 100);  // no italic indent
    }
}

TEST(Consigne, LeadingBangStartsANewTextAtTheTopAndIsDroppedFromTheCallersText) {
    RecordingSurface box;
    // The "!" cancels the margin, so both characters stand at y 0 instead of 60.
    EXPECT_EQ(Consigne(box, u"!ab", 0), u"ab");
    ExpectPositions(box, {{u"a", 0, 0}, {u"b", 100, 0}});
}

TEST(Consigne, BangIsAnOrdinaryCharacterElsewhere) {
    RecordingSurface box;
    // In a continuation the "!" is not looked for, and in "a!" it does not lead. The second call
    // clears the box, but the recorded prints of both calls remain, so the text read below joins
    // them.
    EXPECT_EQ(Consigne(box, u"!a", -1), u"!a");
    EXPECT_EQ(Consigne(box, u"a!", 0), u"a!");
    EXPECT_EQ(box.Text(), u"!aa!");
}

TEST(Consigne, AmpersandAtTheStartOfAContinuation) {
    struct Case {
        const char* name;
        std::u16string text;
        float penX;
        std::u16string left;  // the caller's text afterwards
        // 1060 is the pen's 1000 plus the gap of 0.3 * 200.
        float firstY;         // where the first piece goes; the pen starts at y 1000
    };
    const Case cases[] = {
        {"at a line start: gap, dropped", u"&ab", 0, u"ab", 1060},
        {"after text on the line: kept, no gap", u"&ab", 300, u"&ab", 1000},
        {"twice at a line start: one gap", u"&&ab", 0, u"&ab", 1060},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface box;
        box.SetCurrentX(c.penX);
        box.SetCurrentY(1000);
        EXPECT_EQ(Consigne(box, c.text, -1), c.left);
        // A continuation must not clear what the box already shows.
        EXPECT_EQ(box.clears, 0);
        EXPECT_EQ(box.Text(), u"ab");  // an "&" is never drawn
        ASSERT_FALSE(box.prints.empty());
        EXPECT_FLOAT_EQ(box.prints[0].x, c.penX);
        EXPECT_FLOAT_EQ(box.prints[0].y, c.firstY);
    }
}

TEST(Consigne, AiryParagraphAddsAGapAtAutomaticBreaksOnly) {
    // Five characters to a line. "BBB" does not fit after "AAA "; the carriage
    // return then breaks without the gap.
    struct Case {
        // In the first text one "&" is spent on the gap and the second makes the paragraph airy,
        // so "B" lies 200 + 60 below the first line. In the second text the only "&" is spent on
        // the gap. In the third the break falls before the "&", which prints nothing.
        std::u16string text;
        float bY, cY;
    };
    const Case cases[] = {
        {u"&&AAA BBB\rCC", 1060 + 200 + 60, 1060 + 200 + 60 + 200},  // airy
        {u"&AAA BBB\rCC", 1060 + 200, 1060 + 400},                   // gap only
        {u"AAA &BBB\rCC", 1000 + 200, 1000 + 400},                   // "&" inside: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        RecordingSurface box(500);
        box.SetCurrentY(1000);
        Consigne(box, c.text, -1);
        const auto pos = Positions(box);
        // Three "A", a space, three "B", the carriage return and two "C": hence 4 is the first "B"
        // and 8 the first "C".
        ASSERT_EQ(pos.size(), 10u);
        EXPECT_EQ(pos[4].text, u"B");
        EXPECT_FLOAT_EQ(pos[4].x, 0);
        EXPECT_FLOAT_EQ(pos[4].y, c.bY);
        EXPECT_EQ(pos[8].text, u"C");
        EXPECT_FLOAT_EQ(pos[8].x, 0);
        EXPECT_FLOAT_EQ(pos[8].y, c.cY);
    }
}

TEST(Consigne, NewTextBeginningWithAmpersandIsAiryBelowTheTopMargin) {
    RecordingSurface box(300);
    // In a new text the "&" is not erased, so the paragraph is airy. "&ab" measures exactly the
    // box's 300 and stays on the first line; "cd" breaks to 60 + 200 + 60 = 320.
    EXPECT_EQ(Consigne(box, u"&ab cd", 0), u"&ab cd");
    ExpectPositions(
        box, {{u"a", 0, 60}, {u"b", 100, 60}, {u" ", 200, 60}, {u"c", 0, 320}, {u"d", 100, 320}});
}

// --- Signs -----------------------------------------------------------------------

TEST(Consigne, SubscriptIsOneSmallLoweredCharacter) {
    struct Case {
        float s0, small;
    };
    // The small size is 0.75 times the whole part of 1.02 times the size: 8.25 gives 8.415, then
    // 8, then 6.
    for (const Case c : {Case{10, 7.5f}, Case{8.25f, 6}, Case{9.75f, 6.75f}}) {
        SCOPED_TRACE(c.s0);
        RecordingSurface box(10000, c.s0);
        // Widths and heights on this surface grow in proportion to the font size.
        const float h = 200 * c.s0 / 10, w = 100 * c.s0 / 10, sw = 100 * c.small / 10;
        const float top = 0.3f * h, low = top + 0.45f * h;
        // Each "_" lowers just the one character after it, a space included; the ")" is back at
        // full size on the line.
        Consigne(box, u"A_1_0_ )", 0);
        ExpectPositions(box, {{u"A", 0, top},
                              {u"1", w, low},
                              {u"0", w + sw, low},
                              {u" ", w + 2 * sw, low},
                              {u")", w + 3 * sw, top}});
        // Pieces 1 to 3 are the lowered ones.
        for (size_t k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(box.prints[k].font.size, c.small);
        EXPECT_FLOAT_EQ(box.prints[4].font.size, c.s0);
        EXPECT_FLOAT_EQ(box.FontSize(), c.s0);
    }
}

TEST(Consigne, SignsDrawnTheirOwnWay) {
    // Printed pieces with their x on the first line (y 60).
    struct Case {
        std::u16string text;
        std::vector<std::pair<std::u16string, float>> want;
    };
    // The x values follow from 100 per character and the shifts: the degree sign moves by 45, to
    // 245, while the ordinal sign "º" is another character and does not move. "a=b" puts its two
    // signs at 100 + 72 and 72 further, then "b" at 344 + 72 = 416. In "a///b" the first two
    // strokes form the pair and the third is printed alone.
    const Case cases[] = {
        {u"2.5", {{u"2", 0}, {u",", 100}, {u"5", 200}}},
        {u"2.a", {{u"2", 0}, {u".", 100}, {u"a", 200}}},
        {u"2.", {{u"2", 0}, {u".", 100}}},
        {u"75°", {{u"7", 0}, {u"5", 100}, {u"°", 245}}},
        {u"75º", {{u"7", 0}, {u"5", 100}, {u"º", 200}}},
        {u"a/b", {{u"a", 0}, {u"/", 100}, {u"b", 200}}},
        {u"a//b", {{u"a", 0}, {u"/", 200}, {u"/", 255}, {u"b", 455}}},
        {u"a///b", {{u"a", 0}, {u"/", 200}, {u"/", 255}, {u"/", 455}, {u"b", 555}}},
        {u"a=b", {{u"a", 0}, {u"=", 172}, {u"=", 244}, {u"b", 416}}},
        {u"a&b&", {{u"a", 0}, {u"b", 100}}},
        {u"a_", {{u"a", 0}}},
        {u"3×180", {{u"3", 0}, {u"×", 100}, {u"1", 200}, {u"8", 300}, {u"0", 400}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        RecordingSurface box;
        Consigne(box, c.text, 0);
        std::vector<At> want;
        for (const auto& [t, x] : c.want) want.push_back({t, x, 60});
        ExpectPositions(box, want);
        // These signs are built from printed characters only, without lines.
        EXPECT_TRUE(box.strokes.empty());
    }
}

TEST(Consigne, AngleHatOverTheNextCharacter) {
    RecordingSurface box;
    Consigne(box, u"A^OB=60°", 0);
    // "B" ends at 300, so the equals signs stand at 372 and 444 and the "6" at 616. The "0" ends
    // at 816, and the degree sign moves 45 further.
    ExpectPositions(box, {{u"A", 0, 60},
                          {u"O", 100, 60},
                          {u"B", 200, 60},
                          {u"=", 372, 60},
                          {u"=", 444, 60},
                          {u"6", 616, 60},
                          {u"0", 716, 60},
                          {u"°", 861, 60}});
    // Apex a quarter line above the line's top, feet h/3 lower, 1.25 w to each side.
    const float ay = 60 - 50, fy = ay + 200.0f / 3;
    // Two strokes for each of two halo positions, 15 to the right and 15 to the left of the middle
    // at 150, and then two in the text colour.
    ASSERT_EQ(box.strokes.size(), 6u);
    ExpectStroke(box.strokes[0], 165, ay, 40, fy, kGrey);
    ExpectStroke(box.strokes[1], 165, ay, 290, fy, kGrey);
    ExpectStroke(box.strokes[2], 135, ay, 10, fy, kGrey);
    ExpectStroke(box.strokes[3], 135, ay, 260, fy, kGrey);
    ExpectStroke(box.strokes[4], 150, ay, 25, fy, kNavy);
    ExpectStroke(box.strokes[5], 150, ay, 275, fy, kNavy);
    using Op = RecordingSurface::Op;
    // The hat is drawn between "A" and "O", before the character it covers, and the halo must not
    // be painted over text printed later.
    EXPECT_EQ(box.order, (std::vector<Op>{Op::Cls, Op::Print, Op::Line, Op::Line, Op::Line,
                                          Op::Line, Op::Line, Op::Line, Op::Print, Op::Print,
                                          Op::Print, Op::Print, Op::Print, Op::Print, Op::Print}));
}

TEST(Consigne, AngleHatAtTheEndIsThreeVerticalStrokes) {
    RecordingSurface box;
    // The red code comes before the hat: the last two strokes take the current text colour, while
    // the halo stays grey.
    Consigne(box, u"a$R^", 0);
    const float ay = 10, fy = 10 + 200.0f / 3;
    ASSERT_EQ(box.strokes.size(), 6u);
    // With no character to cover, the width is 0 and the feet lie straight below each apex, at 100
    // + 15, 100 - 15 and 100.
    const float xs[] = {115, 115, 85, 85, 100, 100};
    for (size_t k = 0; k < 6; ++k)
        ExpectStroke(box.strokes[k], xs[k], ay, xs[k], fy,
                     k < 4 ? kGrey : (SurfaceColor{255, 0, 0}));
    // The pen is back where it was before the hat, although each stroke moved it.
    EXPECT_FLOAT_EQ(box.CurrentX(), 100);
    EXPECT_FLOAT_EQ(box.CurrentY(), 60);
}

TEST(Consigne, ArrowOverOneOrTwoCharacters) {
    struct Case {
        std::u16string text;
        std::u16string under;  // printed under the arrow, as one piece
        std::u16string after;  // what follows, the closing character consumed
    };
    // The character that closes the code is used up whatever it is: "$" in the first two texts,
    // "x" in the third. In the last two the text ends before a closing character.
    const Case cases[] = {
        {u"$FAB$C", u"AB", u"C"}, {u"$FA$C", u"A", u"C"}, {u"$fABxC", u"AB", u"C"},
        {u"$FAB", u"AB", u""},    {u"$FA", u"A", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        RecordingSurface box;
        box.SetCurrentX(500);
        box.SetCurrentY(1000);
        Consigne(box, c.text, -1);
        ASSERT_FALSE(box.prints.empty());
        EXPECT_EQ(box.prints[0].text, c.under);
        EXPECT_FLOAT_EQ(box.prints[0].x, 500);
        EXPECT_EQ(box.Text(), c.under + c.after);
        // The shaft is as long as the text beneath it, 100 for each character.
        const float x1 = 500 + 100 * static_cast<float>(c.under.size());
        ASSERT_EQ(box.strokes.size(), 3u);
        ExpectStroke(box.strokes[0], 500, 1000, x1, 1000, kNavy);
        // The head reaches back by the width of "-", 100 here, and a twelfth of the line height up
        // and down.
        ExpectStroke(box.strokes[1], x1, 1000, x1 - 100, 1000 - 200.0f / 12, kNavy);
        ExpectStroke(box.strokes[2], x1, 1000, x1 - 100, 1000 + 200.0f / 12, kNavy);
        using Op = RecordingSurface::Op;
        // The text is printed before the arrow, since its end gives the place of the arrow's tip.
        EXPECT_EQ(std::vector<Op>(box.order.begin(), box.order.begin() + 4),
                  (std::vector<Op>{Op::Print, Op::Line, Op::Line, Op::Line}));
        if (!c.after.empty()) {
            // The strokes left the pen at the head; the text must go on from the tip, at the
            // height of the line.
            EXPECT_FLOAT_EQ(box.prints[1].x, x1);
            EXPECT_FLOAT_EQ(box.prints[1].y, 1000);
        }
    }
}

TEST(Consigne, ArrowCodeAtTheVeryEndDrawsOnNothing) {
    RecordingSurface box;
    Consigne(box, u"a$F", 0);
    EXPECT_EQ(box.Text(), u"a");
    ASSERT_EQ(box.strokes.size(), 3u);
    // The shaft has no length, but its line and the two of the head are still drawn. Then the pen
    // returns to the end of "a".
    ExpectStroke(box.strokes[0], 100, 60, 100, 60, kNavy);
    EXPECT_FLOAT_EQ(box.CurrentX(), 100);
    EXPECT_FLOAT_EQ(box.CurrentY(), 60);
}

// --- Style codes ------------------------------------------------------------------

TEST(Consigne, StyleCodes) {
    using F = RecordingSurface::Font;
    // The three flags are bold, italic and underline, in that order.
    const F plain{u"Comic Sans MS", 10, false, false, false};
    const F under{u"Comic Sans MS", 10, false, false, true};
    const F bold{u"Comic Sans MS", 10, true, false, false};
    // The "$I" code changes the font and the slant together, so both differ from the plain font.
    const F times{u"Times New Roman", 10, false, true, false};
    struct Piece {
        std::u16string text;
        F font;
        SurfaceColor color;
    };
    struct Case {
        std::u16string text;
        std::vector<Piece> want;
    };
    const Case cases[] = {
        {u"$Sa$sb", {{u"a", under, kNavy}, {u"b", plain, kNavy}}},
        {u"$Ga$gb", {{u"a", bold, kNavy}, {u"b", plain, kNavy}}},
        {u"$Ia$Ib", {{u"a", times, kNavy}, {u"b", plain, kNavy}}},
        {u"$ia$Ib", {{u"a", times, kNavy}, {u"b", plain, kNavy}}},
        {u"$Ra$Nb", {{u"a", plain, (SurfaceColor{255, 0, 0})}, {u"b", plain, kNavy}}},
        {u"$ba$vb$rc",
         {{u"a", plain, (SurfaceColor{0, 0, 255})},
          {u"b", plain, (SurfaceColor{0, 255, 0})},
          {u"c", plain, (SurfaceColor{255, 0, 0})}}},
        // Codes that name nothing consume their character and change nothing.
        {u"$0a$ b$Xc$$d$",
         {{u"a", plain, kNavy}, {u"b", plain, kNavy}, {u"c", plain, kNavy}, {u"d", plain, kNavy}}},
        {u"$\u0131a$\u017Fb", {{u"a", plain, kNavy}, {u"b", plain, kNavy}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        RecordingSurface box;
        Consigne(box, c.text, -1);
        // A wrong count ends the test here, before the loop reads pieces that do not exist.
        ASSERT_EQ(box.prints.size(), c.want.size()) << Utf8(box.Text());
        for (size_t k = 0; k < c.want.size(); ++k) {
            EXPECT_EQ(box.prints[k].text, c.want[k].text);
            EXPECT_EQ(box.prints[k].font, c.want[k].font) << "piece " << k;
            EXPECT_EQ(box.prints[k].color, c.want[k].color) << "piece " << k;
        }
    }
}

TEST(Consigne, ItalicSwitchReadsTheFontNameExactly) {
    RecordingSurface box;
    // Left in italic Times New Roman: the next call starts again in Comic Sans MS.
    Consigne(box, u"$ia", 0);
    // The text has no second "$i", so the switched font is still set when the call returns.
    EXPECT_EQ(box.FontName(), u"Times New Roman");
    EXPECT_TRUE(box.FontItalic());
    Consigne(box, u"$ib", -1);
    // The second call went back to Comic Sans MS first, so its "$i" switches to Times New Roman
    // again. Without that reset it would have switched away from it.
    EXPECT_EQ(box.prints.back().font.name, u"Times New Roman");
}

// --- Line breaking ----------------------------------------------------------------

TEST(Consigne, WordWiderThanTheBoxIsBrokenBeforeEachCharacterUntilItsRestFits) {
    // The whole word needs 500 of 300, so a break comes even before "A", at 60 + 200. "BCDE" needs
    // 400 more, and "CDE" after "B" needs 100 + 300; at the start of a line it fits exactly, and
    // "D" and "E" follow.
    RecordingSurface box(300);
    Consigne(box, u"ABCDE", 0);
    ExpectPositions(
        box, {{u"A", 0, 260}, {u"B", 0, 460}, {u"C", 0, 660}, {u"D", 100, 660}, {u"E", 200, 660}});
}

TEST(Consigne, NoBreakBeforeASpaceAndTheWordThatFitsIsNeverSplit) {
    RecordingSurface box(300);
    // "ABC" fills the line exactly. The space is not tested and stands at 300, outside the box;
    // "D" would end at 500 and breaks.
    Consigne(box, u"ABC D", 0);
    ExpectPositions(
        box, {{u"A", 0, 60}, {u"B", 100, 60}, {u"C", 200, 60}, {u" ", 300, 60}, {u"D", 0, 260}});
}

TEST(Consigne, NonBreakingSpaceJoinsWords) {
    // "AAA " takes 400 of 800: "BB" fits after it, "BB CC" joined does not.
    struct Case {
        char16_t joint;
        float bX, bY, cX, cY;
    };
    // With a plain space "BB" ends at 600 and stays, and "CC" from 700 would end at 900. With the
    // other joint the five characters count as one word from 400, also ending at 900, so "BB"
    // breaks and "CC" follows it at 300.
    for (const Case c : {Case{u' ', 400, 60, 0, 260}, Case{kNbsp, 0, 260, 300, 260}}) {
        SCOPED_TRACE(int(c.joint));
        RecordingSurface box(800);
        Consigne(box, std::u16string(u"AAA BB") + c.joint + u"CC", 0);
        const auto pos = Positions(box);
        // Nine pieces: 4 is the first "B" and 7 the first "C", after the joint at 6.
        ASSERT_EQ(pos.size(), 9u);
        EXPECT_FLOAT_EQ(pos[4].x, c.bX);
        EXPECT_FLOAT_EQ(pos[4].y, c.bY);
        EXPECT_FLOAT_EQ(pos[7].x, c.cX);
        EXPECT_FLOAT_EQ(pos[7].y, c.cY);
    }
}

TEST(Consigne, BreakTestIsStrictAndInSinglePrecision) {
    // Ten characters, 1000 units, in a box 1000 wide, from a pen just right of 0.
    struct Case {
        float penX;
        bool breaks;
    };
    // Just below 1024 neighbouring floats lie about 0.00006 apart. 1000.00001 therefore rounds to
    // 1000 and fits, while 1000.0001 stays above 1000 and breaks. The middle case would fail if
    // the comparison were made in double.
    for (const Case c : {Case{0, false}, Case{1e-5f, false}, Case{1e-4f, true}}) {
        SCOPED_TRACE(c.penX);
        RecordingSurface box(1000);
        box.SetCurrentX(c.penX);
        Consigne(box, u"AAAAAAAAAA", -1);
        EXPECT_EQ(box.lineBreaks, c.breaks ? 1 : 0);
        EXPECT_FLOAT_EQ(box.prints[0].y, c.breaks ? 200 : 0);
    }
}

TEST(Consigne, CodesAreLeftOutOfTheMeasuredWord) {
    RecordingSurface box(500);
    box.SetCurrentX(200);
    // Without its two codes the word needs 300 and ends exactly at the box's 500. Counted with
    // them it would have seven characters and break.
    Consigne(box, u"$GABC$G", -1);
    EXPECT_EQ(box.lineBreaks, 0);
    EXPECT_FLOAT_EQ(box.prints[0].x, 200);
}

TEST(Consigne, ItalicLinesStartIndentedAndTheBreakTestAllowsForTheIndent) {
    // In a box 600 wide, "CD" after "AB " (ends at 380) fits by 20 but not with the
    // 80 of the italic allowance.
    RecordingSurface box(600);
    // The first "$" meets an upright font, so the indent is made only when "A" is reached, at 0.8
    // * 100 = 80. The same happens after the automatic break and after the carriage return, each
    // time because the pen stands at x 0.
    Consigne(box, u"$iAB CD\rE", 0);
    ExpectPositions(box, {{u"A", 80, 60},
                          {u"B", 180, 60},
                          {u" ", 280, 60},
                          {u"C", 80, 260},
                          {u"D", 180, 260},
                          {u"\r", 280, 260},
                          {u"E", 80, 460}});
}

TEST(Consigne, WidenedSignCanBeSplitFromTheRestOfItsWord) {
    // "a=b" measures 300 but draws 516 wide: the "b" goes to the next line.
    RecordingSurface box(400);
    // At "a" and at "=" the measured rest still ends at 300. After the widened sign the pen is at
    // 416, and "b" would end at 516 of 400.
    Consigne(box, u"a=b", 0);
    EXPECT_EQ(box.prints.back().text, u"b");
    EXPECT_FLOAT_EQ(box.prints.back().x, 0);
    EXPECT_FLOAT_EQ(box.prints.back().y, 260);
}

TEST(Consigne, CarriageReturnEndsTheLineAndThePenStaysAtTheNextLine) {
    RecordingSurface box;
    Consigne(box, u"ab\r", 0);
    // The carriage return alone moves the pen, so a following call begins at x 0 on the new line,
    // with no gap as long as its text has no leading "&".
    EXPECT_FLOAT_EQ(box.CurrentX(), 0);
    EXPECT_FLOAT_EQ(box.CurrentY(), 260);
    Consigne(box, u"c", -1);
    EXPECT_FLOAT_EQ(box.prints.back().y, 260);
}

// --- Real texts -------------------------------------------------------------------

TEST(Consigne, ActivityTextsDrawTheirVisibleCharacters) {
    // The visible text is the printed pieces joined: it shows "==" for each "=", because the
    // widened sign is printed twice, and keeps the carriage return.
    struct Case {
        std::u16string markup;
        std::u16string visible;
    };
    const Case cases[] = {
        {u"!$S$BRotation de 75º dans le sens inverse des aiguilles d'une montre autour du point "
         u"O$N$S\r",
         u"Rotation de 75º dans le sens inverse des aiguilles d'une montre autour du point O\r"},
        {u"La figure F_2 est l'image de la figure F_1 par cette rotation.\r",
         u"La figure F2 est l'image de la figure F1 par cette rotation.\r"},
        {u"Construis deux points C et D pour obtenir un losange ABCD tel que A^BC=110° en "
         u"utilisant "
         u"des rotations.",
         u"Construis deux points C et D pour obtenir un losange ABCD tel que ABC==110° en "
         u"utilisant "
         u"des rotations."},
        {u"&$iLe décagone régulier (polygone régulier à 10 sommets) a été obtenu en utilisant une "
         u"rotation de 360/10=36° autour de son centre O.$i\r",
         u"Le décagone régulier (polygone régulier à 10 sommets) a été obtenu en utilisant une "
         u"rotation de 360/10==36° autour de son centre O.\r"},
    };
    for (const Case& c : cases) {
        // Wide enough for each text on one line, so the break count below must stay 0.
        RecordingSurface box(40000);
        Consigne(box, c.markup, 0);
        EXPECT_EQ(box.Text(), c.visible);
        EXPECT_EQ(box.lineBreaks, 0);
        // The texts close the styles they open, so the font, underline and colour at the end must
        // equal those at the start of a call.
        EXPECT_EQ(box.FontName(), u"Comic Sans MS");
        EXPECT_FALSE(box.FontUnderline());
        EXPECT_EQ(box.ForeColor(), kNavy);
    }
}
