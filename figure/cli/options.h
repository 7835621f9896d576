#pragma once
// kalvero0-figure's command line: its options (--help, --version, --script FILE),
// their texts and exit statuses, and the run that follows them. Plain C++, for the
// desktop's program and the one built for Node alike.
//
// The options read as they always have on the desktop, where Qt's command-line
// parser read them: short options may be grouped ("-hv", "-sFILE", "-s=FILE"), a long
// one takes its value after "=" or as the next argument, "--" ends the options,
// options and other arguments may come in any order. An argument is read as UTF-8,
// a byte that is not part of it standing as U+FFFD in what the messages quote.
#include <iosfwd>
#include <string>
#include <vector>

#include "session.h"

namespace kcli {

// What the command line asks for.
struct Invocation {
    enum class Action {
        Exit,       // write `out` and `err`, then end with `status`
        RunStdin,   // run the commands of standard input
        RunScript,  // run the commands of the file `script`
    };
    Action action = Action::RunStdin;
    int status = 0;
    std::string out, err;
    std::string script;        // the file, as its argument's bytes name it
    std::string script_shown;  // the same as the messages quote it
};

// `arguments` without the program's own name.
Invocation ReadCommandLine(const std::vector<std::string>& arguments,
                           const std::vector<Command>& table);

// What --help writes: usage, what the program does, the commands of `table`, the
// options.
std::string HelpText(const std::vector<Command>& table);

// The whole program: the options of argv, then the commands of standard input or of
// the script, against `table`. Returns the exit status: 0 when every command ran
// (and after --help or --version), 1 after a wrong command or when the script
// cannot be read, 2 on a wrong option.
int RunProgram(int argc, char** argv, const std::vector<Command>& table);

}  // namespace kcli
