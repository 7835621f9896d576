// kalvero0-figure: loads one of the eight figures or a figure file, then runs
// commands, one a line, from standard input or from a script file. For figure
// authors and for tests.
#include "figure/view/qt/render.h"
#include "options.h"
#include "session.h"

int main(int argc, char** argv) {
    std::vector<kcli::Command> table = kcli::EngineCommands();

    // --- Commands of other parts of the program go here (the view adds "render PATH").
    table.push_back(
        {"render", "render PATH [WIDTHxHEIGHT]", true,
         [](kcli::Session& s, std::string_view args, std::ostream&, std::string& error) {
             return kview::RunRenderCommand(s.figure, args, &error) == 0;
         }});

    // The command line is read before any Qt application exists: no display is ever
    // needed.
    return kcli::RunProgram(argc, argv, table);
}
