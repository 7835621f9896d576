// Completion over recording figures that hold the shipped figure texts and reflect
// the lines applied: the exact lines sent for each activity and each method, the
// trim, the closing, and the methods recorded for the conclusions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "headless_fixture.h"

using namespace activities_test;

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Same wording as kFilled in reveal.h, written out again here. The tests compare whole lines, so a
// change of one character in either copy makes the reveal comparisons fail.
const char* const kFilled = "couleur RVB(255,255,160), rempli avec la couleur du bord";
const char* const kViolet = "couleur RVB(128,0,255)";
const char* const kDashed = "couleur RVB(128,128,255), tireté";
const char* const kOrange = "couleur RVB(255,128,0)";
// The line CloseCompletion is expected to send, and the last one of a completion. Tests that
// compare the lines after the trim put it at the end.
const char* const kOptions = "Options interdites: 2,3,4,5,6";

// Keeps the order of the rows, and the tests compare whole vectors: an object revealed too early,
// twice or not at all fails just as wrong words do.
std::vector<std::string> Lines(const Rows& rows) {
    std::vector<std::string> out;
    for (const auto& [name, words] : rows) out.push_back(Attr(name, words));
    return out;
}

// What one completion sent, cut in two at the line that carries the whole figure. If no such line
// was sent, `trimmed` and `after` stay empty and the closing line ends up in `reveals`. The
// strings are copies, so they stay valid once the window is gone.
struct Completion {
    std::vector<std::string> reveals;  // lines sent before the trim
    std::string trimmed;               // the whole figure sent by the trim; empty if none
    std::vector<std::string> after;    // lines sent after the trim, the closing included
    std::string finalText;
};

// Completes activity k of a fresh window after the pupil's lines were added to its
// figure, and splits what was sent around the trim.
Completion Complete(Window& w, int k, const std::vector<std::string>& pupil,
                    std::int16_t alternate = 0) {
    // The activity and the wanted answer are written straight into the form, without a click on a
    // selector label. In the cases below, 0 stands for the first answer and -1 for the second.
    w.form->CurrentActivity = static_cast<std::int16_t>(k);
    w.form->AlternateAnswer = alternate;
    RecordingFigure& f = w.F(k);
    // The figure must reflect before the pupil's lines go in, or they would not reach the text
    // that the completion reads. Clear() comes after them, so that the record holds what
    // CompleteExo sent and not the pupil's own lines.
    f.reflect = true;
    for (const std::string& line : pupil) f.ApplyFigureLines(line);
    f.Clear();
    w.form->CompleteExo();
    Completion c;
    bool trimmed = false;
    for (const std::string& line : f.Applied()) {
        // A prefix test: rfind with position 0 can match at the start of the line and nowhere
        // else. A whole figure starts with "Figure GP0", while attribute, record and option lines
        // do not, so this one line marks the passage from `reveals` to `after`.
        if (line.rfind("Figure GP0", 0) == 0) {
            c.trimmed = line;
            trimmed = true;
        } else {
            (trimmed ? c.after : c.reveals).push_back(line);
        }
    }
    // Taken after the closing, so it holds what was applied after the trim too; the triangle test
    // searches it for the record line.
    c.finalText = f.text;
    return c;
}

// For tests that need nothing from the form afterwards. The window dies on return, so a test that
// reads the recorded method or the saved text must make its own and call the other overload.
Completion Complete(int k, const std::vector<std::string>& pupil, std::int16_t alternate = 0) {
    Window w;
    return Complete(w, k, pupil, alternate);
}

// The shipped figure with the same reveal lines applied and without the empty line
// before the key commands: what the trim must send whatever the pupil built.
std::string Expected(int k, const std::vector<std::string>& reveals) {
    // Starts from a new figure and never sees the pupil's lines. Equality with the trimmed text
    // therefore proves two things at once: the pupil's objects are gone, and nothing of the
    // shipped figure went with them.
    RecordingFigure f;
    f.text = std::string(figures::ShippedFigureText(k));
    f.reflect = true;
    for (const std::string& line : reveals) f.ApplyFigureLines(line);
    const auto gap = f.text.find("\r\n\r\nCm");
    EXPECT_NE(gap, std::string::npos);
    // The gap is two CR LF pairs before "Cm": the end of the last object's line, then the empty
    // line. Erasing 2 characters leaves one pair. TrimFigure gives the same result, since it keeps
    // the marker's line with its CR LF and goes on directly at the end marker.
    return f.text.erase(gap, 2);
}

