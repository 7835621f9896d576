// What each activity writes in its task view and its conclusion view.
#include "activities/texts.h"

#include <array>

#include "activities/figure_lines.h"
#include "activities/form_activities.h"
#include "activities/helpers.h"

using namespace activities;

namespace activities {

// Both views take the title of activities 2 to 8 from here, so an edit changes the task and the
// conclusion together. The result points to a string literal and needs no release.
const char* TaskTitle(int k) {
    switch (k) {
        case 2:
            return "!$S$BRotation de 75º dans le sens inverse des aiguilles d'une montre autour du "
                   "point O$N$S";
        case 3:
            return "!$S$BRotation de 135º dans le sens des aiguilles d'une montre autour du point "
                   "O$N$S";
        case 4:
            return "!$S$BConstruction d'un carré$N$S";
        case 5:
            return "!$S$BConstruction d'un triangle équilatéral$N$S";
        case 6:
            return "!$S$BConstruction d'un losange$N$S";
        case 7:
            return "!$S$BConstruction d'un polygone régulier à partir de son centre$N$S";
        case 8:
            return "!$S$BConstruction d'un polygone régulier à partir d'un de ses côtés$N$S";
        // Activity 1 also ends here; its title is written directly in ChargeExo. An empty string
        // rather than null keeps the result usable as text.
        default:
            return "";
    }
}

// Explains the 108° used in the conclusion of activity 8: three triangles give 3×180=540, and
// 540/5=108. The text ends with its own \r, so the caller adds no line break after it.
const char* PentagonAngles() {
    return "&$iUn pentagone non croisé, qui a cinq sommets, `` peut se décomposer en 3 "
           "triangles´´\u00A0: "
           "la somme de ses angles est  3×180=540°.\r"
           "Dans un pentagone régulier, les 5 angles sont donc tous égaux à 540/5=108°.$i\r";
}

}  // namespace activities

