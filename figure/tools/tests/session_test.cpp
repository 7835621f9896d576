// The tools through the calls their prompts make, on a small stand-in of a figure
// shaped like the square's: A and B to be moved only, [AB] protected, hidden S and b.
#include <gtest/gtest.h>

#include "figure/tools/history.h"
#include "figure/tools/tests/fake_model.h"
#include "figure/tools/tool_session.h"

namespace ktools {
namespace {

using testing::FakeModel;

// The starting figure, built anew for each test or table case so that no construction leaks into
// the next. The session works on this same model, and changes made to m after the session is
// created take effect. Declare the Figure before its ToolSession, so that it outlives it.
struct Figure {
    FakeModel m;
    Figure() {
        m.AddPoint("A", -2, 0).limited = true;
        m.AddPoint("B", 2, 0).limited = true;
        m.AddPoint("O", 0, 0);
        auto& ab = m.Add("[AB]", ObjectKind::Segment);
        ab.protected_ = true;
        // The segment lies on y = 0 from x = -2 to 2 and so crosses the circle k at (-1, 0) and
        // (1, 0), which the meeting point tests rely on.
        ab.line = LineGeometry{{-2, 0}, {2, 0}};
        m.AddPoint("S", 2, 4, /*usable=*/false);
        m.AddPoint("b", 1, 1, /*usable=*/false);
        auto& circle = m.Add("k", ObjectKind::Circle);
        circle.circle = CircleGeometry{{0, 0}, 1};
        MacroEntry angle;
        angle.info.name = "Angle de mesure donnée (3e point)";
        // Runs parallel to given_names: the angle is typed as a number, A and S are points. The
        // prompts have one entry more, the last asking for the name of the created point.
        angle.info.given_is_point = {false, true, true};
        angle.info.prompts = {
            "Mesure (en degrés):", "1e point :", "2e point (sommet) :", "Nom du point à créer :"};
        angle.info.help_lines = {" Place un 3e point pour créer un angle de mesure donnée"};
        angle.given_names = {"angl", "A", "S"};
        angle.pattern = "A\"  3e point d'un angle de sommet S, de côté [SA) et de mesure angl°";
        m.macros = {angle};
    }
};

// The texts of the pupil's own objects, in the order PupilGroups gives them; the starting figure's
// objects are not among them.
std::vector<std::string> PupilLines(const FakeModel& m) {
    std::vector<std::string> out;
    for (const PupilGroup& g : PupilGroups(m)) out.push_back(g.text);
    return out;
}

// Gives each string as one submitted input. An empty string stands for Enter alone, which ends a
// list of vertices or confirms a question.
void Type(ToolSession& s, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) s.Text(input);
}

// Runs each tool from its menu entry to the line it writes. Numbers may carry a degree sign and a
// decimal comma: "-7,5 °" is written as -7.5. Half-lines and segments ask for no name, as their
// points name them. For the polygon, vertices come one by one or joined as "ABO", and the empty
// input closes the list before the name is asked.
TEST(Tools, EachConstructionWritesItsDefinitionLine) {
    struct Case {
        const char* position;
        std::vector<std::string> inputs;
        // The exact line expected, or null when the inputs must leave the figure without any pupil
        // object.
        const char* line;
    } cases[] = {
        {"2-1-9-8",
         {"A", "B", "90", "C"},
         "C image de A par la rotation de centre B et d'angle 90 (degré)"},
        {"2-1-9-8",
         {" A ", "B", " -135 ", " C "},
         "C image de A par la rotation de centre B et d'angle -135 (degré)"},
        {"2-1-9-8",
         {"A", "B", "75°", "C"},
         "C image de A par la rotation de centre B et d'angle 75 (degré)"},
        {"2-1-9-8",
         {"A", "B", "-7,5 °", "C"},
         "C image de A par la rotation de centre B et d'angle -7.5 (degré)"},
        {"2-1-2-3",
         {"O", "A", "OB", "C"},
         "C sur demi-droite [OA), distance à l'origine OB (unité Uoxy)"},
        {"2-2-2-1", {"O", "A"}, "Demi-droite [OA)"},
        {"2-2-3-1", {"O", "A"}, "Segment [OA]"},
        {"2-2-4-2", {"O", "A", "c1"}, "c1 cercle de centre O passant par A"},
        {"2-3-5", {"O", "36", "r"}, "r rotation de centre O et d'angle 36 (degré)"},
        {"2-1-3", {"[AB]", "[AB]"}, nullptr},  // the same line twice is refused
        {"2-1-4", {"AB", "k", "1", "E"}, "E point d'intersection de [AB] et k, numéro 1"},
        {"2-2-7-1", {"A", "B", "O", "", "P1"}, "P1 polygone ABO"},
        {"2-2-7-1", {"ABO", "", "Q"}, "Q polygone ABO"},
        {"2-12-1",
         {"75", "A", "O", "A'"},
         "A'  3e point d'un angle de sommet O, de côté [OA) et de mesure 75°"},
    };
    for (const Case& c : cases) {
        Figure f;
        f.m.forbidden.clear();
        ToolSession s(f.m);
        // Stops here if the entry does not open, since the inputs below need a running tool.
        ASSERT_TRUE(s.Run(c.position)) << c.position;
        Type(s, c.inputs);
        if (c.line) {
            EXPECT_EQ(PupilLines(f.m), std::vector<std::string>{c.line}) << c.position;
            // A finished construction closes its tool, so there is no current one.
            EXPECT_EQ(s.Current(), nullptr) << c.position;
        } else {
            EXPECT_TRUE(PupilLines(f.m).empty()) << c.position;
        }
    }
}

// A click answers a prompt for an object with the name under the pointer, just as typing that name
// would. Where it does not fit, the tool stays at the same prompt.
TEST(Tools, ClicksGiveTheObjectUnderThePointer) {
    Figure f;
    ToolSession s(f.m);
    ASSERT_TRUE(s.Run("2-1-9-8"));
    EXPECT_EQ(s.Current()->Prompt(), "Point dont tu veux l'image :");
    s.Click({-2, 0}, "A");
    s.Click({5, 5}, std::nullopt);  // nothing under the pointer
    EXPECT_EQ(s.Current()->Message(), "Clique sur un point ou tape son nom.");
    s.Click({2, 0}, "B");
    // The marks are the two points chosen so far, A and B; the empty click added none.
    EXPECT_EQ(s.Current()->Marks().size(), 2u);
    EXPECT_EQ(s.Current()->Prompt(), "Angle (en degrés) :");
    s.Click({0, 0}, "O");  // a click does not give a number
    EXPECT_EQ(s.Current()->Prompt(), "Angle (en degrés) :");
    // With the angle known the image can be previewed, before it has a name and before anything is
    // written.
    s.Text("90");
    // A turned a quarter turn counter-clockwise about B: (2, -4).
    ASSERT_TRUE(s.Current()->Preview());
    // From B, A lies at (-4, 0); the quarter turn makes that (0, -4), and adding B = (2, 0) gives
    // (2, -4). The tolerance absorbs the rounding of the sine and cosine.
    EXPECT_NEAR(s.Current()->Preview()->x, 2, 1e-12);
    EXPECT_NEAR(s.Current()->Preview()->y, -4, 1e-12);
    s.Text("C");
    EXPECT_EQ(
        PupilLines(f.m),
        std::vector<std::string>{"C image de A par la rotation de centre B et d'angle 90 (degré)"});
}

// Each case brings a tool to one step with the inputs in before, then gives one bad input. As
// objects, the hidden S and b are answered like the absent Z, yet as a new name b is taken. One
// comma reads as a decimal mark, but "1,2,3" cannot be read. To rename or delete, A (limited) and
// [AB] (protected_) are both called protected, while O is merely not the pupil's.
TEST(Tools, RefusedInputsSayWhyAndChangeNothing) {
    struct Case {
        const char* position;
        std::vector<std::string> before;
        const char* bad;
        const char* message;
    } cases[] = {
        {"2-1-9-8", {}, "S", "Il n'y a pas d'objet « S » que tu peux utiliser."},
        {"2-1-9-8", {}, "b", "Il n'y a pas d'objet « b » que tu peux utiliser."},
        {"2-1-9-8", {}, "Z", "Il n'y a pas d'objet « Z » que tu peux utiliser."},
        {"2-1-9-8", {}, "[AB]", "« [AB] » n'est pas un point."},
        {"2-1-9-8", {}, "", "Clique sur un point ou tape son nom."},
        {"2-1-9-8",
         {"A", "B"},
         "abc",
         "« abc » ne se lit pas : tape un nombre (75, -135) ou une longueur (OA)."},
        {"2-1-9-8", {"A", "B"}, "vec(A,B)", "Il faut un nombre ici, pas un vecteur."},
        {"2-1-9-8",
         {"A", "B"},
         "1,2,3",
         "« 1,2,3 » ne se lit pas : tape un nombre (75, -135) ou une longueur (OA)."},
        {"2-1-9-8", {"A", "B"}, "°", "Tape un nombre, par exemple 75 ou -135."},
        {"2-1-9-8", {"A", "B"}, "", "Tape un nombre, par exemple 75 ou -135."},
        {"2-1-9-8", {"A", "B", "90"}, "", "Tape un nom."},
        {"2-1-9-8", {"A", "B", "90"}, "b", "Le nom « b » est déjà pris dans la figure."},
        {"2-1-9-8",
         {"A", "B", "90"},
         "AB",
         "« AB » se confondrait avec A et B : choisis un autre nom."},
        {"2-1-9-8",
         {"A", "B", "90"},
         "int",
         "« int » est un mot de la figure : choisis un autre nom."},
        {"2-1-9-8",
         {"A", "B", "90"},
         "C D",
         "Un nom commence par une lettre, suivie de lettres, de chiffres ou de primes (')."},
        {"2-2-3-1", {"A"}, "B", "Le segment [AB] existe déjà."},
        {"2-2-3-1", {"A"}, "A", "Choisis un autre point que A."},
        {"2-2-4-2", {"O"}, "O", "Choisis un autre point que O."},
        {"2-1-3", {}, "k", "« k » n'est ni une droite, ni une demi-droite, ni un segment."},
        {"2-1-4", {"[AB]"}, "A", "« A » n'est pas un cercle."},
        {"2-1-9-1", {}, "A", "« A » n'est pas une transformation."},
        {"2-2-7-1", {"A"}, "A", "A vient d'être choisi : choisis le sommet suivant."},
        {"2-2-7-1", {"A", "B"}, "", "Il faut au moins trois sommets."},
        {"4-4", {}, "A", "« A » est protégé : tu ne peux pas le changer."},
        {"4-4", {}, "O", "« O » n'est pas un de tes objets."},
        {"5-1", {}, "[AB]", "« [AB] » est protégé : tu ne peux pas le changer."},
        {"5-1", {}, "S", "Il n'y a pas d'objet « S » dans la figure."},
    };
    for (const Case& c : cases) {
        Figure f;
        ToolSession s(f.m);
        ASSERT_TRUE(s.Run(c.position)) << c.position;
        Type(s, c.before);
        ASSERT_NE(s.Current(), nullptr) << c.position << " " << c.bad;
        // Both are taken after the good inputs, so the comparison below covers the bad input
        // alone.
        std::string prompt = s.Current()->Prompt();
        std::string text = f.m.FigureText();
        s.Text(c.bad);
        // A refusal must not close the tool, and the checks below read through this pointer.
        ASSERT_NE(s.Current(), nullptr) << c.position << " " << c.bad;
        EXPECT_EQ(s.Current()->Message(), c.message) << c.position << " " << c.bad;
        EXPECT_EQ(s.Current()->Prompt(), prompt) << c.position << " " << c.bad;
        EXPECT_EQ(f.m.FigureText(), text) << c.position << " " << c.bad;
    }
}

// The tool's own checks pass here and the model itself turns the finished line down. The answers
// already given must survive, so that the pupil only has to repeat the last one.
TEST(Tools, ALineTheFigureRefusesLeavesTheToolAtItsLastInput) {
    Figure f;
    // The rotation's definition line contains this text, so it fails when C is given.
    f.m.refuse_lines_with = "image de";
    ToolSession s(f.m);
    ASSERT_TRUE(s.Run("2-1-9-8"));
    Type(s, {"A", "B", "90", "C"});
    ASSERT_NE(s.Current(), nullptr);
    EXPECT_EQ(s.Current()->Message(), "La figure refuse cette construction.");
    EXPECT_EQ(s.Current()->Prompt(), "Nom du point à créer :");
    // A refused line leaves no step in the history.
    EXPECT_FALSE(s.CanUndo());
    f.m.refuse_lines_with.clear();
    // The same name is enough now: A, B and 90 were kept.
    s.Text("C");
    EXPECT_EQ(s.Current(), nullptr);
    EXPECT_TRUE(s.CanUndo());
}

TEST(Tools, LineAndCircleMeetingPointIsPickedByAClick) {
    Figure f;
    ToolSession s(f.m);
    ASSERT_TRUE(s.Run("2-1-4"));
    Type(s, {"[AB]", "k"});
    auto candidates = s.Current()->Candidates();
    // The order matters, because the number written in the definition line is the place in this
    // list, counted from 1.
    ASSERT_EQ(candidates.size(), 2u);  // (-1, 0) first along [AB], then (1, 0)
    EXPECT_DOUBLE_EQ(candidates[0].x, -1);
    EXPECT_DOUBLE_EQ(candidates[1].x, 1);
    // The click is about 0.36 from (1, 0) and 1.82 from (-1, 0), so the nearer, second point is
    // taken, although no object is under the pointer. That becomes "numéro 2" in the line below.
    s.Click({0.8, 0.3}, std::nullopt);
    ASSERT_EQ(s.Current()->Marks().size(), 1u);
    EXPECT_DOUBLE_EQ(s.Current()->Marks()[0].x, 1);
    s.Text("E");
    EXPECT_EQ(PupilLines(f.m),
              std::vector<std::string>{"E point d'intersection de [AB] et k, numéro 2"});
}

TEST(Tools, ALineMissingTheCircleIsRefused) {
    Figure f;
    // With its centre at (0, 3) and radius 1 the circle comes no lower than y = 2, while [AB] lies
    // on y = 0.
    f.m.Find("k")->circle = CircleGeometry{{0, 3}, 1};
    ToolSession s(f.m);
    ASSERT_TRUE(s.Run("2-1-4"));
    Type(s, {"[AB]", "k"});
    EXPECT_EQ(s.Current()->Message(), "[AB] et k ne se coupent pas.");
    // The circle is refused as soon as it is given, so another can be chosen without giving the
    // segment again.
    EXPECT_EQ(s.Current()->Prompt(), "Cercle :");
}

// Unlike the other constructions, this tool does not close after its line: the new image becomes
// the next point to transform, under the same transformation, until it is cancelled.
TEST(Tools, ImagesByATransformationChainFromThePointJustMade) {
    Figure f;
    ToolSession s(f.m);
    ASSERT_TRUE(s.Run("2-3-5"));
    Type(s, {"O", "36"});
    EXPECT_EQ(s.Current()->Suggestion(), "r");
    s.Text("r");
    ASSERT_TRUE(s.Run("2-1-9-1"));
    // The transformation just made is offered first.
    EXPECT_EQ(s.Current()->Suggestion(), "r");
    Type(s, {"r", "A", "A2"});
    ASSERT_NE(s.Current(), nullptr);
    EXPECT_EQ(s.Current()->Prompt(), "Nom de l'image de A2 (ou Échap pour finir) :");
    EXPECT_EQ(s.Current()->Suggestion(), "A3");
    // Accepts eight suggestions, A3 to A10, passing from one digit to two. With r and A2 that
    // makes ten lines, r's definition at index 0.
    for (int i = 3; i <= 10; ++i) s.Text(s.Current()->Suggestion());
    // Cancelling ends the chain but keeps the images already written.
    s.Cancel();
    auto lines = PupilLines(f.m);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[1], "A2 image de A par la transformation r");
    EXPECT_EQ(lines[2], "A3 image de A2 par la transformation r");
    EXPECT_EQ(lines[9], "A10 image de A9 par la transformation r");
    // Each image is its own step back.
    EXPECT_TRUE(s.Undo());
    EXPECT_EQ(PupilLines(f.m).size(), 9u);
}

