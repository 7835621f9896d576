// Numbers to and from text: the forms a figure text and kalvero0-figure take, and
// the same digits whatever the program's locale.
#include "figure/engine/numbers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kfig {
namespace {

TEST(ReadDouble, TakesOnlyItsFormWhole) {
    struct Case {
        const char* text;
        bool fixed, general;  // read in each form
        double value;
    };
    const Case cases[] = {
        {"0", true, true, 0},        {"-2.5", true, true, -2.5},       {"5.", true, true, 5},
        {".25", true, true, 0.25},   {"-.5", true, true, -0.5},        {"0.1", true, true, 0.1},
        {"1e3", false, true, 1000},  {"-1.5E-2", false, true, -0.015}, {"2e+1", false, true, 20},
        {"0e999", false, true, 0},   {"4e-320", false, true, 4e-320},  // a subnormal is a number
        {"", false, false, 0},       {"-", false, false, 0},           {".", false, false, 0},
        {"-.", false, false, 0},     {"+1", false, false, 0},          {" 1", false, false, 0},
        {"1 ", false, false, 0},     {"1,5", false, false, 0},         {"1e", false, false, 0},
        {"1e+", false, false, 0},    {"e5", false, false, 0},          {"1.5.2", false, false, 0},
        {"0x10", false, false, 0},   {"inf", false, false, 0},         {"nan", false, false, 0},
        {"1e309", false, false, 0},   // too large
        {"1e-400", false, false, 0},  // rounds to zero
    };
    for (const auto& c : cases) {
        for (const NumberForm form : {NumberForm::Fixed, NumberForm::General}) {
            const bool expected = form == NumberForm::Fixed ? c.fixed : c.general;
            double v = 42;
            EXPECT_EQ(ReadDouble(c.text, v, form), expected)
                << '"' << c.text << "\" form " << static_cast<int>(form);
            EXPECT_EQ(v, expected ? c.value : 42) << '"' << c.text << '"';
        }
    }
    // Beyond a double's range in a figure text's own form, and a view ending mid-text.
    double v = 42;
    EXPECT_FALSE(ReadDouble(std::string(400, '9'), v, NumberForm::Fixed));
    EXPECT_FALSE(ReadDouble("0." + std::string(400, '0') + "1", v, NumberForm::Fixed));
    EXPECT_TRUE(ReadDouble(std::string_view("12345", 2), v, NumberForm::Fixed));
    EXPECT_EQ(v, 12);
}

TEST(ReadDouble, GivesTheNearestDouble) {
    double v = 0;
    ASSERT_TRUE(ReadDouble("2.2250738585072014e-308", v, NumberForm::General));
    EXPECT_EQ(v, 2.2250738585072014e-308);
    // Halfway between 1 and the next double, plus a digit far out: rounds up.
    ASSERT_TRUE(ReadDouble("1.00000000000000011102230246251565404236316680908203125000001", v,
                           NumberForm::Fixed));
    EXPECT_EQ(v, std::nextafter(1.0, 2.0));
    ASSERT_TRUE(ReadDouble("1.00000000000000011102230246251565404236316680908203125", v,
                           NumberForm::Fixed));
    EXPECT_EQ(v, 1.0) << "a true tie goes to the even neighbour";
}

TEST(FixedDecimals, WritesTheExactExpansion) {
    EXPECT_EQ(FixedDecimals(0.1, 40), "0.1000000000000000055511151231257827021182");
    EXPECT_EQ(FixedDecimals(-2.5, 3), "-2.500");
    EXPECT_EQ(FixedDecimals(1e20, 1), "100000000000000000000.0");
    EXPECT_EQ(FixedDecimals(0.125, 2), "0.12") << "a tie goes to the even digit";
    EXPECT_EQ(FixedDecimals(1e300, 40).size(), 301u + 41u);
}

// A locale whose decimal point is a comma, for the life of the object: an installed
// one, or fr_FR compiled from the C library's locale sources into a folder of the
// test's own. `ok` is false when neither can be had (the web build's C library has
// no such locales).
class CommaLocale {
  public:
    CommaLocale() : before_(std::setlocale(LC_ALL, nullptr)) {
        for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8"})
            if ((ok = std::setlocale(LC_ALL, name) && Comma())) return;
        dir_ = ::testing::TempDir() + "kalvero0-locales-" + std::to_string(::getpid());
        std::error_code ignored;
        std::filesystem::create_directories(dir_, ignored);
        const std::string make =
            "localedef -i fr_FR -f UTF-8 '" + dir_ + "/fr_FR.UTF-8' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return;
        ::setenv("LOCPATH", dir_.c_str(), 1);
        ok = std::setlocale(LC_ALL, "fr_FR.UTF-8") && Comma();
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, before_.c_str());
        if (dir_.empty()) return;
        ::unsetenv("LOCPATH");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool ok = false;

  private:
    static bool Comma() { return *std::localeconv()->decimal_point == ','; }
    std::string before_, dir_;
};

// The desktop program takes the pupil's locale, whose decimal point may be a comma.
TEST(Numbers, IgnoreTheProgramsLocale) {
    const CommaLocale comma;
    if (!comma.ok) GTEST_SKIP() << "no locale with a decimal comma is installed or can be made";
    double v = 0;
    EXPECT_TRUE(ReadDouble("-1.25", v, NumberForm::Fixed));
    EXPECT_EQ(v, -1.25);
    EXPECT_FALSE(ReadDouble("1,25", v, NumberForm::Fixed));
    EXPECT_EQ(FixedDecimals(1.25, 2), "1.25");
}

}  // namespace
}  // namespace kfig
