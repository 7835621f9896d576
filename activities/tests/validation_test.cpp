// Validation over recording figures that answer the tests as told: the lines sent
// in each branch, the 53 rule, AlternateAnswer, acceptance and rejection.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "headless_fixture.h"

using namespace activities_test;

namespace {

// Builds the exact text of an equality test. The same string serves as the expected entry in tests
// and as a key in answers, so a change in an accent or a space here breaks both the comparison and
// the lookup.
std::string Eq(const std::string& a, const std::string& b) {
    return "Teste égalité de " + a + " et " + b + " (tolérance: 1)";
}
std::string Ex(const std::string& a) {
    return "Teste existence d'un objet égal à " + a + " (tolérance: 1)";
}

// Acceptance is read from the background of the activity's label: this exact colour means
// accepted, any other means rejected.
constexpr RgbColor kCompleted{192, 255, 192};

// One click on the validation button: the answers the figure gives, then what that click must send
// and leave behind. In answers, 0 means that the test holds.
struct Case {
    const char* what;
    int activity;
    std::map<std::string, std::int16_t> answers;  // any other line answers 0
    // Compared as a whole vector, so an extra, missing or reordered line fails the case. This is
    // how the table proves that some branches go on sending after a failure.
    std::vector<std::string> tests;               // every line sent, in order
    bool accepted;
    std::int16_t alternate;  // 99: left as it was
};

// The nine existence tests of the decagon, in the order they are sent. The letters i and j are
// skipped.
std::vector<std::string> Decagon() {
    std::vector<std::string> out;
    for (const char* v : {"b", "c", "d", "e", "f", "g", "h", "k", "l"}) out.push_back(Ex(v));
    return out;
}

// An answer of 53 rejects in activities 2 and 3 but counts as holding in the others. For example,
// in "square: second answer, 53 holds", C against S answers 1, so C is tried against U and D
// against V; both answer 53, the square is accepted and AlternateAnswer becomes -1. Only the test
// on C chooses the branch: when D alone fails, the second answer is not tried and AlternateAnswer
// stays 0.
const std::vector<Case> kCases{
    {"images: all hold", 2, {}, {Ex("S"), Ex("T"), Eq("C", "S"), Eq("D", "T")}, true, 99},
    {"images: 53 rejects",
     2,
     {{Eq("C", "S"), 53}},
     {Ex("S"), Ex("T"), Eq("C", "S"), Eq("D", "T")},
     false,
     99},
    {"images 135: 53 rejects",
     3,
     {{Ex("S"), 53}},
     {Ex("S"), Ex("T"), Eq("C", "S"), Eq("D", "T")},
     false,
     99},
    {"images: one fails, all four sent",
     3,
     {{Ex("S"), 1}},
     {Ex("S"), Ex("T"), Eq("C", "S"), Eq("D", "T")},
     false,
     99},
    {"square: first answer, 53 holds",
     4,
     {{Eq("C", "S"), 53}, {Eq("D", "T"), 53}},
     {Eq("C", "S"), Eq("D", "T")},
     true,
     0},
    {"square: second answer",
     4,
     {{Eq("C", "S"), 1}},
     {Eq("C", "S"), Eq("C", "U"), Eq("D", "V")},
     true,
     -1},
    {"square: second answer, 53 holds",
     4,
     {{Eq("C", "S"), 1}, {Eq("C", "U"), 53}, {Eq("D", "V"), 53}},
     {Eq("C", "S"), Eq("C", "U"), Eq("D", "V")},
     true,
     -1},
    {"square: C first, D second: rejected, second answer not tried",
     4,
     {{Eq("D", "T"), 1}},
     {Eq("C", "S"), Eq("D", "T")},
     false,
     0},
    {"square: both C fail, D still sent",
     4,
     {{Eq("C", "S"), 1}, {Eq("C", "U"), 1}},
     {Eq("C", "S"), Eq("C", "U"), Eq("D", "V")},
     false,
     -1},
    {"rhombus: second answer fails on D",
     6,
     {{Eq("C", "S"), 2}, {Eq("D", "V"), 1}},
     {Eq("C", "S"), Eq("C", "U"), Eq("D", "V")},
     false,
     -1},
    {"rhombus: first answer", 6, {}, {Eq("C", "S"), Eq("D", "T")}, true, 0},
    {"triangle: 53 accepts at once", 5, {{Eq("C", "S"), 53}}, {Eq("C", "S")}, true, 0},
    {"triangle: second answer with 53",
     5,
     {{Eq("C", "S"), 1}, {Eq("C", "T"), 53}},
     {Eq("C", "S"), Eq("C", "T")},
     true,
     -1},
    {"triangle: neither",
     5,
     {{Eq("C", "S"), 1}, {Eq("C", "T"), 1}},
     {Eq("C", "S"), Eq("C", "T")},
     false,
     -1},
    {"decagon: 53 holds", 7, {{Ex("e"), 53}, {Ex("l"), 53}}, Decagon(), true, 99},
    {"decagon: one vertex missing, all nine sent", 7, {{Ex("c"), 1}}, Decagon(), false, 99},
    {"pentagon: first answer, 53 holds",
     8,
     {{Eq("D", "d"), 53}},
     {Eq("C", "c"), Eq("D", "d"), Eq("E", "e")},
     true,
     0},
    {"pentagon: second answer",
     8,
     {{Eq("C", "c"), 1}, {Eq("E", "h"), 53}},
     {Eq("C", "c"), Eq("C", "f"), Eq("D", "g"), Eq("E", "h")},
     true,
     -1},
    {"pentagon: second answer fails, all sent",
     8,
     {{Eq("C", "c"), 1}, {Eq("C", "f"), 1}},
     {Eq("C", "c"), Eq("C", "f"), Eq("D", "g"), Eq("E", "h")},
     false,
     -1},
};

}  // namespace