// One long session, where each part starts from the figure the part before left: C, and D which
// depends on it. The undo calls between the parts restore that state and are needed by the checks
// that follow.
TEST(Tools, UndoRedoDeleteRenameAndClearReachOnlyThePupilsObjects) {
    Figure f;
    ToolSession s(f.m);
    int changes = 0;
    s.on_figure_changed = [&] { ++changes; };
    const std::string c = "C image de A par la rotation de centre B et d'angle 90 (degré)";
    const std::string d = "D image de B par la rotation de centre C et d'angle 90 (degré)";
    s.Run("2-1-9-8");
    Type(s, {"A", "B", "90", "C"});
    s.Run("2-1-9-8");
    Type(s, {"B", "C", "90", "D"});
    EXPECT_EQ(PupilLines(f.m), (std::vector<std::string>{c, d}));
    // One call for each construction written; the inputs leading up to it do not count as changes.
    EXPECT_EQ(changes, 2);

    ASSERT_TRUE(s.Run("5-1"));
    s.Text("C");
    EXPECT_EQ(
        s.Current()->Prompt(),
        "Supprimer C, et avec lui D qui en dépend ? (Entrée pour confirmer, Échap pour renoncer)");
    // The empty input confirms. D goes along, since its definition uses C, while A belongs to the
    // starting figure and stays.
    s.Text("");
    EXPECT_TRUE(PupilLines(f.m).empty());
    EXPECT_TRUE(f.m.Exists("A"));

    ASSERT_TRUE(s.Run("5-5"));  // Annuler
    // The deletion is a single step: one undo brings both lines back, in their old order.
    EXPECT_EQ(PupilLines(f.m), (std::vector<std::string>{c, d}));
    ASSERT_TRUE(s.Run("5-6"));  // Rétablir
    EXPECT_TRUE(PupilLines(f.m).empty());
    // Takes back the redone deletion, so that C is there to be renamed.
    s.Undo();

    ASSERT_TRUE(s.Run("4-4"));
    // Renaming rewrites C's own line and also D's, whose centre becomes E.
    Type(s, {"C", "E"});
    EXPECT_EQ(PupilLines(f.m),
              (std::vector<std::string>{
                  "E image de A par la rotation de centre B et d'angle 90 (degré)",
                  "D image de B par la rotation de centre E et d'angle 90 (degré)"}));
    s.Undo();
    EXPECT_EQ(PupilLines(f.m), (std::vector<std::string>{c, d}));

    ASSERT_TRUE(s.Run("5-7"));
    EXPECT_EQ(s.Current()->Prompt(),
              "Effacer C et D ? (Entrée pour confirmer, Échap pour renoncer)");
    s.Text("");
    EXPECT_TRUE(PupilLines(f.m).empty());
    s.Undo();
    EXPECT_EQ(PupilLines(f.m), (std::vector<std::string>{c, d}));

    // Undo back to the start, then nothing more to undo.
    while (s.CanUndo()) s.Undo();
    EXPECT_TRUE(PupilLines(f.m).empty());
    // With nothing left, undo reports false and leaves a notice for the pupil instead of failing.
    EXPECT_FALSE(s.Undo());
    EXPECT_EQ(s.Notice(), "Rien à annuler.");
    EXPECT_TRUE(f.m.Exists("S"));

    // A new change drops what could be redone.
    s.Redo();
    // The redo above brought C back, leaving D's construction and the clearing still to redo. The
    // new segment must drop both.
    s.Run("2-2-3-1");
    Type(s, {"A", "O"});
    EXPECT_FALSE(s.CanRedo());
}

