// S.O.S., help texts, the solution request and the pointer feedback of the labels.
#include "activities/form_activities.h"
#include "activities/helpers.h"
#include "activities/texts.h"
#include "figure/engine/lines.h"

using namespace activities;

// Handles the pupil's two requests for help and the hover colours of the labels. A click on Label1
// moves AssistanceUsed from 0 to 1 and writes the help text into PictHypo; Ctrl+End on PictTab
// sets it to 2, marks the activity completed, completes the figure and rewrites the texts.
// AssistanceUsed and the label colours are the state these handlers share, and both are indexed
// from 0, so activity k is entry k - 1. Outside activities 1 to 8 no help or solution is given.
void FormActivities::AfficheAide() {
    const int k = CurrentActivity;
    if (k < 1 || k > 8) return;
    // After a solution request the help is not written, and the label keeps kSolutionAsked instead
    // of turning to the S.O.S. colour.
    if (AssistanceUsed[k - 1] == 2) return;
    LblNumAct[k - 1]->SetForeColor(kSosAsked);
    switch (k) {
        case 2:
        case 3: {
            // Both activities share one text, and only the direction and the angle differ: 75°
            // anticlockwise for activity 2, 135° clockwise for activity 3.
            const bool ccw = k == 2;
            const std::u16string sens = ccw ? Q("dans le sens inverse des aiguilles d'une montre")
                                            : Q("dans le sens des aiguilles d'une montre");
            const std::u16string angle = ccw ? Q("75°") : Q("135°");
            // Each case sends its title first with a reprise of 0, then the remaining paragraphs
            // with -1; a new case has to keep this order.
            Consigne(PictHypo, Q(TaskTitle(k)) + kCR, 0);
            SpacingStep(0.3);
            Consigne(PictHypo,
                     Q("&&$iPour placer l'image C du point A par cette rotation, crée un point A' "
                       "pour que "
                       "l'angle A^OA' soit ") +
                         sens + Q(" et mesure ") + angle +
                         Q(", puis crée le point C de la demi-droite [OA') tel que OC=OA.$i") + kCR,
                     -1);
            Consigne(PictHypo,
                     Q("&$iCrée ensuite un point B' pour que B^OB' soit dans le même sens que "
                       "A^OA' et mesure ") +
                         angle + Q(", puis le point D de [OB') tel que OD=OB.$i"),
                     -1);
            break;
        }
        case 4:
            Consigne(PictHypo, Q(TaskTitle(4)) + kCR, 0);
            // A pupil who follows this text builds C from A around B, then D from B around C, the
            // pair that DetectMethod numbers 1. The rhombus help leads to the same pair.
            Consigne(PictHypo,
                     Q("&$iPour placer le point C, utilise une des deux rotations de 90° autour du "
                       "point B "
                       "(l'une dans le sens des aiguilles d'une montre,") +
                         Q(" l'autre dans le sens inverse). Appelle C l'image du point A par cette "
                           "rotation.$i") +
                         kCR,
                     -1);
            Consigne(PictHypo,
                     Q("&$iCrée ensuite l'image D du point B par la rotation autour du point C de "
                       "90° dans le "
                       "même sens.$i"),
                     -1);
            break;
        case 5:
            Consigne(PictHypo, Q(TaskTitle(5)) + kCR, 0);
            // Both centres are offered because CompleteTriangle handles both: C is an image of A
            // when turned around B, and otherwise it is taken as an image of B around A.
            Consigne(PictHypo,
                     Q("&&$iPour placer le point C, utilise une des deux rotations de 60° autour "
                       "du point A "
                       "(l'une dans le sens des aiguilles d'une montre,") +
                         Q(" l'autre dans le sens inverse) ou une des deux rotations de 60° autour "
                           "du point B.$i"),
                     -1);
            break;
        case 6:
            Consigne(PictHypo, Q(TaskTitle(6)) + kCR, 0);
            Consigne(PictHypo,
                     Q("&$iDans un losange, les côtés consécutifs ont la même longueur, et, comme "
                       "dans tout "
                       "parallélogramme, deux angles consécutifs sont supplémentaires\u00A0: ") +
                         Q("si\u00A0l'un mesure 110°, l'autre mesure 180-110=70°.$i") + kCR,
                     -1);
            Consigne(PictHypo,
                     Q("$iPour placer le point C, utilise une des deux rotations de 110° autour du "
                       "point B "
                       "(l'une dans le sens des aiguilles d'une montre,") +
                         Q(" l'autre dans le sens inverse). Appelle C l'image du point A par cette "
                           "rotation.") +
                         kCR +
                         Q("Crée ensuite l'image D du point B par la rotation autour du point C de "
                           "70° dans le "
                           "même sens.$i"),
                     -1);
            break;
        case 7:
            // The title is spelled out here instead of coming from TaskTitle(7), so a change to
            // one does not reach the other.
            Consigne(PictHypo,
                     Q("!$S$BConstruction d'un décagone régulier à partir de son centre$N$S") + kCR,
                     0);
            Consigne(PictHypo,
                     Q("&$iUn polygone régulier est inscriptible dans un cercle, et tous les "
                       "angles au centre "
                       "qui interceptent un côté sont égaux\u00A0: ") +
                         Q("pour obtenir un polygone régulier à 10 côtés, chacun de ces angles "
                           "doit mesurer "
                           "360/10=36°.$i") +
                         kCR +
                         Q("$iPour placer les neufs points manquant, commence par créer une "
                           "rotation de 36° "
                           "autour du point O.") +
                         kCR +
                         Q("Crée ensuite les images A_n_+_1 des points A_n par cette rotation ( "
                           "ici, tu peux même "
                           "enchaîner les créations des points A_2 à A_1_0_ ).$i"),
                     -1);
            // The circle of the vertices and the decagon's outline, stored hidden, turn grey.
            Figure[7]->ApplyFigureLines(kfig::AttributeLine("crA", "gris"));
            // These two lines change the figure itself, not only the text. When the activity is
            // completed, TableB recolours both objects, crA in blue and F'1 in black.
            Figure[7]->ApplyFigureLines(kfig::AttributeLine("F'1", "gris"));
            break;
        case 8:
            Consigne(PictHypo, Q(TaskTitle(8)) + kCR, 0);
            Consigne(PictHypo, Q(PentagonAngles()), -1);
            // The interior angle of a regular pentagon is (5 - 2) × 180 / 5 = 108°, hence the
            // angle of each rotation.
            Consigne(PictHypo,
                     Q("$iPour construire un pentagone ABCDE à partir du côté [AB], utilise des "
                       "rotations de "
                       "108° autour des sommets déjà placés.$i"),
                     -1);
            break;
        default:
            break;
    }
}

