// The engine's commands of kalvero0-figure and the loop that runs them.
#include "session.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "figure/engine/escape.h"
#include "figure/engine/expression.h"
#include "figure/engine/numbers.h"
#include "figures/shipped.h"

namespace kcli {
namespace {

// Opens in binary mode so that every byte, "\r\n" line ends included, reaches the caller
// unchanged. On failure `text` keeps what it held and `error` quotes the path. An empty file is a
// success with an empty text.
bool ReadFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read '" + path + "'";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Strips blanks only, so a tab stays part of the text. The result is a view of the caller's
// characters and must not outlive them.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Splits at runs of blanks, so "B  -2 2.6" gives three words. Like Trim's result, the words are
// views into `s`.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ') ++i;
        // Blanks at the end of `s` leave `i` equal to `start`; without this test they would add an
        // empty word and upset the count that drag checks.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

bool ReadDouble(std::string_view s, double& v) {
    return kfig::ReadDouble(s, v, kfig::NumberForm::General);
}

// The common end of load and load-file. `loaded` is set only once the engine has accepted the
// text, and nothing sets it back: a later load that fails returns false, which ends the run in
// RunSession.
bool Load(Session& s, std::string_view text, std::string& error) {
    std::string message;
    if (!s.figure.Load(text, &message)) {
        error = "the figure does not read: " + message;
        return false;
    }
    s.loaded = true;
    return true;
}

}  // namespace

// Each handler captures nothing and reaches the figure through the Session it is given. It returns
// false to stop the run, with its reason in `error`; if that is left empty, RunSession prints the
// usage line instead. Only the two load commands set `needs_figure` to false, since they are the
// ones that provide the figure. The order of the table is the order in which the commands are
// listed.
std::vector<Command> EngineCommands() {
    return {
        {"load", "load N (1 to 8)", false,
         [](Session& s, std::string_view args, std::ostream&, std::string& error) {
             args = Trim(args);
             // The size is tested first, so that args[0] exists. "10" and "08" are refused for
             // their length, "9" for its value.
             if (args.size() != 1 || args[0] < '1' || args[0] > '8') {
                 error = "load takes a figure number from 1 to 8";
                 return false;
             }
             // Turns the digit into its number: '7' - '0' is 7.
             return Load(s, figures::ShippedFigureText(args[0] - '0'), error);
         }},
        {"load-file", "load-file PATH", false,
         [](Session& s, std::string_view args, std::ostream&, std::string& error) {
             std::string text;
             // Only the ends of the path are trimmed, so it may hold blanks inside. If the read
             // fails, Load does not run and the read's message stands.
             return ReadFile(std::string(Trim(args)), text, error) && Load(s, text, error);
         }},
        {"apply", "apply LINE", true,
         [](Session& s, std::string_view args, std::ostream&, std::string& error) {
             std::string message;
             // `args` goes to the engine untrimmed, because the leading blanks of an attribute
             // line belong to it.
             if (s.figure.ApplyFigureLines(args, &message)) return true;
             error = "refused: " + message;
             return false;
         }},
        {"apply-file", "apply-file PATH", true,
         [](Session& s, std::string_view args, std::ostream&, std::string& error) {
             std::string text, message;
             if (!ReadFile(std::string(Trim(args)), text, error)) return false;
             if (s.figure.ApplyFigureLines(text, &message)) return true;
             error = "refused: " + message;
             return false;
         }},
        {"update", "update", true,
         [](Session& s, std::string_view, std::ostream&, std::string&) {
             s.figure.UpdateFigure();
             return true;
         }},
        {"text", "text", true,
         [](Session& s, std::string_view, std::ostream& out, std::string&) {
             // No line end is added, so that the output is the figure's text byte for byte.
             out << s.figure.FigureText();
             return true;
         }},
        {"test", "test LINE", true,
         [](Session& s, std::string_view args, std::ostream& out, std::string&) {
             // The answer goes to the output and not to the exit status: a test that gives 0 does
             // not stop the run.
             out << s.figure.EvaluateTest(args) << '\n';
             return true;
         }},
        {"key", "key K", true,
         [](Session& s, std::string_view args, std::ostream&, std::string& error) {
             args = Trim(args);
             // Counts bytes, so an accented letter, two bytes in UTF-8, is refused.
             if (args.size() != 1) {
                 error = "key takes one key letter";
                 return false;
             }
             if (s.figure.RunKey(args[0])) return true;
             error = "the figure has no key command for '" + std::string(args) + "'";
             return false;
         }},
        {"drag", "drag NAME X Y", true,
         [](Session& s, std::string_view args, std::ostream&, std::string& error) {
             const auto w = Words(args);
             double x, y;
             // The word count comes first and guards w[1] and w[2]; x and y are used only when
             // both were read.
             if (w.size() != 3 || !ReadDouble(w[1], x) || !ReadDouble(w[2], y)) {
                 error = "drag takes a point's name and two numbers";
                 return false;
             }
             // Success does not mean that the point stands exactly at x, y: in the tool's test, B
             // dragged to -2 2.6 in figure 2 answers -2.40167798668 2.58393288053.
             if (s.figure.MovePoint(w[0], x, y)) return true;
             error = "'" + std::string(w[0]) + "' is not a point that can be moved";
             return false;
         }},
        {"value", "value NAME", true,
         [](Session& s, std::string_view args, std::ostream& out, std::string& error) {
             const auto v = s.figure.ValueOf(Trim(args));
             // An unknown name is an error, while an object that exists without a value prints
             // "undefined" and lets the run go on.
             if (!v) {
                 error = "no object '" + std::string(Trim(args)) + "'";
                 return false;
             }
             if (v->is_vector())
                 out << kfig::FormatNumber(v->x) << ' ' << kfig::FormatNumber(v->y) << '\n';
             else if (v->is_number())
                 out << kfig::FormatNumber(v->x) << '\n';
             else
                 out << "undefined\n";
             return true;
         }},
        {"names", "names", true,
         [](Session& s, std::string_view, std::ostream& out, std::string&) {
             for (const auto& n : s.figure.UsableNames()) out << n << '\n';
             return true;
         }},
    };
}

// Turns the renderer's status, 0 for success, into the true that RunSession expects. The command
// owns the renderer, moved into its handler.
Command RenderCommand(Renderer render) {
    return {"render", "render PATH [WIDTHxHEIGHT]", true,
            [render = std::move(render)](Session& s, std::string_view args, std::ostream&,
                                         std::string& error) {
                return render(s.figure, args, &error) == 0;
            }};
}

int RunSession(const std::vector<Command>& table, std::istream& in, std::ostream& out,
               std::ostream& err) {
    Session session;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines count too, so that the number in a message is the line's place in the input.
        ++number;
        // Lets a script with "\r\n" line ends run; otherwise "names\r" would be an unknown
        // command.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Trim(line).empty()) continue;
        const std::size_t blank = line.find(' ');
        // With no blank in the line, `blank` is npos and the name is the whole line. A line that
        // begins with a blank has an empty name and is refused as unknown. Both views point into
        // `line` and last until the next getline.
        const std::string_view name = std::string_view(line).substr(0, blank);
        // The argument is everything after the one blank that ends the name, so
        // that an attribute line keeps its leading blanks.
        const std::string_view args = blank == std::string::npos
                                          ? std::string_view()
                                          : std::string_view(line).substr(blank + 1);
        const Command* command = nullptr;
        // The search does not stop at a match, so of two entries with the same name the later one
        // runs.
        for (const auto& c : table)
            if (c.name == name) command = &c;
        std::string error;
        // The order of these tests matters: the command must be known before its fields are read,
        // and a figure must be loaded before a handler that needs one is called. Success goes on
        // to the next line; every other branch leaves a message and falls through to the exit.
        if (!command) {
            error = "unknown command '" + std::string(name) + "'; commands:";
            for (const auto& c : table) error += "\n  " + std::string(c.usage);
        } else if (command->needs_figure && !session.loaded) {
            error = "no figure loaded: begin with 'load N' or 'load-file PATH'";
        } else if (command->run(session, args, out, error)) {
            continue;
        } else if (error.empty()) {
            error = "usage: " + std::string(command->usage);
        }
        // Sends out the answers already given before the message is written, so that they come
        // first when both streams go to one terminal.
        out.flush();
        // Messages quote the input: what a terminal would not show is written escaped.
        err << "kalvero0-figure: line " << number << ": " << kfig::Escaped(error) << '\n';
        return 1;
    }
    out.flush();
    return 0;
}

}  // namespace kcli
