// The figure widget's entry point to the pupil's tools: one layer per figure, over
// the widget's own engine.
#include "figure/tools/qt/tool_layer.h"

#include "figure/tools/engine_model.h"
#include "figure/tools/qt/tool_layer_widget.h"

std::unique_ptr<ToolLayer> CreateToolLayer(ToolHost& plain_host) {
    // These widgets need a Qt figure to live in.
    auto* host = dynamic_cast<QtToolHost*>(&plain_host);
    if (!host) return nullptr;
    auto model =
        std::make_unique<ktools::EngineModel>([host]() -> kfig::Figure& { return host->Engine(); });
    return std::make_unique<ToolLayerWidget>(*host, std::move(model));
}
