/*
 * Turns a window's face name, size and style into the heights its lines are laid out with and the
 * CSS font string they are drawn with. MetricsFor and CssFont both start from FaceFor and convert
 * points to pixels the same way, so the heights and the glyphs belong to one face at one size. All
 * the data is constant, so calls need no set-up and no order.
 */
#include "faces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace webhost {
namespace {

// From the files of Debian's fonts-comic-neue and fonts-liberation2.
constexpr FaceTable kComicRegular{"ComicNeue-Regular.otf", 1000, 900, 250, 0, 100, 50};
constexpr FaceTable kComicBold{"ComicNeue-Bold.otf", 1000, 900, 250, 0, 100, 50};
constexpr FaceTable kComicItalic{"ComicNeue-Italic.otf", 1000, 900, 250, 0, 100, 50};
constexpr FaceTable kComicBoldItalic{"ComicNeue-BoldItalic.otf", 1000, 900, 250, 0, 100, 50};
constexpr FaceTable kSerifRegular{"LiberationSerif-Regular.ttf", 2048, 1825, 443, 87, 123, 100};
constexpr FaceTable kSerifBold{"LiberationSerif-Bold.ttf", 2048, 1825, 443, 87, 28, 195};
constexpr FaceTable kSerifItalic{"LiberationSerif-Italic.ttf", 2048, 1825, 443, 87, 123, 100};
constexpr FaceTable kSerifBoldItalic{
    "LiberationSerif-BoldItalic.ttf", 2048, 1825, 443, 87, 28, 195};
// Served with the figures, which write their names in it (fonts/sans/).
constexpr FaceTable kSans{"sans/LiberationSans-Regular.ttf", 2048, 1854, 434, 67, 67, 150};

// Differs from kComicNeue by the flag alone: the glyphs and the underline are the same, and just
// the ascent and line height change. A Face holds references, so its tables must outlive it.
constexpr Face kComicSans{"Comic Neue", true,         kComicRegular,
                          kComicBold,   kComicItalic, kComicBoldItalic};
constexpr Face kComicNeue{"Comic Neue", false,        kComicRegular,
                          kComicBold,   kComicItalic, kComicBoldItalic};
constexpr Face kSerif{"Liberation Serif", false,        kSerifRegular,
                      kSerifBold,         kSerifItalic, kSerifBoldItalic};
// One table fills all four styles: bold or italic changes the CSS font string but not the heights.
constexpr Face kSansFace{"Liberation Sans", false, kSans, kSans, kSans, kSans};
constexpr Face kOther{"sans-serif", false, kSans, kSans, kSans, kSans};

// The face the desktop substitutes for "Comic Sans MS" is much lower; the picture box
// keeps the original's line (ascender 2257 and descender 597 on 2048 units).
constexpr double kComicLine = (2257.0 + 597.0) / 2048.0;
constexpr double kComicAscent = 2257.0 / 2048.0;

// The desktop's font engine gives each vertical metric in 1/64 pixel.
double Round64(double pixels) {
    // Nearest 1/64, ties upward: 14.2578125 px is 912.5 sixty-fourths, which becomes 913, or
    // 14.265625 px.
    return std::floor(pixels * 64.0 + 0.5) / 64.0;
}

}  // namespace

// Points at the same table objects the faces refer to, so an entry can be matched with Face::Table
// by address.
const ServedFile kServed[kServedFiles] = {
    {"Comic Neue", false, false, &kComicRegular},
    {"Comic Neue", true, false, &kComicBold},
    {"Comic Neue", false, true, &kComicItalic},
    {"Comic Neue", true, true, &kComicBoldItalic},
    {"Liberation Serif", false, false, &kSerifRegular},
    {"Liberation Serif", true, false, &kSerifBold},
    {"Liberation Serif", false, true, &kSerifItalic},
    {"Liberation Serif", true, true, &kSerifBoldItalic},
};

// Names must match exactly, case included. The result refers to a constant, so callers may keep
// it.
const Face& FaceFor(std::u16string_view name) {
    if (name == u"Comic Sans MS") return kComicSans;
    if (name == u"Comic Neue") return kComicNeue;
    if (name == u"Times New Roman" || name == u"Liberation Serif") return kSerif;
    if (name == u"MS Sans Serif" || name == u"Liberation Sans") return kSansFace;
    return kOther;
}

LineMetrics MetricsFor(std::u16string_view name, float points, bool bold, bool italic) {
    const Face& face = FaceFor(name);
    const FaceTable& t = face.Table(bold, italic);
    LineMetrics m;
    // The floor of 0.1 point keeps the size above zero for a zero or negative request.
    m.pixelSize = std::max(0.1f, points) * 96.0 / 72.0;
    const double unit = m.pixelSize / t.unitsPerEm;
    if (face.originalComicLines) {
        m.ascent = m.pixelSize * kComicAscent;
        m.lineHeight = m.pixelSize * kComicLine;
    } else {
        m.ascent = Round64(t.ascender * unit);
        // Each part is rounded before the sum, not after. Times New Roman at 12 points is 16 px:
        // 14.265625 + 3.46875 + 0.6875 = 18.421875.
        m.lineHeight = m.ascent + Round64(t.descender * unit) + Round64(t.lineGap * unit);
    }
    m.underlineOffset = Round64(t.underlinePosition * unit);
    // Never thinner than one pixel: at 16 px the serif's 100 units come to 0.78 px and are raised
    // to 1.
    m.underlineThickness = std::max(1.0, Round64(t.underlineThickness * unit));
    return m;
}

std::string CssFont(std::u16string_view name, float points, bool bold, bool italic) {
    const Face& face = FaceFor(name);
    char size[32];
    // %.4g drops trailing zeros, so 12 points gives "16px" and 8.25 gives "11px".
    std::snprintf(size, sizeof size, "%.4gpx ", std::max(0.1f, points) * 96.0 / 72.0);
    std::string css;
    if (italic) css += "italic ";
    if (bold) css += "bold ";
    css += size;
    // The generic family has to stay unquoted, since CSS takes a quoted name for a real family.
    // The string_view compares the characters, not the pointers.
    if (face.family == std::string_view("sans-serif")) {
        css += "sans-serif";
    } else {
        css += '"';
        css += face.family;
        css += '"';
    }
    return css;
}

}  // namespace webhost
