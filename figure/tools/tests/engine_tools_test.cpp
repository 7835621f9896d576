// The tools over the real engine and the shipped figures: what the help texts tell
// the pupil to build, made through the calls the prompts make, passes the lines the
// validation sends; refused inputs leave the figure text as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "figure/engine/figure.h"
#include "figure/tools/engine_model.h"
#include "figure/tools/history.h"
#include "figure/tools/menu_tree.h"
#include "figure/tools/tests/shipped_menus.h"
#include "figure/tools/tool_session.h"
#include "figures/shipped.h"
#include "testsupport/random_sessions.h"

namespace ktools {
namespace {

// A shipped figure with the real model and session over it. The members must keep this order: the
// model is built on the figure and the session on the model, and they are destroyed the other way
// round.
struct Activity {
    kfig::Figure figure;
    EngineModel model{figure};
    ToolSession session{model};

    explicit Activity(int k) {
        std::string error;
        EXPECT_TRUE(figure.Load(figures::ShippedFigureText(k), &error)) << error;
        // The session was built over a figure not yet loaded, so it has to be told of the new
        // content before its menu or tools are used.
        session.FigureReplaced();
    }

    // Runs a menu entry with typed inputs; every input must be taken.
    void Use(const char* position, const std::vector<std::string>& inputs) {
        ASSERT_TRUE(session.Run(position)) << position;
        for (const std::string& input : inputs) {
            // A tool that ends too early fails here, naming the input left over. ASSERT leaves
            // only Use, not the test that called it, which runs on.
            ASSERT_NE(session.Current(), nullptr) << position << " before " << input;
            session.Text(input);
            // The last input may end the tool, and then there is no message to read. Some tools
            // stay open for another object, so a tool still at work is no failure.
            if (session.Current()) {
                ASSERT_EQ(session.Current()->Message(), "") << position << " at " << input;
            }
        }
    }