const std::vector<std::string> kCAroundB = {
    "C image de A par la rotation de centre B et d'angle 90 (degré)"};

// Shared by activities 2 and 3, in the order of sending. The m08 row comes last here, and its line
// is also the last one before the key commands in the trimmed figure, as the test on m08 checks.
Rows TableA() {
    return {{"S", "bleu foncé"},
            {"T", "bleu foncé"},
            {"F2", "couleur RVB(220,255,192), rempli avec la couleur du bord"},
            {"r02", "bleu foncé, marque non dessinée"},
            {"F'2", "noir"},
            {"F\"2", "noir"},
            {"m01", "couleur RVB(128,192,192)"},
            {"m02", "couleur RVB(128,192,192)"},
            {"m03", "bleu"},
            {"m'03", "bleu"},
            {"m04", "couleur RVB(192,192,0)"},
            {"m05", "couleur RVB(192,192,0)"},
            {"m06", "bleu"},
            {"m'06", "bleu"},
            {"[OA]", "couleur RVB(128,192,192)"},
            {"[OB]", "couleur RVB(192,192,128)"},
            {"[OS]", "couleur RVB(128,192,192)"},
            {"[OT]", "couleur RVB(192,192,128)"},
            {"m07", "couleur RVB(128,192,192), tireté"},
            {"m08", "couleur RVB(192,192,128), tireté"}};
}

}  // namespace

// Two activities, each with two starting figures, make four completions, and one table must fit
// them all: here the reveal takes no account of what was built.
TEST(Completion, ImagesOfTwoPointsRevealTableAWhateverThePupilBuilt) {
    // The same 75° lines serve activity 3, whose help asks for 135° in the other direction. The
    // completion must come out the same although they are no right answer there.
    const std::vector<std::string> built = {
        "C image de A par la rotation de centre O et d'angle 75 (degré)",
        "D image de B par la rotation de centre O et d'angle 75 (degré)"};
    for (int k : {2, 3}) {
        SCOPED_TRACE(k);
        for (const auto& pupil : {built, std::vector<std::string>{}}) {
            const Completion c = Complete(k, pupil);
            EXPECT_EQ(c.reveals, Lines(TableA()));
            EXPECT_EQ(c.trimmed, Expected(k, c.reveals));
            EXPECT_EQ(c.after, std::vector<std::string>{kOptions});
        }
    }
}

TEST(Completion, TrimOfActivitiesTwoAndThreeEndsWithTheRewrittenM08Line) {
    // Checks the seam of the cut by its literal text, without Expected(), so a mistake in that
    // helper cannot hide one in the trim.
    const Completion c =
        Complete(2, {"C image de A par la rotation de centre O et d'angle 75 (degré)"});
    // Three leading blanks and the final CR LF belong to the line. The words are the revealed
    // ones, which shows that the trim works on the text as it stands after the reveals.
    const std::string m08 =
        "   Objet dessinable m08, particularités: couleur RVB(192,192,128), tireté\r\n";
    const auto at = c.trimmed.find(m08);
    // Must stop the test when the line is missing: the position computed from `at` just below
    // would mean nothing.
    ASSERT_NE(at, std::string::npos);
    // "CmI (touche I)" is 14 characters long. It must begin right where the m08 line ends, so an
    // empty line left between the two fails here.
    EXPECT_EQ(c.trimmed.compare(at + m08.size(), 14, "CmI (touche I)"), 0);
    EXPECT_EQ(c.trimmed.find("C image de A"), std::string::npos);
}

TEST(Completion, DecagonRevealsTableB) {
    Rows rows{{"crA", "couleur RVB(128,128,255)"}};
    // Nine point names, with i and j skipped; the names from j1 to j10 appear further down as
    // separate objects.
    for (const char* v : {"b", "c", "d", "e", "f", "g", "h", "k", "l"}) rows.push_back({v, "noir"});
    rows.push_back({"F1", kFilled});
    for (int i = 1; i <= 10; ++i)
        rows.push_back({"m" + std::to_string(i), "couleur RVB(255,0,128)"});
    for (int i = 1; i <= 10; ++i)
        rows.push_back({"j" + std::to_string(i), "couleur RVB(128,128,255)"});
    for (const char* s : {"[bg]", "[ch]", "[dk]", "[el]", "[fO]"})
        rows.push_back({s, "couleur RVB(128,128,255)"});
    rows.push_back({"F'1", "noir"});
    // Guards the expected table itself: 1 for crA, 9 points, F1, 10 marks m, 10 objects j, 5
    // segments and F'1 make 37. A slip in the loops above stops the test here instead of showing
    // up as a puzzling difference in the lines.
    ASSERT_EQ(rows.size(), 37u);
    for (const auto& pupil :
         {std::vector<std::string>{"r rotation de centre O et d'angle 36 (degré)"},
          std::vector<std::string>{}}) {
        const Completion c = Complete(7, pupil);
        EXPECT_EQ(c.reveals, Lines(rows));
        EXPECT_EQ(c.trimmed, Expected(7, c.reveals));
        EXPECT_EQ(c.after, std::vector<std::string>{kOptions});
    }
}

