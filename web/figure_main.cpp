// kalvero0-figure for Node: the desktop's command line without "render" (which
// draws with the Qt figure view). Commands, one a line, on standard input.
#include <iostream>

#include "session.h"  // figure/cli

int main(int argc, char** argv) {
    if (argc > 1) {
        std::cerr
            << "usage: " << argv[0] << " < commands\n"
            << "Commands, one a line: load N | load-file PATH, then apply LINE, apply-file PATH,\n"
            << "update, text, test LINE, key K, drag NAME X Y, value NAME, names.\n";
        return 2;
    }
    std::ios::sync_with_stdio(false);
    return kcli::RunSession(kcli::EngineCommands(), std::cin, std::cout, std::cerr);
}
