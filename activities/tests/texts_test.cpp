// The texts of both views, read back from what the two boxes printed, and the
// controls each view shows. Expected texts are written in markup with "~" for a
// non-breaking space and "|" for a carriage return.
#include <gtest/gtest.h>

#include <algorithm>

#include "headless_fixture.h"
#include "text/markup/renderers.h"

using namespace activities_test;

namespace {

// Checks the French wording printed in PictHypo and PictDonc, and the controls shown beside it,
// for the task view and the conclusion view. Expected texts are kept in markup and put through
// Drawn before being compared with what Joined reads back from a box. Window.Select leads to the
// task view; ShowConclusion gives the activity's label the completed colour and then calls
// ChargeExo, which picks the view from it. Fields such as SquareMethod, AssistanceUsed or the
// figure's text must therefore be set before that call. The last test measures the pen position
// instead of the words.
constexpr RgbColor kCompleted{192, 255, 192};

const char* const kKeysAB =
    "&$iUne fois la figure activée, tu peux déplacer les points A et B, utiliser les touches A ou "
    "D pour agrandir "
    "ou réduire la figure et la touche R pour replacer les points A et B comme au début.$i";

struct TaskCase {
    int activity;
    const char* text;  // title, task and keys note, as one markup text
};

// In order of activity from 2 to 8, so an activity sits at its number minus 2. Other tests pick
// entries by position, [0] for activity 2 and [2] for activity 4, and a reordering would break
// them.
const TaskCase kTaskViews[] = {
    {2,
     "!$S$BRotation de 75º dans le sens inverse des aiguilles d'une montre autour du point O$N$S|"
     "Construis les images C et D des points A et B par cette rotation.|"
     "&$iUne fois la figure activée, tu peux déplacer les points A et B, utiliser les touches A ou "
     "D pour "
     "agrandir ou réduire la figure, la touche I pour la retourner, la touche R pour replacer les "
     "points comme "
     "au début. L'image F_2 de la figure F_1 par cette rotation sera créée après validation.$i"},
    {3,
     "!$S$BRotation de 135º dans le sens des aiguilles d'une montre autour du point O$N$S|"
     "Construis les images C et D des points A et B par cette rotation.|"
     "&$iUne fois la figure activée, tu peux déplacer les points A et B, utiliser les touches A ou "
     "D pour "
     "agrandir ou réduire la figure, la touche I pour la retourner, la touche R "
     "pour~replacer~les~points~comme~"
     "au~début. L'image F_2 de la figure F_1 par cette rotation sera créée après validation.$i"},
    {4,
     "!$S$BConstruction d'un carré$N$S|"
     "Construis deux points C et D pour obtenir un carré ABCD, en utilisant des rotations.|"},
    {5,
     "!$S$BConstruction d'un triangle équilatéral$N$S|"
     "Construis un point C pour que le triangle ABC soit équilatéral, en utilisant une rotation.|"},
    {6,
     "!$S$BConstruction d'un losange$N$S|"
     "Construis deux points C et D pour obtenir un losange ABCD tel que A^BC=110° en utilisant des "
     "rotations.|"},
    {7,
     "!$S$BConstruction d'un polygone régulier à partir de son centre$N$S|"
     "Construis les 9 autres sommets d'un polygone régulier de centre O et de sommet A_1 en créant "
     "une rotation "
     "de centre O.|"
     "&$iCe polygone aura 10 sommets : ce sera un décagone régulier. Une fois la figure activée, "
     "tu pourras "
     "déplacer le point A_1 , utiliser les touches A ou D pour agrandir ou réduire la figure et la "
     "touche R "
     "pour~replacer~les~points comme~au~début.$i"},
    {8,
     "!$S$BConstruction d'un polygone régulier à partir d'un de ses côtés$N$S|"
     "Construis un polygone régulier ABCDE en utilisant des rotations.|"
     "&$iUne fois la figure activée, tu peux déplacer les points A et B, utiliser les touches A ou "
     "D pour "
     "agrandir ou réduire la figure, la touche I pour la retourner et la touche R pour replacer "
     "les points A "
     "et B comme au début.$i"},
};

// Completes the entries of activities 4 to 6, whose table text stops after the task's closing "|".
// The true given to Drawn goes with texts of PictHypo; those of PictDonc are compared without it.
std::u16string TaskText(const TaskCase& c) {
    std::u16string text = T(c.text);
    if (c.activity >= 4 && c.activity <= 6) text += T(kKeysAB);
    return Drawn(text, true);
}

// Keys note closing the conclusions of the square, triangle and rhombus. It has no leading "&",
// unlike the note of the task view.
const char* const kTwoSolutions =
    "$iUne fois la figure activée, tu peux déplacer les points A et B, utiliser les touches A ou D "
    "pour agrandir "
    "ou réduire la figure, la touche I pour la retourner et voir les deux solutions, la touche R "
    "pour replacer les "
    "points comme au début.$i";

// Middle part of the pentagon's conclusion, between title and keys note. It derives the 108° that
// PictDonc then uses: 3×180=540, and 540/5=108. The final "|" puts the keys note on its own line.
const char* const kPentagonAngles =
    "&$iUn pentagone non croisé, qui a cinq sommets, `` peut se décomposer en 3 triangles´´~: la "
    "somme de ses "
    "angles est  3×180=540°.|Dans un pentagone régulier, les 5 angles sont donc tous égaux à "
    "540/5=108°.$i|";

// One conclusion to show and the texts expected in both boxes. The method counts for activities 4
// and 6 only and is 0 elsewhere. The text pointers own nothing, so the strings behind them must
// outlive the case.
struct ConclusionCase {
    const char* what;
    int activity;
    std::int16_t method;  // SquareMethod or RhombusMethod
    const char* hypo;
    const char* donc;
};

std::string Spaces(int n) {
    return std::string(n, ' ');
}

// These strings are built at start-up from top to bottom, and the ones below are made from them.
// Moving a user above its parts would read a string that is not yet constructed.
const std::string kSpaces30 = Spaces(30);
const std::string kSpaces45 = Spaces(45);

// Stops in the middle of a sentence, with a trailing blank: the method's own piece follows,
// beginning with the name of the point that is turned.
const std::string kSquareHead =
    "Pour construire un carré ABCD à partir d'un segment [AB], on peut construire l'image du "
    "point ";
// Starts with "|" so that the remark falls on a new line, and is indented by thirty plain blanks
// inside the italics.
const std::string kSquareTail =
    "|$i" + kSpaces30 +
    "( Bien entendu, plusieurs autres méthodes à peu près similaires sont possibles.)$i";
// The title is followed by two "|", against one for the rhombus. The note is wrapped in
// std::string because two C strings cannot be joined with +.
const std::string kSquareHypo =
    "!$S$BConstruction d'un carré$N$S||&$iLes sommets C et D du carré ABCD ont été "
    "obtenu à partir des points A et B en utilisant deux rotations de 90°.$i|" +
    std::string(kTwoSolutions);
const std::string kRhombusHead =
    "Pour construire un losange ABCD avec A^BC=110° à partir d'un segment [AB], on peut construire "
    "l'image du "
    "point ";
const std::string kRhombusTail =
    "|$i" + kSpaces30 + "( Quatre méthodes à peu près similaires sont possibles.)$i";
// Same build as the square's text, but with two different angles, 110° and 70°, which add up to
// 180° as neighbouring angles of a rhombus do.
const std::string kRhombusHypo =
    "!$S$BConstruction d'un losange$N$S|&$iLes sommets C et D du losange ABCD ont été obtenu à "
    "partir des points "
    "A et B en utilisant deux rotations, l'une de 110°, l'autre de 70°.$i|" +
    std::string(kTwoSolutions);

// Serves methods 2, 3 and 0. Both rotations have a given point as centre, C around B and D around
// A, so neither needs the other's result and one sentence fits both orders.
const std::string kSquare14 =
    "A par l'une des deux rotations de 90° autour du point B pour obtenir le point C, et l'image D "
    "du point B par "
    "la rotation de centre A et de 90° dans l'autre sens.";
// Serves method 4 and also method 0. D comes first, from B turned by 180-110=70° around A, and is
// then the centre of the 110° turn that gives C.
const std::string kRhombus4 =
    "B par l'une des deux rotations de 180-110=70° autour du point A pour obtenir le point D, puis "
    "l'image C du "
    "point A par la rotation de centre D de 110° dans le même sens.";

// The composed strings are static because the returned cases keep only their c_str(). As plain
// locals they would be gone on return and leave the pointers dangling.
std::vector<ConclusionCase> ConclusionCases() {
    // Method 1 chains its rotations: C is found first and becomes the centre for D. Both turns go
    // the same way around the square, hence "dans le même sens".
    static const std::string square1 = kSquareHead +
                                       "A par l'une des deux rotations de 90° autour du point B "
                                       "pour obtenir le point C, puis l'image D du point B "
                                       "par la rotation de centre C et de 90° dans le même sens." +
                                       kSquareTail;
    static const std::string square23 = kSquareHead + kSquare14 + kSquareTail;
    static const std::string square4 = kSquareHead +
                                       "B par l'une des deux rotations de 90° autour du point A "
                                       "pour obtenir le point D, puis l'image C du point A "
                                       "par la rotation de centre D et de 90° dans le même sens." +
                                       kSquareTail;
    static const std::string rhombus1 =
        kRhombusHead +
        "A par l'une des deux rotations de 110° autour du point B pour obtenir le point C, puis "
        "l'image D du point B "
        "par la rotation de centre C de 180-110=70° dans le même sens." +
        kRhombusTail;
    // Here both centres, B and A, are ends of the given side. To land on the same side of [AB] the
    // second turn has to go the other way, unlike in method 1, where C is the second centre.
    static const std::string rhombus2 =
        kRhombusHead +
        "A par l'une des deux rotations de 110° autour du point B pour obtenir le point C, puis "
        "l'image D du point B "
        "par la rotation de centre A de 180-110=70° dans le sens inverse." +
        kRhombusTail;
    // The same two rotations as in method 2 taken in the other order, D first. Unlike the square,
    // the rhombus has a separate text for each order, since the angles differ.
    static const std::string rhombus3 =
        kRhombusHead +
        "B par l'une des deux rotations de 180-110=70° autour du point A pour obtenir le point D, "
        "puis l'image C du "
        "point A par la rotation de centre B de 110° dans le sens inverse." +
        kRhombusTail;
    static const std::string rhombus4 = kRhombusHead + kRhombus4 + kRhombusTail;
    // Activity 1 has no task to solve, so its conclusion text is the presentation, ending with an
    // invitation to choose another activity.
    static const std::string one =
        "&B est l'image du point A par la rotation de centre O, d'angle 60° dans le sens des "
        "aiguilles d'une montre, "
        "si OB=OA, A^OB=60° et~si on~passe de~A à~B en tournant de 60° dans le sens des aiguilles "
        "d'une montre "
        "autour du point O.|&$i" +
        kSpaces45 + "Quand tu as compris, choisis une autre activité.$i";
    static const std::string pentagonHypo =
        "!$S$BConstruction d'un polygone régulier à partir d'un de ses côtés$N$S|" +
        std::string(kPentagonAngles) +
        "$iUne fois la figure activée, tu peux déplacer les points A et B, "
        "utiliser les touches A ou D pour agrandir ou réduire la figure, la "
        "touche I pour voir les deux solutions et la touche R pour replacer "
        "les points comme au début.$i";
    // Method 0, where no order was recorded, must still give a full text: that of methods 2 and 3
    // for the square, that of method 4 for the rhombus. Activity 5 is left out because its
    // sentence depends on the lines of the figure; it has its own test below.
    return {
        {"presentation", 1, 0,
         "$S$BRotations$S : présentation$N|&$iUne fois la figure activée, tu peux déplacer les "
         "points A ou O, "
         "modifier la mesure de l'angle et le sens de rotation.$i|&$iUtilise les touches A ou D "
         "pour agrandir ou "
         "réduire les figures, la touche I pour les retourner et la touche R pour replacer les "
         "points.$i",
         one.c_str()},
        {"75", 2, 0,
         "!$S$BRotation de 75º dans le sens inverse des aiguilles d'une montre autour du point "
         "O$N$S|La figure F_2 "
         "est l'image de la figure F_1 par cette rotation.|&$iUne fois la figure activée, tu peux "
         "déplacer les "
         "points A et B, utiliser les touches A ou D pour agrandir ou réduire la figure, la touche "
         "I pour la "
         "retourner, la touche R pour replacer les points comme au début.$i",
         "&Le point C est l'image du point A par cette rotation : OC=OA, A^OC=75° et~on passe de A "
         "à C en tournant "
         "de 75° dans le sens inverse des aiguilles d'une montre autour du point O."},
        {"135", 3, 0,
         "!$S$BRotation de 135º dans le sens des aiguilles d'une montre autour du point O$N$S|La "
         "figure F_2 est "
         "l'image de la figure F_1 par cette rotation.|&$iUne fois la figure activée, tu peux "
         "déplacer les points A "
         "et B, utiliser les touches A ou D pour agrandir ou réduire la figure, la touche I pour "
         "la retourner, la "
         "touche R pour replacer les points comme au début.$i",
         "&Le point C est l'image du point A par cette rotation : OC=OA, A^OC=135° et~on passe de "
         "A à C en tournant "
         "de 135° dans le sens des aiguilles d'une montre autour du point O."},
        {"square 1", 4, 1, kSquareHypo.c_str(), square1.c_str()},
        {"square 2", 4, 2, kSquareHypo.c_str(), square23.c_str()},
        {"square 3", 4, 3, kSquareHypo.c_str(), square23.c_str()},
        {"square 4", 4, 4, kSquareHypo.c_str(), square4.c_str()},
        {"square 0", 4, 0, kSquareHypo.c_str(), square23.c_str()},
        {"rhombus 1", 6, 1, kRhombusHypo.c_str(), rhombus1.c_str()},
        {"rhombus 2", 6, 2, kRhombusHypo.c_str(), rhombus2.c_str()},
        {"rhombus 3", 6, 3, kRhombusHypo.c_str(), rhombus3.c_str()},
        {"rhombus 4", 6, 4, kRhombusHypo.c_str(), rhombus4.c_str()},
        {"rhombus 0", 6, 0, kRhombusHypo.c_str(), rhombus4.c_str()},
        {"decagon", 7, 0,
         "!$S$BConstruction d'un polygone régulier à partir de son centre$N$S|&$iLe décagone "
         "régulier (polygone "
         "régulier à 10 sommets) a été obtenu en utilisant une rotation de 360/10=36° autour de "
         "son centre O.$i|"
         "$iUne fois la figure activée, tu peux déplacer le point A_1 , utiliser les touches A ou "
         "D pour agrandir "
         "ou réduire la figure et la touche R pour~replacer~les~points comme~au~début.$i",
         "Pour construire un polygone régulier ayant $0n$N sommets à partir de son centre O et de "
         "l'un de ses "
         "sommets A,  on peut utiliser une~rotation de~($0360/n$N)° autour du point O."},
        {"pentagon", 8, 0, pentagonHypo.c_str(),
         "Pour construire un pentagone régulier à partir d'un de ses côtés, on peut utiliser trois "
         "rotations de "
         "108° autour des sommets déjà~placés."},
    };
}

// Activity 1 needs no Select, as a new window already stands on it. The colour has to be set after
// Select and before ChargeExo, because ChargeExo reads it to choose between task and conclusion.
void ShowConclusion(Window& w, int k) {
    if (k != 1) w.Select(k);
    w.Label(k).SetBackColor(kCompleted);
    w.form->ChargeExo();
}

}  // namespace

