#pragma once
// The figure for assistive technology: the figure widget is a canvas named after its
// activity, whose children are its own widgets (the menu strip, the prompt) and then
// the objects it draws, each named by its kind and the name it shows ("point A",
// "segment [AB]", "cercle c1"). Objects that come or go are announced. A figure that
// another figure wholly covers cannot be seen: it says it is invisible and offers
// none of its objects until it comes in front.
#include <string>
#include <vector>

#include "figure/view/figure_objects.h"

class FigureView;

namespace kview {

// `view` has just read its figure: what it shows now is what later changes are
// announced against.
void FigureLoaded(const FigureView& view);

// The objects of `view` may have changed: announce those that came and went.
void ObjectsChanged(FigureView& view);

// Whether another figure, in front of `view` among its siblings, covers all of it.
bool Covered(const FigureView& view);

// `view` came in front of its siblings: the figures it covers now, and itself, say
// whether they can be seen.
void StackingChanged(FigureView& view);

}  // namespace kview