// Covers both kinds of state at once: the segment is a finished step and the rotation is still
// waiting for its centre. Neither may outlive the replacement, since both refer to the earlier
// text.
TEST(Tools, AWholeTextEndsTheToolAndEmptiesTheHistory) {
    Figure f;
    ToolSession s(f.m);
    s.Run("2-2-3-1");
    Type(s, {"A", "O"});
    s.Run("2-1-9-8");
    s.Text("A");
    s.FigureReplaced();
    EXPECT_EQ(s.Current(), nullptr);
    EXPECT_FALSE(s.CanUndo());
}

TEST(Tools, ForbiddenEntriesDoNotRunAndOptionsEndTheirTool) {
    Figure f;
    f.m.forbidden = {"2-1-9-1"};
    ToolSession s(f.m);
    EXPECT_FALSE(s.Run("2-1-9-1"));
    EXPECT_FALSE(s.Run("2-1"));  // a submenu runs nothing
    // A position that is not in the menu is refused in the same way.
    EXPECT_FALSE(s.Run("9-9"));
    ASSERT_TRUE(s.Run("2-1-9-8"));
    // Forbidding "2" covers everything below it, the running "2-1-9-8" included. The session
    // learns of it through OptionsChanged, which closes the tool.
    f.m.forbidden = {"2", "3", "4", "5", "6"};
    s.OptionsChanged();
    EXPECT_EQ(s.Current(), nullptr);
    // Undo is a menu entry like the others, so it is closed along with "5"; help under "1" stays
    // open.
    EXPECT_FALSE(s.Run("5-5"));
    EXPECT_TRUE(s.Run("1-1"));
}