TEST(Texts, TaskViewWritesTitleTaskAndKeysNote) {
    for (const TaskCase& c : kTaskViews) {
        SCOPED_TRACE(c.activity);
        Window w;
        w.Select(c.activity);
        EXPECT_EQ(Joined(w.form->PictHypo), TaskText(c));
        // PictDonc must be both empty and hidden; checking visibility alone would miss text left
        // in a hidden box.
        EXPECT_TRUE(w.form->PictDonc->Printed().empty());
        EXPECT_FALSE(w.form->PictDonc->Visible());
        EXPECT_TRUE(w.form->PictHypo->Visible());
        EXPECT_TRUE(w.form->CmdTest->Visible());
        EXPECT_EQ(w.form->CmdTest->Caption(), Utf16("Valider la réponse"));
        // The figure carries the same words as the button in its Tag, as a narrow string where the
        // caption is UTF-16.
        EXPECT_EQ(w.F(c.activity).Tag(), "Valider la réponse");
        EXPECT_TRUE(w.form->Label1->Visible());
        EXPECT_EQ(w.form->Label1->Caption(), T(" S.O.S.|(en dernier recours)"));
        EXPECT_EQ(w.form->Label1->ToolTipText(),
                  T("Montre que tu es capable de répondre sans faire appel à l'assistance !"));
    }
}

