// kalvero0-figure: loads one of the eight figures or a figure file, then runs
// commands, one a line, from standard input. For figure authors and for tests.
#include <iostream>

#include "figure/view/render.h"
#include "session.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        std::cerr << "usage: " << argv[0] << " < commands\n"
                  << "Commands, one a line: load N | load-file PATH, then apply LINE, apply-file PATH,\n"
                  << "update, text, test LINE, key K, drag NAME X Y, value NAME, names,\n"
                  << "render PATH [WIDTHxHEIGHT] (SVG when PATH ends in .svg, else PNG; 900x600).\n";
        return 2;
    }
    std::ios::sync_with_stdio(false);
    std::vector<kcli::Command> table = kcli::EngineCommands();

    // --- Commands of other parts of the program go here (the view adds "render PATH").
    table.push_back({"render", "render PATH [WIDTHxHEIGHT]", true,
                     [](kcli::Session& s, std::string_view args, std::ostream&, std::string& error) {
                         return kview::RunRenderCommand(s.figure, args, &error) == 0;
                     }});

    return kcli::RunSession(table, std::cin, std::cout, std::cerr);
}
