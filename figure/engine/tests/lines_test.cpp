// The lines the tools and the activities write through lines.h, read back by a
// real figure: every form of the constructions table, the heads the activities
// look for, and the attribute, test and options lines.
#include "figure/engine/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figure/engine/figure.h"
#include "figures/shipped.h"

namespace {

// Points A to D and O, a segment, a circle, an arc and a rotation to build on.
kfig::Figure Fixture() {
    kfig::Figure f;
    // A failed load is recorded with EXPECT_TRUE because ASSERT_TRUE leaves by a bare return,
    // which a function returning a figure can't compile. The caller then still gets a figure, so
    // the failure reported here explains those that follow it.
    EXPECT_TRUE(
        f.Load("Figure GP0\r\n"
               "Position de Roxy: Xmin: -5, Xmax: 5, Ymax: 5\r\n"
               "Objet dessinable Roxy, particularités: non dessiné\r\n"
               "A point libre\r\n   Objet libre A, paramètres: 2, 0\r\n"
               "B point libre\r\n   Objet libre B, paramètres: 0, 2\r\n"
               "C point libre\r\n   Objet libre C, paramètres: -1, 1\r\n"
               "D point libre\r\n   Objet libre D, paramètres: 3, 3\r\n"
               "O point libre\r\n   Objet libre O, paramètres: 0, 0\r\n"
               "Segment [AB]\r\n"
               "c cercle de centre O passant par A\r\n"
               "a arc d'origine A et d'extrémité B sur un cercle de centre O\r\n"
               "r rotation de centre O et d'angle 90 (degré)\r\n"
               "Fin de la figure\r\n"));
    return f;
}

// Inputs of the kinds Describe gives, taken from the fixture.
std::vector<std::string> InputsFor(kfig::Construction form) {
    const char* points[] = {"A", "B", "C", "D", "O"};
    // Points are handed out in turn, so a form that asks for several gets different ones: three
    // point inputs become A, B and C. After O the count wraps back to A, which keeps the index
    // inside the array.
    std::size_t next_point = 0;
    std::vector<std::string> out;
    for (const kfig::ConstructionInput& in : kfig::Describe(form).inputs) {
        switch (in.slot) {
            case kfig::InputSlot::Point:
                out.push_back(points[next_point++ % 5]);
                break;
            case kfig::InputSlot::Points:
                // A list of points is one input, its names run together in a single string.
                out.push_back("ABC");
                break;
            case kfig::InputSlot::LineLike:
                out.push_back("[AB]");
                break;
            case kfig::InputSlot::Circle:
                out.push_back("c");
                break;
            case kfig::InputSlot::Arc:
                out.push_back("a");
                break;
            case kfig::InputSlot::Transformation:
                out.push_back("r");
                break;
            case kfig::InputSlot::Number:
                out.push_back("2");
                break;
            case kfig::InputSlot::Integer:
                // An integer that comes first, or any integer of FreeInteger, is ten times its
                // position: 0 at position 0, 10 at position 1, 20 at position 2. That keeps the
                // several integers of FreeInteger different and rising. After other inputs the
                // integer is 1.
                out.push_back(out.empty() || form == kfig::Construction::FreeInteger
                                  ? std::to_string(out.size() * 10)
                                  : "1");
                break;
        }
    }
    return out;
}

TEST(Lines, EveryFormWrittenFromItsInputsReadsBackAsThatObject) {
    // Forms are visited by enumerator value from 0 up to LineIntersection, so one numbered after
    // it would not be tried here.
    for (int i = 0; i <= static_cast<int>(kfig::Construction::LineIntersection); ++i) {
        const auto form = static_cast<kfig::Construction>(i);
        const kfig::ConstructionInfo info = kfig::Describe(form);
        const auto inputs = InputsFor(form);
        // A form that takes a name is looked up as N. The others are named by their inputs, as the
        // segment on A and B is [AB], and have to be looked up under that name.
        const std::string name = info.named ? "N" : kfig::DefinitionName(form, inputs);
        const std::string line = kfig::Definition(form, "N", inputs);
        SCOPED_TRACE(line);
        // Each form starts from a new fixture; otherwise the N left by the form before would
        // already be taken.
        kfig::Figure f = Fixture();
        std::string error;
        // A segment on the fixture's own [AB] would be a second one.
        if (form == kfig::Construction::Segment) {
            // Segment receives the first two points, A and B. Checking the name first ties the
            // refusal below to the [AB] already in the fixture.
            ASSERT_EQ(name, "[AB]");
            EXPECT_FALSE(f.ApplyFigureLines(line, &error));
            continue;
        }
        ASSERT_TRUE(f.ApplyFigureLines(line, &error)) << error;
        EXPECT_TRUE(f.IsPupilObject(name));
        // The line end is part of the search, so a line written back with anything added after the
        // expected text does not match.
        EXPECT_NE(f.FigureText().find(line + "\r\n"), std::string::npos);
    }
}

// Only texts and input counts are compared and no figure is loaded, so names such as A', c1 and A1
// need not belong to the fixture.
TEST(Lines, ToolFormsTakeTheirInputsInTheOrderTheToolAsks) {
    struct Case {
        kfig::Construction form;
        std::vector<std::string> inputs;
        std::string name, line;
    };
    const Case cases[] = {
        {kfig::Construction::RotationImage,
         {"A", "O", "75"},
         "C",
         "C image de A par la rotation de centre O et d'angle 75 (degré)"},
        {kfig::Construction::OnHalfLine,
         {"O", "A'", "OA"},
         "C",
         "C sur demi-droite [OA'), distance à l'origine OA (unité Uoxy)"},
        {kfig::Construction::TransformationImage,
         {"r", "A1"},
         "A2",
         "A2 image de A1 par la transformation r"},
        {kfig::Construction::LineCircleIntersection,
         {"[OA')", "c1", "2"},
         "I",
         "I point d'intersection de [OA') et c1, numéro 2"},
        {kfig::Construction::HalfLine, {"O", "A'"}, "", "Demi-droite [OA')"},
        {kfig::Construction::Polygon, {"ABCD"}, "P1", "P1 polygone ABCD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kfig::Definition(c.form, c.name, c.inputs), c.line);
        EXPECT_FALSE(kfig::Describe(c.form).title.empty());
        // Polygon counts as one input although ABCD names four points, while the rotation image
        // counts three: the point, the centre and the angle.
        EXPECT_EQ(kfig::Describe(c.form).inputs.size(), c.inputs.size());
    }
    // Names made from inputs carry their own brackets, with a single one for a half-line. A form
    // that is given its name by the caller yields an empty string.
    EXPECT_EQ(kfig::DefinitionName(kfig::Construction::HalfLine, {"O", "A'"}), "[OA')");
    EXPECT_EQ(kfig::DefinitionName(kfig::Construction::Line, {"A", "B"}), "(AB)");
    EXPECT_EQ(kfig::DefinitionName(kfig::Construction::RotationImage, {"A", "O", "75"}), "");
}

TEST(Lines, AHeadIsWhatEveryLineOfThoseInputsBeginsWith) {
    kfig::Figure f = Fixture();
    ASSERT_TRUE(f.ApplyFigureLines(
        kfig::Definition(kfig::Construction::RotationImage, "E", {"A", "B", "-110"})));
    const std::string text = f.FigureText();
    // The angle is left out of the inputs, so the head stops after the centre and finds the line
    // whatever the angle is.
    const std::string head =
        kfig::DefinitionHead(kfig::Construction::RotationImage, "E", {"A", "B"});
    EXPECT_EQ(head, "E image de A par la rotation de centre B");
    EXPECT_NE(text.find(head + " et d'angle -110 (degré)\r\n"), std::string::npos);
    // Changing only the centre from B to C must lose the match, since a head has to tell apart two
    // images of the same point.
    EXPECT_EQ(text.find(kfig::DefinitionHead(kfig::Construction::RotationImage, "E", {"A", "C"})),
              std::string::npos);
    EXPECT_EQ(kfig::DefinitionHead(kfig::Construction::RotationImage, "E", {"A"}), "E image de A");
}

TEST(Lines, AttributeTestAndOptionsLinesAreReadByTheFigure) {
    kfig::Figure f = Fixture();
    // G comes back onto B whatever the points do; E stands on A only as placed.
    ASSERT_TRUE(f.ApplyFigureLines(
        kfig::Definition(kfig::Construction::RotationImage, "E", {"B", "O", "-90"})));
    ASSERT_TRUE(f.ApplyFigureLines(
        kfig::Definition(kfig::Construction::RotationImage, "G", {"E", "O", "90"})));
    ASSERT_TRUE(f.ApplyFigureLines(kfig::AttributeLine("E", "rouge")));
    EXPECT_NE(f.FigureText().find("   Objet dessinable E, particularités: rouge\r\n"),
              std::string::npos);
    // B starts at (0, 2). Turned by -90 about O it gives E at (2, 0), where A is placed, and
    // turning E by 90 brings G back to (0, 2).
    EXPECT_EQ(f.EvaluateTest(kfig::EqualityTest("G", "B", 1)), kfig::kTestHolds);
    // The three outcomes are distinct: E meets A in the present position but not once points move,
    // whereas E and B are already apart at (2, 0) and (0, 2).
    EXPECT_EQ(f.EvaluateTest(kfig::EqualityTest("E", "A", 1)), kfig::kTestFailsWhenMoved);
    EXPECT_EQ(f.EvaluateTest(kfig::EqualityTest("E", "B", 1)), kfig::kTestFails);
    EXPECT_EQ(f.EvaluateTest(kfig::ExistenceTest("G", 0.5)), kfig::kTestHolds);
    // These two compare the written text alone, so it doesn't matter that the fixture has no S or
    // b.
    EXPECT_EQ(kfig::EqualityTest("C", "S", 1), "Teste égalité de C et S (tolérance: 1)");
    EXPECT_EQ(kfig::ExistenceTest("b", 1), "Teste existence d'un objet égal à b (tolérance: 1)");

    // Forbidding 2 also refuses 2-1-9, which begins with it. Option 1 stays allowed, although a 1
    // stands inside 2-1-9.
    ASSERT_TRUE(f.ApplyFigureLines(kfig::ForbiddenOptions({"2", "3"})));
    EXPECT_FALSE(f.OptionAllowed("2-1-9"));
    EXPECT_FALSE(f.OptionAllowed("3"));
    EXPECT_TRUE(f.OptionAllowed("1"));
    EXPECT_EQ(kfig::KeyCommandHead("CmA", 'A'), "CmA (touche A)");
}

}  // namespace

namespace {

// Every macro of the shipped figures, filled in through the engine, reads back as
// an instance of that macro.
TEST(Lines, MacroInstancesOfTheShippedFiguresReadBack) {
    int tried = 0;
    for (int k = 1; k <= 8; ++k) {
        kfig::Figure f;
        ASSERT_TRUE(f.Load(figures::ShippedFigureText(k)));
        const auto usable = f.UsableNames();
        std::vector<std::string> points;
        for (const auto& n : usable)
            if (f.IsPoint(n)) points.push_back(n);
        for (const kfig::MacroInfo& m : f.Macros()) {
            // Every given is counted, numbers included, because points are picked by the given's
            // own position. With two points and one number, three usable points are needed, which
            // keeps points[i] in range.
            if (points.size() < m.given_names.size()) continue;
            std::vector<std::string> arguments;
            for (std::size_t i = 0; i < m.given_names.size(); ++i)
                arguments.push_back(m.given_is_point[i] ? points[i] : "30");
            const std::string line = kfig::MacroInstance(m, arguments, "Zq1");
            SCOPED_TRACE(line);
            // The macro is applied to a copy, so Zq1 is free again for the next macro and the
            // loaded figure keeps its names.
            kfig::Figure g = f;
            std::string error;
            EXPECT_TRUE(g.ApplyFigureLines(line, &error)) << error;
            EXPECT_TRUE(g.IsPupilObject("Zq1"));
            ++tried;
        }
    }
    // Macros with too few points are passed over, so without this count the test could succeed
    // having tried none.
    EXPECT_GT(tried, 0);
}

}  // namespace
