#pragma once
// The figure element of one activity: the widget that holds a figure engine, draws
// its figure, lets the pupil activate it, drag its points and use its keys, and
// carries the pupil's tools. It is the window's FigureControl.
#include <QWidget>
#include <memory>

#include "figure/figure_control.h"
#include "figure/view/tool_host.h"

class QWidget;

// Figure element k (1..8) with its stored figure text, a child of `parent`, with the
// pupil's tools that `tools` makes (none when empty).
std::unique_ptr<FigureControl> CreateFigureBox(int k, QWidget* parent, ToolLayerFactory tools = {});
