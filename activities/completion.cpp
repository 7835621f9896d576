// Completion of a validated activity: reveal the prepared objects, cut the pupil's
// own objects out of the figure text and forbid further construction.
#include <string>
#include <vector>

#include "activities/figure_lines.h"
#include "activities/form_activities.h"
#include "activities/reveal.h"
#include "figure/engine/lines.h"

namespace {

// Finishes the current activity's figure in a fixed order: objects are revealed, the text is
// trimmed between two marker lines, then the completion is closed. Activities 2, 3 and 7 take
// names and display words from the tables here, while 4, 5, 6 and 8 call procedures that search
// the figure text for the pupil's own constructions. Those searches must run before the trim,
// which cuts out the lines they look for.
struct Reveal {
    const char* name;
    const char* words;
};

// Activities 2 and 3: the image figure with its marks.
const std::vector<Reveal> kTableA{
    {"S", "bleu foncé"},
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
    {"m08", "couleur RVB(192,192,128), tireté"},
};

// Activity 7: the decagon, its circle, marks and diameters.
std::vector<Reveal> TableB() {
    std::vector<Reveal> rows{{"crA", "couleur RVB(128,128,255)"}};
    // Nine names, skipping i and j, for the nine points the pupil has to place; with A1 they make
    // the ten vertices.
    for (const char* v : {"b", "c", "d", "e", "f", "g", "h", "k", "l"}) rows.push_back({v, "noir"});
    rows.push_back({"F1", activities::kFilled});
    for (const char* m : {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10"})
        rows.push_back({m, "couleur RVB(255,0,128)"});
    for (const char* j : {"j1", "j2", "j3", "j4", "j5", "j6", "j7", "j8", "j9", "j10"})
        rows.push_back({j, "couleur RVB(128,128,255)"});
    // Opposite vertices are five places apart in the order A1, b, c, d, e, f, g, h, k, l, so b
    // pairs with g. The one facing A1 is f, hence [fO], which prolongs [OA1].
    for (const char* s : {"[bg]", "[ch]", "[dk]", "[el]", "[fO]"})
        rows.push_back({s, "couleur RVB(128,128,255)"});
    rows.push_back({"F'1", "noir"});
    return rows;
}

}  // namespace

void FormActivities::CompleteExo() {
    const int k = CurrentActivity;
    if (k < 1 || k > 8) return;
    FigureControl& fig = *Figure[k];
    switch (k) {
        case 2:
        case 3:
            for (const Reveal& r : kTableA) activities::RevealObject(fig, r.name, r.words);
            activities::TrimFigure(fig,
                                   kfig::AttributeLine("m08", "couleur RVB(192,192,128), tireté"),
                                   kfig::KeyCommandHead("CmI", 'I'));
            break;
        case 4:
            CompleteSquare();
            activities::TrimFigure(fig, activities::SegmentAB(), activities::FirstKey());
            break;
        case 5:
            CompleteTriangle();  // trims before its record line
            break;
        case 6:
            CompleteRhombus();
            activities::TrimFigure(fig, activities::SegmentAB(), activities::FirstKey());
            break;
        case 7:
            for (const Reveal& r : TableB()) activities::RevealObject(fig, r.name, r.words);
            activities::TrimFigure(fig, kfig::AttributeLine("[OA1]", "gris"),
                                   activities::FirstKey());
            break;
        case 8:
            CompletePentagon();
            activities::TrimFigure(fig, activities::SegmentAB(), activities::FirstKey());
            break;
        default:
            break;
    }
    // Activity 1 gets here through the default case, with nothing revealed or trimmed.
    activities::CloseCompletion(fig);
}