// Activity 1 has nothing to reveal or trim, so the calls are those of CloseCompletion alone: apply
// the options, read the text, save it. No Clear() comes first, so the list also requires that
// loading the window recorded nothing on this figure.
TEST(Completion, OutsideTheConstructionActivitiesOnlyTheClosingHappens) {
    Window w;
    w.form->CurrentActivity = 1;
    w.form->CompleteExo();
    using Op = RecordingFigure::Op;
    const std::string text = w.F(1).text;
    EXPECT_EQ(w.F(1).calls, (std::vector<RecordingFigure::Call>{
                                {Op::Apply, kOptions}, {Op::Text, text}, {Op::Saved, text}}));
}

// The two checks together fix the order. If the text were saved before the options line was
// applied, savedText would lack that line and differ from the text. The test keeps its own window
// because it reads the figure after the completion.
TEST(Completion, ClosingStoresTheFinalFigureText) {
    Window w;
    Complete(w, 4, kCAroundB);
    EXPECT_EQ(w.F(4).savedText, w.F(4).text);
    EXPECT_NE(w.F(4).text.find(kOptions), std::string::npos);
}

// Each run removes one of the two markers from the shipped text before completing. TrimFigure then
// returns without sending anything, so no whole figure may appear among the lines, yet the closing
// must still come last.
TEST(Completion, MissingMarkerKeepsTheFigureWhole) {
    for (const char* marker : {"Segment [AB]", "CmA (touche A)"}) {
        SCOPED_TRACE(marker);
        Window w;
        RecordingFigure& f = w.F(4);
        const auto at = f.text.find(marker);
        ASSERT_NE(at, std::string::npos);
        f.text.erase(at, std::string(marker).size());
        w.form->CurrentActivity = 4;
        w.form->CompleteExo();
        for (const std::string& line : f.Applied())
            EXPECT_NE(line.rfind("Figure GP0", 0), 0u) << line;
        EXPECT_EQ(f.Applied().back(), kOptions);
    }
}

// --- Square.

struct SquareCase {
    const char* what;
    std::vector<std::string> pupil;
    // Given to the form as AlternateAnswer; it picks the set of objects, not the method.
    std::int16_t alternate;
    // The value expected in SquareMethod after the completion.
    std::int16_t method;
    Rows rows;
};

