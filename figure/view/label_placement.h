#pragma once
// Where a shape's name is written and in which faces: the anchor of each drawable
// form, the placement words ("au-dessus", "à gauche", ...), the subscript runs.
// The painter draws the runs at the place given here; hit testing does not use it.
#include <QFont>
#include <QRectF>

#include "figure/engine/scene.h"
#include "figure/view/view_mapping.h"

namespace kview {

// The face of the names, sized for a figure drawn at `scale` pixels a unit.
QFont NameFont(double scale);
// The face of a name's subscript runs, from the name's face.
QFont SubscriptFont(const QFont& nameFont);
// How far a subscript run's baseline lies below the name's, in pixels.
double SubscriptDrop(const QFont& nameFont);

struct LabelLayout {
    QRectF box;           // empty: no name is written
    double baseline = 0;  // y of the main runs' baseline
};

// Where the name goes near its anchor, in widget coordinates.
LabelLayout LayOutLabel(const kfig::Shape& shape, const ViewMapping& map);

// Where a shape's name is written, in widget coordinates (empty rect: no name).
QRectF LabelRect(const kfig::Shape& shape, const ViewMapping& map);

}  // namespace kview
