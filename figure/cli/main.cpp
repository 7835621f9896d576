// kalvero0-figure: loads one of the eight figures or a figure file, then runs
// commands, one a line, from standard input or from a script file. For figure
// authors and for tests.
#include "figure/view/qt/render.h"
#include "options.h"
#include "session.h"

int main(int argc, char** argv) {
    std::vector<kcli::Command> table = kcli::EngineCommands();
    // --- Commands of other parts of the program go here (the view adds "render PATH",
    // drawn with Qt, offscreen).
    table.push_back(kcli::RenderCommand(kview::RunRenderCommand));
    // The command line is read before any Qt application exists: no display is ever
    // needed.
    return kcli::RunProgram(argc, argv, table);
}
