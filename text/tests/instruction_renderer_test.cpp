// The instruction box's renderer, on the recording surface: at 10 points a character
// is 100 units wide and a line h = 200 units high, so the top margin 0.3 h is 60.
#include <gtest/gtest.h>

#include <vector>

#include "text/renderers.h"
#include "text/tests/recording_surface.h"

namespace {

const QColor kNavy(0, 0, 128);
const QColor kGrey(192, 192, 192);
const QChar kNbsp(0x00A0);

struct At {
    QString text;
    float x, y;
};

std::vector<At> Positions(const RecordingSurface& box) {
    std::vector<At> out;
    for (const auto& p : box.prints) out.push_back({p.text, p.x, p.y});
    return out;
}

void ExpectPositions(const RecordingSurface& box, const std::vector<At>& want) {
    const auto got = Positions(box);
    // The sizes must agree before the loop indexes both lists. An ASSERT here leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(got.size(), want.size()) << "printed: " << box.Text().toStdString();
    for (size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(got[k].text, want[k].text) << "piece " << k;
        EXPECT_FLOAT_EQ(got[k].x, want[k].x) << "piece " << k << " " << want[k].text.toStdString();
        EXPECT_FLOAT_EQ(got[k].y, want[k].y) << "piece " << k << " " << want[k].text.toStdString();
    }
}

void ExpectStroke(const RecordingSurface::Stroke& s, float x1, float y1, float x2, float y2,
                  const QColor& color) {
    EXPECT_NEAR(s.x1, x1, 1e-3);
    EXPECT_NEAR(s.y1, y1, 1e-3);
    EXPECT_NEAR(s.x2, x2, 1e-3);
    EXPECT_NEAR(s.y2, y2, 1e-3);
    EXPECT_EQ(s.color, color);
}

// Takes the text by value, so a test can pass a literal, and returns what the renderer left of it:
// this is how a dropped "!" or "&" is seen.
QString Consigne(RecordingSurface& box, QString text, std::int16_t reprise) {
    EcritConsigne(box, text, reprise);
    return text;
}

}  // namespace

// --- Entry ---------------------------------------------------------------------

TEST(Consigne, EmptyNewTextClearsAndLeavesThePenBelowTheTopMargin) {
    RecordingSurface box;
    // The pen is moved away first, so the checks below show that a new text brings it back to x 0
    // rather than finding it there.
    box.SetCurrentX(700);
    box.SetCurrentY(900);
    Consigne(box, "", 0);
    EXPECT_EQ(box.clears, 1);
    EXPECT_TRUE(box.prints.empty());
    EXPECT_FLOAT_EQ(box.CurrentX(), 0);
    EXPECT_FLOAT_EQ(box.CurrentY(), 60);
    EXPECT_EQ(box.autoRedrawSets, (std::vector<bool>{true, false}));
}

TEST(Consigne, EveryCallStartsUprightNavyInComicSans) {
    RecordingSurface box;
    box.SetFontName("Times New Roman");
    box.SetFontItalic(true);
    box.SetFontBold(true);
    box.SetFontUnderline(true);
    box.SetForeColor(Qt::red);
    for (const std::int16_t reprise : std::initializer_list<std::int16_t>{0, -1}) {
        box.Forget();
        Consigne(box, "a", reprise);
        ASSERT_EQ(box.prints.size(), 1u);
        EXPECT_EQ(box.prints[0].font,
                  (RecordingSurface::Font{"Comic Sans MS", 10, false, false, false}));
        EXPECT_EQ(box.prints[0].color, kNavy);
        // Forget leaves the pen alone: the continuation's "a" lands at 100, right after the first
        // one. An italic start would have added 80.
        EXPECT_FLOAT_EQ(box.prints[0].x, reprise == 0 ? 0 : 100);  // no italic indent
    }
}

TEST(Consigne, LeadingBangStartsANewTextAtTheTopAndIsDroppedFromTheCallersText) {
    RecordingSurface box;
    EXPECT_EQ(Consigne(box, "!ab", 0), "ab");
    ExpectPositions(box, {{"a", 0, 0}, {"b", 100, 0}});
}

