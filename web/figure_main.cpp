// kalvero0-figure for Node: the desktop's command line, its options and commands,
// without "render" (which draws with the Qt figure view).
#include "figure/cli/options.h"

int main(int argc, char** argv) {
    return kcli::RunProgram(argc, argv, kcli::EngineCommands());
}
