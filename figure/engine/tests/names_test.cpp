// The one name rule: the form of a new name, the reserved words, and the figure's
// check of a new name, which the tools' own check defers to.
#include "figure/engine/names.h"

#include <gtest/gtest.h>

#include <string>

#include "figure/engine/figure.h"

namespace {

TEST(Names, FormAndReservedWords) {
    struct Case {
        std::string name;
        bool form, reserved;
    } cases[] = {
        {"A", true, false},
        {"m'03", true, false},
        {"F\"1", true, false},
        {"2A", false, false},
        {"", false, false},
        {"A B", false, false},
        {"é", false, false},
        {"[AB]", false, false},
        {std::string(16, 'a'), true, false},
        {std::string(17, 'a'), false, false},
        {"vec", true, true},
        {"int", true, true},
        {"Roxy", true, true},
        {"o", true, true},
        {"oy", true, true},
        {"time", true, true},
        {"Time", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kfig::names::HasNameForm(c.name), c.form) << c.name;
        EXPECT_EQ(kfig::names::IsReserved(c.name), c.reserved) << c.name;
        // The figure refuses what the rule refuses, with the rule's reason.
        kfig::Figure f;
        std::string error;
        EXPECT_EQ(f.CheckNewName(c.name, &error), c.form && !c.reserved) << c.name;
        EXPECT_EQ(error, kfig::names::FormProblem(c.name)) << c.name;
    }
}

}  // namespace
