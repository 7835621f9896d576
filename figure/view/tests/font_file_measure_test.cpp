// The names' measures read from the fonts' files: the desktop's own figures (Qt's
// over the same Liberation Sans, in 64ths of a pixel), here and under Node.
#include "figure/view/font_file_measure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using kview::Font;

TEST(FontFileMeasure, MeasuresAsTheDesktopDoes) {
    const kview::FontFileMeasure measure;
    std::string error;
    ASSERT_TRUE(measure.CanMeasure(Font{"Liberation Sans", 17}, &error)) << error;
    const struct {
        int size;
        const char* text;
        int width;  // 64ths of a pixel
    } cases[] = {
        {17, "A", 725},          // each advance cut down to a 64th
        {10, "A", 426},          //
        {17, "kCD", 2114},       // three of them
        {17, "AV", 1369},        // the pair kerned
        {10, "AV", 805},         // the kerning rounded
        {17, "90\u00b0", 1645},  // beyond ASCII
        {17, "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(measure.Advance(Font{"Liberation Sans", c.size}, c.text) * 64, c.width)
            << c.size << " " << c.text;
    const kview::FontMetrics m = measure.Metrics(Font{"Liberation Sans", 17});
    EXPECT_EQ(m.ascent * 64, 985);
    EXPECT_EQ(m.descent * 64, 231);
}

TEST(FontFileMeasure, AFaceWithoutItsFileMeasuresNothing) {
    const kview::FontFileMeasure measure("/no/such/folder");
    std::string error;
    EXPECT_FALSE(measure.CanMeasure(Font{"Liberation Sans", 17}, &error));
    EXPECT_NE(error.find("/no/such/folder/LiberationSans-Regular.ttf"), std::string::npos) << error;
    EXPECT_EQ(measure.Advance(Font{"Liberation Sans", 17}, "A"), 0);
    EXPECT_EQ(measure.Metrics(Font{"Liberation Sans", 17}).ascent, 0);

    // Cut short, its tables run past its end: it is not read at all.
    std::ifstream whole(std::string(kview::kDebianLiberationFolder) + "/LiberationSans-Regular.ttf",
                        std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(whole)), {});
    ASSERT_GT(bytes.size(), 20000u);
    const std::string folder = ::testing::TempDir() + "/short-font";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/LiberationSans-Regular.ttf", std::ios::binary)
        << bytes.substr(0, 20000);
    const kview::FontFileMeasure cut(folder);
    EXPECT_FALSE(cut.CanMeasure(Font{"Liberation Sans", 17}, &error));
    EXPECT_EQ(cut.Advance(Font{"Liberation Sans", 17}, "A"), 0);
}

}  // namespace
