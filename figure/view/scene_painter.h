#pragma once
// Paints a kfig::Scene on a Canvas: fills first, then lines, then point marks, then
// names, each in the scene's (definition) order, antialiased. The scene says what is
// drawn; this file decides how every drawable form and attribute looks.
//
// Lines are one device pixel wide at any device pixel ratio, and their ends are
// snapped to device pixel centres, so a horizontal or vertical line stays crisp
// at 100 % and at 200 %. Mark and text sizes are in device-independent pixels.
// Where names go is label_placement.h's; what lies under the pointer, hit_test.h's.
// Knows nothing of the engine beyond the plain data of scene.h.
#include "figure/engine/scene.h"
#include "figure/view/canvas.h"
#include "figure/view/view_mapping.h"

namespace kview {

// The four passes of a paint, in order: each draws its part of every shape in the
// scene's order.
enum class Layer { Fill, Line, Mark, Name };
constexpr Layer kLayers[] = {Layer::Fill, Layer::Line, Layer::Mark, Layer::Name};

// Whether the pass draws anything of the shape.
bool InLayer(Layer layer, const kfig::Shape& shape);

struct LabelLayout;

// One shape's part in one pass, inside its clipping rectangle when it has one, on a
// canvas set antialiased; its name where `name` says (the scene's LayOutLabels), else
// where LayOutLabel puts it. Painting every shape's part pass after pass is PaintScene.
void PaintInLayer(Canvas& canvas, Layer layer, const kfig::Shape& shape, const ViewMapping& map,
                  const LabelLayout* name = nullptr);

// Paints the scene at the canvas's device pixel ratio. The background is the caller's.
void PaintScene(Canvas& canvas, const kfig::Scene& scene, const ViewMapping& map);

}  // namespace kview
