#pragma once
// Paints a kfig::Scene with a QPainter: fills first, then lines, then point marks,
// then names, each in the scene's (definition) order, antialiased. The scene says
// what is drawn; this file decides how every drawable form and attribute looks.
//
// Lines are one device pixel wide at any device pixel ratio, and their ends are
// snapped to device pixel centres, so a horizontal or vertical line stays crisp
// at 100 % and at 200 %. Mark and text sizes are in device-independent pixels.
// Where names go is label_placement.h's; what lies under the pointer, hit_test.h's.
// Knows nothing of the engine beyond the plain data of scene.h.
#include <QColor>

#include "figure/engine/scene.h"
#include "figure/view/view_mapping.h"

class QPainter;
class QImage;
class QSize;

namespace kview {

// The four passes of a paint, in order: each draws its part of every shape in the
// scene's order.
enum class Layer { Fill, Line, Mark, Name };
constexpr Layer kLayers[] = {Layer::Fill, Layer::Line, Layer::Mark, Layer::Name};

// Whether the pass draws anything of the shape.
bool InLayer(Layer layer, const kfig::Shape& shape);

// The render hints a paint sets (antialiased lines and text).
void SetPaintHints(QPainter& painter);

struct LabelLayout;

// One shape's part in one pass, inside its clipping rectangle when it has one, with
// the hints set; its name where `name` says (the scene's LayOutLabels), else where
// LayOutLabel puts it. Painting every shape's part pass after pass is PaintScene.
void PaintInLayer(QPainter& painter, Layer layer, const kfig::Shape& shape, const ViewMapping& map,
                  double devicePixelRatio, const LabelLayout* name = nullptr);

// Paints the scene; the painter's device has `devicePixelRatio` device pixels a
// logical pixel. The background is the caller's.
void PaintScene(QPainter& painter, const kfig::Scene& scene, const ViewMapping& map,
                double devicePixelRatio);

// The scene drawn over `background` into an image of `size` logical pixels.
QImage RenderSceneImage(const kfig::Scene& scene, QSize size, QColor background,
                        double devicePixelRatio = 1.0);

}  // namespace kview