// The method follows from which rotations built C and D, and for one pair from their order. C
// around B with D around C is 1; C around B with D around A is 2 if C came first and 3 if D did; D
// around A with C around D is 4.
TEST(Completion, SquareMethodsChooseTheirMarks) {
    const std::string cB = "C image de A par la rotation de centre B et d'angle 90 (degré)";
    // The opposite direction to cB. Combined with dC, whose angle is +90, it must still give
    // method 1: the centre and the points count, not the sign of the angle.
    const std::string cBneg = "C image de A par la rotation de centre B et d'angle -90 (degré)";
    const std::string dC = "D image de B par la rotation de centre C et d'angle 90 (degré)";
    const std::string dA = "D image de B par la rotation de centre A et d'angle -90 (degré)";
    const std::string cD = "C image de A par la rotation de centre D et d'angle -90 (degré)";
    const Rows m1{{"S", "noir"},    {"T", "noir"},    {"F1", kFilled},  {"m01", "bleu"},
                  {"m02", "bleu"},  {"m03", kViolet}, {"m04", kViolet}, {"m05", kViolet},
                  {"m06", kDashed}, {"m07", kDashed}, {"F'1", "noir"}};
    // One table for methods 2 and 3. They use the same two rotations, so the marks agree and
    // SquareMethod alone tells which point came first.
    const Rows m23{{"S", "noir"},    {"T", "noir"},    {"F1", kFilled},  {"m01", "bleu"},
                   {"m04", kViolet}, {"m05", kViolet}, {"m06", kDashed}, {"m08", "bleu"},
                   {"m10", kViolet}, {"m11", kDashed}, {"F'1", "noir"}};
    const Rows m4{{"S", "noir"},    {"T", "noir"},    {"F1", kFilled}, {"m03", kViolet},
                  {"m04", kViolet}, {"m08", "bleu"},  {"m09", "bleu"}, {"m10", kViolet},
                  {"m11", kDashed}, {"m12", kDashed}, {"F'1", "noir"}};
    // The second answer has its own objects, mostly primed names, but m04 belongs to both answers.
    // V comes before U here, whereas the rhombus reveals U first.
    const Rows m1second{{"V", "bleu foncé"}, {"U", "bleu foncé"}, {"F2", kFilled},
                        {"m'01", "bleu"},    {"m'02", "bleu"},    {"m'03", kViolet},
                        {"m04", kViolet},    {"m'05", kViolet},   {"m'06", kDashed},
                        {"m'07", kDashed},   {"F'2", "noir"}};
    const Rows m4second{{"V", "bleu foncé"}, {"U", "bleu foncé"}, {"F2", kFilled},
                        {"m'03", kViolet},   {"m04", kViolet},    {"m'08", "bleu"},
                        {"m'09", "bleu"},    {"m'10", kViolet},   {"m'11", kDashed},
                        {"m'12", kDashed},   {"F'2", "noir"}};
    // The last three cases fix the fallback. With nothing built, with C alone, or with points not
    // obtained by rotations, the completion shows the marks of method 1 and records 1.
    const std::vector<SquareCase> cases{
        {"method 1", {cB, dC}, 0, 1, m1},
        {"method 1, any angle, second answer", {cBneg, dC}, -1, 1, m1second},
        {"method 2: C first", {cB, dA}, 0, 2, m23},
        {"method 3: D first", {dA, cB}, 0, 3, m23},
        {"method 4", {dA, cD}, 0, 4, m4},
        {"method 4, second answer", {dA, cD}, -1, 4, m4second},
        {"nothing built", {}, 0, 1, m1},
        {"C alone", {cB}, 0, 1, m1},
        {"other means", {"C image de A par la symétrie de centre B", "D point libre"}, 0, 1, m1},
    };
    for (const SquareCase& sc : cases) {
        SCOPED_TRACE(sc.what);
        // A new window for each case, since a completion rewrites the figure text and leaves its
        // method in the form.
        Window w;
        const Completion c = Complete(w, 4, sc.pupil, sc.alternate);
        EXPECT_EQ(w.form->SquareMethod, sc.method);
        EXPECT_EQ(c.reveals, Lines(sc.rows));
        EXPECT_EQ(c.trimmed, Expected(4, c.reveals));
        EXPECT_EQ(c.after, std::vector<std::string>{kOptions});
    }
}

// --- Rhombus.

TEST(Completion, RhombusShowsTheGroupOfEachRotationFound) {
    // The angles are 110° at B and D and 70° at A and C, because consecutive angles add up to
    // 180°. The sign gives the direction of the rotation.
    const std::string cB = "C image de A par la rotation de centre B et d'angle 110 (degré)";
    const std::string dC = "D image de B par la rotation de centre C et d'angle -70 (degré)";
    const std::string dA = "D image de B par la rotation de centre A et d'angle 70 (degré)";
    const std::string cD = "C image de A par la rotation de centre D et d'angle -110 (degré)";
    const Rows head{{"S", "bleu foncé"}, {"T", "bleu foncé"}, {"F1", kFilled}, {"m1", kViolet}};
    // Each group holds the marks for one centre of rotation, and the expected rows are put
    // together from the groups of the centres found.
    const Rows atA{{"m11", kViolet}, {"m05", kDashed}, {"m051", kOrange}, {"m053", kOrange}};
    const Rows atB{{"m21", kViolet}, {"m01", kDashed}, {"m011", "bleu"}};
    // This group and the one at D both begin with m31. When both are shown the line is sent twice,
    // and the expected rows keep the repetition.
    const Rows atC{{"m31", kViolet}, {"m07", kDashed}, {"m071", kOrange}, {"m073", kOrange}};
    const Rows atD{{"m31", kViolet}, {"m03", kDashed}, {"m031", "bleu"}};
    // The groups follow the order of the centres A, B, C, D, not the order of building. Method 3
    // builds D before C but expects the same rows as method 2. The outline F'1 closes the list.
    auto join = [&](std::initializer_list<Rows> parts) {
        Rows out;
        for (const Rows& p : parts) out.insert(out.end(), p.begin(), p.end());
        out.push_back({"F'1", "noir"});
        return out;
    };
    struct Case {
        const char* what;
        std::vector<std::string> pupil;
        std::int16_t method;
        Rows rows;
    };
    // The last case mixes rotations around C and D, which is none of the four methods. It is
    // recorded as 1 and shows the marks of method 1, B included although nothing was turned around
    // B, then adds the group at D.
    const std::vector<Case> cases{
        {"method 1", {cB, dC}, 1, join({head, atB, atC})},
        {"method 2", {cB, dA}, 2, join({head, atA, atB})},
        {"method 3", {dA, cB}, 3, join({head, atA, atB})},
        {"method 4", {dA, cD}, 4, join({head, atA, atD})},
        {"nothing built: the marks of method 1", {}, 1, join({head, atB, atC})},
        {"[CD] mark sent twice", {dC, cD}, 1, join({head, atB, atC, atD})},
    };
    for (const Case& rc : cases) {
        SCOPED_TRACE(rc.what);
        Window w;
        const Completion c = Complete(w, 6, rc.pupil);
        EXPECT_EQ(w.form->RhombusMethod, rc.method);
        EXPECT_EQ(c.reveals, Lines(rc.rows));
        EXPECT_EQ(c.trimmed, Expected(6, c.reveals));
        EXPECT_EQ(c.after, std::vector<std::string>{kOptions});
    }
}