namespace {

// The fixed texts of one task view. ChargeExo joins keys1 and keys2 with nothing between them, so
// any space or comma at the join must be part of one of the two pieces.
struct TaskTexts {
    const char* task;
    const char* keys1;  // the keys note is two pieces joined
    const char* keys2;
};

// Opens a $i that it does not close; the second piece has to end with the matching one. It also
// stops without punctuation, so that piece begins with " et" or with a comma.
constexpr const char* kKeysAB =
    "&$iUne fois la figure activée, tu peux déplacer les points A et B, utiliser les touches A ou "
    "D "
    "pour agrandir ou réduire la figure";
// Ends with a comma, unlike the piece above, so what follows begins with a space and goes on with
// the list of keys.
constexpr const char* kKeysRotation =
    "&$iUne fois la figure activée, tu peux déplacer les points A et B, utiliser les touches A ou "
    "D "
    "pour agrandir ou réduire la figure, la touche I pour la retourner,";
// Second piece for activities 4, 5 and 6, closing the $i opened by the first.
constexpr const char* kKeysReplaceAB =
    " et la touche R pour replacer les points A et B comme au début.$i";

// Activities 2..8.
const std::array<TaskTexts, 7> kTasks{{
    {"Construis les images C et D des points A et B par cette rotation.", kKeysRotation,
     " la touche R pour replacer les points comme au début. L'image F_2 de la figure F_1 par cette "
     "rotation sera créée après validation.$i"},
    {"Construis les images C et D des points A et B par cette rotation.", kKeysRotation,
     " la touche R pour\u00A0replacer\u00A0les\u00A0points\u00A0comme\u00A0au\u00A0début. L'image "
     "F_2 de la "
     "figure F_1 par cette rotation sera créée après validation.$i"},
    {"Construis deux points C et D pour obtenir un carré ABCD, en utilisant des rotations.",
     kKeysAB, kKeysReplaceAB},
    {"Construis un point C pour que le triangle ABC soit équilatéral, en utilisant une rotation.",
     kKeysAB, kKeysReplaceAB},
    {"Construis deux points C et D pour obtenir un losange ABCD tel que A^BC=110° en utilisant des "
     "rotations.",
     kKeysAB, kKeysReplaceAB},
    {"Construis les 9 autres sommets d'un polygone régulier de centre O et de sommet A_1 en créant "
     "une "
     "rotation de centre O.",
     "&$iCe polygone aura 10 sommets : ce sera un décagone régulier. Une fois la figure activée, "
     "tu pourras "
     "déplacer le point A_1 , utiliser les touches A ou D pour agrandir ou réduire la figure",
     " et la touche R pour\u00A0replacer\u00A0les\u00A0points comme\u00A0au\u00A0début.$i"},
    {"Construis un polygone régulier ABCDE en utilisant des rotations.", kKeysAB,
     ", la touche I pour la retourner et la touche R pour replacer les points A et B comme au "
     "début.$i"},
}};

// Shared by the conclusions of activities 4, 5 and 6. It is complete in itself, with $i at both
// ends, and is passed alone rather than joined to a second piece.
constexpr const char* kKeysTwoSolutions =
    "$iUne fois la figure activée, tu peux déplacer les points A et B, utiliser les touches A ou D "
    "pour "
    "agrandir ou réduire la figure, la touche I pour la retourner et voir les deux solutions, la "
    "touche R "
    "pour replacer les points comme au début.$i";

// The conclusion counterpart for activities 2 and 3. It leaves out the task view's promise that
// F_2 will be created after validation, since by then the answer has been accepted.
constexpr const char* kKeysImage =
    "&$iUne fois la figure activée, tu peux déplacer les points A et B, utiliser les touches A ou "
    "D pour "
    "agrandir ou réduire la figure, la touche I pour la retourner, la touche R pour replacer les "
    "points "
    "comme au début.$i";

// Returns the end of a sentence that ChargeExo starts with "construire l'image du point ", so each
// text must begin with the name of the point being rotated. The direction wording matters: with
// A(0,0), B(1,0), C(1,1), D(0,1), method 1 turns A clockwise about B to C, then B clockwise about
// C to D, hence "dans le même sens".
const char* SquareSentence(std::int16_t method) {
    switch (method) {
        case 1:
            return "A par l'une des deux rotations de 90° autour du point B pour obtenir le point "
                   "C, puis "
                   "l'image D du point B par la rotation de centre C et de 90° dans le même sens.";
        case 4:
            return "B par l'une des deux rotations de 90° autour du point A pour obtenir le point "
                   "D, puis "
                   "l'image C du point A par la rotation de centre D et de 90° dans le même sens.";
        // Methods 2 and 3 share this text, and so does any unexpected value. Here the two turns
        // are opposite: with the same points, A goes to C clockwise about B, but B goes to D
        // anticlockwise about A.
        default:
            return "A par l'une des deux rotations de 90° autour du point B pour obtenir le point "
                   "C, et "
                   "l'image D du point B par la rotation de centre A et de 90° dans l'autre sens.";
    }
}

// Finishes the same kind of sentence for the rhombus. Neighbouring angles add up to 180°, so turns
// about B or D use 110° and turns about A or C use 180-110=70°. Changing the angle of the activity
// means changing it in all four texts, the task text and the conclusion.
const char* RhombusSentence(std::int16_t method) {
    switch (method) {
        case 1:
            return "A par l'une des deux rotations de 110° autour du point B pour obtenir le point "
                   "C, puis "
                   "l'image D du point B par la rotation de centre C de 180-110=70° dans le même "
                   "sens.";
        case 2:
            return "A par l'une des deux rotations de 110° autour du point B pour obtenir le point "
                   "C, puis "
                   "l'image D du point B par la rotation de centre A de 180-110=70° dans le sens "
                   "inverse.";
        case 3:
            return "B par l'une des deux rotations de 180-110=70° autour du point A pour obtenir "
                   "le point D, "
                   "puis l'image C du point A par la rotation de centre B de 110° dans le sens "
                   "inverse.";
        // Method 4 is handled here together with any value outside 1 to 3, so a sentence is always
        // returned.
        default:
            return "B par l'une des deux rotations de 180-110=70° autour du point A pour obtenir "
                   "le point D, "
                   "puis l'image C du point A par la rotation de centre D de 110° dans le même "
                   "sens.";
    }
}

// Indents the closing remarks of the conclusions by a number of spaces, so the resulting offset
// depends on the font in use.
std::u16string Spaces(std::size_t n) {
    return std::u16string(n, u' ');
}

}  // namespace

