#pragma once
// Paints a kfig::Scene with a QPainter: fills first, then lines, then point marks,
// then names, each in the scene's (definition) order, antialiased. The scene says
// what is drawn; this file decides how every drawable form and attribute looks.
//
// Lines are one device pixel wide at any device pixel ratio, and their ends are
// snapped to device pixel centres, so a horizontal or vertical line stays crisp
// at 100 % and at 200 %. Mark and text sizes are in device-independent pixels.
// Knows nothing of the engine beyond the plain data of scene.h.
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <optional>
#include <string>

#include "figure/engine/scene.h"
#include "figure/view/view_mapping.h"

class QPainter;
class QImage;
class QSize;

namespace kview {

// The colour of a shape: its own, or the default of its kind (black for all kinds).
QColor ColorOf(const kfig::Shape& shape);

// The face of the names, sized for a figure drawn at `scale` pixels a unit.
QFont NameFont(double scale);

// Where a shape's name is written, in widget coordinates (empty rect: no name).
QRectF LabelRect(const kfig::Shape& shape, const ViewMapping& map);

// The clipping rectangle of a shape, in widget coordinates, if it has one.
std::optional<QRectF> ClipRectOf(const kfig::Shape& shape, const ViewMapping& map);

// Paints the scene; the painter's device has `devicePixelRatio` device pixels a
// logical pixel. The background is the caller's.
void PaintScene(QPainter& painter, const kfig::Scene& scene, const ViewMapping& map,
                double devicePixelRatio);

// The scene drawn over `background` into an image of `size` logical pixels.
QImage RenderSceneImage(const kfig::Scene& scene, QSize size, QColor background,
                        double devicePixelRatio = 1.0);

// The named shape nearest to `pos` (widget coordinates) within `tolerance` pixels:
// points win over lines; with pointsOnly only points, with movableOnly only points
// the pupil can drag. Inner objects of macros (no name) and clipped-away parts are
// never found.
std::optional<std::string> ShapeAt(const kfig::Scene& scene, const ViewMapping& map, QPointF pos,
                                   double tolerance, bool pointsOnly, bool movableOnly);

}  // namespace kview
