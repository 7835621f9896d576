#pragma once
// The command loop of kalvero0-figure: one command a line from standard input,
// run against one figure. The command table is main.cpp's; the commands the
// engine answers are here, so that other parts of the program can add theirs.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "figure/engine/figure.h"

namespace kcli {

struct Session {
    kfig::Figure figure;
    bool loaded = false;
};

// Runs one command with the text after its name; false with a message on a
// wrong argument or a refused request.
using Handler =
    std::function<bool(Session&, std::string_view args, std::ostream& out, std::string& error)>;

struct Command {
    std::string_view name;
    std::string_view usage;
    bool needs_figure;  // refused before "load" or "load-file"
    Handler run;
};

// The engine's commands: load, load-file, apply, apply-file, update, text, test,
// key, drag, value, names.
std::vector<Command> EngineCommands();

// "render PATH [WIDTHxHEIGHT]", drawn by the host's `render`: 0 when the picture is
// written, else a message in its last argument.
using Renderer = std::function<int(const kfig::Figure&, std::string_view args, std::string*)>;
Command RenderCommand(Renderer render);

// Reads commands until the end of `in`. 0 when all ran; 1 after the first wrong
// command, whose message goes to `err`, the commands before it having run.
int RunSession(const std::vector<Command>& table, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace kcli
