// The page's faces measure lines as the desktop's picture box does.
#include "web/host/faces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using webhost::MetricsFor;

// Ascent and line spacing the desktop reads for these faces at 96 dots per inch.
TEST(Faces, LinesAsTheDesktopMeasuresThem) {
    struct Case {
        const char16_t* name;
        float points;
        bool bold, italic;
        double ascent, lineHeight;
    };
    const Case cases[] = {
        {u"Times New Roman", 8.25f, false, false, 9.796875, 12.640625},
        {u"Times New Roman", 12.0f, false, true, 14.265625, 18.421875},
        {u"Times New Roman", 30.0f, true, true, 35.640625, 46.0},
        {u"MS Sans Serif", 8.25f, false, false, 9.953125, 12.640625},
        {u"MS Sans Serif", 18.0f, false, false, 21.734375, 27.609375},
        // The original face's lines, whatever the style.
        {u"Comic Sans MS", 8.25f, false, false, 11 * 2257.0 / 2048, 11 * 2854.0 / 2048},
        {u"Comic Sans MS", 13.5f, true, true, 18 * 2257.0 / 2048, 18 * 2854.0 / 2048},
    };
    for (const Case& c : cases) {
        const auto m = MetricsFor(c.name, c.points, c.bold, c.italic);
        EXPECT_NEAR(m.ascent, c.ascent, 1e-9) << c.points;
        EXPECT_NEAR(m.lineHeight, c.lineHeight, 1e-9) << c.points;
    }
}

TEST(Faces, CssFontNamesTheServedFamily) {
    EXPECT_EQ(webhost::CssFont(u"Comic Sans MS", 12, false, false), "16px \"Comic Neue\"");
    EXPECT_EQ(webhost::CssFont(u"Times New Roman", 8.25f, true, true),
              "italic bold 11px \"Liberation Serif\"");
    EXPECT_EQ(webhost::CssFont(u"MS Sans Serif", 9.75f, false, false), "13px \"Liberation Sans\"");
    EXPECT_EQ(webhost::CssFont(u"Wingdings", 9.75f, false, false), "13px sans-serif");
    EXPECT_EQ(webhost::CssFont(u"Wingdings", 9.75f, false, false), "13px sans-serif");
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t Be(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
    return v;
}
int Signed16(const std::string& b, std::size_t at) {
    return static_cast<std::int16_t>(Be(b, at, 2));
}

// The table's face heights in the font files the page serves.
void ExpectTableOfFile(const webhost::FaceTable& t) {
    const std::string file = t.file;
    const std::string b = ReadFile(std::string(KALVERO0_PAGE_DIR "/fonts/") + file);
    ASSERT_GT(b.size(), 12u) << file << " is not in the page's fonts/";
    std::size_t head = 0, hhea = 0, post = 0;
    for (std::uint32_t i = 0, n = Be(b, 4, 2); i < n; ++i) {
        const std::string tag = b.substr(12 + 16 * i, 4);
        const std::size_t offset = Be(b, 12 + 16 * i + 8, 4);
        if (tag == "head") head = offset;
        if (tag == "hhea") hhea = offset;
        if (tag == "post") post = offset;
    }
    ASSERT_TRUE(head && hhea && post) << file;
    EXPECT_EQ(Be(b, head + 18, 2), t.unitsPerEm) << file;
    EXPECT_EQ(Signed16(b, hhea + 4), t.ascender) << file;
    EXPECT_EQ(-Signed16(b, hhea + 6), t.descender) << file;
    EXPECT_EQ(Signed16(b, hhea + 8), t.lineGap) << file;
    EXPECT_EQ(-Signed16(b, post + 8), t.underlinePosition) << file;
    EXPECT_EQ(Signed16(b, post + 10), t.underlineThickness) << file;
}

// The table the page measures with is the one of the files it serves, and the loader
// loads them all before the program starts.
TEST(Faces, TablesAreThoseOfTheServedFiles) {
    const std::string loader = ReadFile(KALVERO0_PAGE_SOURCE_DIR "/loader.js");
    for (const auto& served : webhost::kServed) {
        const std::string file = served.table->file;
        EXPECT_NE(loader.find("\"" + file + "\""), std::string::npos) << file;
        ExpectTableOfFile(*served.table);
        // The window's name of the family finds this very table.
        const std::string family = served.family;
        const char16_t* name = family == "Comic Neue" ? u"Comic Neue" : u"Liberation Serif";
        EXPECT_EQ(webhost::FaceFor(name).family, family) << file;
        EXPECT_EQ(&webhost::FaceFor(name).Table(served.bold, served.italic), served.table) << file;
    }
    // The figures' face, served with them.
    const webhost::FaceTable& sans = webhost::FaceFor(u"MS Sans Serif").regular;
    EXPECT_NE(loader.find(std::string("\"") + sans.file + "\""), std::string::npos);
    ExpectTableOfFile(sans);
}

}  // namespace
