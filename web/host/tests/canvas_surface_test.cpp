// The page's picture box over a canvas stub: pen, lines, measures, erasing.
#include "web/host/canvas_surface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf16.h"
#include "text/markup/plain_text.h"
#include "text/markup/renderers.h"

namespace {

using webhost::CanvasSurface;

// Every character is as many pixels wide as the font's pixel size / 2, "W" twice that;
// records what is drawn and how often the canvas is asked to measure.
class StubCanvas : public webhost::TextCanvas {
  public:
    struct Text {
        std::u16string text;
        double x, baseline;
        std::string font;
        SurfaceColor color;
    };
    std::vector<Text> texts;
    std::vector<std::string> rects, lines;
    int fills = 0, measures = 0, fonts = 0;
    std::string font;

    void Resize(int, int, SurfaceColor) override {}
    void Fill(SurfaceColor) override { ++fills; }
    void SetFont(const std::string& css) override {
        font = css;
        ++fonts;
    }
    double MeasureText(std::u16string_view text) override {
        ++measures;
        const double px = std::stod(font.substr(font.find_first_of("0123456789")));
        double w = 0;
        for (char16_t c : text) w += c == u'W' ? px : px / 2;
        return w;
    }
    void FillText(std::u16string_view text, double x, double baseline,
                  SurfaceColor color) override {
        texts.push_back({std::u16string(text), x, baseline, font, color});
    }
    void FillRect(double x, double y, double w, double h, SurfaceColor) override {
        rects.push_back(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) +
                        "," + std::to_string(h));
    }
    void StrokeLine(double x1, double y1, double x2, double y2, SurfaceColor) override {
        lines.push_back(std::to_string(x1) + "," + std::to_string(y1) + "-" + std::to_string(x2) +
                        "," + std::to_string(y2));
    }
};

// 12 points: 16 px; "Comic Sans MS" keeps its original's line, 16 x 2854 / 2048 px.
constexpr double kLine = 16 * 2854.0 / 2048 * 15;
constexpr double kAscentPx = 16 * 2257.0 / 2048;

struct Fixture : ::testing::Test {
    StubCanvas canvas;
    CanvasSurface box{canvas};
    Fixture() {
        box.Resize(400, 200);
        box.SetFontSize(12);
    }
};

TEST_F(Fixture, PrintMovesThePenAndBreaksLinesOnCarriageReturns) {
    box.SetCurrentX(150);  // 10 px
    box.Print(u"ab\rWc");
    ASSERT_EQ(canvas.texts.size(), 2u);
    EXPECT_EQ(canvas.texts[0].text, u"ab");
    EXPECT_DOUBLE_EQ(canvas.texts[0].x, 10);
    EXPECT_NEAR(canvas.texts[0].baseline, kAscentPx, 1e-4);
    EXPECT_EQ(canvas.texts[1].text, u"Wc");
    EXPECT_DOUBLE_EQ(canvas.texts[1].x, 0);
    EXPECT_NEAR(canvas.texts[1].baseline, kLine / 15 + kAscentPx, 1e-4);
    EXPECT_FLOAT_EQ(box.CurrentX(), (16 + 8) * 15);
    EXPECT_NEAR(box.CurrentY(), kLine, 1e-3);

    box.PrintLine();
    EXPECT_EQ(box.CurrentX(), 0);
    EXPECT_NEAR(box.CurrentY(), 2 * kLine, 1e-3);
    // A trailing carriage return breaks the line and draws nothing more.
    box.Print(u"x\r");
    EXPECT_EQ(canvas.texts.size(), 3u);
    EXPECT_NEAR(box.CurrentY(), 3 * kLine, 1e-2);
}

