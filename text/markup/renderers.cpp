/*
 * Draws a marked-up text one character at a time at the surface's pen, breaking lines between
 * words. Both entry points run the same loop, Write, and differ only in the Dialect they pass. The
 * loop keeps no style of its own: codes change the surface's font and colour, and later characters
 * are measured and printed with whatever is set there. Helpers that draw strokes must put the pen
 * back, because a line leaves it at its end point. A leading sign is erased from the caller's
 * string before the loop takes a view of it.
 */
#include "renderers.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace {

constexpr SurfaceColor kNavy{0, 0, 128};
constexpr SurfaceColor kBlue{0, 0, 255};
constexpr SurfaceColor kRed{255, 0, 0};
constexpr SurfaceColor kGreen{0, 255, 0};
constexpr SurfaceColor kBlack{0, 0, 0};
constexpr SurfaceColor kHaloGrey{192, 192, 192};

constexpr std::u16string_view kComic = u"Comic Sans MS";
constexpr std::u16string_view kTimes = u"Times New Roman";

using Index = std::ptrdiff_t;

// Where the two boxes read the one markup differently.
struct Dialect {
    bool resetsStyle;           // every call starts upright, navy, in Comic Sans MS
    bool bangStartsAtTop;       // a leading "!" of a new text: no top margin, not drawn
    bool measuresWithoutCodes;  // the break test leaves the "$x" codes out of the word
    bool italicAllowance;       // the break test adds 0.8 space widths in italic
    bool greenCode;             // "$V"
    bool blackCode;             // "$0"
    bool drawsGreaterThan;      // ">" and ">=" drawn with strokes
};

// The values are positional, in the order of Dialect's fields, so a field added or moved there
// must be added or moved in both lines.
constexpr Dialect kInstruction{true, true, true, true, true, false, false};
constexpr Dialect kSummary{false, false, false, false, false, true, true};

// Up to `count` characters of `text` from `at`; nothing past its end.
std::u16string_view Mid(std::u16string_view text, Index at, Index count = -1) {
    // Only the upper end is checked, so `at` must not be negative. A negative `count` means the
    // rest of the text.
    if (at >= static_cast<Index>(text.size())) return {};
    return text.substr(static_cast<std::size_t>(at),
                       count < 0 ? std::u16string_view::npos : static_cast<std::size_t>(count));
}

float Space(PictureSurface& box) {
    return box.TextWidth(u" ");
}

void GrowX(PictureSurface& box, double dx) {
    box.SetCurrentX(static_cast<float>(box.CurrentX() + dx));
}

// Takes out the first "$" with the character after it, again and again.
std::u16string WithoutCodes(std::u16string_view from) {
    std::u16string word(from);
    // The search resumes where the code was cut out. A lone "$" at the end is erased by itself,
    // since erase stops at the end of the string.
    for (auto at = word.find(u'$'); at != std::u16string::npos; at = word.find(u'$', at))
        word.erase(at, 2);
    return word;
}

char16_t CodeLetter(char16_t u) {
    // Only the plain letters fold, so that no accented or foreign letter names a code.
    return (u >= u'a' && u <= u'z') ? static_cast<char16_t>(u - u'a' + u'A') : u;
}

// The hat over the next character: four grey halo strokes, then the two strokes.
void DrawHat(PictureSurface& box, std::u16string_view covered, double h) {
    // The pen is saved here and restored at the end, so the covered character is then printed
    // under the hat by the caller's next step. With the pen at (100, 60), h 200 and a character
    // 100 wide, the apex is at (150, 10) and the feet are at x 25 and 275, y 76.67.
    const float x0 = box.CurrentX();
    const float y0 = box.CurrentY();
    // With nothing to cover the width is 0, and each pair of strokes falls on one vertical line.
    const double w = covered.empty() ? 0.0 : box.TextWidth(covered);
    const auto strokes = [&](double apexX, std::optional<SurfaceColor> color) {
        const double apexY = y0 - h / 4;
        const auto ax = static_cast<float>(apexX), ay = static_cast<float>(apexY);
        box.Line(ax, ay, static_cast<float>(apexX - 1.25 * w), static_cast<float>(apexY + h / 3),
                 color);
        box.Line(ax, ay, static_cast<float>(apexX + 1.25 * w), static_cast<float>(apexY + h / 3),
                 color);
    };
    // The halo goes first so that the strokes in the text colour lie on top of it.
    for (const double d : {15.0, -15.0}) strokes(x0 + w / 2 + d, kHaloGrey);
    strokes(x0 + w / 2, std::nullopt);
    box.SetCurrentX(x0);
    box.SetCurrentY(y0);
}

