// S.O.S., the help texts, the solution request and the pointer feedback of the
// labels, over recording figures.
#include <gtest/gtest.h>

#include "headless_fixture.h"

using namespace activities_test;

namespace {

// Backgrounds of the selector labels. Activity 1 has kCompleted as soon as the window is loaded,
// and a label that is neither completed, pending nor under the pointer has kNeutral.
constexpr RgbColor kCompleted{192, 255, 192};
constexpr RgbColor kNeutral{240, 240, 240};
constexpr RgbColor kHover{200, 204, 255};
constexpr RgbColor kPending{255, 192, 192};
// Text colours of a selector label: blue once S.O.S. was asked, red once the solution was. Red
// replaces blue when both were.
constexpr RgbColor kBlue{0, 0, 255};
constexpr RgbColor kRed{255, 0, 0};

bool Same(RgbColor a, RgbColor b) {
    return a == b;
}

// One activity and its help in markup form. The tests pass the text through T and Drawn before
// comparing it with what the box printed.
struct HelpCase {
    int activity;
    const char* text;
};

// Activities 2 to 8; the presentation has no entry. Adjacent literals are joined by the compiler
// with nothing between them, so the blank at the end of a piece is part of the text: without it
// two words run together and the comparison fails.
const HelpCase kHelp[] = {
    {2,
     "!$S$BRotation de 75º dans le sens inverse des aiguilles d'une montre autour du point O$N$S|"
     "&&$iPour placer l'image C du point A par cette rotation, crée un point A' pour que l'angle "
     "A^OA' soit dans "
     "le sens inverse des aiguilles d'une montre et mesure 75°, puis crée le point C de la "
     "demi-droite [OA') tel "
     "que OC=OA.$i|&$iCrée ensuite un point B' pour que B^OB' soit dans le même sens que A^OA' et "
     "mesure 75°, "
     "puis le point D de [OB') tel que OD=OB.$i"},
    {3,
     "!$S$BRotation de 135º dans le sens des aiguilles d'une montre autour du point O$N$S|"
     "&&$iPour placer l'image C du point A par cette rotation, crée un point A' pour que l'angle "
     "A^OA' soit dans "
     "le sens des aiguilles d'une montre et mesure 135°, puis crée le point C de la demi-droite "
     "[OA') tel que "
     "OC=OA.$i|&$iCrée ensuite un point B' pour que B^OB' soit dans le même sens que A^OA' et "
     "mesure 135°, puis "
     "le point D de [OB') tel que OD=OB.$i"},
    {4,
     "!$S$BConstruction d'un carré$N$S|&$iPour placer le point C, utilise une des deux rotations "
     "de 90° autour "
     "du point B (l'une dans le sens des aiguilles d'une montre, l'autre dans le sens inverse). "
     "Appelle C "
     "l'image du point A par cette rotation.$i|&$iCrée ensuite l'image D du point B par la "
     "rotation autour du "
     "point C de 90° dans le même sens.$i"},
    {5,
     "!$S$BConstruction d'un triangle équilatéral$N$S|&&$iPour placer le point C, utilise une des "
     "deux rotations "
     "de 60° autour du point A (l'une dans le sens des aiguilles d'une montre, l'autre dans le "
     "sens inverse) ou "
     "une des deux rotations de 60° autour du point B.$i"},
    {6,
     "!$S$BConstruction d'un losange$N$S|&$iDans un losange, les côtés consécutifs ont la même "
     "longueur, et, "
     "comme dans tout parallélogramme, deux angles consécutifs sont supplémentaires~: si~l'un "
     "mesure 110°, "
     "l'autre mesure 180-110=70°.$i|$iPour placer le point C, utilise une des deux rotations de "
     "110° autour du "
     "point B (l'une dans le sens des aiguilles d'une montre, l'autre dans le sens inverse). "
     "Appelle C l'image "
     "du point A par cette rotation.|Crée ensuite l'image D du point B par la rotation autour du "
     "point C de 70° "
     "dans le même sens.$i"},
    {7,
     "!$S$BConstruction d'un décagone régulier à partir de son centre$N$S|&$iUn polygone régulier "
     "est "
     "inscriptible dans un cercle, et tous les angles au centre qui interceptent un côté sont "
     "égaux~: pour "
     "obtenir un polygone régulier à 10 côtés, chacun de ces angles doit mesurer "
     "360/10=36°.$i|$iPour placer "
     "les neufs points manquant, commence par créer une rotation de 36° autour du point O.|Crée "
     "ensuite les "
     "images A_n_+_1 des points A_n par cette rotation ( ici, tu peux même enchaîner les créations "
     "des points "
     "A_2 à A_1_0_ ).$i"},
    {8,
     "!$S$BConstruction d'un polygone régulier à partir d'un de ses côtés$N$S|&$iUn pentagone non "
     "croisé, qui a "
     "cinq sommets, `` peut se décomposer en 3 triangles´´~: la somme de ses angles est  "
     "3×180=540°.|Dans un "
     "pentagone régulier, les 5 angles sont donc tous égaux à 540/5=108°.$i|$iPour construire un "
     "pentagone "
     "ABCDE à partir du côté [AB], utilise des rotations de 108° autour des sommets déjà "
     "placés.$i"},
};

}  // namespace