// Moves the drawing position of PictHypo down by a fraction of a text line without drawing
// anything. With a line height of 200 units, a factor of 0.6 adds 120. Measuring the letter makes
// the gap follow the font.
void FormActivities::SpacingStep(double factor) {
    PictHypo->SetCurrentY(
        static_cast<float>(PictHypo->CurrentY() + factor * PictHypo->TextHeight(Q("a"))));
}

// Rebuilds the whole display of the current activity. The label's completed state chooses between
// the task view, which offers the validation button, and the conclusion view, which shows PictDonc
// instead. Both boxes are hidden first and shown again once their main texts are written. In each
// box the first text is passed with 0 and the following ones with -1.
void FormActivities::ChargeExo() {
    const int k = CurrentActivity;
    // Must come before any array access: Figure is indexed by k itself, whereas LblNumAct and
    // AssistanceUsed are indexed by k - 1. An activity outside 1 to 8 leaves the display
    // untouched.
    if (k < 1 || k > 8) return;
    FigureControl& figure = *Figure[k];
    LabelControl* label = LblNumAct[k - 1];

    // All three controls are hidden whichever view follows. The task view relies on this to keep
    // PictDonc out of sight, and the conclusion view to keep the validation button hidden.
    PictHypo->SetVisible(false);
    PictDonc->SetVisible(false);
    CmdTest->SetVisible(false);
    Refresh();
    Résumé(PictDonc, std::u16string(), 0);
    PictHypo->SetAutoRedraw(true);
    PictHypo->Cls();
    PictHypo->SetAutoRedraw(false);

    const std::int16_t assistance = AssistanceUsed[k - 1];

    if (!IsCompleted(label)) {
        // Task view: activities 2..8; the presentation is completed from the start.
        if (k >= 2) {
            // The table starts at activity 2, so activity 5 reads entry 3, the triangle. The test
            // on k above is what keeps activity 1 from indexing before the start.
            const TaskTexts& t = kTasks[k - 2];
            Consigne(PictHypo, Q(TaskTitle(k)) + kCR, 0);
            SpacingStep(0.6);
            Consigne(PictHypo, Q(t.task) + kCR, -1);
            Consigne(PictHypo, Q(t.keys1) + Q(t.keys2), -1);
        }
        PictHypo->SetVisible(true);
        // The Tag remembers the button's caption between visits. Only an empty one gets the
        // initial caption, so a figure whose answer was rejected keeps its retry wording when the
        // pupil comes back.
        if (figure.Tag().empty()) figure.SetTag(kValider);
        CmdTest->SetCaption(Q(figure.Tag()));
        CmdTest->SetVisible(true);
        if (assistance == 0) {
            Label1->SetCaption(Q(" S.O.S.") + kCR + Q("(en dernier recours)"));
            Label1->SetToolTipText(
                Q("Montre que tu es capable de répondre sans faire appel à l'assistance !"));
        } else if (assistance == 1) {
            Label1->SetCaption(Q(" S.O.S.") + kCR + Q("demandé"));
            Label1->SetToolTipText(u"");
            // Assistance already requested is displayed again on every return to an unfinished
            // activity, after the box holding the task has been made visible.
            AfficheAide();
        } else {
            // Any value other than 0 and 1 counts as a requested solution here, while the
            // conclusion view tests for exactly 2.
            Label1->SetCaption(Q("Solution") + kCR + Q("demandée"));
            Label1->SetToolTipText(u"");
        }
        Label1->SetVisible(true);
        Refresh();
        DoEvents();
        return;
    }

    // Conclusion view.
    Label1->SetToolTipText(u"");
    // Tells how the activity was completed. Activity 1 never shows this label, nor does an
    // activity completed with no assistance; the help itself is not displayed again.
    if (k > 1 && assistance == 1) {
        Label1->SetCaption(Q(" S.O.S.") + kCR + Q("demandé"));
        Label1->SetVisible(true);
    } else if (k > 1 && assistance == 2) {
        Label1->SetCaption(Q(" Solution") + kCR + Q("demandée"));
        Label1->SetVisible(true);
    } else {
        Label1->SetVisible(false);
    }

    // No default is needed, since the check at the top limits k to 1 to 8.
    switch (k) {
        case 1:
            Consigne(PictHypo, Q("$S$BRotations$S : présentation$N") + kCR, 0);
            SpacingStep(0.3);
            Consigne(PictHypo,
                     Q("&$iUne fois la figure activée, tu peux déplacer les points A ou O, "
                       "modifier la mesure "
                       "de l'angle et le sens de rotation.$i") +
                         kCR,
                     -1);
            Consigne(PictHypo,
                     Q("&$iUtilise les touches A ou D pour agrandir ou réduire les figures, la "
                       "touche I pour "
                       "les retourner et la touche R pour replacer les points.$i"),
                     -1);
            Résumé(PictDonc,
                   Q("&B est l'image du point A par la rotation de centre O, d'angle 60° dans le "
                     "sens des "
                     "aiguilles d'une montre, si OB=OA, A^OB=60° et\u00A0si on\u00A0passe "
                     "de\u00A0A à\u00A0B en "
                     "tournant de 60° dans le sens des aiguilles d'une montre autour du point O.") +
                       kCR,
                   0);
            Résumé(PictDonc,
                   Q("&$i") + Spaces(45) + Q("Quand tu as compris, choisis une autre activité.$i"),
                   -1);
            break;
        case 2:
        case 3:
            // Activities 2 and 3 differ only in title, angle and direction: 75° anticlockwise for
            // one, 135° clockwise for the other. The angle and direction appear both in TaskTitle
            // and in the explanation below, and must agree.
            Consigne(PictHypo, Q(TaskTitle(k)) + kCR, 0);
            SpacingStep(0.6);
            Consigne(PictHypo,
                     Q("La figure F_2 est l'image de la figure F_1 par cette rotation.") + kCR, -1);
            Consigne(PictHypo, Q(kKeysImage), -1);
            Résumé(
                PictDonc,
                k == 2
                    ? Q("&Le point C est l'image du point A par cette rotation : OC=OA, A^OC=75° "
                        "et\u00A0on passe de A à C en tournant de 75° dans le sens inverse des "
                        "aiguilles "
                        "d'une montre autour du point O.")
                    : Q("&Le point C est l'image du point A par cette rotation : OC=OA, A^OC=135° "
                        "et\u00A0on passe de A à C en tournant de 135° dans le sens des aiguilles "
                        "d'une "
                        "montre autour du point O."),
                0);
            break;
        case 4:
            Consigne(PictHypo, Q(TaskTitle(4)) + kCR + kCR, 0);
            Consigne(PictHypo,
                     Q("&$iLes sommets C et D du carré ABCD ont été obtenu à partir des points A "
                       "et B en "
                       "utilisant deux rotations de 90°.$i") +
                         kCR,
                     -1);
            Consigne(PictHypo, Q(kKeysTwoSolutions), -1);
            Résumé(PictDonc,
                   Q("Pour construire un carré ABCD à partir d'un segment [AB], on peut construire "
                     "l'image "
                     "du point "),
                   0);
            // Continues the unfinished sentence written just before, so nothing may be written to
            // PictDonc between the two calls.
            Résumé(PictDonc, Q(SquareSentence(SquareMethod)) + kCR, -1);
            Résumé(PictDonc,
                   Q("$i") + Spaces(30) +
                       Q("( Bien entendu, plusieurs autres méthodes à peu près similaires sont "
                         "possibles.)$i"),
                   -1);
            break;
        // The braces give fromA its own scope; without them the jump to the later cases would
        // cross its initialisation, which C++ forbids.
        case 5: {
            Consigne(PictHypo, Q(TaskTitle(5)) + kCR, 0);
            Consigne(PictHypo,
                     Q("&$iLe sommet C du triangle équilatéral ABC a été obtenu à partir des "
                       "points A et B en "
                       "utilisant une rotation de 60°.$i") +
                         kCR,
                     -1);
            Consigne(PictHypo, Q(kKeysTwoSolutions), -1);
            Résumé(
                PictDonc,
                Q("Pour construire un triangle équilatéral ABC à partir d'un segment [AB], on peut "
                  "construire l'image du point "),
                0);
            // The method is found in the figure's own text rather than in a stored number as for
            // activities 4 and 6. If the text contains the heading that makes C the image of A,
            // the sentence describes a turn about B; in every other case it describes the turn of
            // B about A.
            const bool fromA =
                figure.FigureText().find(activities::ImageHead("C", "A")) != std::string::npos;
            Résumé(PictDonc,
                   (fromA ? Q("A par l'une des deux rotations de 60° autour du point B pour "
                              "obtenir le point C.")
                          : Q("B par l'une des deux rotations de 60° autour du point A pour "
                              "obtenir le point C.")) +
                       kCR,
                   -1);
            Résumé(PictDonc,
                   Q("$i") + Spaces(30) +
                       Q("( Bien entendu, une autre méthode similaire est possible.)$i"),
                   -1);
            break;
        }
        case 6:
            Consigne(PictHypo, Q(TaskTitle(6)) + kCR, 0);
            Consigne(PictHypo,
                     Q("&$iLes sommets C et D du losange ABCD ont été obtenu à partir des points A "
                       "et B en "
                       "utilisant deux rotations, l'une de 110°, l'autre de 70°.$i") +
                         kCR,
                     -1);
            Consigne(PictHypo, Q(kKeysTwoSolutions), -1);
            Résumé(PictDonc,
                   Q("Pour construire un losange ABCD avec A^BC=110° à partir d'un segment [AB], "
                     "on peut "
                     "construire l'image du point "),
                   0);
            // Completes the sentence above in the same way as for the square, with the method
            // number choosing the wording.
            Résumé(PictDonc, Q(RhombusSentence(RhombusMethod)) + kCR, -1);
            Résumé(PictDonc,
                   Q("$i") + Spaces(30) +
                       Q("( Quatre méthodes à peu près similaires sont possibles.)$i"),
                   -1);
            break;
        case 7:
            Consigne(PictHypo, Q(TaskTitle(7)) + kCR, 0);
            Consigne(PictHypo,
                     Q("&$iLe décagone régulier (polygone régulier à 10 sommets) a été obtenu en "
                       "utilisant une "
                       "rotation de 360/10=36° autour de son centre O.$i") +
                         kCR,
                     -1);
            Consigne(PictHypo,
                     Q("$iUne fois la figure activée, tu peux déplacer le point A_1 , utiliser les "
                       "touches A ou "
                       "D pour agrandir ou réduire la figure et la touche R "
                       "pour\u00A0replacer\u00A0les\u00A0points "
                       "comme\u00A0au\u00A0début.$i"),
                     -1);
            // States the general rule behind the decagon: with n=10 the angle is 360/10=36°, the
            // value given in the text of the other box.
            Résumé(PictDonc,
                   Q("Pour construire un polygone régulier ayant $0n$N sommets à partir de son "
                     "centre O et de "
                     "l'un de ses sommets A, ") +
                       Q(" on peut utiliser une\u00A0rotation de\u00A0($0360/n$N)° autour du point "
                         "O."),
                   0);
            break;
        case 8:
            Consigne(PictHypo, Q(TaskTitle(8)) + kCR, 0);
            // No kCR is added because this text already ends with a line break.
            Consigne(PictHypo, Q(PentagonAngles()), -1);
            Consigne(PictHypo,
                     Q("$iUne fois la figure activée, tu peux déplacer les points A et B, utiliser "
                       "les touches A "
                       "ou D pour agrandir ou réduire la figure, la touche I pour voir les deux "
                       "solutions et la "
                       "touche R pour replacer les points comme au début.$i"),
                     -1);
            Résumé(PictDonc,
                   Q("Pour construire un pentagone régulier à partir d'un de ses côtés, on peut "
                     "utiliser trois "
                     "rotations de 108° autour des sommets déjà\u00A0placés."),
                   0);
            break;
    }
    // Both boxes appear together, only after their texts are complete, so the pupil does not see a
    // half-written conclusion.
    PictHypo->SetVisible(true);
    PictDonc->SetVisible(true);
    Refresh();
    // Pending events run here and may include another click, so this stays the last step: nothing
    // after it depends on the activity read at the start.
    DoEvents();
}