// The arrow code at `at` (the "F"): prints one or two characters under a right
// arrow along the top of the line; returns how many characters after the "F" it used.
Index DrawArrow(PictureSurface& box, std::u16string_view text, Index at, double h) {
    const float x0 = box.CurrentX();
    const float y0 = box.CurrentY();
    std::u16string_view s = Mid(text, at + 1, 2);
    // A "$" in second place is the closing character, not text: "$FA$C" puts only "A" under the
    // arrow.
    if (s.size() == 2 && s[1] == u'$') s = s.substr(0, 1);
    box.Print(s);
    const float x1 = box.CurrentX();
    const double t = box.TextWidth(u"-");
    const auto headX = static_cast<float>(x1 - t);
    box.Line(x0, y0, x1, y0);
    box.Line(x1, y0, headX, static_cast<float>(y0 - h / 12));
    box.Line(x1, y0, headX, static_cast<float>(y0 + h / 12));
    // The strokes moved the pen; the text goes on right after the printed characters, on the same
    // line.
    box.SetCurrentX(x1);
    box.SetCurrentY(y0);
    // For "$FA$C" this is 2, which takes the caller's index from the "$" at 0 to the closing one
    // at 3. At the end of the text the index passes the end, which the loop condition allows.
    return static_cast<Index>(s.size()) + 1;  // the closing character, whatever it is
}

// ">" and ">=", drawn; returns whether the "=" was used.
bool DrawGreaterThan(PictureSurface& box, char16_t next, double h) {
    const float yG = box.CurrentY();
    // Half an "a" is left free before the sign and a whole one after it. With characters 100 wide
    // the sign starts 50 to the right of the pen, and the pen ends up 250 further on.
    GrowX(box, box.TextWidth(u"a") / 2.0);
    const float xG = box.CurrentX();
    const double u = box.TextWidth(u"_");
    const auto at = [&](double dx, double dy) {
        return std::pair{static_cast<float>(xG + dx), static_cast<float>(yG + dy)};
    };
    const auto line = [&](std::pair<float, float> a, std::pair<float, float> b) {
        box.Line(a.first, a.second, b.first, b.second);
    };
    line(at(0, h / 4), at(u, h / 2));
    line(at(u, h / 2), at(0, 3 * h / 4));
    const bool orEqual = next == u'=';
    // The lower bar runs parallel to the sign's lower stroke, a sixth of h below its right end and
    // its left end alike.
    if (orEqual) line(at(0, 11 * h / 12), at(u, 2 * h / 3));
    box.SetCurrentX(static_cast<float>(xG + u + box.TextWidth(u"a")));
    box.SetCurrentY(yG);
    return orEqual;
}

void ApplyCode(PictureSurface& box, char16_t code, const Dialect& d) {
    switch (CodeLetter(code)) {
        case u'S':
            box.SetFontUnderline(!box.FontUnderline());
            break;
        case u'N':
            box.SetForeColor(kNavy);
            break;
        case u'B':
            box.SetForeColor(kBlue);
            break;
        case u'R':
            box.SetForeColor(kRed);
            break;
        case u'V':
            if (d.greenCode) box.SetForeColor(kGreen);
            break;
        case u'0':
            if (d.blackCode) box.SetForeColor(kBlack);
            break;
        case u'G':
            box.SetFontBold(!box.FontBold());
            break;
        case u'I':
            // The font name alone decides the direction, not the italic flag: from a font other
            // than Comic Sans MS the code leads to upright Comic Sans MS.
            if (box.FontName() == kComic) {
                box.SetFontName(kTimes);
                box.SetFontItalic(true);
            } else {
                box.SetFontName(kComic);
                box.SetFontItalic(false);
            }
            break;
        default:
            break;  // names nothing
    }
}

bool StartsWith(const std::u16string& text, char16_t c) {
    return !text.empty() && text.front() == c;
}