TEST(Help, SosWritesTheHelpOnce) {
    for (const HelpCase& c : kHelp) {
        SCOPED_TRACE(c.activity);
        Window w;
        w.Select(c.activity);
        // Selecting the activity may already have sent lines; clearing the record leaves what the
        // click on S.O.S. sends.
        w.F(c.activity).Clear();
        w.form->Label1_Click();
        EXPECT_EQ(Joined(w.form->PictHypo), Drawn(T(c.text), true));
        // The array starts at 0, so activity k has index k - 1. The value is 0 with no assistance,
        // 1 after S.O.S. and 2 after the solution.
        EXPECT_EQ(w.form->AssistanceUsed[c.activity - 1], 1);
        EXPECT_EQ(w.form->Label1->Caption(), T(" S.O.S.|demandé"));
        EXPECT_TRUE(w.form->Label1->ToolTipText().empty());
        EXPECT_TRUE(Same(w.form->Label1->ForeColor(), w.form->Frame1->ForeColor()));
        EXPECT_TRUE(Same(w.Label(c.activity).ForeColor(), kBlue));
        // Activity 7 alone gets help in the figure as well: its S.O.S. turns the objects crA and
        // F'1 grey. For the other activities the figure must receive no line.
        const std::vector<std::string> grey =
            c.activity == 7 ? std::vector<std::string>{Attr("crA", "gris"), Attr("F'1", "gris")}
                            : std::vector<std::string>{};
        EXPECT_EQ(w.F(c.activity).Applied(), grey);

        // A second click writes nothing and sends nothing.
        w.form->PictHypo->Cls();
        // The box was just emptied, so a second writing of the help could not go unnoticed. The
        // lines applied must still be those of the first click.
        w.form->Label1_Click();
        EXPECT_TRUE(w.form->PictHypo->Printed().empty());
        EXPECT_EQ(w.F(c.activity).Applied(), grey);

        // Coming back shows the help again in place of the task.
        w.Select(c.activity == 2 ? 3 : 2);
        w.Select(c.activity);
        EXPECT_EQ(Joined(w.form->PictHypo), Drawn(T(c.text), true));
    }
}

TEST(Help, NoHelpOnceTheSolutionWasAsked) {
    Window w;
    w.Select(4);
    // Sets the state by hand for activity 4, as though the solution had been asked, and empties
    // the box of the task. AfficheAide must then print nothing.
    w.form->AssistanceUsed[3] = 2;
    w.form->PictHypo->Cls();
    w.form->AfficheAide();
    EXPECT_TRUE(w.form->PictHypo->Printed().empty());
}

TEST(Solution, CtrlEndCompletesAndShowsTheConclusion) {
    for (int k = 2; k <= 8; ++k) {
        SCOPED_TRACE(k);
        Window w;
        w.Select(k);
        w.F(k).Clear();
        // Key 35 is End and shift 2 is Ctrl.
        w.form->PictTab_KeyUp(35, 2);
        EXPECT_TRUE(Same(w.Label(k).BackColor(), kCompleted));
        EXPECT_TRUE(Same(w.Label(k).ForeColor(), kRed));
        EXPECT_TRUE(w.Label(k).ToolTipText().empty());
        EXPECT_EQ(w.form->AssistanceUsed[k - 1], 2);
        EXPECT_EQ(w.form->Label1->Caption(), T(" Solution|demandée"));
        EXPECT_TRUE(w.form->Label1->Visible());
        EXPECT_FALSE(w.form->CmdTest->Visible());
        // The solution completes the figure without evaluating a single test on it, so it works
        // whatever the pupil has built.
        EXPECT_TRUE(w.F(k).Tests().empty());
        EXPECT_EQ(w.F(k).Applied().back(), "Options interdites: 2,3,4,5,6");
        EXPECT_FALSE(Joined(w.form->PictDonc).empty());
    }
}

TEST(Solution, SosThenSolutionTurnsTheLabelFromBlueToRed) {
    Window w;
    w.Select(6);
    w.form->Label1_Click();
    EXPECT_TRUE(Same(w.Label(6).ForeColor(), kBlue));
    EXPECT_EQ(w.form->Label1->Caption(), T(" S.O.S.|demandé"));
    w.form->PictTab_KeyUp(35, 2);
    EXPECT_TRUE(Same(w.Label(6).ForeColor(), kRed));
    EXPECT_EQ(w.form->AssistanceUsed[5], 2);
    EXPECT_EQ(w.form->Label1->Caption(), T(" Solution|demandée"));
    // Nothing was built, so the completion falls back on method 1, as in the rhombus completion
    // test.
    EXPECT_EQ(w.form->RhombusMethod, 1);
    // Leaving and coming back keeps it red.
    w.Select(2);
    w.Select(6);
    EXPECT_TRUE(Same(w.Label(6).ForeColor(), kRed));
}

