// The validation tests of each activity against constructions written as the
// pupil's definition lines: right ones pass on either side, wrong ones and points
// put in place by hand fail, and a test changes nothing in the figure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figure/engine/expression.h"
#include "figure/engine/figure.h"
#include "figures/shipped.h"

namespace {

// Appends the tolerance that EvaluateTest requires at the end of a line; a 1 here allows a
// distance of one millionth of the frame's unit.
std::string T(const std::string& what) {
    return what + " (tolérance: 1)";
}
// Both names must be known to the figure, otherwise the test answers kTestUnknownObject rather
// than a plain failure.
std::string Equal(const std::string& a, const std::string& b) {
    return T("Teste égalité de " + a + " et " + b);
}
// The object named is never its own match: another point, outside any macro instance, has to lie
// on it and stay there while the figure moves.
std::string Exists(const std::string& a) {
    return T("Teste existence d'un objet égal à " + a);
}

// Turns result 53 into 0 and passes every other code through, so that the sums in Accepted count
// it as holding. Activities 2 and 3 add the raw results and do not make this allowance.
int Holding(int r) {
    return r == 53 ? 0 : r;
}

// The window's acceptance rule for activity k: the sum of the results is 0.
bool Accepted(kfig::Figure& f, int k) {
    switch (k) {
        case 2:
        case 3:
            // All four results must add up to 0. A point the pupil has not built yet gives
            // kTestUnknownObject from the equality tests, which is how the case with D missing is
            // refused.
            return f.EvaluateTest(Exists("S")) + f.EvaluateTest(Exists("T")) +
                       f.EvaluateTest(Equal("C", "S")) + f.EvaluateTest(Equal("D", "T")) ==
                   0;
        case 4:
        case 6: {
            // C decides which side the pupil built on: S goes with T, and U goes with V. D is then
            // compared only with the partner from that side, so a C on S with a D on V is refused,
            // although each is a prepared point.
            int r1 = Holding(f.EvaluateTest(Equal("C", "S"))), r2;
            if (r1 == 0) {
                r2 = Holding(f.EvaluateTest(Equal("D", "T")));
            } else {
                // r1 is overwritten here, so the failure against S no longer counts once the other
                // side is being tried.
                r1 = Holding(f.EvaluateTest(Equal("C", "U")));
                r2 = Holding(f.EvaluateTest(Equal("D", "V")));
            }
            return r1 + r2 == 0;
        }
        case 5: {
            // Only the apex is built, so there is no second point to match and either prepared
            // position is enough.
            if (Holding(f.EvaluateTest(Equal("C", "S"))) == 0) return true;
            return Holding(f.EvaluateTest(Equal("C", "T"))) == 0;
        }
        case 7: {
            // Existence tests take no account of the pupil's names or of the order of building.
            // Turning by 36 or by -36 therefore passes alike, as both fill the same nine places,
            // while steps of 30 leave some of them empty.
            int sum = 0;
            for (const char* v : {"b", "c", "d", "e", "f", "g", "h", "k", "l"})
                sum += Holding(f.EvaluateTest(Exists(v)));
            return sum == 0;
        }
        case 8: {
            // As with the quadrilaterals, C selects the side, and then D and E must match the same
            // set: c, d, e or f, g, h. Vertices taken from both sets do not pass.
            int r1 = Holding(f.EvaluateTest(Equal("C", "c"))), r2, r3;
            if (r1 == 0) {
                r2 = Holding(f.EvaluateTest(Equal("D", "d")));
                r3 = Holding(f.EvaluateTest(Equal("E", "e")));
            } else {
                r1 = Holding(f.EvaluateTest(Equal("C", "f")));
                r2 = Holding(f.EvaluateTest(Equal("D", "g")));
                r3 = Holding(f.EvaluateTest(Equal("E", "h")));
            }
            return r1 + r2 + r3 == 0;
        }
        // An activity with no acceptance rule here is refused, whatever its figure contains.
        default:
            return false;
    }
}

// Writes the rotation r and then nine images, A2 to A10, each made from the one before, so the
// angle adds up: with 36, A2 is at 36 degrees from A1 and A10 at 324. O and A1 are not written
// here and must already be in the figure. The rotation comes first because the other lines name
// it.
std::string Decagon(const std::string& angle) {
    std::string lines = "r rotation de centre O et d'angle " + angle + " (degré)\r\n";
    for (int i = 2; i <= 10; ++i)
        lines += "A" + std::to_string(i) + " image de A" + std::to_string(i - 1) +
                 " par la transformation r\r\n";
    return lines;
}

// One row of the table: the definition lines are added to the shipped figure of the activity, and
// accepted is the verdict expected from Accepted. The text in what only labels a failure.
struct Construction {
    int activity;
    const char* what;
    std::string lines;
    bool accepted;
};

// The accepted rows reach the answer by different routes or on different sides; the refused ones
// change a single thing, such as the sign, the angle or a missing point. Within a row, a line
// refers only to points of the shipped figure or of an earlier line, so the order of the lines
// matters: in a square, D turns about C and has to follow it.
std::vector<Construction> Constructions() {
    // The angles are those at the vertices: 90 for a square, 108 for a regular pentagon, 120 for a
    // hexagon, and 110 then 70 for neighbouring corners of the rhombus, which add up to 180.
    // Swapping the last two still draws a rhombus, but with its angles at the wrong corners.
    return {
        {2, "two rotations of 75",
         "C image de A par la rotation de centre O et d'angle 75 (degré)\r\n"
         "D image de B par la rotation de centre O et d'angle 75 (degré)",
         true},
        {2, "the macro's third point, then the half-line",
         "A'  3e point d'un angle de sommet O, de côté [OA) et de mesure 75°\r\n"
         "C sur demi-droite [OA'), distance à l'origine OA (unité Uoxy)\r\n"
         "B'  3e point d'un angle de sommet O, de côté [OB) et de mesure 75°\r\n"
         "D sur demi-droite [OB'), distance à l'origine OB (unité Uoxy)",
         true},
        {2, "the wrong way round",
         "C image de A par la rotation de centre O et d'angle -75 (degré)\r\n"
         "D image de B par la rotation de centre O et d'angle -75 (degré)",
         false},
        {2, "D missing", "C image de A par la rotation de centre O et d'angle 75 (degré)", false},
        {3, "two rotations of -135",
         "C image de A par la rotation de centre O et d'angle -135 (degré)\r\n"
         "D image de B par la rotation de centre O et d'angle -135 (degré)",
         true},
        {3, "counter-clockwise instead",
         "C image de A par la rotation de centre O et d'angle 135 (degré)\r\n"
         "D image de B par la rotation de centre O et d'angle 135 (degré)",
         false},
        {4, "square on the first side",
         "C image de A par la rotation de centre B et d'angle 90 (degré)\r\n"
         "D image de B par la rotation de centre C et d'angle 90 (degré)",
         true},
        {4, "square on the other side",
         "C image de A par la rotation de centre B et d'angle -90 (degré)\r\n"
         "D image de B par la rotation de centre C et d'angle -90 (degré)",
         true},
        {4, "C of one side, D of the other",
         "C image de A par la rotation de centre B et d'angle 90 (degré)\r\n"
         "D image de B par la rotation de centre C et d'angle -90 (degré)",
         false},
        {5, "apex turned about B", "C image de A par la rotation de centre B et d'angle 60 (degré)",
         true},
        {5, "apex turned about A, other side",
         "C image de B par la rotation de centre A et d'angle 60 (degré)", true},
        {5, "a right angle instead",
         "C image de A par la rotation de centre B et d'angle 90 (degré)", false},
        {6, "rhombus on the side sens gives",
         "C image de A par la rotation de centre B et d'angle -110 (degré)\r\n"
         "D image de B par la rotation de centre C et d'angle -70 (degré)",
         true},
        {6, "rhombus on the other side",
         "C image de A par la rotation de centre B et d'angle 110 (degré)\r\n"
         "D image de B par la rotation de centre C et d'angle 70 (degré)",
         true},
        {6, "angles swapped",
         "C image de A par la rotation de centre B et d'angle -70 (degré)\r\n"
         "D image de B par la rotation de centre C et d'angle -110 (degré)",
         false},
        {7, "nine images by a rotation of 36", Decagon("36"), true},
        {7, "built the other way round", Decagon("-36"), true},
        {7, "a rotation of 30", Decagon("30"), false},
        {8, "pentagon abcde",
         "C image de A par la rotation de centre B et d'angle 108 (degré)\r\n"
         "D image de B par la rotation de centre C et d'angle 108 (degré)\r\n"
         "E image de C par la rotation de centre D et d'angle 108 (degré)",
         true},
        {8, "pentagon on the other side",
         "E image de B par la rotation de centre A et d'angle 108 (degré)\r\n"
         "D image de A par la rotation de centre E et d'angle 108 (degré)\r\n"
         "C image de E par la rotation de centre D et d'angle 108 (degré)",
         true},
        {8, "angles of a hexagon",
         "C image de A par la rotation de centre B et d'angle 120 (degré)\r\n"
         "D image de B par la rotation de centre C et d'angle 120 (degré)\r\n"
         "E image de C par la rotation de centre D et d'angle 120 (degré)",
         false},
    };
}

TEST(Validation, ConstructionsOfEveryActivity) {
    for (const auto& c : Constructions()) {
        SCOPED_TRACE("activity " + std::to_string(c.activity) + ": " + c.what);
        // A fresh figure for each row, so the points of one construction cannot satisfy the
        // existence tests of the next.
        kfig::Figure f;
        ASSERT_TRUE(f.Load(figures::ShippedFigureText(c.activity)));
        std::string error;
        ASSERT_TRUE(f.ApplyFigureLines(c.lines, &error)) << error;
        f.UpdateFigure();
        // Taken after the update and just before the tests. EvaluateTest moves the free points and
        // then restores their parameters, so the text must come back identical.
        const std::string before = f.FigureText();
        EXPECT_EQ(Accepted(f, c.activity), c.accepted);
        EXPECT_EQ(f.FigureText(), before) << "a test changed the figure";
    }
}

// The prepared points follow `sens`: after the key I the first answer lies on
// the other side, and both constructions are still accepted.
TEST(Validation, PreparedPointsFollowTheOrientation) {
    for (const char* angle : {"90", "-90"}) {
        SCOPED_TRACE(angle);
        kfig::Figure f;
        ASSERT_TRUE(f.Load(figures::ShippedFigureText(4)));
        // The key runs before the pupil's lines are added, so the prepared points have already
        // changed side when C and D are built.
        ASSERT_TRUE(f.RunKey('I'));
        ASSERT_TRUE(f.ApplyFigureLines(
            std::string("C image de A par la rotation de centre B et d'angle ") + angle +
            " (degré)\r\nD image de B par la rotation de centre C et d'angle " + angle +
            " (degré)"));
        // With the key run, S is the image by -90. The angle 90 gives 1 here, and Accepted then
        // has to find the square through U and V.
        EXPECT_EQ(f.EvaluateTest(Equal("C", "S")), std::string(angle) == "-90" ? 0 : 1);
        EXPECT_TRUE(Accepted(f, 4));
    }
}

// Points put where the answer is, by hand, hold only until the figure moves.
TEST(Validation, PointsPlacedByHandFail) {
    // Each pair names the pupil's point and the prepared point on which it is dropped.
    const struct {
        int activity;
        std::vector<std::pair<const char*, const char*>> pupil_at_prepared;
    } cases[] = {
        {2, {{"C", "S"}, {"D", "T"}}},
        {4, {{"C", "S"}, {"D", "T"}}},
        {5, {{"C", "S"}}},
        {8, {{"C", "c"}, {"D", "d"}, {"E", "e"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.activity);
        kfig::Figure f;
        ASSERT_TRUE(f.Load(figures::ShippedFigureText(c.activity)));
        for (const auto& [pupil, prepared] : c.pupil_at_prepared) {
            // The place is copied as plain numbers, so the pupil's point gets the coordinates of
            // the answer but no dependence on it.
            const kfig::Vec2 p = *f.PointOf(prepared);
            ASSERT_TRUE(f.ApplyFigureLines(std::string(pupil) + " point libre\r\n   Objet libre " +
                                           pupil + ", paramètres: " + kfig::FormatNumber(p.x) +
                                           ", " + kfig::FormatNumber(p.y)));
            // Sets the doubles themselves, so the match does not rest on how many digits
            // FormatNumber wrote in the line above.
            ASSERT_TRUE(f.MovePoint(pupil, p.x, p.y));
            // This code proves two things: the points do coincide now, as otherwise the answer
            // would be kTestFails, and they separate in at least one random sample, because a free
            // point receives its own offset.
            EXPECT_EQ(f.EvaluateTest(Equal(pupil, prepared)), kfig::kTestFailsWhenMoved);
        }
        EXPECT_FALSE(Accepted(f, c.activity));
    }
}

// Covers the result codes in the order in which EvaluateTest can stop: unreadable line, unknown
// name, undefined or non-point object, points apart, and finally points that hold.
TEST(Validation, ResultCodes) {
    kfig::Figure f;
    ASSERT_TRUE(f.Load(figures::ShippedFigureText(2)));
    EXPECT_EQ(f.EvaluateTest(Exists("S")), kfig::kTestFails) << "nothing built yet";
    EXPECT_EQ(f.EvaluateTest(Equal("C", "S")), kfig::kTestUnknownObject);
    // The name kCD is known, so the answer is not kTestUnknownObject, but it does not stand for a
    // defined point that could be compared.
    EXPECT_EQ(f.EvaluateTest(Equal("A", "kCD")), kfig::kTestUndefined);
    // Both names are good; the line is rejected because it lacks the tolerance.
    EXPECT_EQ(f.EvaluateTest("Teste égalité de A et S"), kfig::kTestUnreadable);
    // Here the tolerance can be read, but the sentence begins like neither of the two tests.
    EXPECT_EQ(f.EvaluateTest(T("Teste la couleur de A")), kfig::kTestUnreadable);
    EXPECT_EQ(f.EvaluateTest(Equal("A", "A01")), kfig::kTestHolds) << "A01 is built from A";
    EXPECT_EQ(f.EvaluateTest(Equal("B", "B00")), kfig::kTestHolds) << "glued points stay together";

    // Existence does not count the object itself, nor the inner points of the marks:
    // the arc ends of m07 and m08 lie on S and T by construction.
    EXPECT_EQ(f.EvaluateTest(Exists("T")), kfig::kTestFails);
    // Turning A by 75 degrees about O puts C on S, so the same existence test that failed at the
    // start now finds a point.
    ASSERT_TRUE(
        f.ApplyFigureLines("C image de A par la rotation de centre O et d'angle 75 (degré)"));
    EXPECT_EQ(f.EvaluateTest(Exists("S")), kfig::kTestHolds);

    // An undefined object fails: figure 1's B00 at xa = 90.
    kfig::Figure one;
    ASSERT_TRUE(one.Load(figures::ShippedFigureText(1)));
    EXPECT_EQ(one.EvaluateTest(Exists("B00")), kfig::kTestUndefined);
}

}  // namespace