TEST(Consigne, BangIsAnOrdinaryCharacterElsewhere) {
    RecordingSurface box;
    EXPECT_EQ(Consigne(box, "!a", -1), "!a");
    EXPECT_EQ(Consigne(box, "a!", 0), "a!");
    // Text() joins the pieces of both calls, as clearing the box for the second one does not empty
    // the record.
    EXPECT_EQ(box.Text(), "!aa!");
}

TEST(Consigne, AmpersandAtTheStartOfAContinuation) {
    struct Case {
        const char* name;
        QString text;
        float penX;
        QString left;  // the caller's text afterwards
        float firstY;  // where the first piece goes; the pen starts at y 1000
    };
    // The gap is 0.3 of a 200-unit line, so the pen goes from 1000 to 1060. With "&&" only the
    // first sign is taken out of the caller's text; the second stays there, although it is not
    // drawn.
    const Case cases[] = {
        {"at a line start: gap, dropped", "&ab", 0, "ab", 1060},
        {"after text on the line: kept, no gap", "&ab", 300, "&ab", 1000},
        {"twice at a line start: one gap", "&&ab", 0, "&ab", 1060},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface box;
        box.SetCurrentX(c.penX);
        box.SetCurrentY(1000);
        EXPECT_EQ(Consigne(box, c.text, -1), c.left);
        EXPECT_EQ(box.clears, 0);
        EXPECT_EQ(box.Text(), "ab");  // an "&" is never drawn
        ASSERT_FALSE(box.prints.empty());
        EXPECT_FLOAT_EQ(box.prints[0].x, c.penX);
        EXPECT_FLOAT_EQ(box.prints[0].y, c.firstY);
    }
}

TEST(Consigne, AiryParagraphAddsAGapAtAutomaticBreaksOnly) {
    // Five characters to a line. "BBB" does not fit after "AAA "; the carriage
    // return then breaks without the gap.
    struct Case {
        QString text;
        float bY, cY;
    };
    // "AAA " takes 400 of 500, so "BBB" must wrap. In the airy case the first line is at 1060, the
    // wrap adds 200 + 60 to give 1320, and the carriage return adds 200 to give 1520.
    const Case cases[] = {
        {"&&AAA BBB\rCC", 1060 + 200 + 60, 1060 + 200 + 60 + 200},  // airy
        {"&AAA BBB\rCC", 1060 + 200, 1060 + 400},                   // gap only
        {"AAA &BBB\rCC", 1000 + 200, 1000 + 400},                   // "&" inside: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        RecordingSurface box(500);
        box.SetCurrentY(1000);
        Consigne(box, c.text, -1);
        const auto pos = Positions(box);
        // The carriage return is printed as a piece too, so the ten pieces put the first B at
        // index 4 and the first C at 8.
        ASSERT_EQ(pos.size(), 10u);
        EXPECT_EQ(pos[4].text, "B");
        EXPECT_FLOAT_EQ(pos[4].x, 0);
        EXPECT_FLOAT_EQ(pos[4].y, c.bY);
        EXPECT_EQ(pos[8].text, "C");
        EXPECT_FLOAT_EQ(pos[8].x, 0);
        EXPECT_FLOAT_EQ(pos[8].y, c.cY);
    }
}

// A new text keeps its "&" in the caller's string, unlike a continuation at a line start. One sign
// is enough here for airy breaks: "cd" goes to 60 + 200 + 60 = 320.
TEST(Consigne, NewTextBeginningWithAmpersandIsAiryBelowTheTopMargin) {
    RecordingSurface box(300);
    EXPECT_EQ(Consigne(box, "&ab cd", 0), "&ab cd");
    ExpectPositions(box,
                    {{"a", 0, 60}, {"b", 100, 60}, {" ", 200, 60}, {"c", 0, 320}, {"d", 100, 320}});
}

// --- Signs -----------------------------------------------------------------------