TEST(Solution, OnlyCtrlEndOnAnOpenActivity) {
    struct Case {
        const char* what;
        int key;
        int shift;
    };
    // The shift value is a sum of 1 for Shift, 2 for Ctrl and 4 for Alt: 3 is Ctrl+Shift and 6 is
    // Ctrl+Alt. The handler must want exactly 2, since a mere check that Ctrl is down would accept
    // both.
    const Case ignored[] = {{"End alone", 35, 0},    {"Ctrl+Shift+End", 35, 3},
                            {"Ctrl+Alt+End", 35, 6}, {"Shift+End", 35, 1},
                            {"Ctrl+Home", 36, 2},    {"Ctrl+A", 65, 2}};
    for (const Case& c : ignored) {
        SCOPED_TRACE(c.what);
        Window w;
        w.Select(3);
        w.F(3).Clear();
        w.form->PictTab_KeyUp(c.key, c.shift);
        EXPECT_FALSE(Same(w.Label(3).BackColor(), kCompleted));
        EXPECT_EQ(w.form->AssistanceUsed[2], 0);
        // Stricter than looking at the applied lines: an ignored key may not even read the figure.
        EXPECT_TRUE(w.F(3).calls.empty());
    }
    // A completed activity, the presentation included, takes no solution request.
    Window w;
    // No activity was selected, so the key reaches the presentation, which is already completed
    // after loading.
    w.form->PictTab_KeyUp(35, 2);
    EXPECT_EQ(w.form->AssistanceUsed[0], 0);
    w.Select(2);
    w.form->CmdTest_Click();
    // The rest is meaningful only on a completed activity, hence ASSERT. The recording figure's
    // answers are left at their default here, and the construction is accepted.
    ASSERT_TRUE(Same(w.Label(2).BackColor(), kCompleted));
    w.F(2).Clear();
    w.form->PictTab_KeyUp(35, 2);
    EXPECT_EQ(w.form->AssistanceUsed[1], 0);
    EXPECT_TRUE(w.F(2).calls.empty());
}

TEST(Solution, PendingActivityTakesTheSolution) {
    Window w;
    w.Select(8);
    // Makes the figure answer its tests with 1, so the check refuses the construction. The pending
    // colour is then looked at after moving to another activity.
    w.F(8).defaultAnswer = 1;
    w.form->CmdTest_Click();
    w.Select(2);
    ASSERT_TRUE(Same(w.Label(8).BackColor(), kPending));
    w.Select(8);
    w.form->PictTab_KeyUp(35, 2);
    EXPECT_TRUE(Same(w.Label(8).BackColor(), kCompleted));
    EXPECT_FALSE(w.form->CmdTest->Visible());
}

TEST(Hover, Label1LightsUpOnlyWhileNoAssistanceWasUsed) {
    Window w;
    w.Select(2);
    w.form->Label1_MouseMove(0, 0, 0, 0);
    // The highlight colour, expected while activity 2 has had no help. After the click the label
    // takes the colour of its frame, and moving over it again must not light it up.
    EXPECT_TRUE(Same(w.form->Label1->ForeColor(), RgbColor{149, 157, 255}));
    w.form->Label1_Click();
    w.form->Label1_MouseMove(0, 0, 0, 0);
    EXPECT_TRUE(Same(w.form->Label1->ForeColor(), w.form->Frame1->ForeColor()));
}

TEST(Hover, OnlyOneNeutralSelectorLabelIsHighlighted) {
    Window w;
    // The handler takes an index from 0, while Label() takes the activity number: index 2 is the
    // label of activity 3.
    w.form->LblNumAct_MouseMove(2, 0, 0, 0, 0);
    EXPECT_TRUE(Same(w.Label(3).BackColor(), kHover));
    w.form->LblNumAct_MouseMove(4, 0, 0, 0, 0);
    // Moving on to another label must give the previous one its neutral colour back, since no
    // event tells a label here that the pointer has left it.
    EXPECT_TRUE(Same(w.Label(3).BackColor(), kNeutral));
    EXPECT_TRUE(Same(w.Label(5).BackColor(), kHover));
    // Completed and pending labels keep their colour, and leave the highlight where it is.
    w.Label(6).SetBackColor(kPending);
    // Index 0 is the completed presentation and index 5 the label just made pending. Neither may
    // be painted over, and label 5 stays lit because no neutral label has taken the highlight from
    // it.
    w.form->LblNumAct_MouseMove(0, 0, 0, 0, 0);
    w.form->LblNumAct_MouseMove(5, 0, 0, 0, 0);
    EXPECT_TRUE(Same(w.Label(1).BackColor(), kCompleted));
    EXPECT_TRUE(Same(w.Label(6).BackColor(), kPending));
    EXPECT_TRUE(Same(w.Label(5).BackColor(), kHover));
}
