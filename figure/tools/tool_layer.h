#pragma once
// The pupil's tools over one figure widget: the ToolLayerFactory that the window gives
// each figure it makes (CreateFigureBox(k, parent, CreateToolLayer)). They are Qt
// widgets: a host other than the Qt figure widget (QtToolHost) gets none.
#include <memory>

#include "figure/view/tool_host.h"

std::unique_ptr<ToolLayer> CreateToolLayer(ToolHost& host);
