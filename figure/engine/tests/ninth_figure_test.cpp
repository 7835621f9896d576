// A ninth figure, written for the tests with every definition form, against
// values worked out by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "figure/engine/figure.h"

namespace {

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the line ends as stored, which the exact comparison with FigureText
    // depends on.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(NinthFigure, ValuesWorkedOutByHand) {
    const std::string text = ReadFile(std::string(KALVERO0_ENGINE_TEST_DATA) + "/ninth.txt");
    // ReadFile gives an empty string for a file it can't open, so a missing figure stops the test
    // here.
    ASSERT_FALSE(text.empty());
    kfig::Figure f;
    std::string error;
    ASSERT_TRUE(f.Load(text, &error)) << error;
    EXPECT_EQ(f.FigureText(), text);

    std::istringstream expected(
        ReadFile(std::string(KALVERO0_ENGINE_TEST_DATA) + "/ninth_expected.txt"));
    std::string line;
    int checked = 0;
    while (std::getline(expected, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, first, second;
        // A line holds a name and then one or two fields. When the last is absent, second stays
        // empty and the value is taken as a number; two fields are a vector's x and y.
        fields >> name >> first >> second;
        SCOPED_TRACE(line);
        const auto value = f.ValueOf(name);
        ASSERT_TRUE(value) << "no object " << name;
        if (first == "undefined") {
            EXPECT_FALSE(value->defined());
        } else if (second.empty()) {
            ASSERT_TRUE(value->is_number());
            EXPECT_NEAR(value->x, std::stod(first), 1e-9);
        } else {
            ASSERT_TRUE(value->is_vector());
            EXPECT_NEAR(value->x, std::stod(first), 1e-9);
            EXPECT_NEAR(value->y, std::stod(second), 1e-9);
        }
        ++checked;
    }
    // An expected file that could not be opened would give no lines and no failures; the count
    // rules that out.
    EXPECT_GT(checked, 30);
}

}  // namespace