// The notes of activities 2 and 3 look the same on screen but break lines differently, and a
// careless copy from one to the other would go unseen.
TEST(Texts, KeysNotesThatReadAlikeDifferInTheirNonBreakingSpaces) {
    Window w;
    w.Select(2);
    const std::u16string two = Joined(w.form->PictHypo);
    w.Select(3);
    const std::u16string three = Joined(w.form->PictHypo);
    EXPECT_EQ(two.find(u'\u00A0'), std::u16string::npos);
    // Five in "pour~replacer~les~points~comme~" and one in "au~début", and no others in the whole
    // text of activity 3.
    EXPECT_EQ(std::count(three.begin(), three.end(), u'\u00A0'), 6);
    EXPECT_NE(three.find(T("pour~replacer~les~points~comme~au~début. L'image")),
              std::u16string::npos);
}

TEST(Texts, TaskViewCaptionsFollowTheAssistanceUsed) {
    Window w;
    w.Select(4);
    // Activity 4 is stored at index 3. The field is set by hand, so ChargeExo has to be called
    // again for the view to follow it. The label does not have the completed colour, hence this
    // stays the task view.
    w.form->AssistanceUsed[3] = 2;
    w.form->ChargeExo();
    // No leading blank here, whereas the conclusion view's caption for the same state begins with
    // one.
    EXPECT_EQ(w.form->Label1->Caption(), T("Solution|demandée"));
    EXPECT_TRUE(w.form->Label1->ToolTipText().empty());
    // Having seen the solution leaves the task's wording as it was; only the S.O.S. state, 1, puts
    // the help in its place.
    EXPECT_EQ(Joined(w.form->PictHypo), TaskText(kTaskViews[2]));

    // S.O.S. asked: the help replaces the task.
    w.form->AssistanceUsed[3] = 1;
    w.form->ChargeExo();
    EXPECT_EQ(w.form->Label1->Caption(), T(" S.O.S.|demandé"));
    // With 0 as its start, rfind can match at the very beginning only, so this tests a prefix: the
    // title followed by the first words of the help. The rest of the help is not compared.
    EXPECT_EQ(Joined(w.form->PictHypo)
                  .rfind(Drawn(T("!$S$BConstruction d'un carré$N$S|&$iPour placer"), true), 0),
              0u);
}

