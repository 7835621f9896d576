#pragma once
// A figure element that holds the activity's figure in the engine and shows nothing of
// it: <div data-control="FigureN"> with an empty canvas. The window runs on it where
// the page has no figure view.
#include <emscripten/val.h>

#include <memory>

#include "figure/figure_control.h"

namespace webhost {

std::unique_ptr<FigureControl> MakeStandInFigure(int k, emscripten::val window);

}  // namespace webhost
