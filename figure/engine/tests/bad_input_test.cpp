// Bad bytes, numbers and frames as a hostile file or a careless author writes them:
// refused with a message that names the line and shows the bytes escaped, and the
// figure unchanged.
#include <gtest/gtest.h>

#include <string>

#include "figure/engine/figure.h"
#include "figures/shipped.h"

namespace {

// A failed load is recorded as a test failure but does not stop here: the figure is returned all
// the same, and the calling test goes on with it.
kfig::Figure Shipped(int k) {
    kfig::Figure f;
    EXPECT_TRUE(f.Load(figures::ShippedFigureText(k)));
    return f;
}

// Figure 2 with `from` (on line `line`) replaced by `to`.
std::string Figure2With(std::string_view from, std::string_view to, int line) {
    std::string text(figures::ShippedFigureText(2));
    // The search takes the first match, so a text that also occurs earlier in the figure is caught
    // by the line check below rather than replaced unnoticed.
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        ADD_FAILURE() << from;
        return text;
    }
    int counted = 1;
    for (std::size_t i = 0; i < at; ++i) counted += text[i] == '\n';
    EXPECT_EQ(counted, line) << from;
    text.replace(at, from.size(), to);
    return text;
}

// The line is a std::string, not a pointer to a literal, so that a case can hold a zero byte:
// "C\0D point libre" is given with its length, 15, since it would otherwise end after the "C".
struct Refusal {
    std::string line;
    std::string message;  // the part of the message that matters
};