    // A validation line holds: the figure answers 0.
    bool Equal(const char* pupil, const char* prepared) {
        return figure.EvaluateTest(std::string("Teste égalité de ") + pupil + " et " + prepared +
                                   " (tolérance: 1)") == 0;
    }
    // Looser than Equal: any object at the right place will do, whatever the pupil called it.
    bool Existing(const char* prepared) {
        return figure.EvaluateTest(std::string("Teste existence d'un objet égal à ") + prepared +
                                   " (tolérance: 1)") == 0;
    }
    // One line for each pupil group, in the order PupilGroups gives them; the tests index into it
    // or take the last.
    std::vector<std::string> Pupil() const {
        std::vector<std::string> out;
        for (const PupilGroup& g : PupilGroups(model)) out.push_back(g.text);
        return out;
    }
};

// The lines for figures 2 and 3, where C must be the image of A and D that of B.
bool RotationsAccepted(Activity& a) {
    return a.Existing("S") && a.Existing("T") && a.Equal("C", "S") && a.Equal("D", "T");
}

TEST(RealFigures, Rotation75ByTheAngleMacroThenThePointOnTheHalfLine) {
    for (int k : {2, 3}) {
        // The two figures differ here only by the angle asked for.
        const char* angle = k == 2 ? "75" : "-135";
        Activity a(k);
        // A rotation in two steps: the macro gives the direction, a point A' with the angle wanted
        // at O, and the next entry puts C on [OA') at the distance OA. Together these make C the
        // image of A.
        a.Use("2-12-1", {angle, "A", "O", "A'"});
        a.Use("2-1-2-3", {"O", "A'", "OA", "C"});
        a.Use("2-12-1", {angle, "B", "O", "B'"});
        a.Use("2-1-2-3", {"O", "B'", "OB", "D"});
        EXPECT_EQ(a.Pupil()[0],
                  std::string("A'  3e point d'un angle de sommet O, de côté [OA) et de mesure ") +
                      angle + "°");
        EXPECT_EQ(a.Pupil()[1], "C sur demi-droite [OA'), distance à l'origine OA (unité Uoxy)");
        EXPECT_TRUE(RotationsAccepted(a)) << "figure " << k;
    }
}

TEST(RealFigures, Rotation75ByAHalfLineACircleAndTheirMeetingPoint) {
    Activity a(2);
    // The same construction twice, for A then B. Each pass adds four objects: the angle's point,
    // the half-line, the circle and the meeting point.
    for (auto [p, q, image] : {std::tuple{"A", "A'", "C"}, std::tuple{"B", "B'", "D"}}) {
        a.Use("2-12-1", {"75", p, "O", q});
        a.Use("2-2-2-1", {"O", q});
        // Gives cA and cB, so that the second pass does not meet a name already taken.
        std::string circle = std::string("c") + p;
        a.Use("2-2-4-2", {"O", p, circle});
        a.Use("2-1-4", {std::string("[O") + q + ")", circle});
        // Needed before the next line reads the tool: an ASSERT that fails inside Use does not
        // stop this test.
        ASSERT_NE(a.session.Current(), nullptr);
        auto candidates = a.session.Current()->Candidates();
        ASSERT_EQ(candidates.size(), 1u);  // the other meeting point is behind O
        // The place alone, with no object under it: the tool has to match it to a candidate.
        a.session.Click(candidates[0], std::nullopt);
        a.session.Text(image);
        EXPECT_EQ(a.session.Current(), nullptr);
    }
    // Index 3 is the fourth object of the first pass. The figure's line says number 2 because it
    // counts the point behind O as well, though the pupil was offered one place.
    EXPECT_EQ(a.Pupil()[3], "C point d'intersection de [OA') et cA, numéro 2");
    EXPECT_TRUE(RotationsAccepted(a));
}

TEST(RealFigures, SquareTriangleRhombusAndPentagonByRotations) {
    struct Case {
        int k;
        std::vector<std::vector<std::string>> rotations;  // point, centre, angle, name
        // Pupil's point, then the prepared one it must equal. Opposite angles build the shape on
        // the other side of [AB], hence S or U, c or f. In figure 5 two rows reach the same S:
        // turning A about B by 60 gives the same point as turning B about A by -60.
        std::vector<std::pair<const char*, const char*>> equal;
    } cases[] = {
        {4, {{"A", "B", "90", "C"}, {"B", "C", "90", "D"}}, {{"C", "S"}, {"D", "T"}}},
        {4, {{"A", "B", "-90", "C"}, {"B", "C", "-90", "D"}}, {{"C", "U"}, {"D", "V"}}},
        {5, {{"A", "B", "60", "C"}}, {{"C", "S"}}},
        {5, {{"B", "A", "-60", "C"}}, {{"C", "S"}}},
        {5, {{"A", "B", "-60", "C"}}, {{"C", "T"}}},
        {6, {{"A", "B", "-110", "C"}, {"B", "C", "-70", "D"}}, {{"C", "S"}, {"D", "T"}}},
        {6, {{"A", "B", "110", "C"}, {"B", "C", "70", "D"}}, {{"C", "U"}, {"D", "V"}}},
        {8,
         {{"A", "B", "108", "C"}, {"B", "C", "108", "D"}, {"C", "D", "108", "E"}},
         {{"C", "c"}, {"D", "d"}, {"E", "e"}}},
        {8,
         {{"A", "B", "-108", "C"}, {"B", "C", "-108", "D"}, {"C", "D", "-108", "E"}},
         {{"C", "f"}, {"D", "g"}, {"E", "h"}}},
    };
    for (const Case& c : cases) {
        Activity a(c.k);
        // In order, because a later rotation uses the points made by an earlier one: D needs C.
        for (const auto& inputs : c.rotations) a.Use("2-1-9-8", inputs);
        for (auto [pupil, prepared] : c.equal) {
            EXPECT_TRUE(a.Equal(pupil, prepared))
                << "figure " << c.k << ": " << pupil << " = " << prepared;
        }
    }
}

TEST(RealFigures, ThePreviewStandsWhereTheFigurePutsThePoint) {
    Activity a(4);
    ASSERT_TRUE(a.session.Run("2-1-9-8"));
    // Stops before the name, while the point is still only a preview and not yet in the figure.
    for (const char* input : {"A", "B", "90"}) a.session.Text(input);
    auto preview = a.session.Current()->Preview();
    // S is read straight from the figure, which gives its place even though the pupil's tools
    // refuse it.
    auto s = a.figure.PointOf("S");  // A turned by +90 degrees about B
    ASSERT_TRUE(preview && s);
    EXPECT_NEAR(preview->x, s->x, 1e-9);
    EXPECT_NEAR(preview->y, s->y, 1e-9);

    Activity b(2);
    ASSERT_TRUE(b.session.Run("2-1-2-3"));
    for (const char* input : {"O", "A", "OB"}) b.session.Text(input);
    preview = b.session.Current()->Preview();
    auto o = b.figure.PointOf("O"), pa = b.figure.PointOf("A"), pb = b.figure.PointOf("B");
    ASSERT_TRUE(preview && o && pa && pb);
    // Distance only: the point previewed on the half-line through A must be as far from O as B is.
    EXPECT_NEAR(std::hypot(preview->x - o->x, preview->y - o->y),
                std::hypot(pb->x - o->x, pb->y - o->y), 1e-9);
}

TEST(RealFigures, AWrongAngleIsNotAccepted) {
    Activity a(4);
    // Ten degrees short of the 90 that gives S. The error moves C by about 0.17 AB (2 sin 5°),
    // which the tolerance of the line must not let through.
    a.Use("2-1-9-8", {"A", "B", "80", "C"});
    EXPECT_FALSE(a.Equal("C", "S"));
    // U is the answer for -90, so neither side of [AB] accepts this point.
    EXPECT_FALSE(a.Equal("C", "U"));
}

TEST(RealFigures, DecagonByOneRotationAndChainedImages) {
    Activity a(7);
    // 36 is 360 / 10, the angle at the centre between neighbouring vertices.
    a.Use("2-3-5", {"O", "36", "r"});
    // The tool stays open after A2 and applies the same rotation to the point just made, which is
    // why the loop below only gives names.
    a.Use("2-1-9-1", {"r", "A1", "A2"});
    for (int i = 3; i <= 10; ++i) {
        ASSERT_NE(a.session.Current(), nullptr);
        // The name offered must follow the last one, A3 after A2 and so on to A10; accepting it
        // makes the point and brings up the next.
        EXPECT_EQ(a.session.Current()->Suggestion(), "A" + std::to_string(i));
        a.session.Text(a.session.Current()->Suggestion());
    }
    // After A10 the tool still waits for another image.
    a.session.Cancel();
    // The vertices are typed as one word and have to be split into ten names; the empty input
    // comes before the polygon's own name.
    a.Use("2-2-7-1", {"A1A2A3A4A5A6A7A8A9A10", "", "P1"});
    EXPECT_EQ(a.Pupil().back(), "P1 polygone A1A2A3A4A5A6A7A8A9A10");
    // The nine prepared vertices other than A1. Asking for existence leaves open which of the
    // pupil's points falls on which, so it would hold for either direction of turning.
    for (const char* v : {"b", "c", "d", "e", "f", "g", "h", "k", "l"}) {
        EXPECT_TRUE(a.Existing(v)) << v;
    }
}

TEST(RealFigures, MenusAreThoseTheFiguresAllow) {
    for (int k = 1; k <= 8; ++k) {
        Activity a(k);
        std::set<std::string> shown;
        // Only the positions are compared; the titles on the way to each entry are dropped.
        for (const auto& [position, path] : ShownLeaves(a.session.Menu())) shown.insert(position);
        EXPECT_EQ(shown, testing::ShownLeavesOfFigure(k)) << "figure " << k;
        std::string error;
        // Forbids the menus 2 to 6, the state of a completed figure.
        ASSERT_TRUE(a.figure.ApplyFigureLines("Options interdites: 2,3,4,5,6", &error)) << error;
        // The line went straight to the figure, so the session must be told before its menu is
        // read again.
        a.session.OptionsChanged();
        // Emptied first, or the entries from before would hide a failure.
        shown.clear();
        for (const auto& [position, path] : ShownLeaves(a.session.Menu())) shown.insert(position);
        // A single entry of the first menu is all that remains.
        EXPECT_EQ(shown, std::set<std::string>{"1-1"}) << "completed figure " << k;
    }
}

TEST(RealFigures, RefusedInputsSayWhyAndLeaveTheFigureText) {
    struct Case {
        int k;
        const char* position;
        // Inputs that must be accepted first, to bring the tool to the prompt where `bad` is
        // refused.
        std::vector<std::string> before;
        const char* bad;
        // A prepared object gets the same answer as a name that does not exist: S and B00 read
        // alike when a point is asked for. As a new name S is refused as taken, because two
        // objects cannot share it.
        const char* message;
    } cases[] = {
        {4, "2-1-9-8", {}, "S", "Il n'y a pas d'objet « S » que tu peux utiliser."},
        {4, "2-1-9-8", {}, "B00", "Il n'y a pas d'objet « B00 » que tu peux utiliser."},
        {4, "2-1-9-8", {}, "[AB]", "« [AB] » n'est pas un point."},
        {4,
         "2-1-9-8",
         {"A", "B"},
         "kCD",
         "« kCD » ne se lit pas : tape un nombre (75, -135) ou une longueur (OA)."},
        {4, "2-1-9-8", {"A", "B"}, "vec(A,B)", "Il faut un nombre ici, pas un vecteur."},
        {4, "2-1-9-8", {"A", "B", "90"}, "S", "Le nom « S » est déjà pris dans la figure."},
        {4,
         "2-1-9-8",
         {"A", "B", "90"},
         "AB",
         "« AB » se confondrait avec A et B : choisis un autre nom."},
        {4,
         "2-1-9-8",
         {"A", "B", "90"},
         "µ",
         "Un nom commence par une lettre, suivie de lettres, de chiffres ou de primes (')."},
        {4, "4-4", {}, "A", "« A » est protégé : tu ne peux pas le changer."},
        {4, "5-1", {}, "[AB]", "« [AB] » est protégé : tu ne peux pas le changer."},
        {7, "2-1-9-1", {}, "rot", "Il n'y a pas d'objet « rot » que tu peux utiliser."},
        {7, "2-3-5", {"O", "36"}, "b", "Le nom « b » est déjà pris dans la figure."},
        {7, "2-3-5", {"O", "36"}, "rot", "Le nom « rot » est déjà pris dans la figure."},
        {7, "2-2-3-1", {"O"}, "A1", "Le segment [OA1] existe déjà."},
        {7, "2-2-3-1", {}, "b", "Il n'y a pas d'objet « b » que tu peux utiliser."},
        {8, "2-1-9-8", {"A", "B", "108"}, "a", "Le nom « a » est déjà pris dans la figure."},
        {2,
         "2-12-1",
         {"75", "A", "O"},
         "OA",
         "« OA » se confondrait avec O et A : choisis un autre nom."},
    };
    for (const Case& c : cases) {
        Activity a(c.k);
        ASSERT_TRUE(a.session.Run(c.position)) << c.position;
        for (const std::string& in : c.before) a.session.Text(in);
        ASSERT_NE(a.session.Current(), nullptr);
        // Taken after the good inputs and just before the bad one, so a difference can only come
        // from the refusal.
        std::string text = a.figure.FigureText();
        a.session.Text(c.bad);
        // A refusal must leave the tool at work, with its message, so that the pupil can try
        // again.
        ASSERT_NE(a.session.Current(), nullptr) << c.bad;
        EXPECT_EQ(a.session.Current()->Message(), c.message) << "figure " << c.k << " " << c.bad;
        EXPECT_EQ(a.figure.FigureText(), text) << c.bad;
    }
}

TEST(RealFigures, RenameDeleteUndoRedoReachOnlyThePupilsObjects) {
    Activity a(4);
    const std::string untouched = a.figure.FigureText();
    a.Use("2-1-9-8", {"A", "B", "90", "C"});
    a.Use("2-1-9-8", {"B", "C", "90", "D"});
    // D was defined with C as its centre, so its line must be rewritten too: it reads "centre E"
    // below.
    a.Use("4-4", {"C", "E"});
    EXPECT_EQ(a.Pupil(), (std::vector<std::string>{
                             "E image de A par la rotation de centre B et d'angle 90 (degré)",
                             "D image de B par la rotation de centre E et d'angle 90 (degré)"}));
    // The program shows a prepared object meanwhile: undo must leave it shown.
    std::string error;
    // Goes round the session, as the program does, so the history has no step for it.
    ASSERT_TRUE(a.figure.ApplyFigureLines("   Objet dessinable S, particularités: bleu", &error));
    const std::string shown = a.figure.FigureText();
    ASSERT_NE(shown.find("Objet dessinable S, particularités: bleu\r\n"), std::string::npos);

    // The tool does not delete at once: D is built on E, so it stops at a question naming what
    // would go with it.
    a.Use("5-1", {"E"});
    ASSERT_NE(a.session.Current(), nullptr);
    EXPECT_EQ(a.session.Current()->Prompt(),
              "Supprimer E, et avec lui D qui en dépend ? (Entrée pour confirmer, Échap pour "
              "renoncer)");
    // An empty input stands for Entrée and confirms.
    a.session.Text("");
    EXPECT_TRUE(a.Pupil().empty());
    const std::string deleted = a.figure.FigureText();
    EXPECT_TRUE(a.session.Undo());
    // The text must match to the byte, S still drawn: an undo that put back an older copy of the
    // whole figure would lose the program's line.
    EXPECT_EQ(a.figure.FigureText(), shown);
    EXPECT_TRUE(a.session.Undo());  // the renaming
    // The old name is back, and the point under it is still the right one.
    EXPECT_TRUE(a.Equal("C", "S"));
    while (a.session.CanUndo()) a.session.Undo();
    std::string back = a.figure.FigureText();
    EXPECT_TRUE(a.Pupil().empty());
    // Even with the pupil's whole work undone, the line written by the program stays.
    EXPECT_NE(back.find("Objet dessinable S, particularités: bleu\r\n"), std::string::npos);
    while (a.session.CanRedo()) a.session.Redo();
    // Redoing every step ends at the very text the deletion had left.
    EXPECT_EQ(a.figure.FigureText(), deleted);

    a.Use("5-7", {""});
    EXPECT_TRUE(a.Pupil().empty());
    // The completion's whole text empties the history.
    ASSERT_TRUE(a.figure.ApplyFigureLines(untouched, &error)) << error;
    // Steps recorded against the old text no longer apply to the new one.
    a.session.FigureReplaced();
    EXPECT_FALSE(a.session.CanUndo());
    EXPECT_EQ(a.figure.FigureText(), untouched);
}

TEST(RealFigures, TheChosenMeetingPointHoldsWhileThePointsMove) {
    Activity a(2);
    a.Use("2-2-4-2", {"O", "A", "k1"});
    a.Use("2-2-2-1", {"O", "B"});
    // The half-line from O through B cuts the circle about O once, at the distance OA.
    a.Use("2-1-4", {"[OB)", "k1"});
    auto candidates = a.session.Current()->Candidates();
    ASSERT_EQ(candidates.size(), 1u);
    a.session.Click(candidates[0], std::nullopt);
    a.session.Text("M");
    ASSERT_TRUE(a.figure.PointOf("M"));
    // Each move starts from where the last one left B, so the offsets add up: 0.3, then -0.3, then
    // 0.6 from the start.
    for (double dx : {0.3, -0.6, 0.9}) {
        auto b = *a.figure.PointOf("B");
        ASSERT_TRUE(a.figure.MovePoint("B", b.x + dx, b.y - dx));
        auto o = *a.figure.PointOf("O"), m = *a.figure.PointOf("M");
        // Read again after the move, since the side is checked against B's new place.
        b = *a.figure.PointOf("B");
        auto p = *a.figure.PointOf("A");
        // M stays on [OB) at the distance OA.
        EXPECT_NEAR(std::hypot(m.x - o.x, m.y - o.y), std::hypot(p.x - o.x, p.y - o.y), 1e-9);
        // A positive scalar product puts M on B's side of O. The distance alone would also accept
        // the opposite point of the circle.
        EXPECT_GT((m.x - o.x) * (b.x - o.x) + (m.y - o.y) * (b.y - o.y), 0);
    }
}

TEST(RealFigures, TheMeetingPointIsTakenUnderTheNumberDrawnBesideIt) {
    // One of the two meeting points lies behind O: the one offered is drawn as 1 and
    // taken as 1, though it is the second along the half-line.
    Activity a(3);
    a.Use("2-2-2-1", {"O", "A"});
    a.Use("2-2-4-2", {"O", "B", "c1"});
    a.Use("2-1-4", {"[OA)", "c1"});
    ASSERT_EQ(a.session.Current()->Candidates().size(), 1u);
    // Only one place is drawn, so 2 is refused although it is the number the figure will use
    // internally.
    a.session.Text("2");
    EXPECT_EQ(a.session.Current()->Message(), "Ce point n'est pas sur [OA).");
    a.session.Text("1");
    // An accepted input must also clear the refusal before it.
    EXPECT_EQ(a.session.Current()->Message(), "");
    a.session.Text("M");
    ASSERT_EQ(a.session.Current(), nullptr);
    EXPECT_EQ(a.Pupil().back(), "M point d'intersection de [OA) et c1, numéro 2");
    auto o = *a.figure.PointOf("O"), m = *a.figure.PointOf("M"), p = *a.figure.PointOf("A"),
         b = *a.figure.PointOf("B");
    EXPECT_NEAR(std::hypot(m.x - o.x, m.y - o.y), std::hypot(b.x - o.x, b.y - o.y), 1e-9);
    // On A's side of O; with the distance OB checked above, this leaves one possible point.
    EXPECT_GT((m.x - o.x) * (p.x - o.x) + (m.y - o.y) * (p.y - o.y), 0);
}

// Random pupils over figures 2, 4 and 7: `steps` inputs each, drawn from `seed`.
void RandomPupilsOnRealFigures(unsigned seed, int steps) {
    SCOPED_TRACE(seed);
    // A mix on purpose: usable names, prepared ones, free names, numbers, an empty input and texts
    // that do not read, so that accepted and refused inputs both come up.
    const std::vector<std::string> texts = {
        "A", "B",  "O",     "A1", "C",    "D",  "E",  "S",  "b",   "[AB]",     "[OA1]",
        "r", "cA", "",      "90", "-135", "75", "OA", "AB", "kCD", "vec(A,B)", "1",
        "2", "A'", "[OA')", "P1", "é",    "((", "36", "A2", "BC",  "rot"};
    // Drawn with the plain remainder and no distribution, so that a seed gives the same numbers
    // with every standard library.
    std::mt19937 random(seed);
    for (int k : {2, 4, 7}) {
        Activity a(k);
        // Collected once, from the menu of the untouched figure.
        std::vector<std::string> positions;
        for (const auto& [position, path] : ShownLeaves(a.session.Menu())) {
            positions.push_back(position);
        }
        for (int i = 0; i < steps; ++i) {
            std::string before = a.figure.FigureText();
            // Out of ten: 0 chooses an entry, 1 cancels, 2 and 3 click, 4 to 9 type. With no tool
            // at work an entry is chosen whatever the number.
            const int what = static_cast<int>(random() % 10);
            if (what == 0 || !a.session.Current()) {
                // The answer is ignored: an entry that does not start a tool just uses up the
                // step.
                a.session.Run(positions[random() % positions.size()]);
                continue;
            }
            if (what == 1) {
                a.session.Cancel();
                continue;
            }
            if (what <= 3) {
                auto names = a.figure.UsableNames();
                std::optional<std::string> object;
                // Two clicks in three carry an object, and the place is drawn apart from it, so
                // the two need not agree.
                if (!names.empty() && random() % 3) object = names[random() % names.size()];
                a.session.Click({double(random() % 11) - 5, double(random() % 11) - 5}, object);
            } else {
                a.session.Text(texts[random() % texts.size()]);
            }
            if (a.session.Current() && !a.session.Current()->Message().empty()) {
                // The rule under test: an input answered by a message has changed nothing.
                ASSERT_EQ(a.figure.FigureText(), before) << "figure " << k << ", step " << i;
            }
        }
    }
}

TEST(RealFigures, RandomPupilsBreakNothing) {
    const auto seeds = static_cast<unsigned>(ktest::RandomSeeds(1));
    const int steps = ktest::RandomSteps(600);
    for (unsigned seed = 31122026u; seed < 31122026u + seeds; ++seed) {
        RandomPupilsOnRealFigures(seed, steps);
        // ASSERT left only the function called, so the loop has to look for itself; otherwise
        // later seeds would run on after a failure.
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace ktools