TEST_F(Fixture, MeasuresAsTheSumOfCharactersEachMeasuredOnce) {
    EXPECT_FLOAT_EQ(box.TextWidth(u"aaW"), (8 + 8 + 16) * 15);
    EXPECT_FLOAT_EQ(box.TextWidth(u"a\rWWW\raa"), 48 * 15);  // the widest line
    EXPECT_EQ(canvas.measures, 2);
    EXPECT_EQ(canvas.fonts, 1);
    box.Print(u"Waa");
    EXPECT_EQ(canvas.measures, 2);

    // Another size is another face; coming back finds the first one measured.
    box.SetFontSize(24);
    EXPECT_FLOAT_EQ(box.TextWidth(u"a"), 16 * 15);
    box.SetFontSize(12);
    EXPECT_FLOAT_EQ(box.TextWidth(u"aW"), 24 * 15);
    EXPECT_EQ(canvas.measures, 3);

    EXPECT_NEAR(box.TextHeight(u"A"), kLine, 1e-3);
    EXPECT_NEAR(box.TextHeight(u"A\rB\r"), 3 * kLine, 1e-2);
    box.SetFontName(u"Times New Roman");
    EXPECT_NEAR(box.TextHeight(u"A"), 18.421875 * 15, 1e-3);
}

TEST_F(Fixture, DrawsInTheCurrentFontColourAndUnderline) {
    box.SetFontBold(true);
    box.SetFontItalic(true);
    box.SetFontUnderline(true);
    box.SetForeColor({0, 0, 128});
    box.Print(u"aa");
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].font, "italic bold 16px \"Comic Neue\"");
    EXPECT_EQ(canvas.texts[0].color, (SurfaceColor{0, 0, 128}));
    // The underline: as long as the text, below the baseline by the face's position.
    ASSERT_EQ(canvas.rects.size(), 1u);
    EXPECT_EQ(canvas.rects[0],
              "0.000000," + std::to_string(kAscentPx + 1.59375) + ",16.000000,1.000000");

    box.Line(15, 30, 300, 30);
    ASSERT_EQ(canvas.lines.size(), 1u);
    EXPECT_EQ(canvas.lines[0], "1.000000,2.000000-20.000000,2.000000");
    EXPECT_EQ(box.CurrentX(), 300);
    EXPECT_EQ(box.CurrentY(), 30);
}

TEST_F(Fixture, ErasingClearsThePrintedTextAndTellsIt) {
    int told = 0;
    box.onPrintedChanged = [&] { ++told; };
    box.Print(u"un");
    box.Print(u"");
    box.Print(u" deux");
    EXPECT_EQ(box.PrintedPieces(), (std::vector<std::u16string>{u"un", u" deux"}));
    EXPECT_EQ(told, 2);

    // The same back colour erases nothing; another one erases, the pen stays.
    const int fills = canvas.fills;
    box.SetBackColor(box.BackColor());
    EXPECT_EQ(canvas.fills, fills);
    box.SetBackColor({229, 229, 229});
    EXPECT_EQ(canvas.fills, fills + 1);
    EXPECT_TRUE(box.PrintedPieces().empty());
    EXPECT_NE(box.CurrentX(), 0);
    EXPECT_EQ(told, 3);

    box.Print(u"trois");
    box.Cls();
    EXPECT_TRUE(box.PrintedPieces().empty());
    EXPECT_EQ(box.CurrentX(), 0);
    EXPECT_EQ(box.CurrentY(), 0);
    EXPECT_EQ(told, 5);
    EXPECT_FLOAT_EQ(box.ScaleWidth(), 400 * 15);
    EXPECT_FLOAT_EQ(box.ScaleHeight(), 200 * 15);
}

// The window's renderers draw through it; what screen readers get is the text shown.
TEST_F(Fixture, TheInstructionRendererDrawsThroughIt) {
    std::u16string task = u"!$S$BConstruction d'un carré$N$S\rTrace le carré ABCD.";
    EcritConsigne(box, task, 0);
    EXPECT_EQ(markup::PlainText(box.PrintedPieces()),
              u"Construction d'un carré\nTrace le carré ABCD.");
    EXPECT_FALSE(canvas.texts.empty());
    for (const auto& t : canvas.texts) {
        EXPECT_GE(t.x, 0);
        EXPECT_LT(t.x, 400) << Utf8(t.text);
    }
}

}  // namespace