TEST(Completion, RhombusSecondAnswerRevealsUBeforeV) {
    Window w;
    const Completion c =
        Complete(w, 6,
                 {"D image de B par la rotation de centre A et d'angle 70 (degré)",
                  "C image de A par la rotation de centre D et d'angle -110 (degré)"},
                 -1);
    // The rows of method 4 with the names of the second answer: m05, m051 and m053 become m06,
    // m062 and m064, while m03 and m031 become m04 and m042. The m1 mark is common to both
    // answers.
    const Rows rows{{"U", "bleu foncé"}, {"V", "bleu foncé"}, {"F2", kFilled},   {"m1", kViolet},
                    {"m12", kViolet},    {"m06", kDashed},    {"m062", kOrange}, {"m064", kOrange},
                    {"m32", kViolet},    {"m04", kDashed},    {"m042", "bleu"},  {"F'2", "noir"}};
    EXPECT_EQ(c.reveals, Lines(rows));
    EXPECT_EQ(w.form->RhombusMethod, 4);
}

// --- Triangle.

TEST(Completion, TriangleMarksAndRecordLineFollowHowCWasBuilt) {
    // The record says which point C was obtained from, not how. The first case turns by -60° and
    // the second uses a symmetry, yet both must yield this line with +60°.
    const std::string recordA = "C image de A par la rotation de centre B et d'angle 60 (degré)";
    const std::string recordB = "C image de B par la rotation de centre A et d'angle 60 (degré)";
    const std::string hideC = Attr("C", "non dessiné");
    struct Case {
        const char* what;
        std::vector<std::string> pupil;
        std::int16_t alternate;
        Rows rows;
        std::string record;
    };
    // Comparison is exact, blanks included: the words of F'1 end with a space here and those of
    // F'2 do not. With nothing built, the marks and the record are those of C obtained from B.
    const std::vector<Case> cases{
        {"C from A, first answer",
         {"C image de A par la rotation de centre B et d'angle -60 (degré)"},
         0,
         {{"S", "bleu foncé"},
          {"F1", kFilled},
          {"m01", "couleur RVB(192,0,192)"},
          {"m02", "couleur RVB(192,0,192)"},
          {"m04", "bleu"},
          {"F'1", "noir "}},
         recordA},
        {"C from A by another transformation, second answer",
         {"C image de A par la symétrie de centre B"},
         -1,
         {{"T", "bleu foncé"},
          {"F2", kFilled},
          {"m01", "couleur RVB(192,0,192)"},
          {"m'02", "couleur RVB(192,0,192)"},
          {"m'04", "bleu"},
          {"F'2", "noir"}},
         recordA},
        {"C from B, second answer",
         {"C image de B par la rotation de centre A et d'angle 60 (degré)"},
         -1,
         {{"T", "bleu foncé"},
          {"F2", kFilled},
          {"m01", "couleur RVB(192,0,192)"},
          {"m'03", "couleur RVB(192,0,192)"},
          {"m'05", "bleu"},
          {"F'2", "noir"}},
         recordB},
        {"nothing built",
         {},
         0,
         {{"S", "bleu foncé"},
          {"F1", kFilled},
          {"m01", "couleur RVB(192,0,192)"},
          {"m03", "couleur RVB(192,0,192)"},
          {"m05", "bleu"},
          {"F'1", "noir "}},
         recordB},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        const Completion c = Complete(5, tc.pupil, tc.alternate);
        EXPECT_EQ(c.reveals, Lines(tc.rows));
        EXPECT_EQ(c.trimmed, Expected(5, c.reveals));
        // The order matters. The trim removes the pupil's own C, the record line then defines C
        // again, and the line after it can hide that C before the options close the figure.
        EXPECT_EQ(c.after, (std::vector<std::string>{tc.record, hideC, kOptions}));
        // The record line survives in the final text, after the trim.
        EXPECT_NE(c.finalText.find(tc.record), std::string::npos);
    }
}

