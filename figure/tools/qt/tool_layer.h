#pragma once
// The pupil's tools over one Qt figure widget: the ToolLayerFactory that the window
// gives each figure it makes (CreateFigureBox(k, parent, CreateToolLayer)).
#include <memory>

#include "figure/view/tool_host.h"

// A host other than the Qt figure widget (QtToolHost) gets none.
std::unique_ptr<ToolLayer> CreateToolLayer(ToolHost& host);