TEST(Tools, HelpListsTheKeysAndTheAllowedTools) {
    Figure f;
    f.m.keys = {'A', 'I'};
    // Of the "Créer" menu this leaves the lines under "2-2", which are the tools listed below.
    f.m.forbidden = {"2-1", "2-3", "2-12", "4", "5"};
    ToolSession s(f.m);
    ASSERT_TRUE(s.Run("1-1"));
    // The keys come first, then each allowed tool with its full path of captions, in menu order.
    EXPECT_EQ(s.Current()->HelpLines(),
              (std::vector<std::string>{
                  "Les touches de la figure (une fois la figure activée) :",
                  "   Touche A : agrandir la figure.", "   Touche I : retourner la figure.",
                  "Les outils du menu de la figure :",
                  "   Créer › Ligne › Demi-droite › … définie par son origine et un autre point",
                  "   Créer › Ligne › Segment › … défini par ses extrémités",
                  "   Créer › Ligne › Cercle › … défini par son centre et un de ses points",
                  "   Créer › Ligne › Polygone › … défini par ses sommets"}));
    s.Text("");
    EXPECT_EQ(s.Current(), nullptr);
}

// Finds the pupil's objects in a whole figure text from their names alone. The starting figure's
// own "A point libre" must be passed over, as A is not in the list, and so must the command line
// for key A near the end.
TEST(History, PupilLinesAreFoundAfterTheFrameOnly) {
    // The macro above the frame has a line beginning with the pupil's "A' ".
    std::string text =
        "Figure GP0\r\nDébut de [M]\r\nA' image de S par la translation\r\nFin de [M]\r\n\r\n"
        "Position de Roxy: Xmin: -5, Xmax: 5, Ymax: 5\r\n"
        "Objet dessinable Roxy, particularités: rouge, non dessiné\r\n\r\n"
        "A point libre\r\n   Objet libre A, paramètres: 1, 2\r\n"
        "A'  3e point d'un angle de sommet O, de côté [OA) et de mesure 75°\r\n"
        "Demi-droite [OA')\r\n"
        "P point libre\r\n   Objet libre P, paramètres: 0, 0\r\n"
        "\r\nCmA (touche A) valeur(s) de kCD+5 affectée(s) à kCD\r\nFin de la figure\r\n";
    auto groups = PupilGroups(text, {"A'", "[OA')", "P"});
    // Guards the indexing below.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].text, "A'  3e point d'un angle de sommet O, de côté [OA) et de mesure 75°");
    // This line does not begin with its object's name: the name "[OA')" stands at its end.
    EXPECT_EQ(groups[1].text, "Demi-droite [OA')");
    // A free point keeps its indented parameter line, so the group spans two lines joined by the
    // text's own line break.
    EXPECT_EQ(groups[2].text, "P point libre\r\n   Objet libre P, paramètres: 0, 0");
}

}  // namespace
}  // namespace ktools
