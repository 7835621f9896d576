// The figure's operations in the product's own language: lines in, figure text,
// values and scene out.
#include "figure/engine/figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "figures/shipped.h"

namespace {

// Gives each test a figure of its own. The load is checked with EXPECT_TRUE because ASSERT_TRUE
// returns without a value and so compiles only in a void function.
kfig::Figure Shipped(int k) {
    kfig::Figure f;
    EXPECT_TRUE(f.Load(figures::ShippedFigureText(k)));
    return f;
}

// Expects every line to end in "\r\n". The endings are dropped and an empty line comes back as an
// empty string: "a\r\n\r\nb\r\n" gives "a", "", "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// The lines of `after` that differ from `before`, both of the same length.
std::vector<std::string> Changed(const std::string& before, const std::string& after) {
    const auto a = Lines(before), b = Lines(after);
    // A line added or lost is reported here. The loop then stops at the shorter text, so neither
    // vector is read past its end.
    EXPECT_EQ(a.size(), b.size());
    std::vector<std::string> out;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) out.push_back(b[i]);
    return out;
}

double Distance(kfig::Vec2 a, kfig::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Returns the first shape of that name, or null when the scene holds none, as for a hidden object.
// The pointer leads into `s.shapes`: a scene built within the call may only have its result
// compared with null, and a test that reads the shape must keep the scene in a variable.
const kfig::Shape* ShapeNamed(const kfig::Scene& s, const std::string& name) {
    for (const auto& shape : s.shapes)
        if (shape.name == name) return &shape;
    return nullptr;
}

TEST(FigureText, PupilObjectsGoAfterThePreparedOnesAndBeforeTheEmptyLine) {
    kfig::Figure f = Shipped(4);
    EXPECT_NE(f.FigureText().find("Segment [AB]\r\n\r\nCmA (touche A)"), std::string::npos);
    // One call takes several lines, and their order counts: the attribute line for [BC] comes
    // after the segment that creates it.
    ASSERT_TRUE(
        f.ApplyFigureLines("C image de A par la rotation de centre B et d'angle 90 (degré)\r\n"
                           "Segment [BC]\r\n"
                           "   Objet dessinable [BC], particularités: rouge"));
    f.UpdateFigure();
    EXPECT_NE(f.FigureText().find(
                  "Segment [AB]\r\nC image de A par la rotation de centre B et d'angle 90 "
                  "(degré)\r\nSegment [BC]\r\n   Objet dessinable [BC], particularités: "
                  "rouge\r\n\r\nCmA (touche A)"),
              std::string::npos);
    // Only the two lines that create objects count here; the attribute line for [BC] adds no
    // entry.
    EXPECT_EQ(f.PupilObjects(), (std::vector<std::string>{"C", "[BC]"}));
}

TEST(FigureText, TheCompletionsTrimStaysWithoutEmptyLine) {
    kfig::Figure f = Shipped(4);
    ASSERT_TRUE(
        f.ApplyFigureLines("C image de A par la rotation de centre B et d'angle 90 (degré)"));
    ASSERT_TRUE(f.ApplyFigureLines("   Objet dessinable S, particularités: noir "));
    f.UpdateFigure();
    const std::string t = f.FigureText();
    const std::string start = "Segment [AB]";
    const std::size_t p = t.find(start);
    const std::size_t q = t.find("CmA (touche A)");
    ASSERT_TRUE(p != std::string::npos && q != std::string::npos);
    // The + 2 keeps the "\r\n" that ends the Segment [AB] line. Everything from there to the first
    // key command goes: C's line and the empty line after it.
    const std::string trimmed = t.substr(0, p + start.size() + 2) + t.substr(q);
    // Given a whole figure text, ApplyFigureLines replaces the figure instead of adding to it,
    // which is why C no longer exists afterwards.
    ASSERT_TRUE(f.ApplyFigureLines(trimmed));
    EXPECT_EQ(f.FigureText(), trimmed);
    EXPECT_FALSE(f.Exists("C"));
    EXPECT_NE(trimmed.find("   Objet dessinable S, particularités: noir \r\n"), std::string::npos)
        << "the words come back as sent, trailing blank included";
    // Lines sent afterwards keep the objects against the key commands.
    ASSERT_TRUE(
        f.ApplyFigureLines("C image de A par la rotation de centre B et d'angle 60 (degré)"));
    // A second options line goes below the one already there and is not merged into it, as the
    // text checked further down shows.
    ASSERT_TRUE(f.ApplyFigureLines("Options interdites: 2,3,4,5,6"));
    f.UpdateFigure();
    const std::string after = f.FigureText();
    EXPECT_NE(after.find("Segment [AB]\r\nC image de A par la rotation de centre B et d'angle 60 "
                         "(degré)\r\nCmA"),
              std::string::npos);
    EXPECT_NE(
        after.find(
            "Options interdites: 5-12,5-13,6\r\nOptions interdites: 2,3,4,5,6\r\n\r\nCommentaire"),
        std::string::npos);
    // The lines matched above list 2 but not 2-1-9-8, which is expected to be refused all the
    // same. 1 stands in neither of them and stays allowed.
    EXPECT_FALSE(f.OptionAllowed("2-1-9-8"));
    EXPECT_TRUE(f.OptionAllowed("1"));
}

// Activity 2's completion as the window runs it: reveal lines, then the trim
// between the rewritten m08 line and the first key command.
TEST(FigureText, CompletionOfTheRotationActivity) {
    kfig::Figure f = Shipped(2);
    ASSERT_TRUE(
        f.ApplyFigureLines("C image de A par la rotation de centre O et d'angle 75 (degré)\r\n"
                           "D image de B par la rotation de centre O et d'angle 75 (degré)"));
    const char* reveal[] = {
        "   Objet dessinable S, particularités: bleu foncé",
        "   Objet dessinable F\"2, particularités: noir",
        "   Objet dessinable [OT], particularités: couleur RVB(192,192,128)",
        "   Objet dessinable m08, particularités: couleur RVB(192,192,128), tireté",
    };
    // The lines are sent one call at a time, so a refusal is reported with the line that caused
    // it.
    for (const char* line : reveal) ASSERT_TRUE(f.ApplyFigureLines(line)) << line;
    f.UpdateFigure();
    const std::string t = f.FigureText();
    const std::string marker =
        "Objet dessinable m08, particularités: couleur RVB(192,192,128), tireté";
    // The marker leaves out the line's three leading blanks. That does no harm to the cut below,
    // which keeps the text from its very beginning.
    const std::size_t p = t.find(marker), q = t.find("CmI (touche I)");
    ASSERT_TRUE(p != std::string::npos && q != std::string::npos);
    // The shipped m08 line goes on with ", non dessiné" after the dashed style. Finding the line
    // end right after the marker shows that the word is gone.
    EXPECT_EQ(t.substr(p + marker.size(), 2), "\r\n");
    // What lies between the end of the m08 line and the first key command is exactly the pupil's
    // two lines and the empty line. The length is q - p less the marker and its "\r\n".
    EXPECT_EQ(t.substr(p + marker.size() + 2, q - p - marker.size() - 2),
              "C image de A par la rotation de centre O et d'angle 75 (degré)\r\n"
              "D image de B par la rotation de centre O et d'angle 75 (degré)\r\n\r\n");
    // Joins the text up to the end of the m08 line to the text from the first key command, so C
    // and D go while the four revealed objects keep their new attributes.
    ASSERT_TRUE(f.ApplyFigureLines(t.substr(0, p + marker.size() + 2) + t.substr(q)));
    EXPECT_EQ(f.PupilObjects(), std::vector<std::string>{});
    const kfig::Scene s = f.BuildScene();
    ASSERT_NE(ShapeNamed(s, "F\"2"), nullptr);
    ASSERT_NE(ShapeNamed(s, "m08"), nullptr);
    EXPECT_TRUE(ShapeNamed(s, "m08")->style.dashed);
    ASSERT_EQ(ShapeNamed(s, "S")->label.size(), 1u);
    EXPECT_EQ(ShapeNamed(s, "S")->label[0].text, "C") << "shown under the pupil's letter";
}

// A pupil's point may bear a name that begins a closing line's words.
TEST(FigureText, APointNamedLeReadsBack) {
    // "Le point libre" starts with the same words as a sticking line such as "Le point P doit
    // coller au point T1". The reader has to look further than "Le point" to tell an object from a
    // closing line.
    kfig::Figure f = Shipped(5);
    ASSERT_TRUE(f.ApplyFigureLines("Le point libre\r\n   Objet libre Le, paramètres: 1, 2"));
    kfig::Figure again;
    std::string error;
    ASSERT_TRUE(again.Load(f.FigureText(), &error)) << error;
    EXPECT_EQ(again.FigureText(), f.FigureText());
    // The two parameters are x then y, so 2 is the ordinate of Le.
    EXPECT_EQ(again.PointOf("Le")->y, 2);
}

TEST(FigureText, AnAttributeLineChangesItsLineOnly) {
    kfig::Figure f = Shipped(2);
    const std::string before = f.FigureText();
    ASSERT_TRUE(f.ApplyFigureLines(
        "   Objet dessinable m08, particularités: couleur RVB(192,192,128), tireté"));
    f.UpdateFigure();
    // The shipped m08 line also carried "non dessiné". An attribute line replaces the whole list
    // of words, so leaving that word out is what shows the object.
    EXPECT_EQ(Changed(before, f.FigureText()),
              (std::vector<std::string>{
                  "   Objet dessinable m08, particularités: couleur RVB(192,192,128), tireté"}));
    // Words given out of rank are written in rank order.
    ASSERT_TRUE(f.ApplyFigureLines("   Objet dessinable S, particularités: non dessiné, bleu"));
    EXPECT_NE(f.FigureText().find("   Objet dessinable S, particularités: bleu, non dessiné\r\n"),
              std::string::npos);
}

TEST(FigureText, ADragChangesTheFreeObjectsLines) {
    kfig::Figure f = Shipped(2);
    const std::string before = f.FigureText();
    // With A at (-4, 2.6) and a radius of 2.1, B's height is 2.6 + 2.1 = 4.7. Its abscissa is -4 +
    // 2.1 * cos(1.57079632679), about -4 + 1.03e-11, written -3.99999999999 with eleven decimals.
    // B00's own line must not show up among the changes.
    ASSERT_TRUE(f.MovePoint("A", -4, 2.6));
    // A moves; B follows on its circle about A (B00 keeps its angle).
    EXPECT_EQ(Changed(before, f.FigureText()),
              (std::vector<std::string>{"   Objet libre A, paramètres: -4, 2.6",
                                        "   Objet libre B, paramètres: -3.99999999999, 4.7"}))
        << "B00 stands at 1.57079632679, a hair short of a right angle";
    // Dragging B moves B00 along its circle, and B stays on B00.
    ASSERT_TRUE(f.MovePoint("B", -2, 2.6));
    // The drag asks for (-2, 2.6), which is 2 to the right of A, while the circle has radius 2.1.
    // B therefore ends at (-1.9, 2.6) on the circle, not under the cursor, and B00's parameter
    // becomes 0.
    EXPECT_NEAR(Distance(*f.PointOf("B"), *f.PointOf("B00")), 0, 1e-12);
    EXPECT_NEAR(Distance(*f.PointOf("A"), *f.PointOf("B")), 2.1, 1e-12);
    EXPECT_NEAR(f.PointOf("B")->y, 2.6, 1e-12);
    EXPECT_NE(f.FigureText().find("   Objet libre B00, paramètre: 0\r\n"), std::string::npos);
}

TEST(Sticking, APointGluedToATargetBuiltFromItKeepsItsDistance) {
    kfig::Figure f = Shipped(1);
    // A may not come nearer O than kCD/100 + 0.5 = 2.45.
    ASSERT_TRUE(f.MovePoint("A", -1, -0.5));
    // The bound corresponds to kCD = 195, as 195/100 + 0.5 = 2.45. MovePoint still returns true
    // when A ends elsewhere than the place asked for.
    EXPECT_NEAR(Distance(*f.PointOf("A"), *f.PointOf("O")), 2.45, 1e-9);
    EXPECT_NEAR(Distance(*f.PointOf("A"), *f.PointOf("A01")), 0, 1e-9);
    // S follows S0 on its arc; beyond the arc it goes to the nearer end.
    ASSERT_TRUE(f.MovePoint("S", -1.9, -3));
    EXPECT_NEAR(Distance(*f.PointOf("S"), *f.PointOf("S0")), 0, 1e-12);
    // The distance expected at the end of the arc is hypot(0.25, 0.2), about 0.32. The place asked
    // for lies beyond the arc and must not pull S off S0.
    EXPECT_NEAR(Distance(*f.PointOf("S"), *f.PointOf("a09")), std::hypot(0.25, 0.2), 1e-12);
}

TEST(Keys, AssignWithinTheBoundsAndRecall) {
    kfig::Figure f = Shipped(2);
    // The key still succeeds once the upper bound is reached: a press that can no longer raise kCD
    // is not a failure.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(f.RunKey('A'));
    EXPECT_EQ(f.ValueOf("kCD")->x, 250) << "kept within [160,250]";
    // The radius is kCD/100, so 250 gives 2.5.
    EXPECT_NEAR(Distance(*f.PointOf("A"), *f.PointOf("B")), 2.5, 1e-12)
        << "B follows the grown circle";
    // Z is not among the figure's keys, listed at the end of this test, and running it reports
    // failure.
    EXPECT_FALSE(f.RunKey('Z'));
    ASSERT_TRUE(f.MovePoint("A", 1, -3));
    ASSERT_TRUE(f.RunKey('R'));
    // Recall undoes both the key presses and the drag of A, down to the same text byte for byte.
    EXPECT_EQ(f.FigureText(), std::string(figures::ShippedFigureText(2)));
    EXPECT_EQ(f.Keys(), (std::vector<char>{'I', 'A', 'D', 'R'}));
}

TEST(Macros, TheAngleOfGivenMeasureAsAPupilWritesIt) {
    kfig::Figure f = Shipped(2);
    // Two blanks follow the name A' in the pupil's line. They are part of what must come back
    // unchanged in the figure text below.
    const std::string line = "A'  3e point d'un angle de sommet O, de côté [OA) et de mesure 75°";
    std::string error;
    ASSERT_TRUE(f.ApplyFigureLines(line, &error)) << error;
    const kfig::Vec2 o = *f.PointOf("O"), a = *f.PointOf("A"), p = *f.PointOf("A'");
    const double t = 75 * M_PI / 180, n = Distance(o, a);
    // u points from O towards A with length 2. The expected point is u turned by +75° about O:
    // with A straight to the right of O, that is O + (0.518, 1.932). The distance from O to A
    // plays no part in the result.
    const kfig::Vec2 u{2 * (a.x - o.x) / n, 2 * (a.y - o.y) / n};
    EXPECT_NEAR(p.x, o.x + std::cos(t) * u.x - std::sin(t) * u.y, 1e-12);
    EXPECT_NEAR(p.y, o.y + std::sin(t) * u.x + std::cos(t) * u.y, 1e-12);
    const std::string text = f.FigureText();
    // The instance's line follows m08, the last prepared object, and keeps the pupil's wording.
    // The empty line that closes the objects comes after it.
    EXPECT_NE(text.find("m08, particularités: couleur RVB(192,192,128), tireté, non dessiné\r\n" +
                        line + "\r\n\r\n"),
              std::string::npos);
    kfig::Figure again;
    ASSERT_TRUE(again.Load(text, &error)) << error;
    EXPECT_EQ(again.FigureText(), text);
    EXPECT_TRUE(again.IsPupilObject("A'") == false) << "a whole text makes every object prepared";
    // The inner objects are anonymous: only the instance is named.
    EXPECT_FALSE(f.Exists("A\""));
}

TEST(Macros, TheRightAngleMarkComesAndGoesWithItsAngle) {
    kfig::Figure f = Shipped(1);
    ASSERT_NE(ShapeNamed(f.BuildScene(), "m03"), nullptr);
    // The position is kept so that the last move can put the cursor back exactly where it stood.
    const kfig::Vec2 cursor = *f.PointOf("a05");
    ASSERT_TRUE(f.MovePoint("a05", cursor.x + 0.2, cursor.y));
    EXPECT_NE(f.ValueOf("xa")->x, 90);
    EXPECT_EQ(ShapeNamed(f.BuildScene(), "m03"), nullptr);
    ASSERT_TRUE(f.MovePoint("a05", cursor.x, cursor.y));
    // The comparison is exact on purpose of the test: going away and back must leave no drift in
    // xa, or the mark would depend on the path taken.
    EXPECT_EQ(f.ValueOf("xa")->x, 90);
    EXPECT_NE(ShapeNamed(f.BuildScene(), "m03"), nullptr);
}

TEST(Lines, RefusedLinesChangeNothing) {
    kfig::Figure f = Shipped(2);
    const std::string before = f.FigureText();
    // Besides the cases noted beside them, the lines cover an angle ending in an operator, kCD, a
    // number, given as a centre, words that name no construction, an unknown colour, and Q, which
    // does not exist, inside an attribute line, an angle mark and a segment.
    const char* bad[] = {
        "C image de Q par la rotation de centre O et d'angle 75 (degré)",  // unknown Q
        "S image de A par la rotation de centre O et d'angle 75 (degré)",  // S exists
        "C image de A par la rotation de centre O et d'angle 75+ (degré)",
        "C image de A par la rotation de centre kCD et d'angle 75 (degré)",
        "C quelque chose",
        "   Objet dessinable S, particularités: violet",
        "   Objet dessinable Q, particularités: bleu",
        "   Objet libre S, paramètres: 1, 2",
        "m09 marque l'angle AOQ, rayon 0.3",
        "Segment [AQ]",
    };
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(f.ApplyFigureLines(line, &error)) << line;
        EXPECT_FALSE(error.empty()) << line;
        // The same figure serves for the whole table, so the text is compared after each line: a
        // trace left by one refusal is caught at the line that caused it.
        EXPECT_EQ(f.FigureText(), before) << line;
    }
    // A failed Load must leave the figure already held in place, not an empty or half-read one.
    EXPECT_FALSE(f.Load("Figure GP0\r\nnonsense\r\n"));
    EXPECT_EQ(f.FigureText(), before);
    // Texts that break off where a reader could run past the end of a line.
    const std::string shipped(figures::ShippedFigureText(5));
    const std::string key = "CmA (touche A) valeur(s) de kCD+5 affectée(s) à kCD";
    for (const std::string cut :
         {"CmA (touche A)", "CmA (touche A) ", "CmA (touche A) valeur(s) de"}) {
        std::string text = shipped;
        // The key line must stand word for word in figure 5's text, since replace throws
        // std::out_of_range when find gives npos. Only the words are swapped, so the line's own
        // ending comes right after the cut.
        text.replace(text.find(key), key.size(), cut);
        std::string error;
        EXPECT_FALSE(f.Load(text, &error)) << cut;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(f.FigureText(), before);
    }
}