// --- Pentagon.

TEST(Completion, PentagonShowsTheStepsFoundOrTheConstructionFromB) {
    // The interior angle is 540/5 = 108°. The first three lines go round from B through C and D;
    // the last three go the other way from A through E and D, hence the minus sign.
    const std::string cAB = "C image de A par la rotation de centre B et d'angle 108 (degré)";
    const std::string dBC = "D image de B par la rotation de centre C et d'angle 108 (degré)";
    const std::string eCD = "E image de C par la rotation de centre D et d'angle 108 (degré)";
    const std::string eBA = "E image de B par la rotation de centre A et d'angle -108 (degré)";
    const std::string dAE = "D image de A par la rotation de centre E et d'angle -108 (degré)";
    const std::string cED = "C image de E par la rotation de centre D et d'angle -108 (degré)";
    const Rows head{{"c", "noir"}, {"d", "noir"}, {"e", "noir"}, {"F1", kFilled}, {"m0", kViolet}};
    const Rows headSecond{
        {"f", "noir"}, {"g", "noir"}, {"h", "noir"}, {"F2", kFilled}, {"m0", kViolet}};
    const Rows fromB{{"m01", kViolet}, {"m11", kViolet}, {"m03", kViolet},
                     {"m13", kViolet}, {"m05", kViolet}, {"m15", kViolet}};
    // The marks of fromB with each number raised by one: m01 becomes m02, m15 becomes m16.
    const Rows fromBSecond{{"m02", kViolet}, {"m12", kViolet}, {"m04", kViolet},
                           {"m14", kViolet}, {"m06", kViolet}, {"m16", kViolet}};
    // Shares m05, m13 and m15 with fromB, so a mix-up of the two directions shows in the other
    // three marks.
    const Rows fromA{{"m05", kViolet}, {"m13", kViolet}, {"m07", kViolet},
                     {"m15", kViolet}, {"m09", kViolet}, {"m17", kViolet}};
    // The outline is a parameter because it depends on the answer, F'1 or F'2, and it must come
    // after the marks.
    auto join = [](const Rows& a, const Rows& b, const char* outline) {
        Rows out = a;
        out.insert(out.end(), b.begin(), b.end());
        out.push_back({outline, "noir"});
        return out;
    };
    struct Case {
        const char* what;
        std::vector<std::string> pupil;
        std::int16_t alternate;
        // In these cases 0 means that the three steps were recognised and 1 that the construction
        // from B was shown in their place. Two correct steps from B give the same rows as three,
        // so this value alone separates those cases.
        std::int16_t method;
        Rows rows;
    };
    const std::vector<Case> cases{
        {"from B, three steps", {cAB, dBC, eCD}, 0, 0, join(head, fromB, "F'1")},
        {"from A, three steps", {eBA, dAE, cED}, 0, 0, join(head, fromA, "F'1")},
        {"two steps: the construction from B", {cAB, dBC}, 0, 1, join(head, fromB, "F'1")},
        {"nothing built", {}, 0, 1, join(head, fromB, "F'1")},
        {"from B, second answer", {cAB, dBC, eCD}, -1, 0, join(headSecond, fromBSecond, "F'2")},
    };
    for (const Case& pc : cases) {
        SCOPED_TRACE(pc.what);
        Window w;
        const Completion c = Complete(w, 8, pc.pupil, pc.alternate);
        EXPECT_EQ(w.form->PentagonMethod, pc.method);
        EXPECT_EQ(c.reveals, Lines(pc.rows));
        EXPECT_EQ(c.trimmed, Expected(8, c.reveals));
        EXPECT_EQ(c.after, std::vector<std::string>{kOptions});
    }
}