// Each line refused alone, among good lines, and inside a whole text.
void ExpectRefused(const Refusal& c) {
    SCOPED_TRACE(c.message);
    kfig::Figure f = Shipped(2);
    // The text of the figure stands for its whole state: each refusal below is checked by
    // comparing it before and after.
    const std::string before = f.FigureText();
    std::string error;
    EXPECT_FALSE(f.ApplyFigureLines(c.line, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(f.FigureText(), before);
    // The others apply; the message names the line of the three.
    EXPECT_FALSE(f.ApplyFigureLines("P1 point libre\r\n" + c.line + "\r\nP2 point libre", &error));
    // The line number must follow the expected text directly, so the message in a case has to run
    // to the very end of what is reported, not stop midway.
    EXPECT_NE(error.find(c.message + " (line 2)"), std::string::npos) << error;
    EXPECT_TRUE(f.Exists("P1") && f.Exists("P2"));
    // A whole text holding it does not read, and the figure stays as it was.
    const std::string changed = f.FigureText();
    EXPECT_FALSE(f.Load(Figure2With("B point libre", c.line, 154), &error));
    EXPECT_NE(error.find(c.message + " (line 154)"), std::string::npos) << error;
    EXPECT_EQ(f.FigureText(), changed);
    // The loop variable is unsigned because a signed char would make each byte of an accented
    // letter negative and fail the test, though such letters may be quoted as they are.
    for (const unsigned char b : error) EXPECT_TRUE(b >= 0x20 && b != 0x7F) << error;
}

TEST(BadInput, BytesOutsideTheLanguageAreRefusedEscaped) {
    // Columns count characters from 1, not bytes: in "Cé\xff" the é takes two bytes, yet \xff
    // stands at column 3. The last literal is cut in two because "\x9b31" would be read as one
    // long hex escape.
    const Refusal cases[] = {
        {std::string("C\0D point libre", 15), "control byte \\x00 at column 2"},
        {"C\x1b[31m point libre", "control byte \\x1b at column 2"},
        {"C point libre\x7f", "control byte \\x7f at column 14"},
        {"C\rD point libre", "control byte \\x0d at column 2"},
        {"Cé\xff\xfe point libre", "byte \\xff that is not UTF-8 at column 3"},
        {"C\x80 point libre", "byte \\x80 that is not UTF-8 at column 2"},    // lone continuation
        {"C point libre \xc3", "byte \\xc3 that is not UTF-8 at column 15"},  // cut short
        {"   Objet dessinable A, particularités: \xc2\x9b"
         "31m",
         "control character \\u009b at column 40"},
    };
    for (const Refusal& c : cases) ExpectRefused(c);
}

TEST(BadInput, ANameHoldsNameCharactersOnly) {
    // Begins with the quote that closes the name, so each case gives only the opening quote and
    // the name as the message shows it, escaped where needed.
    const std::string other =
        "' holds other characters than letters, digits, primes and double primes";
    const Refusal cases[] = {
        {"C\u200fD point libre", "the name 'C\\u200fD" + other},  // right-to-left mark
        {"C\u202eD point libre", "the name 'C\\u202eD" + other},  // right-to-left override
        {"C\tD point libre", "the name 'C\\x09D" + other},
        {"C\xc2\xb5 point libre", "the name 'C\xc2\xb5" + other},  // µ is a function
        {"C-D point libre", "the name 'C-D" + other},
        {"1C point libre", "the name '1C' does not begin with a letter"},
        {"'C point libre", "the name ''C' does not begin with a letter"},
        {"m\u200f09 marque l'angle AOB00, rayon 0.3", "the name 'm\\u200f09" + other},
    };
    for (const Refusal& c : cases) ExpectRefused(c);
    // Every name character, accented letters included, and such names in expressions.
    kfig::Figure f = Shipped(2);
    std::string error;
    // The names must be defined before the third line uses them, and the lines are applied in
    // order within one call.
    EXPECT_TRUE(
        f.ApplyFigureLines("Az'\"09 point libre\r\n\xc3\xa9\xc3\xa8\xc3\xa0\xc3\xb4 = 3\r\nx = "
                           "2\xc3\xa9\xc3\xa8\xc3\xa0\xc3\xb4+1",
                           &error))
        << error;
    // The digit before the accented name is a factor and the name ends at the "+": 2*3+1.
    EXPECT_EQ(f.ValueOf("x")->x, 7);
    EXPECT_TRUE(f.IsPoint("Az'\"09"));
    // The names of key commands and of a macro's given objects too.
    const kfig::Figure shipped = Shipped(2);
    // Drops the objects added above, so that the figure can be compared with the shipped one after
    // both failed loads.
    f = shipped;
    EXPECT_FALSE(f.Load(Figure2With("CmI (touche I)", "Cm\u200fI (touche I)", 219), &error));
    EXPECT_NE(error.find("key command: the name 'Cm\\u200fI" + other + " (line 219)"),
              std::string::npos)
        << error;
    EXPECT_FALSE(f.Load(Figure2With("angl réel donné", "an\u200fgl réel donné", 5), &error));
    EXPECT_NE(error.find("bad given object"), std::string::npos) << error;
    EXPECT_EQ(f.FigureText(), shipped.FigureText());
}

TEST(BadInput, MessagesQuoteTheInputEscaped) {
    kfig::Figure f = Shipped(2);
    std::string error;
    // A right-to-left mark is valid UTF-8, but no name character: quoted escaped.
    EXPECT_FALSE(f.ApplyFigureLines("C image de A\u200f par la symétrie de centre O", &error));
    EXPECT_NE(error.find("A\\u200f"), std::string::npos) << error;
    // The raw mark must be absent as well: a message holding both the escaped and the raw form
    // would pass the check above.
    EXPECT_EQ(error.find("\u200f"), std::string::npos) << error;
    EXPECT_FALSE(f.DeletePupilObject("C\x1b[2J", &error));
    // Compared in full, because a call that takes a name and not a text has no line to report.
    EXPECT_EQ(error, "no object 'C\\x1b[2J'");
    EXPECT_FALSE(f.RenamePupilObject("\xff", "D", &error));
    EXPECT_EQ(error, "no object '\\xff'");
}

TEST(BadInput, EveryNumberErrorNamesItsLine) {
    // Where only the line number is expected, the wording of the error is left open. In ' nan' the
    // quoted number keeps its blank: of the two after the comma, just one belongs to the
    // separator.
    struct Case {
        std::string_view from, to;
        int line;
        std::string message;
    } cases[] = {
        {"   Objet libre A, paramètres: -4.5, 2.5", "   Objet libre A, paramètres: nan, 2.5", 152,
         "bad number 'nan' (line 152)"},
        {"   Objet libre A, paramètres: -4.5, 2.5", "   Objet libre A, paramètres: -4.5,  nan", 152,
         "bad number ' nan' (line 152)"},
        {"   Objet libre A, paramètres: -4.5, 2.5", "   Objet libre A, paramètres: 1e999, 2.5", 152,
         "(line 152)"},
        {"Paramètres pour Cm0: 20 0 0", "Paramètres pour Cm0: 20 inf 0", 223,
         "bad number 'inf' (line 223)"},
        {"Position de Roxy: Xmin: -5,", "Position de Roxy: Xmin: -5x,", 142, "(line 142)"},
    };
    const kfig::Figure shipped = Shipped(2);
    for (const Case& c : cases) {
        kfig::Figure f = shipped;
        std::string error;
        EXPECT_FALSE(f.Load(Figure2With(c.from, c.to, c.line), &error)) << c.to;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.to << ": " << error;
        EXPECT_EQ(f.FigureText(), shipped.FigureText());
    }
    std::string error;
    kfig::Figure f = shipped;
    EXPECT_FALSE(
        f.ApplyFigureLines("P point libre\r\n   Objet libre P, paramètres: 1, -nan", &error));
    // Lines are counted from the start of the applied text, not within the figure, and the first
    // line is needed so that P exists when its parameters are read.
    EXPECT_NE(error.find("bad number '-nan' (line 2)"), std::string::npos) << error;
}

TEST(BadInput, AnExponentBelongsToItsNumber) {
    kfig::Figure f = Shipped(2);
    // "e" is defined before x4 so that "2e" can be read as 2*4, while "2e+1" has digits after its
    // sign and is the number 20.
    ASSERT_TRUE(f.ApplyFigureLines(
        "x1 = 1e308+1e308\r\nx2 = 2.5e3\r\nx3 = 1E-2*3\r\ne = 4\r\nx4 = 2e\r\nx5 = 2e+1"));
    EXPECT_FALSE(f.ValueOf("x1")->is_number()) << "an overflow is undefined, not a name e308";
    EXPECT_EQ(f.ValueOf("x2")->x, 2500);
    EXPECT_DOUBLE_EQ(f.ValueOf("x3")->x, 0.03);
    EXPECT_EQ(f.ValueOf("x4")->x, 8) << "a product with e";
    EXPECT_EQ(f.ValueOf("x5")->x, 20);
    std::string error;
    // A literal too large for a double is refused on reading, unlike the sum in x1, which reads
    // well and only evaluates to undefined.
    EXPECT_FALSE(f.ApplyFigureLines("x6 = 1e999", &error));
    EXPECT_NE(error.find("number out of range"), std::string::npos) << error;
}

TEST(BadInput, AFrameWithInvertedOrEmptyBoundsIsRefused) {
    // In the fifth case each bound, 1 followed by 308 zeros, fits a double, but the width of 2e308
    // does not, and it gets the same message as inverted bounds.
    struct Case {
        std::string frame;
        std::string message;  // empty: the frame reads
    } cases[] = {
        {"Xmin: 5, Xmax: -5, Ymax: 5", "Xmin must be below its Xmax (line 142)"},
        {"Xmin: 2, Xmax: 2, Ymax: 5", "Xmin must be below its Xmax (line 142)"},
        {"Xmin: -5, Xmax: 5, Ymax: 0", "Ymax must be above 0 (line 142)"},
        {"Xmin: -5, Xmax: 5, Ymax: -5", "Ymax must be above 0 (line 142)"},
        {"Xmin: -1" + std::string(308, '0') + ", Xmax: 1" + std::string(308, '0') + ", Ymax: 5",
         "Xmin must be below its Xmax (line 142)"},  // a width beyond any number
        {"Xmin: -3, Xmax: 7.5, Ymax: 0.5", ""},
    };
    const kfig::Figure shipped = Shipped(2);
    for (const Case& c : cases) {
        kfig::Figure f = shipped;
        std::string error;
        const std::string text = Figure2With("Xmin: -5, Xmax: 5, Ymax: 5", c.frame, 142);
        EXPECT_EQ(f.Load(text, &error), c.message.empty()) << c.frame;
        if (c.message.empty()) {
            // The one frame that reads must also take effect: 7.5 differs from the shipped Xmax of
            // 5.
            EXPECT_EQ(f.Frame().xmax, 7.5);
            continue;
        }
        EXPECT_NE(error.find(c.message), std::string::npos) << c.frame << ": " << error;
        EXPECT_EQ(f.FigureText(), shipped.FigureText());
    }
}

}  // namespace
