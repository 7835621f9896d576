// kalvero0-figure for Node: the desktop's command line, its options and commands;
// "render" writes SVG pictures through the view's own SVG canvas (the desktop's PNG
// pictures need Qt).
#include "figure/cli/options.h"
#include "figure/view/render_request.h"

int main(int argc, char** argv) {
    std::vector<kcli::Command> table = kcli::EngineCommands();
    table.push_back(kcli::RenderCommand(kview::RunSvgRenderCommand));
    return kcli::RunProgram(argc, argv, table);
}