TEST(Validation, EachBranchSendsItsTestsAndDecides) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Window w;
        w.Select(c.activity);
        // Set after Select and just before the click, so finding 99 afterwards shows that
        // validation left the field alone.
        w.form->AlternateAnswer = 99;
        RecordingFigure& f = w.F(c.activity);
        f.answers = c.answers;
        // The positions checked below count from the click, so calls recorded while the activity
        // was being selected must be gone by now.
        f.Clear();
        w.form->CmdTest_Click();
        EXPECT_EQ(f.Tests(), c.tests);
        EXPECT_EQ(w.form->AlternateAnswer, c.alternate);
        EXPECT_EQ(w.Label(c.activity).BackColor() == kCompleted, c.accepted);
        // The figure text is stored before the first test.
        ASSERT_GE(f.calls.size(), 3u);
        EXPECT_EQ(f.calls[0].op, RecordingFigure::Op::Text);
        EXPECT_EQ(f.calls[1], (RecordingFigure::Call{RecordingFigure::Op::Saved, f.calls[0].text}));
        EXPECT_EQ(f.calls[2].op, RecordingFigure::Op::Test);
        if (c.accepted) {
            EXPECT_FALSE(w.form->CmdTest->Visible());
            EXPECT_TRUE(w.Label(c.activity).ToolTipText().empty());
            EXPECT_EQ(f.Applied().back(), "Options interdites: 2,3,4,5,6");
        } else {
            EXPECT_TRUE(w.form->CmdTest->Visible());
            EXPECT_EQ(w.form->CmdTest->Caption(), Utf16("Valider à nouveau la réponse"));
            EXPECT_EQ(f.Tag(), "Valider à nouveau la réponse");
            // A rejected answer must leave the figure with no applied line at all.
            EXPECT_TRUE(f.Applied().empty());
        }
    }
}

// The rejected caption lives in the figure's Tag. Activity 2 has its own figure and still shows
// the first caption, while coming back to activity 4 restores the retry caption.
TEST(Validation, RejectionIsKeptAcrossVisitsAndRepeats) {
    Window w;
    w.Select(4);
    EXPECT_EQ(w.form->CmdTest->Caption(), Utf16("Valider la réponse"));
    w.F(4).defaultAnswer = 1;
    w.form->CmdTest_Click();
    w.form->CmdTest_Click();
    EXPECT_EQ(w.F(4).Tag(), "Valider à nouveau la réponse");
    w.Select(2);
    EXPECT_EQ(w.form->CmdTest->Caption(), Utf16("Valider la réponse"));
    w.Select(4);
    EXPECT_EQ(w.form->CmdTest->Caption(), Utf16("Valider à nouveau la réponse"));
    EXPECT_TRUE(w.form->CmdTest->Visible());
}

// No answers are set, so the single triangle test gets 0 and is accepted. Unassisted success keeps
// the existing text colour, while assistance 1 turns it blue.
TEST(Validation, AcceptanceColoursTheLabelByTheAssistanceUsed) {
    constexpr RgbColor before{0, 0, 64};
    for (const std::int16_t assistance : std::initializer_list<std::int16_t>{0, 1}) {
        SCOPED_TRACE(assistance);
        Window w;
        w.Select(5);
        // AssistanceUsed counts from 0, so index 4 belongs to activity 5.
        w.form->AssistanceUsed[4] = assistance;
        w.Label(5).SetForeColor(before);
        w.form->CmdTest_Click();
        EXPECT_EQ(w.Label(5).ForeColor(), (assistance ? RgbColor{0, 0, 255} : before));
        EXPECT_FALSE(w.form->CmdTest->Visible());
        // The conclusion view replaces the task view.
        EXPECT_TRUE(w.form->PictDonc->Visible());
    }
}
