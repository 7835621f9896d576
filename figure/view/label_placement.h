#pragma once
// Where a shape's name is written and in which faces: the anchor of each drawable
// form, the placement words ("au-dessus", "à gauche", ...), the subscript runs.
// The painter draws the runs at the place given here; hit testing does not use it.
// Texts are measured through a TextMeasure (canvas.h): the same host measures the
// names it lays out and the names it draws.
#include <vector>

#include "figure/engine/scene.h"
#include "figure/view/canvas.h"
#include "figure/view/points.h"
#include "figure/view/view_mapping.h"

namespace kview {

// The face of the names, sized for a figure drawn at `scale` pixels a unit on a
// screen of `dpr` device pixels a pixel: names grow and shrink with the figure, never
// below 10 device pixels, so that on a scaled screen a small figure keeps its names
// in proportion with its drawing.
Font NameFont(double scale, double dpr = 1.0);
// The face of a name's subscript runs, from the name's face.
Font SubscriptFont(const Font& nameFont);
// How far a subscript run's baseline lies below the name's, in pixels.
double SubscriptDrop(const Font& nameFont);

struct LabelLayout {
    Rect box;             // empty: no name is written
    double baseline = 0;  // y of the main runs' baseline
    Point anchor;         // the place the name is written near
};

// Where the name goes near its anchor, in widget coordinates. A box laid out for a
// `dpr` of 1 holds the one for any larger `dpr`.
LabelLayout LayOutLabel(const kfig::Shape& shape, const ViewMapping& map,
                        const TextMeasure& measure, double dpr = 1.0);

// Where every name of the scene is written, one layout a shape: each one where
// LayOutLabel puts it, unless it would meet a name written before it (they are written
// in the scene's order); then it moves up, when its anchor is not below the other
// name's, else down, until the two boxes no longer overlap. The names of hidden
// shapes are empty. Like LayOutLabel's, a box laid out for a `dpr` of 1 holds the one
// for any larger `dpr`.
std::vector<LabelLayout> LayOutLabels(const kfig::Scene& scene, const ViewMapping& map,
                                      const TextMeasure& measure, double dpr = 1.0);

// Where a shape's name is written, in widget coordinates (empty rect: no name).
Rect LabelRect(const kfig::Shape& shape, const ViewMapping& map, const TextMeasure& measure,
               double dpr = 1.0);

}  // namespace kview