TEST(PupilObjects, RenameAndDeleteFollowTheDependencies) {
    kfig::Figure f = Shipped(2);
    ASSERT_TRUE(
        f.ApplyFigureLines("P point libre\r\n   Objet libre P, paramètres: 1, 1\r\n"
                           "C image de A par la rotation de centre P et d'angle 75 (degré)\r\n"
                           "D image de B par la rotation de centre C et d'angle 2P (degré)\r\n"
                           "Segment [PC]"));
    // The list begins with the object itself and follows indirect links. D depends on P both
    // through its centre C and through its angle 2P, yet is listed once.
    EXPECT_EQ(f.DependentsOf("P"), (std::vector<std::string>{"P", "C", "D", "[PC]"}));
    std::string error;
    EXPECT_FALSE(f.CheckNewName("AB", &error)) << "AB would read as A then B";
    EXPECT_FALSE(f.CheckNewName("S")) << "S is hidden, but taken";
    // The new name has to reach every line that uses the old one, including the segment, whose own
    // name changes from [PC] to [PK].
    ASSERT_TRUE(f.RenamePupilObject("C", "K", &error)) << error;
    const std::string text = f.FigureText();
    EXPECT_NE(text.find("K image de A par la rotation de centre P"), std::string::npos);
    EXPECT_NE(text.find("D image de B par la rotation de centre K"), std::string::npos);
    EXPECT_NE(text.find("Segment [PK]"), std::string::npos);
    EXPECT_NE(text.find("   Objet libre P, paramètres: 1, 1"), std::string::npos);
    // Deleting an object takes its dependents along: D, turned about K, and [PK] go with it. P, on
    // which K was built, stays.
    ASSERT_TRUE(f.DeletePupilObject("K", &error)) << error;
    EXPECT_EQ(f.PupilObjects(), (std::vector<std::string>{"P"}));
    EXPECT_FALSE(f.DeletePupilObject("S")) << "prepared objects stay";
}

