/*
 * Checks the rules for object names: which spellings count as a name, why a new one is refused,
 * which name comes next, and how names are found inside a longer text. Tests that need a figure
 * build their own small model and share nothing, so they can run in any order. Splitting joined
 * names matters twice: a new name may not read as a run of existing ones, and a macro's pattern
 * holds joined names such as "[SA)".
 */
#include "figure/tools/names.h"

#include <gtest/gtest.h>

#include "figure/tools/tests/fake_model.h"

namespace ktools {
namespace {

using testing::FakeModel;

// Letters here mean plain ASCII: "é" is refused. The last case has 17 characters and is refused
// for its length alone.
TEST(Names, NameForm) {
    struct Case {
        const char* name;
        bool ok;
    } cases[] = {{"C", true},
                 {"A2", true},
                 {"A'", true},
                 {"F\"1", true},
                 {"m'03", true},
                 {"", false},
                 {"2A", false},
                 {"A B", false},
                 {"[AB]", false},
                 {"é", false},
                 {"Abcdefghijklmnopq", false}};
    for (const Case& c : cases) EXPECT_EQ(HasNameForm(c.name), c.ok) << c.name;
}

TEST(Names, NewNamesAreRefusedWithAReason) {
    FakeModel m;
    m.AddPoint("O", 0, 0);
    m.AddPoint("A", 1, 0);
    m.AddPoint("B", 0, 1);
    m.AddPoint("A1", 2, 0);
    // b cannot be used, yet its name still counts as taken below.
    m.AddPoint("b", 3, 3, /*usable=*/false);  // hidden, as in the decagon's figure
    m.Add("[OA1]", ObjectKind::Segment);
    m.engine_refuses_names = {"Zz"};
    // "A10" passes although A1 exists, because the remaining "0" names nothing, while "OA1B"
    // splits fully into O, A1 and B. Blanks around " D " do not count.
    struct Case {
        const char* name;
        const char* refusal;  // a part of the message, or null when the name is taken
    } cases[] = {
        {"C", nullptr},
        {" D ", nullptr},
        {"A10", nullptr},
        {"", "Tape un nom"},
        {"2A", "commence par une lettre"},
        {"b", "déjà pris"},
        {"A", "déjà pris"},
        {"AB", "se confondrait avec A et B"},
        {"OA", "se confondrait avec O et A"},
        {"OA1B", "O, A1 et B"},
        {"vec", "mot de la figure"},
        {"dist", "mot de la figure"},
        {"Uoxy", "mot de la figure"},
        {"Zz", "d'autres noms"},
    };
    for (const Case& c : cases) {
        auto refusal = RefuseNewName(m, c.name);
        if (!c.refusal) {
            EXPECT_FALSE(refusal) << c.name << ": " << refusal.value_or("");
        } else {
            // Stops the test before the next line reads an empty optional.
            ASSERT_TRUE(refusal) << c.name;
            EXPECT_NE(refusal->find(c.refusal), std::string::npos) << c.name << ": " << *refusal;
        }
    }
}

TEST(Names, ChainsAndFreeNames) {
    EXPECT_EQ(NextInChain("A2"), "A3");
    EXPECT_EQ(NextInChain("A9"), "A10");
    EXPECT_EQ(NextInChain("P'12"), "P'13");
    EXPECT_FALSE(NextInChain("C"));
    EXPECT_FALSE(NextInChain("12"));

    FakeModel m;
    m.AddPoint("r", 0, 0, false);
    m.Add("c1", ObjectKind::Circle);
    // The hidden r blocks "r", so a number is added. With false the number is there from the
    // start: c1 is taken, which gives c2, and the unused P still gives P1.
    EXPECT_EQ(FirstFreeName(m, "r", true), "r1");
    EXPECT_EQ(FirstFreeName(m, "c", false), "c2");
    EXPECT_EQ(FirstFreeName(m, "P", false), "P1");
}

TEST(Names, SplitBacktracksToSplitTheWholeText) {
    std::set<std::string> known = {"A", "A1", "1b", "b", "c"};
    auto has = [&](std::string_view n) { return known.count(std::string(n)) > 0; };
    // A, 1b, c would also cover the text; the longer first name A1 must win.
    EXPECT_EQ(SplitNames("A1bc", has), (std::vector<std::string>{"A1", "b", "c"}));
    EXPECT_EQ(SplitNames("A1b", has), (std::vector<std::string>{"A1", "b"}));
    EXPECT_EQ(SplitNames("A1", has), (std::vector<std::string>{"A1"}));
    // Neither A1 + "d" nor A + "1d" ends in known names, so there is no split at all, not a
    // partial one.
    EXPECT_FALSE(SplitNames("A1d", has));
    EXPECT_FALSE(SplitNames("", has));
}

MacroEntry AngleMacro() {
    // Arguments match given_names by position, and the pattern's first word is the name of the
    // created object.
    MacroEntry m;
    m.info.name = "Angle de mesure donnée (3e point)";
    m.given_names = {"angl", "A", "S"};
    m.pattern = "A\"  3e point d'un angle de sommet S, de côté [SA) et de mesure angl°";
    return m;
}

TEST(Names, PatternsReplaceWholeNamesOnly) {
    // "angl" inside "angle" stays; the joined "[SA)" takes both arguments.
    EXPECT_EQ(FillPattern(AngleMacro(), {"75", "A", "O"}, "A'"),
              "A'  3e point d'un angle de sommet O, de côté [OA) et de mesure 75°");
    EXPECT_EQ(FillPattern(AngleMacro(), {"-135", "B", "O"}, "B'"),
              "B'  3e point d'un angle de sommet O, de côté [OB) et de mesure -135°");

    MacroEntry right;
    right.given_names = {"A", "B", "C"};
    right.pattern = "Tr1 marque l'angle ABC s'il est droit";
    EXPECT_EQ(FillPattern(right, {"D", "O", "E"}, "m9"), "m9 marque l'angle DOE s'il est droit");

    MacroEntry cocotte;
    cocotte.given_names = {"A", "B", "sens"};
    cocotte.pattern = "F1 Cocotte (1) pied A sommet B type sens";
    EXPECT_EQ(FillPattern(cocotte, {"C", "D", "1"}, "F3"), "F3 Cocotte (1) pied C sommet D type 1");
}

}  // namespace
}  // namespace ktools
