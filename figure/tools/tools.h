#pragma once
// Every tool of the figure's menu, by the function that makes it.
#include <memory>

#include "figure/tools/figure_model.h"
#include "figure/tools/tool.h"

namespace ktools {

using ToolFactory = std::unique_ptr<Tool> (*)(FigureModel&);

// Simple constructions: a fixed list of inputs, then one definition line
// (constructions.cpp).
std::unique_ptr<Tool> MakeRotationImageTool(FigureModel& model);  // image by a rotation
std::unique_ptr<Tool> MakeHalfLinePointTool(FigureModel& model);  // on a half-line, at a distance
std::unique_ptr<Tool> MakeLinesIntersectionTool(FigureModel& model);  // two line-like objects
std::unique_ptr<Tool> MakeHalfLineTool(FigureModel& model);
std::unique_ptr<Tool> MakeSegmentTool(FigureModel& model);
std::unique_ptr<Tool> MakeCircleTool(FigureModel& model);    // centre and a point
std::unique_ptr<Tool> MakeRotationTool(FigureModel& model);  // a rotation object

// Tools with clicks of their own, one file each.
std::unique_ptr<Tool> MakeCircleLineIntersectionTool(FigureModel& model);
std::unique_ptr<Tool> MakeTransformationImageTool(FigureModel& model);  // chains its images
std::unique_ptr<Tool> MakePolygonTool(FigureModel& model);
std::unique_ptr<Tool> MakeMacroTool(FigureModel& model, const MacroEntry& macro);
std::unique_ptr<Tool> MakeRenameTool(FigureModel& model);
std::unique_ptr<Tool> MakeDeleteTool(FigureModel& model);
std::unique_ptr<Tool> MakeClearTool(FigureModel& model);
// The help of the figure: the keys it defines and the tools it allows, as lines.
std::unique_ptr<Tool> MakeHelpTool(FigureModel& model);

}  // namespace ktools