TEST(PupilObjects, ARefusedRenameLeavesTheFigureAsItWas) {
    kfig::Figure f = Shipped(2);
    // An angle naming P sixty times: with a sixteen-character name, the line is too
    // long to read again.
    std::string angle = "P";
    // Fifty-nine rounds after the first P make sixty names and 59 plus signs, 119 characters in
    // all. With a sixteen-character name the angle alone grows to 60 * 16 + 59 = 1019.
    for (int i = 1; i < 60; ++i) angle += "+P";
    ASSERT_TRUE(
        f.ApplyFigureLines("P point libre\r\n   Objet libre P, paramètres: 1, 1\r\n"
                           "C image de A par la rotation de centre P et d'angle " +
                           angle + " (degré)\r\nSegment [PC]"));
    const std::string before = f.FigureText();
    const std::string long_name = "Q" + std::string(15, 'x');
    std::string error;
    // The name passes on its own, so the refusal that follows comes from the rewritten line and
    // not from the name.
    ASSERT_TRUE(f.CheckNewName(long_name, &error)) << error;
    EXPECT_FALSE(f.RenamePupilObject("P", long_name, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(f.FigureText(), before);
    EXPECT_EQ(f.DependentsOf("P"), (std::vector<std::string>{"P", "C", "[PC]"}));
    // Still whole: a move and a delete work on the objects put back.
    ASSERT_TRUE(f.MovePoint("P", 2, 3));
    // [PC] goes with C, which shows that the links between the objects were put back as well as
    // their text.
    ASSERT_TRUE(f.DeletePupilObject("C", &error)) << error;
    EXPECT_EQ(f.PupilObjects(), (std::vector<std::string>{"P"}));
    EXPECT_NE(f.FigureText().find("   Objet libre P, paramètres: 2, 3"), std::string::npos);
}

TEST(Scene, LabelsMarksAndClipping) {
    kfig::Figure f = Shipped(1);
    const kfig::Scene s = f.BuildScene();
    const kfig::Shape* a08 = ShapeNamed(s, "a08");
    ASSERT_NE(a08, nullptr);
    ASSERT_EQ(a08->label.size(), 1u);
    // The label carries the angle's value, not the object's name.
    EXPECT_EQ(a08->label[0].text, "90°");
    EXPECT_EQ(ShapeNamed(s, "a04"), nullptr) << "hidden";
    EXPECT_EQ(ShapeNamed(s, "xa"), nullptr) << "numbers are not drawn";
    const kfig::Shape* s_point = ShapeNamed(s, "S");
    ASSERT_NE(s_point, nullptr);
    // An object can be drawn without its name: S is in the scene and can be moved, but its label
    // is empty.
    EXPECT_TRUE(s_point->label.empty()) << "nom non dessiné";
    EXPECT_TRUE(s_point->movable);
    const kfig::Shape* f1 = ShapeNamed(s, "F1");
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->kind, kfig::ShapeKind::Polygon);
    EXPECT_EQ(f1->points.size(), 9u);
    ASSERT_TRUE(f1->clip);
    EXPECT_TRUE(f1->style.filled);
    for (const auto& shape : s.shapes)
        EXPECT_FALSE(shape.name.empty()) << "inner objects are not drawn";

    kfig::Figure two = Shipped(2);
    const kfig::Scene scene2 = two.BuildScene();
    const kfig::Shape* r01 = ShapeNamed(scene2, "r01");
    ASSERT_NE(r01, nullptr);
    // A label is a list of runs, each with its own subscript flag. Here F and its subscript 1 make
    // two runs, and neither spells the object's name r01.
    ASSERT_EQ(r01->label.size(), 2u);
    EXPECT_EQ(r01->label[0].text, "F");
    EXPECT_FALSE(r01->label[0].subscript);
    EXPECT_EQ(r01->label[1].text, "1");
    EXPECT_TRUE(r01->label[1].subscript);
    ASSERT_NE(ShapeNamed(scene2, "B00"), nullptr);
    EXPECT_FALSE(ShapeNamed(scene2, "B00")->movable) << "of forbidden access";
    EXPECT_TRUE(two.Frame().framing_locked == false);
    EXPECT_TRUE(Shipped(4).Frame().framing_locked);
}

// Hidden marks are left out of evaluation until shown; once shown they are right.
TEST(Scene, RevealedMarksAreComputed) {
    kfig::Figure f = Shipped(2);
    EXPECT_EQ(ShapeNamed(f.BuildScene(), "m03"), nullptr);
    // A is moved while the marks are still hidden. Values kept from the time of loading would be
    // wrong when the marks are shown.
    ASSERT_TRUE(f.MovePoint("A", -4, 1));
    ASSERT_TRUE(f.ApplyFigureLines(
        "   Objet dessinable m03, particularités: bleu\r\n"
        "   Objet dessinable F2, particularités: couleur RVB(220,255,192), rempli avec la "
        "couleur du bord\r\n"
        "   Objet dessinable m04, particularités: couleur RVB(192,192,0)"));
    const kfig::Scene s = f.BuildScene();
    const kfig::Shape* m03 = ShapeNamed(s, "m03");
    ASSERT_NE(m03, nullptr);
    EXPECT_EQ(m03->kind, kfig::ShapeKind::Arc);
    EXPECT_NEAR(Distance(m03->center, *f.PointOf("O")), 0, 1e-12);
    EXPECT_NEAR(m03->radius, 0.36, 1e-12);
    // The sweep is in radians, hence the conversion before it is compared with 75°.
    EXPECT_NEAR(m03->sweep * 180 / M_PI, 75, 1e-9);
    const kfig::Vec2 a = *f.PointOf("A"), o = *f.PointOf("O");
    // The arc starts on the side OA. The expected angle comes from atan2, between -π and π, so a
    // start given a whole turn away would fail here.
    EXPECT_NEAR(m03->start_angle, std::atan2(a.y - o.y, a.x - o.x), 1e-12);
    const kfig::Shape* f2 = ShapeNamed(s, "F2");
    ASSERT_NE(f2, nullptr);
    ASSERT_EQ(f2->points.size(), 9u);
    EXPECT_NEAR(Distance(f2->points[0], *f.PointOf("S")), 0, 1e-12) << "the foot of F2 is S";
    ASSERT_NE(ShapeNamed(s, "m04"), nullptr);
    EXPECT_EQ(ShapeNamed(s, "m04")->points.size(), 8u);
}

TEST(Scene, ShapeOfAnyObjectHiddenOrNot) {
    kfig::Figure f = Shipped(2);
    const auto s = f.ShapeOf("S");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->style.hidden);
    // With a tolerance of 0 the two positions must be equal, not merely close.
    EXPECT_NEAR(Distance(s->points[0], *f.PointOf("S")), 0, 0);
    const auto m07 = f.ShapeOf("m07");
    ASSERT_TRUE(m07) << "a hidden mark, worked out when asked for";
    EXPECT_EQ(m07->kind, kfig::ShapeKind::Arc);
    EXPECT_NEAR(m07->radius, Distance(*f.PointOf("O"), *f.PointOf("A")), 1e-12);
    // A number and an unknown name get the same answer, an empty result; the caller cannot tell
    // them apart by it.
    EXPECT_FALSE(f.ShapeOf("kCD")) << "numbers have no shape";
    EXPECT_FALSE(f.ShapeOf("nothing"));
    kfig::Figure seven = Shipped(7);
    EXPECT_TRUE(seven.IsTransformation("rot"));
    EXPECT_FALSE(seven.IsTransformation("b"));
}