void FormActivities::Label1_Click() {
    const int k = CurrentActivity;
    // Only the first request counts: once the entry is 1 or 2, a click does no more than move the
    // focus.
    if (k >= 1 && k <= 8 && AssistanceUsed[k - 1] == 0) {
        AssistanceUsed[k - 1] = 1;
        Label1->SetCaption(Q(" S.O.S.") + kCR + Q("demandé"));
        Label1->SetToolTipText(u"");
        // Takes the hover colour off for good, since Label1_MouseMove no longer recolours the
        // label once the entry is not 0.
        Label1->SetForeColor(Frame1->ForeColor());
        AfficheAide();
    }
    PictTab->SetFocus();
}

void FormActivities::Label1_MouseMove(int, int, float, float) {
    const int k = CurrentActivity;
    if (k >= 1 && k <= 8 && AssistanceUsed[k - 1] == 0) Label1->SetForeColor(kLabel1Hover);
}

void FormActivities::LblNumAct_MouseMove(std::int16_t Index, int, int, float, float) {
    if (Index < 0 || Index > 7) return;
    // Only a neutral label may take the hover colour, because the other backgrounds record the
    // activity's progress and would be lost. A label already hovered also stops here, so repeated
    // moves over it change nothing.
    if (!SameColor(LblNumAct[Index]->BackColor(), kNeutral)) return;
    // Clears the previous hover first, so that going from label 2 to label 5 leaves only label 5
    // lit.
    for (LabelControl* label : LblNumAct)
        if (SameColor(label->BackColor(), kHover)) label->SetBackColor(kNeutral);
    LblNumAct[Index]->SetBackColor(kHover);
}

void FormActivities::PictTab_KeyUp(int KeyCode, int Shift) {
    const int k = CurrentActivity;
    if (k < 1 || k > 8) return;
    LabelControl* label = LblNumAct[k - 1];
    // Ctrl+End exactly: with Shift or Alt also held, or End alone, nothing happens.
    if (IsCompleted(label) || KeyCode != 35 || Shift != 2) return;
    // This has to come before ChargeExo, which chooses the conclusion view from this background.
    // It also makes a second Ctrl+End return early.
    label->SetBackColor(kCompleted);
    label->SetForeColor(kSolutionAsked);
    label->SetToolTipText(u"");
    Label1->SetCaption(Q("Solution") + kCR + Q("demandée"));
    // Replaces an earlier 1, so the activity then counts as solved on request and no longer as
    // helped.
    AssistanceUsed[k - 1] = 2;
    // The completion comes first because the conclusion relies on what it leaves behind, such as
    // the triangle's hidden record line telling which rotation was used.
    CompleteExo();
    ChargeExo();
}