void Write(PictureSurface& box, std::u16string& text, std::int16_t reprise, const Dialect& d) {
    if (!d.resetsStyle) box.SetAutoRedraw(true);
    const float s0 = box.FontSize();
    // Both measures are taken before the style reset, so they belong to the font in place on
    // entry. They hold for the whole call, even while a subscript changes the size.
    const double h = box.TextHeight(u"|");
    if (d.resetsStyle) {
        box.SetFontName(kComic);
        box.SetFontItalic(false);
        box.SetFontUnderline(false);
        box.SetFontBold(false);
        box.SetForeColor(kNavy);
        box.SetAutoRedraw(true);
    }
    if (reprise != 0) {
        // The gap belongs to a paragraph that starts a line; in the middle of a line the "&" stays
        // in the text.
        if (StartsWith(text, u'&') && box.CurrentX() == 0.0f) {
            box.SetCurrentY(static_cast<float>(box.CurrentY() + 0.3 * h));
            text.erase(0, 1);
        }
    } else {
        box.Cls();
        // In the summary box the "!" is left in place and printed like other characters.
        if (d.bangStartsAtTop && StartsWith(text, u'!')) {
            text.erase(0, 1);
            box.SetCurrentY(0.0f);
        } else {
            box.SetCurrentY(static_cast<float>(0.3 * h));
        }
    }

    // The view points into `text`, so the string must not change from here on.
    const std::u16string_view all = text;
    // Read after the erasing above: of "&&ab" at a line start the first "&" makes the gap, and the
    // second, still there, makes the paragraph airy.
    const bool airy = StartsWith(text, u'&');
    // Size 10 gives 0.75 * 10 = 7.5, and 9.75 gives 0.75 * 9 = 6.75.
    const float subscriptSize = static_cast<float>(0.75 * std::floor(1.02 * s0));
    const auto n = static_cast<Index>(all.size());
    Index spaceAt = -1;  // the first space at or after i, -1 when none is left
    bool spaceKnown = false;
    for (Index i = 0; i < n; ++i) {
        const char16_t c = all[static_cast<std::size_t>(i)];
        const bool hasNext = i + 1 < n;
        const char16_t next = hasNext ? all[static_cast<std::size_t>(i + 1)] : u'\0';

        if (c != u' ') {
            // The space found stays valid until i has passed it, and -1 is final, so a long word
            // is not searched again for each of its characters.
            if (!spaceKnown || (spaceAt >= 0 && spaceAt < i)) {
                const auto found = all.find(u' ', static_cast<std::size_t>(i));
                spaceAt = found == std::u16string_view::npos ? -1 : static_cast<Index>(found);
                spaceKnown = true;
            }
            // The test runs on what is left of the word, before each character that is not a
            // space. A word wider than the box is thus broken again and again until its rest fits,
            // while a space may stand past the right edge.
            const std::u16string_view word = spaceAt < 0 ? Mid(all, i) : Mid(all, i, spaceAt - i);
            double ahead =
                static_cast<double>(d.measuresWithoutCodes ? box.TextWidth(WithoutCodes(word))
                                                           : box.TextWidth(word)) +
                box.CurrentX();
            if (d.italicAllowance && box.FontItalic()) ahead += 0.8 * Space(box);
            // The sum is narrowed to float before the comparison, so an excess lost in that
            // rounding does not break the line.
            if (static_cast<float>(ahead) > box.ScaleWidth()) {
                box.PrintLine();
                if (airy) box.SetCurrentY(static_cast<float>(box.CurrentY() + 0.3 * h));
            }
        }
        // Taken after a possible break, so that the subscript returns to the new line.
        const float y0 = box.CurrentY();
        // The slanted text's indent applies to a line's first character only, and also after a
        // carriage return.
        if (box.CurrentX() == 0.0f && box.FontItalic())
            box.SetCurrentX(static_cast<float>(0.8 * Space(box)));

        switch (c) {
            case u'$':
                if (hasNext && CodeLetter(next) == u'F') {
                    i += 1 + DrawArrow(box, all, i + 1, h);
                } else {
                    if (hasNext) ApplyCode(box, next, d);
                    // The letter is skipped even if it names nothing.
                    ++i;
                }
                break;
            case u'_':
                box.SetCurrentY(static_cast<float>(y0 + 0.45 * h));
                box.SetFontSize(subscriptSize);
                if (hasNext) box.Print(Mid(all, i + 1, 1));
                // Size and height are restored before the next break test, which must measure at
                // full size.
                box.SetFontSize(s0);
                box.SetCurrentY(y0);
                ++i;
                break;
            case u'.':
                // A point before a digit is a decimal sign and is printed as a comma: "2.5"
                // becomes "2,5".
                box.Print(hasNext && next >= u'0' && next <= u'9' ? u"," : u".");
                break;
            case u'\u00B0':
                GrowX(box, 0.45 * Space(box));
                box.Print(Mid(all, i, 1));
                break;
            case u'/':
                if (next == u'/') {
                    GrowX(box, Space(box));
                    box.Print(u"/");
                    // Moves the second stroke closer to the first: with 100-wide characters and
                    // "//" at x 100, they are printed at 200 and 255, and the text resumes at 455.
                    GrowX(box, -0.45 * Space(box));
                    box.Print(u"/");
                    GrowX(box, Space(box));
                    ++i;
                } else {
                    box.Print(u"/");
                }
                break;
            case u'^':
                // The index stays on the "^", so the next round prints the covered character in
                // the usual way.
                DrawHat(box, Mid(all, i + 1, 1), h);
                break;
            case u'=': {
                const double g = 0.72 * Space(box);
                const double x = box.CurrentX() + g;
                box.SetCurrentX(static_cast<float>(x));
                box.Print(u"=");
                // The second sign overlaps the first, and the two make one wide sign. From x 100
                // with 100-wide characters they stand at 172 and 244, and the pen ends at 416.
                box.SetCurrentX(static_cast<float>(x + g));
                box.Print(u"=");
                GrowX(box, g);
                break;
            }
            case u'&':
                break;
            case u'>':
                if (d.drawsGreaterThan) {
                    if (DrawGreaterThan(box, next, h)) ++i;
                    break;
                }
                [[fallthrough]];
            default:
                box.Print(Mid(all, i, 1));
                break;
        }
    }
    box.SetAutoRedraw(false);
}

}  // namespace

void EcritConsigne(PictureSurface& PictHypo, std::u16string& hypo, std::int16_t Reprise) {
    Write(PictHypo, hypo, Reprise, kInstruction);
}

void EcritRésumé(PictureSurface& PictDonc, std::u16string& conclusion, std::int16_t Reprise) {
    Write(PictDonc, conclusion, Reprise, kSummary);
}
