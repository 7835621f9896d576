// Placeholder until the construction tools land: no tools.
#include "figure/view/tool_host.h"

std::unique_ptr<ToolLayer> CreateToolLayer(ToolHost&) {
    return nullptr;
}