TEST(Names, WhatThePupilMayUse) {
    kfig::Figure f = Shipped(7);
    const auto names = f.UsableNames();
    // A limited recall does not take a name off this list: A1 is on it and is limited too. The
    // protected segment [OA1] and rot, of forbidden access, are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"O", "A1"}));
    EXPECT_TRUE(f.IsLimitedRecall("A1"));
    EXPECT_TRUE(f.IsProtected("[OA1]"));
    EXPECT_TRUE(f.IsForbiddenAccess("rot"));
    const auto macros = f.Macros();
    ASSERT_EQ(macros.size(), 5u);
    EXPECT_EQ(macros[0].name, "Angle de mesure donnée (3e point)");
    EXPECT_FALSE(macros[0].in_menu);
    EXPECT_EQ(macros[0].given_is_point, (std::vector<bool>{false, true, true}));
    // There is one prompt more than there are givens: four against three.
    EXPECT_EQ(macros[0].prompts.size(), 4u);
}

TEST(Numbers, WrittenWithElevenDecimalsAtMost) {
    kfig::Figure f = Shipped(2);
    ASSERT_TRUE(f.ApplyFigureLines("P point libre"));
    // The free point was created without a position line, and the drag alone sets its parameters.
    // They are rounded, not cut: -2/3 ends in 7, while 1/3 ends in 3.
    ASSERT_TRUE(f.MovePoint("P", 1.0 / 3, -2.0 / 3));
    EXPECT_NE(
        f.FigureText().find("   Objet libre P, paramètres: 0.33333333333, -0.66666666667\r\n"),
        std::string::npos);
}

}  // namespace