TEST(Texts, ConclusionViewWritesBothBoxes) {
    for (const ConclusionCase& c : ConclusionCases()) {
        SCOPED_TRACE(c.what);
        Window w;
        // Set before ShowConclusion, which prints the texts; a later change would not reach the
        // boxes. Other activities keep the window's own values.
        if (c.activity == 4) w.form->SquareMethod = c.method;
        if (c.activity == 6) w.form->RhombusMethod = c.method;
        ShowConclusion(w, c.activity);
        EXPECT_EQ(Joined(w.form->PictHypo), Drawn(T(c.hypo), true));
        EXPECT_EQ(Joined(w.form->PictDonc), Drawn(T(c.donc)));
        EXPECT_FALSE(w.form->CmdTest->Visible());
        EXPECT_TRUE(w.form->PictDonc->Visible());
        // No assistance was used in these windows, so the label has nothing to report. The cases
        // where it does are in ConclusionLabelTellsTheAssistanceUsed.
        EXPECT_FALSE(w.form->Label1->Visible());
    }
}

// The triangle has no method number. The sentence is chosen by the line that defines C in the
// figure's text, so the test plants that line and reads which point is said to be turned.
TEST(Texts, TriangleConclusionNamesTheRotationUsed) {
    const std::u16string head =
        T("!$S$BConstruction d'un triangle équilatéral$N$S|&$iLe sommet C du triangle équilatéral "
          "ABC a été obtenu à partir des points A et B en utilisant une rotation de 60°.$i|") +
        T(kTwoSolutions);
    const char* const start =
        "Pour construire un triangle équilatéral ABC à partir d'un segment [AB], on peut "
        "construire l'image du point ";
    const std::string tail =
        "|$i" + kSpaces30 + "( Bien entendu, une autre méthode similaire est possible.)$i";
    struct Case {
        const char* line;
        const char* sentence;
    };
    // The last line shows that the point's name must match as a whole: "Aa" begins with A but is
    // not A, so the text falls back to the sentence that turns B.
    const Case cases[] = {
        {"C image de A par la rotation de centre B et d'angle 60 (degré)",
         "A par l'une des deux rotations de 60° autour du point B pour obtenir le point C."},
        {"C image de B par la rotation de centre A et d'angle 60 (degré)",
         "B par l'une des deux rotations de 60° autour du point A pour obtenir le point C."},
        {"C image de Aa",
         "B par l'une des deux rotations de 60° autour du point A pour obtenir le point C."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Window w;
        w.F(5).text += std::string(c.line) + "\r\n";
        ShowConclusion(w, 5);
        EXPECT_EQ(Joined(w.form->PictHypo), Drawn(head, true));
        EXPECT_EQ(Joined(w.form->PictDonc),
                  Drawn(T((std::string(start) + c.sentence + tail).c_str())));
    }
}

TEST(Texts, ConclusionLabelTellsTheAssistanceUsed) {
    struct Case {
        int activity;
        std::int16_t assistance;
        bool shown;
        const char* caption;
    };
    // Activity 8 used no help and shows no label. Activity 1 shows none even with the value 2, so
    // assistance alone does not decide it. A null caption means that the caption is not checked.
    const Case cases[] = {{2, 1, true, " S.O.S.|demandé"},
                          {7, 2, true, " Solution|demandée"},
                          {8, 0, false, nullptr},
                          {1, 2, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activity);
        Window w;
        w.form->AssistanceUsed[c.activity - 1] = c.assistance;
        // A mark put there on purpose: finding it gone proves that the conclusion view clears the
        // tooltip, even when the label is hidden.
        w.form->Label1->SetToolTipText(std::u16string(u"x"));
        ShowConclusion(w, c.activity);
        EXPECT_EQ(w.form->Label1->Visible(), c.shown);
        if (c.caption) {
            EXPECT_EQ(w.form->Label1->Caption(), T(c.caption));
        }
        EXPECT_TRUE(w.form->Label1->ToolTipText().empty());
    }
}

TEST(Texts, SpacingStepsMoveThePenByAFractionOfTheHeightOfA) {
    // Where the pen ends after a view is where the same texts leave it with the
    // spacing steps of that view, and nowhere else.
    struct Piece {
        const char* text;  // null: a spacing step of `factor`
        double factor;
    };
    // Prints the pieces again into the given box and returns where the pen ends. Because the
    // printing code itself does the work, the test needs no fixed positions that would change with
    // the font.
    auto replay = [](PictureControl* box, const std::vector<Piece>& pieces) {
        bool first = true;
        for (const Piece& p : pieces) {
            if (!p.text) {
                // Moves the pen down without printing. If the letter a were 200 units high, a
                // factor of 0.6 would add 120 to CurrentY.
                box->SetCurrentY(static_cast<float>(
                    box->CurrentY() + p.factor * box->TextHeight(std::u16string(u"a"))));
                continue;
            }
            std::u16string text = T(p.text);
            // The first text is printed with 0 and the following ones with -1. A spacing step does
            // not count as a text, so it leaves the flag alone.
            EcritConsigne(*box, text, first ? 0 : -1);
            first = false;
        }
        return box->CurrentY();
    };
    const TaskCase& two = kTaskViews[0];
    const std::string task2(two.text);
    // Each cut lies just after a "|", so title and task keep their closing carriage return and the
    // keys note takes the remainder. The text of activity 2 holds exactly these two.
    const auto cut1 = task2.find('|') + 1;
    const auto cut2 = task2.find('|', cut1) + 1;
    const std::string title = task2.substr(0, cut1), task = task2.substr(cut1, cut2 - cut1),
                      keys = task2.substr(cut2);
    // 0.6 is the step the view uses. The two others have to miss, which shows that the comparison
    // does notice a wrong step.
    for (double factor : {0.6, 0.0, 0.3}) {
        SCOPED_TRACE(factor);
        Window w;
        w.Select(2);
        // Read before the replay, which prints into the same box and moves its pen. For the same
        // reason every factor gets a new window.
        const float shown = w.form->PictHypo->CurrentY();
        const float replayed =
            replay(w.form->PictHypo,
                   {{title.c_str(), 0}, {nullptr, factor}, {task.c_str(), 0}, {keys.c_str(), 0}});
        // The matching step is compared with a small tolerance, since the position is a sum
        // rounded to float; the wrong steps only have to end somewhere else.
        if (factor == 0.6)
            EXPECT_FLOAT_EQ(shown, replayed);
        else
            EXPECT_NE(shown, replayed);
    }
}