TEST(Consigne, SubscriptIsOneSmallLoweredCharacter) {
    struct Case {
        float s0, small;
    };
    // The small size is listed for each case because it is no fixed share of the full one: 7.5 of
    // 10 is 0.75, but 6.75 of 9.75 is about 0.69.
    for (const Case c : {Case{10, 7.5f}, Case{8.25f, 6}, Case{9.75f, 6.75f}}) {
        SCOPED_TRACE(c.s0);
        RecordingSurface box(10000, c.s0);
        // At 10 points h is 200, w 100 and sw 75, so the lowered characters stand at y 60 + 90 =
        // 150 and x 100, 175 and 250, and ")" returns to y 60 at x 325.
        const float h = 200 * c.s0 / 10, w = 100 * c.s0 / 10, sw = 100 * c.small / 10;
        const float top = 0.3f * h, low = top + 0.45f * h;
        Consigne(box, "A_1_0_ )", 0);
        ExpectPositions(box, {{"A", 0, top},
                              {"1", w, low},
                              {"0", w + sw, low},
                              {" ", w + 2 * sw, low},
                              {")", w + 3 * sw, top}});
        for (size_t k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(box.prints[k].font.size, c.small);
        EXPECT_FLOAT_EQ(box.prints[4].font.size, c.s0);
        // The full size must be back in the box at the end: a call is given no size and draws at
        // the one it finds there.
        EXPECT_FLOAT_EQ(box.FontSize(), c.s0);
    }
}

TEST(Consigne, SignsDrawnTheirOwnWay) {
    // Printed pieces with their x on the first line (y 60).
    struct Case {
        QString text;
        std::vector<std::pair<QString, float>> want;
    };
    // A point turns into a comma before a digit, but not before a letter or at the end. "=" is
    // printed twice, 72 apart, with 72 free on each side: 100 + 72 = 172, then 244, and the next
    // character at 244 + 100 + 72 = 416. "//" is also printed twice, 55 apart, with one
    // character's width free on each side. The degree sign moves 45 to the right; the ordinal sign
    // does not.
    const Case cases[] = {
        {"2.5", {{"2", 0}, {",", 100}, {"5", 200}}},
        {"2.a", {{"2", 0}, {".", 100}, {"a", 200}}},
        {"2.", {{"2", 0}, {".", 100}}},
        {"75°", {{"7", 0}, {"5", 100}, {"°", 245}}},
        {"75º", {{"7", 0}, {"5", 100}, {"º", 200}}},
        {"a/b", {{"a", 0}, {"/", 100}, {"b", 200}}},
        {"a//b", {{"a", 0}, {"/", 200}, {"/", 255}, {"b", 455}}},
        {"a///b", {{"a", 0}, {"/", 200}, {"/", 255}, {"/", 455}, {"b", 555}}},
        {"a=b", {{"a", 0}, {"=", 172}, {"=", 244}, {"b", 416}}},
        {"a&b&", {{"a", 0}, {"b", 100}}},
        {"a_", {{"a", 0}}},
        {"3×180", {{"3", 0}, {"×", 100}, {"1", 200}, {"8", 300}, {"0", 400}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        RecordingSurface box;
        Consigne(box, c.text, 0);
        std::vector<At> want;
        for (const auto& [t, x] : c.want) want.push_back({t, x, 60});
        ExpectPositions(box, want);
        EXPECT_TRUE(box.strokes.empty());
    }
}

TEST(Consigne, AngleHatOverTheNextCharacter) {
    RecordingSurface box;
    Consigne(box, "A^OB=60°", 0);
    ExpectPositions(box, {{"A", 0, 60},
                          {"O", 100, 60},
                          {"B", 200, 60},
                          {"=", 372, 60},
                          {"=", 444, 60},
                          {"6", 616, 60},
                          {"0", 716, 60},
                          {"°", 861, 60}});
    // Apex a quarter line above the line's top, feet h/3 lower, 1.25 w to each side.
    const float ay = 60 - 50, fy = ay + 200.0f / 3;
    // The "O" spans 100 to 200, so the hat is centred on 150 and its feet fall at 25 and 275. Two
    // grey copies, shifted 15 to either side, come first, then the one in the text colour, which
    // so lies on top.
    ASSERT_EQ(box.strokes.size(), 6u);
    ExpectStroke(box.strokes[0], 165, ay, 40, fy, kGrey);
    ExpectStroke(box.strokes[1], 165, ay, 290, fy, kGrey);
    ExpectStroke(box.strokes[2], 135, ay, 10, fy, kGrey);
    ExpectStroke(box.strokes[3], 135, ay, 260, fy, kGrey);
    ExpectStroke(box.strokes[4], 150, ay, 25, fy, kNavy);
    ExpectStroke(box.strokes[5], 150, ay, 275, fy, kNavy);
    using Op = RecordingSurface::Op;
    // The hat is drawn before the character it covers, so the "O" is printed only after the six
    // strokes.
    EXPECT_EQ(box.order, (std::vector<Op>{Op::Cls, Op::Print, Op::Line, Op::Line, Op::Line,
                                          Op::Line, Op::Line, Op::Line, Op::Print, Op::Print,
                                          Op::Print, Op::Print, Op::Print, Op::Print, Op::Print}));
}

TEST(Consigne, AngleHatAtTheEndIsThreeVerticalStrokes) {
    RecordingSurface box;
    Consigne(box, "a$R^", 0);
    const float ay = 10, fy = 10 + 200.0f / 3;
    ASSERT_EQ(box.strokes.size(), 6u);
    // No character follows "^", so its width counts as 0: apex and foot share one x, while the
    // shift of 15 for the grey copies remains. The last pair is red because the hat follows the
    // current text colour.
    const float xs[] = {115, 115, 85, 85, 100, 100};
    for (size_t k = 0; k < 6; ++k)
        ExpectStroke(box.strokes[k], xs[k], ay, xs[k], fy, k < 4 ? kGrey : QColor(Qt::red));
    EXPECT_FLOAT_EQ(box.CurrentX(), 100);
    EXPECT_FLOAT_EQ(box.CurrentY(), 60);
}

TEST(Consigne, ArrowOverOneOrTwoCharacters) {
    struct Case {
        QString text;
        QString under;  // printed under the arrow, as one piece
        QString after;  // what follows, the closing character consumed
    };
    // The arrow covers at most two characters. The one after them closes it, whatever it is ("x"
    // as well as "$"), and a "$" after the first closes it early; the closing character is not
    // drawn.
    const Case cases[] = {
        {"$FAB$C", "AB", "C"}, {"$FA$C", "A", "C"}, {"$fABxC", "AB", "C"},
        {"$FAB", "AB", ""},    {"$FA", "A", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        RecordingSurface box;
        box.SetCurrentX(500);
        box.SetCurrentY(1000);
        Consigne(box, c.text, -1);
        ASSERT_FALSE(box.prints.empty());
        EXPECT_EQ(box.prints[0].text, c.under);
        EXPECT_FLOAT_EQ(box.prints[0].x, 500);
        EXPECT_EQ(box.Text(), c.under + c.after);
        // Two characters give an end at 700. The shaft runs along the line's top, and each barb
        // goes back 100 and up or down by 200 / 12, about 16.7.
        const float x1 = 500 + 100 * static_cast<float>(c.under.size());
        ASSERT_EQ(box.strokes.size(), 3u);
        ExpectStroke(box.strokes[0], 500, 1000, x1, 1000, kNavy);
        ExpectStroke(box.strokes[1], x1, 1000, x1 - 100, 1000 - 200.0f / 12, kNavy);
        ExpectStroke(box.strokes[2], x1, 1000, x1 - 100, 1000 + 200.0f / 12, kNavy);
        using Op = RecordingSurface::Op;
        EXPECT_EQ(std::vector<Op>(box.order.begin(), box.order.begin() + 4),
                  (std::vector<Op>{Op::Print, Op::Line, Op::Line, Op::Line}));
        if (!c.after.isEmpty()) {
            EXPECT_FLOAT_EQ(box.prints[1].x, x1);
            EXPECT_FLOAT_EQ(box.prints[1].y, 1000);
        }
    }
}

TEST(Consigne, ArrowCodeAtTheVeryEndDrawsOnNothing) {
    RecordingSurface box;
    Consigne(box, "a$F", 0);
    EXPECT_EQ(box.Text(), "a");
    ASSERT_EQ(box.strokes.size(), 3u);
    // Nothing stands under the arrow, so the shaft has no length and the pen stays at 100, where
    // "a" ended.
    ExpectStroke(box.strokes[0], 100, 60, 100, 60, kNavy);
    EXPECT_FLOAT_EQ(box.CurrentX(), 100);
    EXPECT_FLOAT_EQ(box.CurrentY(), 60);
}

// --- Style codes ------------------------------------------------------------------

TEST(Consigne, StyleCodes) {
    using F = RecordingSurface::Font;
    const F plain{"Comic Sans MS", 10, false, false, false};
    const F under{"Comic Sans MS", 10, false, false, true};
    const F bold{"Comic Sans MS", 10, true, false, false};
    const F times{"Times New Roman", 10, false, true, false};
    struct Piece {
        QString text;
        F font;
        QColor color;
    };
    struct Case {
        QString text;
        std::vector<Piece> want;
    };
    const Case cases[] = {
        {"$Sa$sb", {{"a", under, kNavy}, {"b", plain, kNavy}}},
        {"$Ga$gb", {{"a", bold, kNavy}, {"b", plain, kNavy}}},
        {"$Ia$Ib", {{"a", times, kNavy}, {"b", plain, kNavy}}},
        {"$ia$Ib", {{"a", times, kNavy}, {"b", plain, kNavy}}},
        {"$Ra$Nb", {{"a", plain, Qt::red}, {"b", plain, kNavy}}},
        {"$ba$vb$rc", {{"a", plain, Qt::blue}, {"b", plain, Qt::green}, {"c", plain, Qt::red}}},
        // Codes that name nothing consume their character and change nothing.
        {"$0a$ b$Xc$$d$",
         {{"a", plain, kNavy}, {"b", plain, kNavy}, {"c", plain, kNavy}, {"d", plain, kNavy}}},
        {"$\u0131a$\u017Fb", {{"a", plain, kNavy}, {"b", plain, kNavy}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        RecordingSurface box;
        Consigne(box, c.text, -1);
        ASSERT_EQ(box.prints.size(), c.want.size()) << box.Text().toStdString();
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
    Consigne(box, "$ia", 0);
    EXPECT_EQ(box.FontName(), u"Times New Roman");
    EXPECT_TRUE(box.FontItalic());
    Consigne(box, "$ib", -1);
    // Had the font name carried over from the first call, this "$i" would have switched back to
    // Comic Sans MS.
    EXPECT_EQ(box.prints.back().font.name, "Times New Roman");
}

// --- Line breaking ----------------------------------------------------------------

TEST(Consigne, WordWiderThanTheBoxIsBrokenBeforeEachCharacterUntilItsRestFits) {
    RecordingSurface box(300);
    Consigne(box, "ABCDE", 0);
    // "A" breaks at once, since 500 exceeds 300, and leaves the first line empty. "B" and "C" each
    // find the pen at 100 with 400 and 300 still to place, so both break too. "D" needs 100 + 200
    // = 300, which just fits.
    ExpectPositions(
        box, {{"A", 0, 260}, {"B", 0, 460}, {"C", 0, 660}, {"D", 100, 660}, {"E", 200, 660}});
}

TEST(Consigne, NoBreakBeforeASpaceAndTheWordThatFitsIsNeverSplit) {
    RecordingSurface box(300);
    Consigne(box, "ABC D", 0);
    // The space is drawn at 300, past the right edge, rather than opening a line; "D" then finds
    // the pen at 400 and wraps.
    ExpectPositions(box,
                    {{"A", 0, 60}, {"B", 100, 60}, {"C", 200, 60}, {" ", 300, 60}, {"D", 0, 260}});
}

TEST(Consigne, NonBreakingSpaceJoinsWords) {
    // "AAA " takes 400 of 800: "BB" fits after it, "BB CC" joined does not.
    struct Case {
        QChar joint;
        float bX, bY, cX, cY;
    };
    // With a plain space "BB" ends at 600 and fits, and "CC" wraps alone, as 700 + 200 = 900. The
    // joined word needs 400 + 500 = 900 and moves down whole, so its first "C" stands at 300 on
    // the second line.
    for (const Case c : {Case{u' ', 400, 60, 0, 260}, Case{kNbsp, 0, 260, 300, 260}}) {
        SCOPED_TRACE(int(c.joint.unicode()));
        RecordingSurface box(800);
        Consigne(box, QString("AAA BB") + c.joint + "CC", 0);
        const auto pos = Positions(box);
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
    // Floats just above 1000 are no finer than about 0.00006 apart: 1000 + 0.00001 rounds to 1000
    // and fits exactly, while 1000 + 0.0001 stays above it and breaks.
    for (const Case c : {Case{0, false}, Case{1e-5f, false}, Case{1e-4f, true}}) {
        SCOPED_TRACE(c.penX);
        RecordingSurface box(1000);
        box.SetCurrentX(c.penX);
        Consigne(box, "AAAAAAAAAA", -1);
        EXPECT_EQ(box.lineBreaks, c.breaks ? 1 : 0);
        EXPECT_FLOAT_EQ(box.prints[0].y, c.breaks ? 200 : 0);
    }
}

TEST(Consigne, CodesAreLeftOutOfTheMeasuredWord) {
    RecordingSurface box(500);
    box.SetCurrentX(200);
    // 200 + 300 is exactly the box's 500, so counting even one character of the codes would force
    // a break.
    Consigne(box, "$GABC$G", -1);
    EXPECT_EQ(box.lineBreaks, 0);
    EXPECT_FLOAT_EQ(box.prints[0].x, 200);
}

TEST(Consigne, ItalicLinesStartIndentedAndTheBreakTestAllowsForTheIndent) {
    // In a box 600 wide, "CD" after "AB " (ends at 380) fits by 20 but not with the
    // 80 of the italic allowance.
    RecordingSurface box(600);
    Consigne(box, "$iAB CD\rE", 0);
    // The indent of 80 applies to each kind of line start: the first line, the one after the
    // automatic break and the one after the carriage return.
    ExpectPositions(box, {{"A", 80, 60},
                          {"B", 180, 60},
                          {" ", 280, 60},
                          {"C", 80, 260},
                          {"D", 180, 260},
                          {"\r", 280, 260},
                          {"E", 80, 460}});
}

TEST(Consigne, WidenedSignCanBeSplitFromTheRestOfItsWord) {
    // "a=b" measures 300 but draws 516 wide: the "b" goes to the next line.
    RecordingSurface box(400);
    // At "a" the test sees 300 in 400, but the "=" moves the pen to 416, and at "b" 416 + 100 =
    // 516 no longer fits.
    Consigne(box, "a=b", 0);
    EXPECT_EQ(box.prints.back().text, "b");
    EXPECT_FLOAT_EQ(box.prints.back().x, 0);
    EXPECT_FLOAT_EQ(box.prints.back().y, 260);
}

TEST(Consigne, CarriageReturnEndsTheLineAndThePenStaysAtTheNextLine) {
    RecordingSurface box;
    Consigne(box, "ab\r", 0);
    EXPECT_FLOAT_EQ(box.CurrentX(), 0);
    EXPECT_FLOAT_EQ(box.CurrentY(), 260);
    Consigne(box, "c", -1);
    EXPECT_FLOAT_EQ(box.prints.back().y, 260);
}

// --- Real texts -------------------------------------------------------------------

TEST(Consigne, ActivityTextsDrawTheirVisibleCharacters) {
    struct Case {
        QString markup;
        QString visible;
    };
    const Case cases[] = {
        {"!$S$BRotation de 75º dans le sens inverse des aiguilles d'une montre autour du point "
         "O$N$S\r",
         "Rotation de 75º dans le sens inverse des aiguilles d'une montre autour du point O\r"},
        {"La figure F_2 est l'image de la figure F_1 par cette rotation.\r",
         "La figure F2 est l'image de la figure F1 par cette rotation.\r"},
        {"Construis deux points C et D pour obtenir un losange ABCD tel que A^BC=110° en utilisant "
         "des rotations.",
         "Construis deux points C et D pour obtenir un losange ABCD tel que ABC==110° en utilisant "
         "des rotations."},
        {"&$iLe décagone régulier (polygone régulier à 10 sommets) a été obtenu en utilisant une "
         "rotation de 360/10=36° autour de son centre O.$i\r",
         "Le décagone régulier (polygone régulier à 10 sommets) a été obtenu en utilisant une "
         "rotation de 360/10==36° autour de son centre O.\r"},
    };
    for (const Case& c : cases) {
        RecordingSurface box(40000);
        Consigne(box, c.markup, 0);
        EXPECT_EQ(box.Text(), c.visible);
        // Three of the texts end in a carriage return, so lineBreaks does not count those.
        EXPECT_EQ(box.lineBreaks, 0);
        // Each text closes the styles it opens, so the box must end in the starting style.
        EXPECT_EQ(box.FontName(), u"Comic Sans MS");
        EXPECT_FALSE(box.FontUnderline());
        EXPECT_EQ(box.ForeColor(), ToSurfaceColor(kNavy));
    }
}
